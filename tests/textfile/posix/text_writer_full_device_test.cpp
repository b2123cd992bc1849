/*
 * Writes through a TextWriter to a device that is always full and checks when the failure shows:
 * not while lines still fit the buffer, but at the write that fills it or at Close(). Both tests
 * reach the device through a symlink in a scratch directory.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/outcome.h"
#include "tests/support/posix/child_process.h"
#include "tests/support/scratch_directory.h"
#include "textfile/text_writer.h"

namespace {

using test_support::Outcome;
using test_support::RunCatching;
using test_support::ScratchDirectory;

const Outcome kDiskFull = Outcome::Failure(112, "I/O error 112");

// /dev/full accepts the open and fails every write with ENOSPC.
class TextWriterOnFullDevice : public testing::Test {
 protected:
  // directory_ is already constructed when SetUp() runs, so the relative name puts the link in the
  // scratch directory.
  void SetUp() override { std::filesystem::create_symlink("/dev/full", "out.txt"); }
  ScratchDirectory directory_;
};

TEST_F(TextWriterOnFullDevice, FailureOfTheLastFlushShowsAtClose) {
  const int descriptors_before = test_support::OpenDescriptorCount();
  textfile::TextWriter writer("out.txt");
  EXPECT_EQ(RunCatching([&] { writer.WriteLine("abcde"); }), Outcome::Success())
      << "nothing reaches the file before the buffer fills";
  EXPECT_EQ(RunCatching([&] { writer.Close(); }), kDiskFull);
  EXPECT_EQ(test_support::OpenDescriptorCount(), descriptors_before)
      << "a failed Close() still closes the file";
}

TEST_F(TextWriterOnFullDevice, FailureIsRaisedAgainByEveryLaterCall) {
  textfile::TextWriter writer("out.txt");
  // Each line takes 7 bytes with its CR LF: 18 lines make 126, and the 19th brings the total to
  // 133, past the 128 that fill the buffer.
  for (int i = 0; i < 18; ++i) writer.WriteLine("abcde");  // 126 bytes
  EXPECT_EQ(RunCatching([&] { writer.WriteLine("abcde"); }), kDiskFull)
      << "this line fills the buffer";
  EXPECT_EQ(RunCatching([&] { writer.WriteLine("abcde"); }), kDiskFull);
  EXPECT_EQ(RunCatching([&] { writer.Close(); }), kDiskFull);
}

}  // namespace
