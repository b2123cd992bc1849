// The window colours chosen from the desktop's, as the button's face is
// painted on them: every text readable.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>

#include "tests/ui/fltk/painting/painted_picture.h"
#include "ui/contrast.h"
#include "ui/fltk/painting/cairo_pictures.h"

namespace {

using ui::ContrastRatio;
using ui::kReadableContrast;

struct DesktopColours {
  std::string name;
  std::optional<unsigned> background, foreground;
  // The text colour the desktop asked for, where it must be kept.
  std::optional<unsigned> text_kept;
};

// A failure names the desktop, not the bytes of the row.
void PrintTo(const DesktopColours& desktop, std::ostream* out) { *out << desktop.name; }

class WindowColoursOf : public testing::TestWithParam<DesktopColours> {};

// The box's text on the window, and the button's label on every pixel of
// its face inside the frame, pressed or not, at 96 and 192 dpi.
TEST_P(WindowColoursOf, KeepEveryTextReadable) {
  const DesktopColours& desktop = GetParam();
  const auto colours = ui::ChooseWindowColours(desktop.background, desktop.foreground);
  EXPECT_GE(ContrastRatio(colours.text, colours.background), kReadableContrast);
  if (desktop.text_kept) {
    EXPECT_EQ(colours.text, *desktop.text_kept);
  }
  if (desktop.background) {
    EXPECT_EQ(colours.background, *desktop.background);
  }
  for (const int line : {1, 2})
    for (const bool pressed : {false, true}) {
      const PaintedPicture face(75 * line, 25 * line, [&](cairo_t* cairo) {
        ui::fltk::PaintButtonFace(cairo, 75 * line, 25 * line, colours.background, colours.text,
                                  pressed, line);
      });
      double least = 21;
      // Inside the frame, clear of its rounded corners.
      for (int y = 2 * line; y < face.height() - 2 * line; ++y)
        for (int x = 4 * line; x < face.width() - 4 * line; ++x)
          least = std::min(least, ContrastRatio(colours.text, face.RgbAt(x, y)));
      EXPECT_GE(least, kReadableContrast) << "line " << line << (pressed ? ", pressed" : "");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Desktops, WindowColoursOf,
    testing::Values(DesktopColours{"Default", std::nullopt, std::nullopt, 0x000000},
                    DesktopColours{"Light", 0xFFFFFF, 0x202020, 0x202020},
                    DesktopColours{"Dark", 0x2E3436, 0xEEEEEC, 0xEEEEEC},
                    DesktopColours{"BackgroundOnly", 0x202020, std::nullopt, std::nullopt},
                    DesktopColours{"ForegroundOnly", std::nullopt, 0x0000AA, 0x0000AA},
                    DesktopColours{"EqualColours", 0x808080, 0x808080, std::nullopt},
                    DesktopColours{"MidGrey", 0x777777, 0x000000, std::nullopt}),
    [](const testing::TestParamInfo<DesktopColours>& row) { return row.param.name; });

}  // namespace
