#include "ui/fltk/pictures.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace {

// Channel `channel` of the pixel at (x, y) of an RGBA image.
int ChannelAt(const Fl_RGB_Image& image, int x, int y, int channel) {
  const auto* pixels = reinterpret_cast<const unsigned char*>(image.data()[0]);
  const std::size_t index = (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.w()) +
                             static_cast<std::size_t>(x)) *
                                4 +
                            static_cast<std::size_t>(channel);
  return pixels[index];
}

int AlphaAt(const Fl_RGB_Image& image, int x, int y) { return ChannelAt(image, x, y, 3); }

// Along the middle row of the stop sign: transparent outside, opaque in
// the middle, and edge pixels in between, at every size it is drawn at.
class StopSignAtSize : public testing::TestWithParam<int> {};

TEST_P(StopSignAtSize, IsARoundShapeWithSoftEdges) {
  const int size = GetParam();
  const std::unique_ptr<Fl_RGB_Image> sign = ui::fltk::StopSign(size);
  ASSERT_EQ(sign->w(), size);
  ASSERT_EQ(sign->d(), 4);
  EXPECT_EQ(AlphaAt(*sign, 0, 0), 0) << "a corner lies outside the disc";
  EXPECT_EQ(AlphaAt(*sign, size / 2, size / 2), 255);
  std::set<int> edge_alphas;
  for (int x = 0; x < size; ++x)
    for (int y = 0; y < size; ++y)
      if (const int alpha = AlphaAt(*sign, x, y); alpha > 0 && alpha < 255)
        edge_alphas.insert(alpha);
  EXPECT_GE(edge_alphas.size(), 4u) << "the edge is antialiased";
}

INSTANTIATE_TEST_SUITE_P(Sizes, StopSignAtSize, testing::Values(32, 40, 48, 64));

// The frame of a button is as wide as it is told: at twice the density,
// two pixels of frame before the face.
TEST(ButtonFace, FrameScalesWithTheLine) {
  for (const int line : {1, 2, 3}) {
    const std::unique_ptr<Fl_RGB_Image> face =
        ui::fltk::ButtonFace(75 * line, 25 * line, 0xF0F0F0, 0x000000, false, line);
    const auto grey_at = [&](int x) { return ChannelAt(*face, x, face->h() / 2, 0); };
    for (int x = 0; x < line; ++x) EXPECT_LT(grey_at(x), 0xB0) << "line " << line << ", x " << x;
    EXPECT_GT(grey_at(line), 0xD0) << "line " << line;
  }
}

}  // namespace
