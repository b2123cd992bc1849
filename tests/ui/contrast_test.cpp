#include "ui/contrast.h"

#include <gtest/gtest.h>

namespace {

using ui::ContrastRatio;

// What WCAG gives for the pairs it names.
TEST(ContrastRatio, MatchesTheMeasureForKnownPairs) {
  EXPECT_NEAR(ContrastRatio(0x000000, 0xFFFFFF), 21.0, 1e-9);
  EXPECT_NEAR(ContrastRatio(0x777777, 0xFFFFFF), 4.48, 0.01);
  EXPECT_NEAR(ContrastRatio(0x123456, 0x123456), 1.0, 1e-9);
}

}  // namespace
