// A writer whose write fails once, on a host whose later writes would go
// through again: the failure is kept and raised by every later call, no
// write is tried again, and a failing close does not hide it. A writer
// whose file has no room for a while (a full FIFO) waits for it, but not
// for ever; a wait that fails is a failed write.

#include <gtest/gtest.h>

#include <cerrno>
#include <ostream>
#include <string>

#include "tests/support/case_name.h"
#include "tests/support/outcome.h"
#include "tests/support/posix/scripted_host.h"
#include "tests/support/scratch_directory.h"
#include "textfile/text_writer.h"

namespace {

using test_support::HostScript;
using test_support::Outcome;
using test_support::RunCatching;

const Outcome kGeneralFailure = Outcome::Failure(31, "I/O error 31");

struct PassingFaultCase {
  const char* name;
  HostScript script;
};

void PrintTo(const PassingFaultCase& c, std::ostream* out) { *out << c.name; }

class TextWriterAfterAPassingFault : public testing::TestWithParam<PassingFaultCase> {
 protected:
  test_support::ScratchDirectory directory_;
};

TEST_P(TextWriterAfterAPassingFault, RaisesItAgainAndWritesNoMore) {
  const test_support::ScriptedHost host(GetParam().script);
  textfile::TextWriter writer("out.txt");
  for (int i = 0; i < 18; ++i) writer.WriteLine("abcde");  // 126 bytes
  EXPECT_EQ(RunCatching([&] { writer.WriteLine("abcde"); }), kGeneralFailure)
      << "this line fills the buffer";
  EXPECT_EQ(RunCatching([&] { writer.WriteLine("abcde"); }), kGeneralFailure);
  EXPECT_EQ(RunCatching([&] { writer.Close(); }), kGeneralFailure);
  EXPECT_EQ(host.Writes(), 1) << "a write was tried again after the failure";
  EXPECT_EQ(test_support::ReadFileBytes("out.txt"), "");
}

INSTANTIATE_TEST_SUITE_P(Scripts, TextWriterAfterAPassingFault,
                         testing::Values(PassingFaultCase{"WriteFailsOnce",
                                                          {.writes_that_succeed = 0,
                                                           .write_error = EIO,
                                                           .writes_that_fail = 1}},
                                         PassingFaultCase{"WriteFailsOnceThenTheDiskIsFullAtClose",
                                                          {.writes_that_succeed = 0,
                                                           .write_error = EIO,
                                                           .writes_that_fail = 1,
                                                           .close_error = ENOSPC}}),
                         test_support::CaseName());

// 19 lines of "abcde": one full buffer, then 5 bytes at close.
constexpr int kLines = 19;
std::string Lines() {
  std::string lines;
  for (int i = 0; i < kLines; ++i) lines += "abcde\r\n";
  return lines;
}

class TextWriterWithoutRoom : public testing::Test {
 protected:
  test_support::ScratchDirectory directory_;
};

TEST_F(TextWriterWithoutRoom, WaitsForRoomAndWritesEverything) {
  const test_support::ScriptedHost host({.writes_without_room = 3});
  textfile::TextWriter writer("out.txt");
  for (int i = 0; i < kLines; ++i) writer.WriteLine("abcde");
  writer.Close();
  EXPECT_EQ(host.Polls(), 3) << "each write without room waits once";
  EXPECT_EQ(test_support::ReadFileBytes("out.txt"), Lines());
}

TEST_F(TextWriterWithoutRoom, GivesUpAfterSecondsWithNoRoom) {
  const test_support::ScriptedHost host({.writes_without_room = 1, .room_never_comes = true});
  textfile::TextWriter writer("out.txt");
  const Outcome kTimedOut = Outcome::Failure(121, "I/O error 121");
  for (int i = 0; i < kLines - 1; ++i) writer.WriteLine("abcde");
  EXPECT_EQ(RunCatching([&] { writer.WriteLine("abcde"); }), kTimedOut)
      << "this line fills the buffer";
  const int polls = host.Polls(), polled_ms = host.PolledMs();
  EXPECT_EQ(RunCatching([&] { writer.Close(); }), kTimedOut);
  // A deadline of seconds: neither for ever nor a busy loop.
  EXPECT_GE(polled_ms, 1000);
  EXPECT_LE(polled_ms, 10000);
  EXPECT_LE(polls, 100) << "it looks whether the reader read only now and then";
}

// The deadline counts from the last byte the reader took: one that reads a
// byte now and then, for longer than the deadline, is waited for.
TEST_F(TextWriterWithoutRoom, WaitsForAReaderThatReadsSlowly) {
  constexpr int kPollsWithReading = 200;
  const test_support::ScriptedHost host({.writes_without_room = 1,
                                         .polls_without_room = kPollsWithReading,
                                         .polls_reader_reads = kPollsWithReading});
  textfile::TextWriter writer("out.txt");
  for (int i = 0; i < kLines; ++i) writer.WriteLine("abcde");
  writer.Close();
  EXPECT_GE(host.PolledMs(), 20000) << "the test's reader reads for longer than the deadline";
  EXPECT_EQ(test_support::ReadFileBytes("out.txt"), Lines());
}

TEST_F(TextWriterWithoutRoom, GivesUpOnceTheReaderStopsReading) {
  constexpr int kPollsWithReading = 200;
  const test_support::ScriptedHost host({.writes_without_room = 1,
                                         .room_never_comes = true,
                                         .polls_reader_reads = kPollsWithReading});
  textfile::TextWriter writer("out.txt");
  const Outcome kTimedOut = Outcome::Failure(121, "I/O error 121");
  for (int i = 0; i < kLines - 1; ++i) writer.WriteLine("abcde");
  EXPECT_EQ(RunCatching([&] { writer.WriteLine("abcde"); }), kTimedOut);
  const int waited_after_reading_ms =
      host.PolledMs() * (host.Polls() - kPollsWithReading) / host.Polls();
  EXPECT_GE(waited_after_reading_ms, 1000);
  EXPECT_LE(waited_after_reading_ms, 10000);
}

// A wait that fails is a failed write, raised at once: not taken for a
// reader that took nothing until the deadline.
TEST_F(TextWriterWithoutRoom, RaisesAWaitThatFails) {
  const test_support::ScriptedHost host({.writes_without_room = 1, .poll_error = ENOMEM});
  textfile::TextWriter writer("out.txt");
  for (int i = 0; i < kLines - 1; ++i) writer.WriteLine("abcde");
  EXPECT_EQ(RunCatching([&] { writer.WriteLine("abcde"); }), kGeneralFailure);
  EXPECT_EQ(host.Polls(), 1);
  EXPECT_EQ(RunCatching([&] { writer.Close(); }), kGeneralFailure);
}

TEST_F(TextWriterWithoutRoom, WaitingIsInterruptedAndGoesOn) {
  const test_support::ScriptedHost host({.interrupt_every_call = true, .writes_without_room = 2});
  textfile::TextWriter writer("out.txt");
  for (int i = 0; i < kLines; ++i) writer.WriteLine("abcde");
  writer.Close();
  EXPECT_EQ(host.Polls(), 2);
  EXPECT_EQ(test_support::ReadFileBytes("out.txt"), Lines());
}

}  // namespace
