#include "ui/win32/layout_font.h"

#include <cstdlib>
#include <string>

#include "ui/density.h"
#include "ui/win32/text.h"

namespace ui::win32 {

namespace {

HFONT CreateFace(const std::wstring& face, int em_height, BYTE charset, BYTE precision) {
  return ::CreateFontW(-em_height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, charset, precision,
                       CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS,
                       face.c_str());
}

// What the system made of a font asked for: its face's name, and whether
// it is an outline face, drawn at any size, and drawn EM_HEIGHT pixels
// high: a face of bitmaps that lacks that size is drawn at the nearest it
// holds, smaller, or stretched a whole number of times.
struct FontMade {
  std::wstring face;
  bool outline;
  bool at_its_size;
};

FontMade WhatWasMade(HFONT font, int em_height) {
  const HDC screen = ::GetDC(nullptr);
  const HGDIOBJ old = ::SelectObject(screen, font);
  TEXTMETRICW metrics{};
  wchar_t face[LF_FACESIZE] = {};
  const bool measured = ::GetTextMetricsW(screen, &metrics) != 0;
  ::GetTextFaceW(screen, LF_FACESIZE, face);
  ::SelectObject(screen, old);
  ::ReleaseDC(nullptr, screen);
  const bool outline = measured && (metrics.tmPitchAndFamily & (TMPF_VECTOR | TMPF_TRUETYPE)) != 0;
  return {face, outline,
          !measured || outline || metrics.tmHeight - metrics.tmInternalLeading == em_height};
}

// Windows ships the outline face of the design of "MS Sans Serif" under
// another name.
std::wstring OutlineNameOf(const std::wstring& face) {
  return face == L"MS Sans Serif" ? L"Microsoft Sans Serif" : face;
}

}  // namespace

HFONT CreateLayoutFont(const TFont& font, int dpi) {
  const int em_height = ScaledLength(std::abs(font.Height), dpi);
  const std::wstring face = Widen(font.Name);
  const HFONT named = CreateFace(face, em_height, font.Charset, OUT_DEFAULT_PRECIS);
  if (!named || WhatWasMade(named, em_height).at_its_size) return named;
  ::DeleteObject(named);
  // An outline face under the same name, where the system has one (Wine
  // ships one of that design); else the outline face of the design that
  // Windows ships, or the one the font mapper finds in its place.
  const HFONT same_name = CreateFace(face, em_height, font.Charset, OUT_OUTLINE_PRECIS);
  const FontMade made = WhatWasMade(same_name, em_height);
  if (made.outline && made.face == face) return same_name;
  ::DeleteObject(same_name);
  return CreateFace(OutlineNameOf(face), em_height, font.Charset, OUT_OUTLINE_PRECIS);
}

}  // namespace ui::win32
