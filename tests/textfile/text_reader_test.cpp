/*
 * Runs TextReader over small files written by the tests themselves and compares the text it gives
 * back. The table's rows go through one helper that writes the file, then takes each line in two
 * steps: ReadLine for the text and SkipLine for the rest and the break. Two further tests cover
 * what that helper does not reach, several reads within one line and a file that cannot be opened.
 * File names are relative, so each test sets up its scratch directory before it writes or opens
 * anything.
 */
#include "textfile/text_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/case_name.h"
#include "tests/support/outcome.h"
#include "tests/support/scratch_directory.h"
#include "textfile/in_out_error.h"

namespace {

using test_support::ScratchDirectory;
using test_support::WriteFileBytes;

constexpr std::size_t kReadBuffer = std::size_t{64} * 1024;

// Reads `count` lines the way the extraction does: at most `capacity`
// characters of each, then past its break.
std::vector<std::string> ReadLines(const std::string& content, int count, std::size_t capacity) {
  WriteFileBytes("in.txt", content);
  textfile::TextReader reader("in.txt");
  std::vector<std::string> lines;
  std::string buffer(capacity, '\0');
  for (int i = 0; i < count; ++i) {
    // ReadLine returns how many characters it stored. The string is built from that count, not
    // from a terminator, so zero bytes in a line survive and leftovers of a longer line before it
    // stay out.
    lines.emplace_back(buffer.data(), reader.ReadLine(buffer.data(), capacity));
    // Needed after a cut line too: with capacity 3, "abcdefgh" gives "abc", and only this call
    // drops "defgh" so that the next read starts at "xy".
    reader.SkipLine();
  }
  reader.Close();
  return lines;
}

struct LineCase {
  const char* name;
  std::string content;
  std::size_t capacity;
  std::vector<std::string> lines;
};

// GoogleTest finds this through the type's namespace and prints the name for a failed row, not
// content that can run to 100,005 bytes.
void PrintTo(const LineCase& c, std::ostream* out) { *out << c.name; }

class TextReaderLines : public testing::TestWithParam<LineCase> {
 protected:
  // Held only for its lifetime: it is built before the test body runs and goes after it, one for
  // each row.
  ScratchDirectory directory_;
};

TEST_P(TextReaderLines, YieldsTheTextOfEachLine) {
  const LineCase& c = GetParam();
  // The expected list also sets the number of reads, so a row can ask past the end: "a\n" is read
  // four times and must give three empty strings.
  EXPECT_EQ(ReadLines(c.content, static_cast<int>(c.lines.size()), c.capacity), c.lines);
}

const std::string kLongLine(100'000, 'x');
// One byte short of kReadBuffer: the CR after these 65,535 characters is the last byte of the
// first 65,536, and the LF is the first byte of the next.
const std::string kBufferFull(kReadBuffer - 1, 'y');

INSTANTIATE_TEST_SUITE_P(
    Cases, TextReaderLines,
    testing::Values(LineCase{"LineFeed", "ab\ncd\n", 10, {"ab", "cd"}},
                    LineCase{"CarriageReturnLineFeed", "ab\r\ncd\r\n", 10, {"ab", "cd"}},
                    LineCase{"LastLineWithoutBreak", "ab\ncd", 10, {"ab", "cd"}},
                    LineCase{"BlankLines", "\n\r\n\nx", 10, {"", "", "", "x"}},
                    LineCase{"LoneCarriageReturnsAreLeftOut", "a\rb\r\r\nc\r", 10, {"ab", "c"}},
                    LineCase{"PastTheEndReadsNothing", "a\n", 10, {"a", "", "", ""}},
                    LineCase{"EmptyFile", "", 10, {"", ""}},
                    LineCase{"LongLineIsCutAtTheCapacity", "abcdefgh\r\nxy", 3, {"abc", "xy"}},
                    LineCase{"CapacityEndsJustBeforeTheBreak", "abc\r\nxy\n", 3, {"abc", "xy"}},
                    LineCase{"OtherBytesAreData",
                             std::string("\0\x1a\xff\t", 4) + "\nz",
                             10,
                             {std::string("\0\x1a\xff\t", 4), "z"}},
                    LineCase{"LineLongerThanTheReadBuffer",
                             kLongLine + "\nnext",
                             18,
                             {kLongLine.substr(0, 18), "next"}},
                    LineCase{"BreakSplitAcrossTheReadBuffer",
                             kBufferFull + "\r\nnext",
                             kReadBuffer,
                             {kBufferFull, "next"}}),
    test_support::CaseName());

TEST(TextReader, ReadLineWithoutSkipLineGoesOnInTheSameLine) {
  ScratchDirectory directory;
  WriteFileBytes("in.txt", "abcdef\nxy\n");
  textfile::TextReader reader("in.txt");
  char buffer[8];
  EXPECT_EQ(std::string(buffer, reader.ReadLine(buffer, 2)), "ab");
  // The capacity of 8 exceeds the four characters left, so here the break ends the read, not the
  // buffer.
  EXPECT_EQ(std::string(buffer, reader.ReadLine(buffer, 8)), "cdef");
  EXPECT_EQ(reader.ReadLine(buffer, 8), 0u) << "stays at the line break";
  reader.SkipLine();
  EXPECT_EQ(std::string(buffer, reader.ReadLine(buffer, 8)), "xy");
}

TEST(TextReader, OpeningAMissingFileRaisesFileNotFound) {
  ScratchDirectory directory;
  // The constructor opens the file, so a temporary is enough to raise the failure.
  EXPECT_EQ(test_support::RunCatching([] { textfile::TextReader("none.txt"); }),
            test_support::Outcome::Failure(2, "File not found"));
}

}  // namespace
