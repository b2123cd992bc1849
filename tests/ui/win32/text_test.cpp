#include "ui/win32/text.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/case_name.h"

namespace {

struct TitleCase {
  const char* name;
  std::wstring path;
  std::string title;  // UTF-8
};

void PrintTo(const TitleCase& c, std::ostream* out) { *out << c.name; }

class TitleFromModulePath : public testing::TestWithParam<TitleCase> {};

TEST_P(TitleFromModulePath, IsTheFileNameUpToItsFirstDotLowerCasedAfterTheFirstLetter) {
  EXPECT_EQ(ui::win32::TitleFromModulePath(GetParam().path), GetParam().title);
}

// A folder path longer than MAX_PATH.
std::wstring DeepFolder() {
  std::wstring path = L"C:\\";
  while (path.size() < 400) path += L"Sehr langer Ordnername\\";
  return path;
}

// What the system's rule and wide paths add to the title rule: letters
// beyond ASCII, names in no Latin script, and paths longer than MAX_PATH.
INSTANTIATE_TEST_SUITE_P(
    Paths, TitleFromModulePath,
    testing::Values(TitleCase{"NonAsciiLetters", L"D:\\Tools\\Key\u00C4NDERUNG.exe",
                              "Key\xC3\xA4nderung"},
                    TitleCase{"NotLatin", L"C:\\\u952E\u53D8\u5316.exe",
                              "\xE9\x94\xAE\xE5\x8F\x98\xE5\x8C\x96"},
                    TitleCase{"FirstLetterNotAscii", L"C:\\\u00C4NDERUNG.exe", "\xC3\x84nderung"},
                    TitleCase{"LongerThanMaxPath", DeepFolder() + L"KeyChanges.exe", "Keychanges"}),
    test_support::CaseName());

}  // namespace
