# Thin wrapper over CMake. Every target first installs what it is missing,
# and only what its purpose needs (scripts/install-deps).
WERROR ?= OFF
# More cache settings for every configuration, such as -DBUILD_TESTING=OFF.
CMAKE_FLAGS ?=
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local

FUZZ_SECONDS ?= 600

# The time the packages give their files: the last commit's unless given,
# as Debian's tools take it, so that the same commit gives the same bytes.
SOURCE_DATE_EPOCH ?= $(shell git log -1 --format=%ct 2>/dev/null)
ifneq ($(SOURCE_DATE_EPOCH),)
export SOURCE_DATE_EPOCH
endif

# The Windows tests run with the others once their packages are installed
# (make test-windows installs them).
HAVE_WINE := $(shell dpkg -s wine64 g++-mingw-w64-x86-64 >/dev/null 2>&1 && echo yes)
# The arm64 tests run with the others once their packages are installed
# (make test-arm64 or make deps-arm64 installs them; asked when make test
# gets there, so that make deps-arm64 test runs them too).
HAVE_ARM64 = dpkg -s crossbuild-essential-arm64 qemu-user >/dev/null 2>&1
# The lint checks the Windows sources too where they are built.
WINDOWS_LINT := $(if $(HAVE_WINE),build-windows)

.PHONY: all deps deps-package deps-test deps-windows build windows test test-package \
        test-windows windows-tests lint bench fuzz fuzz-build run install uninstall package \
        package-windows screenshots screenshots-windows clean deps-debian test-debian \
        deps-arm64 arm64 package-arm64 arm64-tests test-arm64 test-reproducible

all: build

deps:
	scripts/install-deps build

deps-package:
	scripts/install-deps package

deps-test:
	scripts/install-deps test

deps-windows:
	scripts/install-deps windows

deps-debian:
	scripts/install-deps debian

build: deps
	cmake --preset default -DKEYCHANGES_WERROR=$(WERROR) $(CMAKE_FLAGS)
	cmake --build --preset default -j $(JOBS)

# Every test, then every unit test again under the sanitizers, the fuzzer,
# the Windows tests once Wine is installed, the lint, the Debian package as
# a user meets it, and the arm64 tests once their packages are installed.
test: deps-test build
	ctest --preset default -j $(JOBS)
	cmake --preset sanitize -DKEYCHANGES_WERROR=$(WERROR) $(CMAKE_FLAGS)
	cmake --build --preset sanitize -j $(JOBS)
	ctest --preset sanitize -j $(JOBS)
	$(MAKE) --no-print-directory fuzz FUZZ_SECONDS=60
ifeq ($(HAVE_WINE),yes)
	$(MAKE) --no-print-directory windows-tests
endif
	scripts/lint build $(WINDOWS_LINT)
	$(MAKE) --no-print-directory test-package
	if $(HAVE_ARM64); then $(MAKE) --no-print-directory arm64-tests; fi
	$(MAKE) --no-print-directory test-reproducible

# The packages, built here and twice more from clean clones of the last
# commit, by other users in other folders at other times, have the same
# bytes: the Debian package, and the Windows zip and the arm64 package
# where their tools are installed.
REPRODUCED = package $(if $(HAVE_WINE),package-windows)
test-reproducible: deps-test $(REPRODUCED)
	if $(HAVE_ARM64); then $(MAKE) --no-print-directory package-arm64; fi
	tests/package/reproducible_test.sh $(REPRODUCED) $$($(HAVE_ARM64) && echo package-arm64)

# build/keychanges_VERSION_ARCH.deb. Packed with the umask that Debian's
# own package builds use, which cpack gives the archive's members.
package: deps-package build
	cd build && umask 022 && cpack -G DEB

# Installs the package, uses it, checks its files, and removes it again.
test-package: deps-test package
	tests/package/package_test.sh build/keychanges_*.deb

# build-windows/keychanges.exe, cross-built with MinGW-w64.
windows: deps-windows
	cmake --preset windows -DKEYCHANGES_WERROR=$(WERROR) $(CMAKE_FLAGS)
	cmake --build --preset windows -j $(JOBS)

# build-windows/keychanges-VERSION-win64.zip: the program and its README.
# The zip keeps its files' owners and local times: packed as if by root,
# as Debian packs its own, and in UTC.
package-windows: windows
	cd build-windows && umask 022 && TZ=UTC fakeroot cpack -G ZIP

windows-tests: build package-windows
	scripts/test-windows build-windows -j $(JOBS)

test-windows: deps-windows
	$(MAKE) --no-print-directory windows-tests

deps-arm64:
	scripts/install-deps arm64

# build-arm64/keychanges and its module, cross-built for arm64.
arm64: deps-arm64
	cmake --preset arm64 -DKEYCHANGES_WERROR=$(WERROR) $(CMAKE_FLAGS)
	cmake --build --preset arm64 -j $(JOBS)

# build-arm64/keychanges_VERSION_arm64.deb, its dependencies those of the
# arm64 libraries.
package-arm64: arm64
	cd build-arm64 && umask 022 && DEB_HOST_ARCH=arm64 cpack -G DEB

# The unit tests and the window end to end as arm64 programs under
# qemu-user, and the package's checks (scripts/test-arm64).
arm64-tests: build package-arm64
	scripts/test-arm64 build-arm64 build -j $(JOBS)

test-arm64: deps-arm64 deps-test
	$(MAKE) --no-print-directory arm64-tests

# make test again on a fresh Debian of release SUITE (trixie, forky,
# bookworm, ...), made with debootstrap, as a normal user with sudo in a
# home folder of mode 0700 (scripts/test-debian).
SUITE ?= trixie
# DEBIAN_WITH: packages the fresh system has before make test, such as
# libfltk1.4-dev, which the tests then build on.
DEBIAN_WITH ?=
# DEBIAN_GOALS: what make is asked there (test unless given).
DEBIAN_GOALS ?= test
test-debian: deps-debian
	scripts/test-debian $(SUITE) $(foreach package,$(DEBIAN_WITH),--with $(package)) \
	  $(DEBIAN_GOALS) WERROR=$(WERROR)

lint: deps-test build $(if $(HAVE_WINE),windows)
	scripts/lint build $(WINDOWS_LINT)

fuzz-build: deps-test
	cmake --preset fuzz -DKEYCHANGES_WERROR=$(WERROR) $(CMAKE_FLAGS)
	cmake --build --preset fuzz -j $(JOBS)

# make fuzz FUZZ_SECONDS=3600 fuzzes for an hour.
fuzz: fuzz-build
	scripts/run-fuzzer build-fuzz $(FUZZ_SECONDS)

bench: deps-test build
	scripts/run-benchmarks build

# The window opens with sample/ as its current directory: out.txt appears
# there.
run: build
	cd sample && ../build/keychanges

# The program, stripped, and its desktop entry, icons, metainfo and man
# page, under PREFIX (/usr/local unless given).
install: build
	cmake --install build --strip --prefix $(PREFIX)

# Removes exactly the files the last make install put there, and the
# folders made for this program alone (named keychanges), once empty.
uninstall:
	@test -f build/install_manifest.txt || { echo "nothing installed from build/"; exit 1; }
	xargs -d '\n' rm -fv < build/install_manifest.txt
	xargs -d '\n' -n 1 dirname < build/install_manifest.txt | sort -u | grep '/keychanges$$' | \
	  xargs -d '\n' -r rmdir -v --ignore-fail-on-non-empty

screenshots: deps-test build
	scripts/take-screenshots build docs

screenshots-windows: deps-test windows
	scripts/take-screenshots-windows build-windows docs

clean:
	rm -rf build build-*
