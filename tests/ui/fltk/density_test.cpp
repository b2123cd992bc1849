/*
 * Checks how a resource's text becomes the density to draw at, with 96 as the fallback and 48 and
 * 384 as the limits.
 */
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
  double drawn_at;
};

void PrintTo(const Density& density, std::ostream* out) { *out << density.name; }

class DensityOf : public testing::TestWithParam<Density> {};

TEST_P(DensityOf, Resource) {
  const Density& density = GetParam();
  // An unset resource is passed as null and an empty one as a pointer to empty text; both must
  // give 96.
  EXPECT_DOUBLE_EQ(ui::fltk::DensityOf(density.dpi ? density.dpi->c_str() : nullptr),
                   density.drawn_at);
}

// Positive numbers out of range move to the nearer limit, infinity included, but zero, negatives
// and NaN count as unusable and give 96, not 48.
INSTANTIATE_TEST_SUITE_P(
    Resources, DensityOf,
    testing::Values(Density{"unset", std::nullopt, 96}, Density{"empty", "", 96},
                    Density{"designed", "96", 96}, Density{"double", "192", 192},
                    Density{"fractional", "144.5", 144.5}, Density{"half", "48", 48},
                    Density{"below_half", "1", 48}, Density{"beyond_four_times", "1e9", 384},
                    Density{"infinite", "inf", 384}, Density{"not_a_number", "nan", 96},
                    Density{"no_number", "abc", 96}, Density{"zero", "0", 96},
                    Density{"negative", "-5", 96}),
    test_support::CaseName());

}  // namespace
