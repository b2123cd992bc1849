# The packages: a Debian package of the Linux program (make package) and a
# zip of the Windows program (make package-windows). Both take their
# version from project().
set(CPACK_PACKAGE_NAME keychanges)
set(CPACK_PACKAGE_VENDOR "The keychanges authors")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_HOMEPAGE_URL "${KEYCHANGES_HOMEPAGE}")
set(CPACK_STRIP_FILES ON)
# Folders as Debian's policy wants them, whatever the umask of the build:
# the same sources give the same package.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

if(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME keychanges-${PROJECT_VERSION}-win64)
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
else()
  set(CPACK_GENERATOR DEB)
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION utils)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${KEYCHANGES_MAINTAINER}")
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  # A cross build's package is for the architecture it was built for; its
  # dependencies are found with DEB_HOST_ARCH set to it (make package-arm64).
  if(CMAKE_CROSSCOMPILING AND CMAKE_LIBRARY_ARCHITECTURE)
    execute_process(COMMAND dpkg-architecture -t ${CMAKE_LIBRARY_ARCHITECTURE} -q DEB_HOST_ARCH
                    OUTPUT_VARIABLE CPACK_DEBIAN_PACKAGE_ARCHITECTURE
                    OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET COMMAND_ERROR_IS_FATAL ANY)
  endif()
  # The synopsis is CPACK_PACKAGE_DESCRIPTION_SUMMARY; this is the rest.
  set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "keychanges opens a window with one button. A click reads the first 873
lines of the fixed-width text file test.txt in the current directory and
writes to out.txt the value (characters 14 to 18) of every line whose key
(characters 2 to 5) differs from the key of the line before it, all but
the last, one per line with CR LF line ends.
.
A failed file operation is shown in an error box and the window carries
on. The program keeps no settings and writes no file but out.txt.")
endif()

include(CPack)
