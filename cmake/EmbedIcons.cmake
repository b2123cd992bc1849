# keychanges_embed_icon_pngs(OUTPUT SIZES...): writes OUTPUT, a C++ source
# that holds the program icon's committed PNGs (data/icons/hicolor) as byte
# arrays, so that the program needs no file of its own at run time. CMake
# runs again whenever one of the PNGs changes.
function(keychanges_embed_icon_pngs output)
  set(entries "")
  set(arrays "")
  foreach(size IN LISTS ARGN)
    set(png ${PROJECT_SOURCE_DIR}/data/icons/hicolor/${size}x${size}/apps/keychanges.png)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${png})
    file(READ ${png} hex HEX)
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
    string(APPEND arrays "const unsigned char kPng${size}[] = {${bytes}};\n")
    string(APPEND entries "    {${size}, kPng${size}, sizeof kPng${size}},\n")
  endforeach()
  file(CONFIGURE OUTPUT ${output} CONTENT [[
// Made by cmake/EmbedIcons.cmake from data/icons/hicolor; do not edit.
#include "ui/fltk/pictures/program_icon.h"

namespace ui::fltk {

namespace {
@arrays@
}  // namespace

const std::vector<EmbeddedPng>& ProgramIconPngs() {
  static const std::vector<EmbeddedPng> pngs{
@entries@  };
  return pngs;
}

}  // namespace ui::fltk
]] @ONLY)
endfunction()
