/*
 * Checks that an EInOutError built from a code alone keeps that code and derives its message from
 * it. The table covers codes with a text of their own and three, 1, 32 and 112, that fall back to
 * "I/O error" and the number.
 */
#include "textfile/in_out_error.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct MessageCase {
  int code;
  const char* message;
};

void PrintTo(const MessageCase& c, std::ostream* out) { *out << c.code; }

class InOutErrorMessage : public testing::TestWithParam<MessageCase> {};

TEST_P(InOutErrorMessage, IsTheTextTheUserSeesForTheCode) {
  const EInOutError error(GetParam().code);
  EXPECT_EQ(error.ErrorCode, GetParam().code);
  EXPECT_STREQ(error.what(), GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Codes, InOutErrorMessage,
    testing::Values(MessageCase{2, "File not found"}, MessageCase{3, "Invalid filename"},
                    MessageCase{4, "Too many open files"}, MessageCase{5, "File access denied"},
                    MessageCase{100, "Read beyond end of file"}, MessageCase{101, "Disk full"},
                    MessageCase{106, "Invalid numeric input"}, MessageCase{1, "I/O error 1"},
                    MessageCase{32, "I/O error 32"}, MessageCase{112, "I/O error 112"}),
    [](const testing::TestParamInfo<MessageCase>& row) {
      // Test names must be unique within the suite, so no two rows may share a code.
      return "code" + std::to_string(row.param.code);
    });

}  // namespace
