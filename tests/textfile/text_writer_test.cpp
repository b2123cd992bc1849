/*
 * Writes lines through TextWriter, closes it and compares the file's bytes with the same lines
 * each followed by CR LF. The table varies line lengths around the size of the writer's buffer,
 * and a last test starts from a file that already has content.
 */
#include "textfile/text_writer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/case_name.h"
#include "tests/support/scratch_directory.h"

namespace {

using test_support::ScratchDirectory;

constexpr std::size_t kBuffer = textfile::TextWriter::kBufferSize;

struct WriteCase {
  const char* name;
  std::vector<std::string> lines;
};

void PrintTo(const WriteCase& c, std::ostream* out) { *out << c.name; }

class TextWriterContent : public testing::TestWithParam<WriteCase> {
 protected:
  ScratchDirectory directory_;
};

TEST_P(TextWriterContent, FileHoldsEveryLineEndedByCrLf) {
  std::string expected;
  textfile::TextWriter writer("out.txt");
  for (const std::string& line : GetParam().lines) {
    writer.WriteLine(line);
    expected += line + "\r\n";
  }
  // The writer is still alive at the comparison, so it must be closed first for buffered text to
  // be in the file.
  writer.Close();
  EXPECT_EQ(test_support::ReadFileBytes("out.txt"), expected);
}

// A line of "abcde" takes 7 bytes with its break: 18 make 126 and 19 make 133, so those two names
// hold while kBufferSize is 127 to 132.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextWriterContent,
    testing::Values(WriteCase{"NothingWritten", {}},
                    WriteCase{"BufferNotYetFull", std::vector<std::string>(18, "abcde")},
                    WriteCase{"BufferBoundaryInsideALine", std::vector<std::string>(19, "abcde")},
                    WriteCase{"LineFillsTheBufferExactly", {std::string(kBuffer - 2, 'a')}},
                    WriteCase{"LineLongerThanTheBuffer", {std::string(3 * kBuffer + 7, 'b'), "c"}},
                    WriteCase{"EmptyLines", {"", "", ""}}),
    test_support::CaseName());

TEST(TextWriter, ReplacesTheOldContent) {
  ScratchDirectory directory;
  // Far longer than the 5 bytes written next, so any old content left behind would show.
  test_support::WriteFileBytes("out.txt", std::string(1000, 'z'));
  textfile::TextWriter writer("out.txt");
  writer.WriteLine("new");
  writer.Close();
  EXPECT_EQ(test_support::ReadFileBytes("out.txt"), "new\r\n");
}

}  // namespace
