/*
 * Checks two text rules by table: FailureText, which may end a message with a full stop, and
 * ApplicationTitle, which makes a title from an executable's path. Both tables are made of the
 * same case type. GoogleTest runs a rule's one test body once for each row, and the body compares
 * the result with the expected string byte for byte, so UTF-8 is spelled out as escapes.
 */
#include "ui/title_and_failure_text.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/case_name.h"

namespace {

struct TextCase {
  const char* name;
  // Built from a literal, so it would end at an embedded NUL. A hex escape also swallows any hex
  // digits after it, which is why some literals are split: "\xff" "C" is two bytes, while "\xffC"
  // would be one oversized escape.
  std::string input;
  std::string expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TextCase. Without it a failing row would be shown as a dump of the object's bytes.
void PrintTo(const TextCase& c, std::ostream* out) { *out << c.name; }

// Empty, but needed as a type of its own: rows are bound to a fixture's name, so a fixture shared
// by both rules would run each table through both tests.
class FailureTextRule : public testing::TestWithParam<TextCase> {};

TEST_P(FailureTextRule, AppendsAFullStopAfterACharacterThatSortsAfterIt) {
  EXPECT_EQ(FailureText(GetParam().input), GetParam().expected);
}

// Comma (0x2C) and slash (0x2F) sit on either side of the full stop (0x2E) and pin the comparison:
// "a," stays, "a/" becomes "a/.". The last byte of "caf\xc3\xa9" must count as 0xA9, above 0x2E;
// as a signed char it would be negative and get no full stop. Empty input has no last character
// and stays empty.
INSTANTIATE_TEST_SUITE_P(Messages, FailureTextRule,
                         testing::Values(TextCase{"Letter", "File not found", "File not found."},
                                         TextCase{"Digit", "I/O error 32", "I/O error 32."},
                                         TextCase{"FullStop", "Done.", "Done."},
                                         TextCase{"Exclamation", "Stop!", "Stop!"},
                                         TextCase{"Comma", "a,", "a,"},
                                         TextCase{"Slash", "a/", "a/."},
                                         TextCase{"ByteAbove0x7F", "caf\xc3\xa9", "caf\xc3\xa9."},
                                         TextCase{"Empty", "", ""}),
                         test_support::CaseName());

class ApplicationTitleRule : public testing::TestWithParam<TextCase> {};

TEST_P(ApplicationTitleRule, IsTheFileNameUpToItsFirstDotInLowerCase) {
  EXPECT_EQ(ApplicationTitle(GetParam().input), GetParam().expected);
}

// The directory goes before the dot is looked for: cutting "/home/u.v/KEYS.bin" at its first dot
// would leave "u". "\xc1\x81" would decode to 0x41, an A, if overlong forms were accepted, and
// then be lowered. "@[`{" are the direct neighbours of A-Z and a-z, so a range that is off by one
// shows.
INSTANTIATE_TEST_SUITE_P(
    ExecutablePaths, ApplicationTitleRule,
    testing::Values(TextCase{"Plain", "/usr/local/bin/keychanges", "keychanges"},
                    TextCase{"FirstCharacterKept", "/opt/KeyChanges", "Keychanges"},
                    TextCase{"CutAtTheFirstDot", "/home/u/Key.Changes.exe", "Key"},
                    TextCase{"DotInADirectory", "/home/u.v/KEYS.bin", "Keys"},
                    TextCase{"NoDirectory", "keychanges", "keychanges"},
                    TextCase{"WindowsPath", "C:\\Program Files\\KeyChanges.exe", "Keychanges"},
                    TextCase{"StartsWithADot", "/tmp/.hidden", ""},
                    TextCase{"LatinBeyondAscii", "/x/A\xc3\x89Z", "A\xc3\xa9z"},
                    TextCase{"Cyrillic", "/x/\xd0\x9a\xd0\x9b\xd0\xae\xd0\xa7",
                             "\xd0\x9a\xd0\xbb\xd1\x8e\xd1\x87"},  // КЛЮЧ: Ключ
                    TextCase{"LatinWithUmlaut", "/x/KEY\xc3\x84NDERUNG.bin",
                             "Key\xc3\xa4nderung"},  // KEYÄNDERUNG: Keyänderung
                    TextCase{"NoCaseToChange", "/x/\xe9\x94\xae\xe5\x8f\x98",
                             "\xe9\x94\xae\xe5\x8f\x98"},
                    // A name that is not UTF-8 keeps its bytes where they
                    // make no character: a stray byte, a cut sequence, an
                    // overlong form, a surrogate.
                    TextCase{"StrayBytes",
                             "/x/AB\xff"
                             "C\xc3",
                             "Ab\xff"
                             "c\xc3"},
                    TextCase{"CutSequence", "/x/AB\xd0", "Ab\xd0"},
                    TextCase{"OverlongForm", "/x/AB\xc1\x81", "Ab\xc1\x81"},
                    TextCase{"Surrogate", "/x/AB\xed\xa0\x80Z", "Ab\xed\xa0\x80z"},
                    // A lead byte starts a character only with its continuation
                    // bytes: before ASCII or before another lead byte, it is a
                    // stray byte, and what follows it is read as it stands.
                    TextCase{"LeadByteBeforeAscii", "/x/AB\xc3Z", "Ab\xc3z"},
                    TextCase{"LeadByteBeforeALeadByte", "/x/AB\xc3\xc3\x84Z",
                             "Ab\xc3\xc3\xa4z"},  // the second makes Ä: ä
                    TextCase{"BytesThatLeadNothing",
                             "/x/AB\xf8\x90\x80\x80\xf9\x80\x80\x80\xfe\xff"
                             "Z",
                             "Ab\xf8\x90\x80\x80\xf9\x80\x80\x80\xfe\xff"
                             "z"},
                    // The first character of four bytes, after the last of three.
                    TextCase{"FirstOfFourBytes", "/x/AB\xef\xbf\xbf\xf0\x90\x80\x80Z",
                             "Ab\xef\xbf\xbf\xf0\x90\x80\x80z"},
                    TextCase{"FirstByteNoCharacter",
                             "/x/\xff"
                             "ABC",
                             "\xff"
                             "abc"},
                    TextCase{"EveryAsciiLetter", "/x/ZABCDEFGHIJKLMNOPQRSTUVWXYZ",
                             "Zabcdefghijklmnopqrstuvwxyz"},
                    TextCase{"NeighboursOfTheLetters", "/x/A@[`{Z", "A@[`{z"},
                    TextCase{"FirstCharacterNotAscii", "/x/\xc3\x84NDERUNG", "\xc3\x84nderung"}),
    test_support::CaseName());

}  // namespace
