#include "ui/fltk/density.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "tests/support/case_name.h"

namespace {

struct Density {
  std::string name;
  std::optional<std::string> dpi;  // the resource's text, if set
  double scale;
};

void PrintTo(const Density& density, std::ostream* out) { *out << density.name; }

class ScaleOf : public testing::TestWithParam<Density> {};

TEST_P(ScaleOf, Density) {
  const Density& density = GetParam();
  EXPECT_DOUBLE_EQ(ui::fltk::ScaleOfDensity(density.dpi ? density.dpi->c_str() : nullptr),
                   density.scale);
}

INSTANTIATE_TEST_SUITE_P(
    Resources, ScaleOf,
    testing::Values(Density{"unset", std::nullopt, 1.0}, Density{"empty", "", 1.0},
                    Density{"designed", "96", 1.0}, Density{"double", "192", 2.0},
                    Density{"one_and_a_half", "144", 1.5}, Density{"half", "48", 0.5},
                    Density{"below_half", "1", 0.5}, Density{"beyond_four_times", "1e9", 4.0},
                    Density{"infinite", "inf", 4.0}, Density{"not_a_number", "nan", 1.0},
                    Density{"no_number", "abc", 1.0}, Density{"zero", "0", 1.0},
                    Density{"negative", "-5", 1.0}),
    test_support::CaseName());

TEST(ScaledLength, RoundsToTheNearestPixel) {
  EXPECT_EQ(ui::fltk::ScaledLength(75, 1.0), 75);
  EXPECT_EQ(ui::fltk::ScaledLength(75, 2.0), 150);
  EXPECT_EQ(ui::fltk::ScaledLength(3, 1.5), 5);
  EXPECT_EQ(ui::fltk::ScaledLength(1, 1.25), 1);
  EXPECT_EQ(ui::fltk::ScaledLength(25, 0.5), 13);
}

}  // namespace
