/*
 * Runs ExtractKeyChanges() on inputs built in memory and compares the bytes it writes with the
 * expected ones. The table of cases feeds a parameterized test, and a separate test runs the
 * extraction three times in one place to see what a later run leaves of an earlier one's output.
 * Both go through Extract, which passes data by fixed file names, so a scratch directory has to
 * exist before it is called. Inputs are mostly filled up to 873 lines, because the blank lines
 * read past a shorter file's end count as a key change of their own.
 */
#include "extraction/key_change_extraction.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/extraction/fixed_width_input.h"
#include "tests/support/case_name.h"
#include "tests/support/scratch_directory.h"

namespace {

using test_support::EveryLineAChange;
using test_support::Join;
using test_support::ReadFileBytes;
using test_support::Record;
using test_support::Records;
using test_support::operator+;
using test_support::ScratchDirectory;
using Lines = std::vector<std::string>;

// The file names are relative, so input and output both land in the current directory, and a
// second call there meets the first one's out.txt.
std::string Extract(const std::string& input) {
  test_support::WriteFileBytes("test.txt", input);
  ExtractKeyChanges();
  return ReadFileBytes("out.txt");
}

// Line 2's key differs from line 1's in one column alone, and line 3 goes
// back to line 1's key: two changes, so line 2's value is written.
std::string KeyChangedOnlyIn(std::size_t column) {
  // COLUMN counts from 1 in the line and must be 2 to 5, since the key starts in column 2: column
  // 2 changes key[0] and gives BAAA, column 5 changes key[3] and gives AAAB.
  std::string key = "AAAA";
  key[column - 2] = 'B';
  return Join(Lines{Record("AAAA", "first"), Record(key, "chang")} + Records("AAAA", 871));
}

struct ExtractionCase {
  const char* name;
  // A std::string, not a C string, because some inputs hold zero bytes that would end one early.
  std::string input;
  // Each value written takes 7 bytes: its five columns, then CR LF.
  std::string expected_output;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ExtractionCase; without it a failure would show the struct as raw bytes.
void PrintTo(const ExtractionCase& c, std::ostream* out) { *out << c.name; }

class KeyChangeExtraction : public testing::TestWithParam<ExtractionCase> {
 protected:
  // GoogleTest builds a new fixture for each case, so this exists before the test body runs and no
  // two cases share one.
  ScratchDirectory directory_;
};

TEST_P(KeyChangeExtraction, WritesAllRecordedValuesButTheLast) {
  EXPECT_EQ(Extract(GetParam().input), GetParam().expected_output);
}

// Records(key, count, first) numbers its values from `first`: Records("B", 4, 5)
// holds the values 00005 to 00008.
INSTANTIATE_TEST_SUITE_P(
    Inputs, KeyChangeExtraction,
    testing::Values(
        ExtractionCase{"OneKeyThroughout", Join(Records("AAAA", 873)), ""},
        ExtractionCase{"OneKeyChangeIsNotWritten",
                       Join(Records("AAAA", 400) + Records("BBBB", 473)), ""},
        ExtractionCase{"ThreeKeys",
                       Join(Records("AAAA", 4) + Records("BBBB", 4, 5) + Records("CCCC", 865, 9)),
                       "00005\r\n"},
        ExtractionCase{
            "ChangeAtLineTwo",
            Join(Lines{Record("AAAA", "first"), Record("BBBB", "secnd")} + Records("CCCC", 871)),
            "secnd\r\n"},
        ExtractionCase{
            "KeyComingBackIsANewChange",
            Join(Lines{Record("AAAA", "a1"), Record("BBBB", "b2---"), Record("AAAA", "a3---")} +
                 Records("BBBB", 870)),
            "b2---\r\na3---\r\n"},
        ExtractionCase{"CaseAndSpacesCount",
                       Join(Lines{Record("abcd", "v1---"), Record("abcD", "v2---"),
                                  Record("ab d", "v3---"), Record("abXd", "v4---")} +
                            Records("zzzz", 869)),
                       "v2---\r\nv3---\r\nv4---\r\n"},
        ExtractionCase{"KeyChangeInColumn2", KeyChangedOnlyIn(2), "chang\r\n"},
        ExtractionCase{"KeyChangeInColumn3", KeyChangedOnlyIn(3), "chang\r\n"},
        ExtractionCase{"KeyChangeInColumn4", KeyChangedOnlyIn(4), "chang\r\n"},
        ExtractionCase{"KeyChangeInColumn5", KeyChangedOnlyIn(5), "chang\r\n"},
        // Every column of line 2 differs from its neighbours, so a value
        // taken one column early or late is caught.
        ExtractionCase{
            "ValueIsColumns14To18",
            Join(Lines{Record("AAAA", "first"), "xBBBBabcdefghVALUEz"} + Records("CCCC", 871)),
            "VALUE\r\n"},
        ExtractionCase{
            "ValuesAreCopiedRaw",
            Join(Lines{Record("AAAA", "x"), Record("BBBB", " a b "),
                       Record("CCCC", std::string("\0\x1a\xff\x80z", 5)),
                       Record("DDDD", "\x1a\x1a\x1a\x1a\x1a")} +
                 Records("EEEE", 869)),
            " a b \r\n" + std::string("\0\x1a\xff\x80z", 5) + "\r\n\x1a\x1a\x1a\x1a\x1a\r\n"},
        ExtractionCase{
            "CrLfBreaks",
            Join(Records("AAAA", 4) + Records("BBBB", 4, 5) + Records("CCCC", 865, 9), "\r\n"),
            "00005\r\n"},
        ExtractionCase{"LoneCarriageReturnIsLeftOut",
                       Join(Records("AAAA", 4) + Lines{"RB\rBBB--\r------val\rue"} +
                            Records("BBBB", 3) + Records("CCCC", 865)),
                       "value\r\n"},
        ExtractionCase{"MostLinesPossible", Join(EveryLineAChange()),
                       test_support::OutputOfEveryLineAChange()},
        ExtractionCase{"LinesAfterLine873AreNotRead", Join(EveryLineAChange(1000)),
                       test_support::OutputOfEveryLineAChange()},
        ExtractionCase{"LastLineWithoutBreak",
                       Join(EveryLineAChange()).substr(0, Join(EveryLineAChange()).size() - 1),
                       test_support::OutputOfEveryLineAChange()},
        // A character a line does not have reads as a space.
        ExtractionCase{"ShortLines",
                       Join(Lines{"RAAAA", "RAB", "RBBBB--", "", "RCCCC"} + Records("DDDD", 868)),
                       "     \r\n     \r\n     \r\n     \r\n"},
        // Past the end of a short file every line reads as blank, which is
        // one last key change, and its value is not written.
        ExtractionCase{
            "FileShorterThan873Lines",
            Join(Lines{Record("AAAA", "a0000"), Record("BBBB", "b1111"), Record("CCCC", "c2222")}),
            "b1111\r\nc2222\r\n"},
        ExtractionCase{"EmptyFile", "", ""},
        ExtractionCase{"SubstituteByteIsData",
                       Join(Lines{Record("AAAA", "a0000"), "\x1a", Record("BBBB", "b1111")} +
                            Records("CCCC", 870)),
                       "     \r\nb1111\r\n"}),
    test_support::CaseName());

TEST(KeyChangeExtractionRuns, ASecondRunReplacesTheFirstRunsFile) {
  // One directory for all three runs, so that each later run finds the out.txt of the one before.
  ScratchDirectory directory;
  const std::string first = Extract(Join(EveryLineAChange()));
  // 873 lines hold 872 changes, and all but the last are written: 871 * 7 = 6097 bytes. The test
  // stops here otherwise, as two equally empty outputs would satisfy the next comparison.
  ASSERT_EQ(first.size(), 871u * 7);
  // Appending to the old file would give twice the bytes.
  EXPECT_EQ(Extract(Join(EveryLineAChange())), first);
  // Catches what the equal-sized run cannot: writing over the old file without cutting it short
  // would leave its 6097 bytes here.
  EXPECT_EQ(Extract(Join(Records("AAAA", 873))), "");
}

}  // namespace
