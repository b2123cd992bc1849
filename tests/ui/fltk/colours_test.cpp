/*
 * Checks two colour conversions: red, green and blue bytes packed into a pixel by a screen's
 * channel masks, and the program's colour values turned into FLTK's.
 */
#include "ui/fltk/colours.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/support/case_name.h"

namespace {

struct Screen {
  std::string name;
  unsigned long red_mask, green_mask, blue_mask;
  RgbBytes colour;
  unsigned long pixel;
};

void PrintTo(const Screen& screen, std::ostream* out) { *out << screen.name; }

class PixelOn : public testing::TestWithParam<Screen> {};

TEST_P(PixelOn, Screen) {
  const Screen& screen = GetParam();
  // A mask gives a channel's place and its number of levels. For grey 128 in 5-6-5, 128 * 31 / 255
  // rounds to 16 and 128 * 63 / 255 to 32, which packs to 0x8000 + 0x400 + 0x10 = 0x8410. An empty
  // mask adds nothing.
  EXPECT_EQ(ui::fltk::TrueColourPixel(screen.colour, screen.red_mask, screen.green_mask,
                                      screen.blue_mask),
            screen.pixel);
}

// 24-bit screens hold 8 bits a channel, in either order; 16-bit ones 5, 6
// and 5, each channel rounded to the nearest of its levels.
INSTANTIATE_TEST_SUITE_P(
    Masks, PixelOn,
    testing::Values(Screen{"rgb_24", 0xff0000, 0xff00, 0xff, {0x2e, 0x34, 0x36}, 0x2e3436},
                    Screen{"bgr_24", 0xff, 0xff00, 0xff0000, {0x2e, 0x34, 0x36}, 0x36342e},
                    Screen{"rgb_565_white", 0xf800, 0x07e0, 0x1f, {255, 255, 255}, 0xffff},
                    Screen{"rgb_565_red", 0xf800, 0x07e0, 0x1f, {255, 0, 0}, 0xf800},
                    Screen{"rgb_565_grey", 0xf800, 0x07e0, 0x1f, {128, 128, 128}, 0x8410},
                    Screen{"no_blue_bits", 0xff0000, 0xff00, 0, {1, 2, 3}, 0x010200}),
    test_support::CaseName());

TEST(ColorOf, DesktopColoursAreFltksOwn) {
  EXPECT_EQ(ui::fltk::ColorOf(clWindowText), FL_FOREGROUND_COLOR);
  EXPECT_EQ(ui::fltk::ColorOf(clBtnFace), FL_BACKGROUND_COLOR);
}

TEST(ColorOf, RgbColoursAreTakenAsGiven) {
  EXPECT_EQ(ui::fltk::ColorOf(0x2e3436), fl_rgb_color(0x2e, 0x34, 0x36));
  // Black is the edge case: packed like other colours it would be 0, which is FL_FOREGROUND_COLOR,
  // so fl_rgb_color gives FL_BLACK for it.
  EXPECT_EQ(ui::fltk::ColorOf(0x000000), fl_rgb_color(0, 0, 0));
}

}  // namespace
