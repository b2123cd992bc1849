// A writer whose write fails once, on a host whose later writes would go
// through again: the failure is kept and raised by every later call, no
// write is tried again, and a failing close does not hide it.

#include <gtest/gtest.h>

#include <cerrno>
#include <ostream>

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

}  // namespace
