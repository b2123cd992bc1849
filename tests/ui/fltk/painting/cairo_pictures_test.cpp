#include "ui/fltk/painting/cairo_pictures.h"

#include <gtest/gtest.h>

#include <set>

#include "tests/ui/fltk/painting/painted_picture.h"

namespace {

// Along the middle row of the stop sign: transparent outside, opaque in
// the middle, and edge pixels in between, at every size it is drawn at.
class StopSignAtSize : public testing::TestWithParam<int> {};

TEST_P(StopSignAtSize, IsARoundShapeWithSoftEdges) {
  const int size = GetParam();
  const PaintedPicture sign(size, size,
                            [&](cairo_t* cairo) { ui::fltk::PaintStopSign(cairo, size); });
  EXPECT_EQ(sign.AlphaAt(0, 0), 0) << "a corner lies outside the disc";
  EXPECT_EQ(sign.AlphaAt(size / 2, size / 2), 255);
  EXPECT_EQ(sign.RgbAt(size / 2, size / 2), 0xFFFFFFu) << "the cross is white";
  std::set<int> edge_alphas;
  for (int x = 0; x < size; ++x)
    for (int y = 0; y < size; ++y)
      if (const int alpha = sign.AlphaAt(x, y); alpha > 0 && alpha < 255) edge_alphas.insert(alpha);
  EXPECT_GE(edge_alphas.size(), 4u) << "the edge is antialiased";
}

INSTANTIATE_TEST_SUITE_P(Sizes, StopSignAtSize, testing::Values(32, 40, 48, 64),
                         [](const testing::TestParamInfo<int>& size) {
                           return "px" + std::to_string(size.param);
                         });

// The frame of a button is as wide as it is told: at twice the density,
// two pixels of frame before the face.
TEST(ButtonFace, FrameScalesWithTheLine) {
  for (const int line : {1, 2, 3}) {
    const PaintedPicture face(75 * line, 25 * line, [&](cairo_t* cairo) {
      ui::fltk::PaintButtonFace(cairo, 75 * line, 25 * line, 0xF0F0F0, 0x000000, false, line);
    });
    const int middle = face.height() / 2;
    for (int x = 0; x < line; ++x)
      EXPECT_LT(face.RedAt(x, middle), 0xB0) << "line " << line << ", x " << x;
    EXPECT_GT(face.RedAt(line, middle), 0xD0) << "line " << line;
  }
}

}  // namespace
