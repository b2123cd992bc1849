// The extraction over a host whose answers are scripted: short writes,
// failures that only a network file system or a full disk would give, and
// EINTR at every call.

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "extraction/key_change_extraction.h"
#include "tests/extraction/fixed_width_input.h"
#include "tests/support/case_name.h"
#include "tests/support/outcome.h"
#include "tests/support/posix/scripted_host.h"
#include "tests/support/scratch_directory.h"

namespace {

using test_support::HostScript;
using test_support::Outcome;
using test_support::ScriptedHost;

// Every line a key change: 6,097 bytes of output, 48 flushes of the
// 128-byte buffer.
const std::string kFullOutput = test_support::OutputOfEveryLineAChange();

struct ScriptCase {
  const char* name;
  HostScript script;
  Outcome outcome;
  // How much of the full output "out.txt" holds afterwards.
  std::size_t output_size;
};

void PrintTo(const ScriptCase& c, std::ostream* out) { *out << c.name; }

class ExtractionOnScriptedHost : public testing::TestWithParam<ScriptCase> {
 protected:
  test_support::ScratchDirectory directory_;
};

TEST_P(ExtractionOnScriptedHost, WritesWhatTheHostTookAndReportsItsFailure) {
  const ScriptCase& c = GetParam();
  test_support::WriteFileBytes("test.txt", test_support::Join(test_support::EveryLineAChange()));
  Outcome outcome;
  {
    const ScriptedHost host(c.script);
    outcome = test_support::RunCatching(ExtractKeyChanges);
  }
  EXPECT_EQ(outcome, c.outcome);
  EXPECT_EQ(test_support::ReadFileBytes("out.txt"), kFullOutput.substr(0, c.output_size));
}

const Outcome kGeneralFailure = Outcome::Failure(31, "I/O error 31");
const Outcome kDiskFull = Outcome::Failure(112, "I/O error 112");

INSTANTIATE_TEST_SUITE_P(
    Scripts, ExtractionOnScriptedHost,
    testing::Values(
        // Each 128-byte flush goes out as 50, 50 and 28 bytes.
        ScriptCase{"ShortWritesThenSuccess", {.write_at_most = 50}, Outcome::Success(), 6097},
        // Three flushes in nine writes, then 50 bytes of the fourth.
        ScriptCase{"ShortWritesThenDiskFull",
                   {.write_at_most = 50, .writes_that_succeed = 10, .write_error = ENOSPC},
                   kDiskFull,
                   3 * 128 + 50},
        ScriptCase{
            "InterruptedAtEveryCall", {.interrupt_every_call = true}, Outcome::Success(), 6097},
        // A network file system may report a failed write only at close.
        ScriptCase{"CloseFailsAfterGoodWrites", {.close_error = EIO}, kGeneralFailure, 6097},
        ScriptCase{"DiskFullOnlyAtClose", {.close_error = ENOSPC}, kDiskFull, 6097},
        // A device with no room may take nothing without failing.
        ScriptCase{"WriteTakesNothing",
                   {.writes_that_succeed = 2, .failing_writes_take_nothing = true},
                   kDiskFull,
                   256},
        // The first failure is the one the user hears of.
        ScriptCase{"CloseFailsAfterAFailedWrite",
                   {.writes_that_succeed = 2, .write_error = ENOSPC, .close_error = EIO},
                   kDiskFull,
                   256}),
    test_support::CaseName());

// A file that ends before line 873 is read to its end once: the reads past
// it are answered from what the reader remembers, not by the system.
struct ShortFileCase {
  const char* name;
  int lines;
};

void PrintTo(const ShortFileCase& c, std::ostream* out) { *out << c.name; }

class ShortFileReads : public testing::TestWithParam<ShortFileCase> {
 protected:
  test_support::ScratchDirectory directory_;
};

TEST_P(ShortFileReads, CostAtMostTwoReadCalls) {
  test_support::WriteFileBytes(
      "test.txt", test_support::Join(test_support::EveryLineAChange(GetParam().lines)));
  const ScriptedHost host({});
  ExtractKeyChanges();
  EXPECT_LE(host.Reads(), 2);
}

INSTANTIATE_TEST_SUITE_P(Lengths, ShortFileReads,
                         testing::Values(ShortFileCase{"Empty", 0}, ShortFileCase{"OneLine", 1},
                                         ShortFileCase{"LikeTheSample", 420},
                                         ShortFileCase{"OneLineShort", 872}),
                         test_support::CaseName());

}  // namespace
