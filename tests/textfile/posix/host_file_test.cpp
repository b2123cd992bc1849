/*
 * Tests opening and closing real files through HostFile in a scratch directory: sharing with other
 * lock holders, truncation, the mode of new files and a repeated Close(). The sharing and mode
 * tests run once per table row, each in a fresh directory that the fixture makes and removes.
 * Sharing failures are compared as Outcome values.
 */
#include "textfile/host_file.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

#include "tests/support/case_name.h"
#include "tests/support/outcome.h"
#include "tests/support/posix/held_lock.h"
#include "tests/support/scratch_directory.h"

namespace {

using test_support::HeldLock;
using test_support::Outcome;
using test_support::ScratchDirectory;

const Outcome kSharingViolation = Outcome::Failure(32, "I/O error 32");

struct SharingCase {
  const char* name;
  HeldLock::Kind held_by_other;
  bool open_for_writing;
  Outcome outcome;
};

void PrintTo(const SharingCase& c, std::ostream* out) { *out << c.name; }

class HostFileSharing : public testing::TestWithParam<SharingCase> {
 protected:
  ScratchDirectory directory_;
};

// Another program holding the file decides whether we may open it; a
// writer that is turned away leaves the old content as it was.
TEST_P(HostFileSharing, LocksOfOtherProgramsAreRespected) {
  const SharingCase& c = GetParam();
  test_support::WriteFileBytes("file.txt", "old content");
  // Held until the test ends, so an open that waited for the lock would hang here instead of
  // failing with code 32.
  HeldLock other("file.txt", c.held_by_other);
  const auto open = [&] {
    if (c.open_for_writing)
      textfile::HostFile::CreateForWriting("file.txt").Close();
    else
      textfile::HostFile::OpenForReading("file.txt").Close();
  };
  EXPECT_EQ(test_support::RunCatching(open), c.outcome);
  // Content is compared only for refusals: a writer that emptied the file before it had the lock
  // would be caught here.
  if (c.outcome.raised) {
    EXPECT_EQ(test_support::ReadFileBytes("file.txt"), "old content");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HostFileSharing,
    testing::Values(
        SharingCase{"ReaderBesideReader", HeldLock::Kind::kShared, false, Outcome::Success()},
        SharingCase{"ReaderBesideWriter", HeldLock::Kind::kExclusive, false, kSharingViolation},
        SharingCase{"WriterBesideReader", HeldLock::Kind::kShared, true, kSharingViolation},
        SharingCase{"WriterBesideWriter", HeldLock::Kind::kExclusive, true, kSharingViolation}),
    test_support::CaseName());

TEST(HostFile, CreateForWritingEmptiesAnExistingFile) {
  ScratchDirectory directory;
  test_support::WriteFileBytes("file.txt", "old content");
  textfile::HostFile::CreateForWriting("file.txt").Close();
  EXPECT_EQ(test_support::ReadFileBytes("file.txt"), "");
}

// A new file gets the permissions the user's umask leaves of 0666, as any
// program's new file does.
class HostFileNewFileMode : public testing::TestWithParam<mode_t> {
 protected:
  ScratchDirectory directory_;
};

TEST_P(HostFileNewFileMode, IsReadWriteLessTheUmask) {
  // umask() returns the old mask, which is put back before the assertions: a failed ASSERT leaves
  // the function early, and the mask belongs to the whole process.
  const mode_t previous = ::umask(GetParam());
  textfile::HostFile::CreateForWriting("file.txt").Close();
  ::umask(previous);
  struct stat status = {};
  ASSERT_EQ(::stat("file.txt", &status), 0);
  // With umask 022 the mode must be 0644, with 077 it must be 0600; masking with 07777 drops the
  // file type bits of st_mode.
  EXPECT_EQ(status.st_mode & 07777, 0666 & ~GetParam());
}

INSTANTIATE_TEST_SUITE_P(Umasks, HostFileNewFileMode, testing::Values(022, 077, 002),
                         [](const testing::TestParamInfo<mode_t>& umask) {
                           char name[16];
                           // Three octal digits give the names "umask022", "umask077" and
                           // "umask002".
                           std::snprintf(name, sizeof name, "umask%03o", umask.param);
                           return std::string(name);
                         });

TEST(HostFile, CloseTwiceDoesNothingTheSecondTime) {
  ScratchDirectory directory;
  auto file = textfile::HostFile::CreateForWriting("file.txt");
  file.Close();
  EXPECT_EQ(test_support::RunCatching([&] { file.Close(); }), Outcome::Success());
}

}  // namespace
