#include "ui/density.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/support/case_name.h"

namespace {

struct Length {
  std::string name;
  int length;  // in pixels at 96 pixels per inch
  double dpi;
  int scaled;
};

void PrintTo(const Length& length, std::ostream* out) { *out << length.name; }

class ScaledLengthOf : public testing::TestWithParam<Length> {};

TEST_P(ScaledLengthOf, Layout) {
  const Length& row = GetParam();
  EXPECT_EQ(ui::ScaledLength(row.length, row.dpi), row.scaled);
}

// The halves are rounded up, as Windows' MulDiv rounds them: the two
// backends draw a layout at a density with the same pixels.
INSTANTIATE_TEST_SUITE_P(Lengths, ScaledLengthOf,
                         testing::Values(Length{"designed", 75, 96, 75},
                                         Length{"double", 75, 192, 150},
                                         Length{"half_up", 3, 144, 5},
                                         Length{"below_a_half", 1, 120, 1},
                                         Length{"half_at_half_density", 25, 48, 13},
                                         Length{"triple", 22, 288, 66}, Length{"zero", 0, 384, 0},
                                         // 240 * 49 / 96 is 122.5 exactly; 240 times 49 / 96
                                         // rounded first is 122.49999999999999.
                                         Length{"half_of_an_odd_density", 240, 49, 123},
                                         Length{"half_a_pixel", 1, 48, 1},
                                         Length{"fractional_density", 100, 144.5, 151}),
                         test_support::CaseName());

}  // namespace
