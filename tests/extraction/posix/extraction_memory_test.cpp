/*
 * Checks that a first line of more than 64 MiB is skipped without being held in memory. The child
 * resets its peak resident size, notes the current size, runs the extraction and reads the peak,
 * and that order makes the difference the cost of the run.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>
#include <string>

#include "extraction/key_change_extraction.h"
#include "tests/extraction/fixed_width_input.h"
#include "tests/support/outcome.h"
#include "tests/support/posix/child_process.h"
#include "tests/support/scratch_directory.h"

namespace {

constexpr long kMiB = 1024L * 1024;
constexpr long kLongLine = 64 * kMiB;

// A field of /proc/self/status, in KiB.
long StatusKib(const std::string& field) {
  std::ifstream status("/proc/self/status");
  // The colon stops a longer field name from matching; stol() skips the blanks and stops before
  // the unit.
  for (std::string line; std::getline(status, line);)
    if (line.rfind(field + ":", 0) == 0) return std::stol(line.substr(field.size() + 1));
  return -1;
}

// Sets the peak resident size back to the current one.
void ResetPeakResidentSize() { std::ofstream("/proc/self/clear_refs") << "5"; }

TEST(ExtractionMemory, ALineOfAnyLengthCostsNoMoreThanTheBuffers) {
  test_support::ScratchDirectory directory;
  {
    std::ofstream input("test.txt", std::ios::binary);
    input << test_support::Record("AAAA", "a0000");
    const std::string mebibyte(kMiB, 'x');
    for (long written = 0; written < kLongLine; written += kMiB) input << mebibyte;
    input << '\n'
          << test_support::Record("BBBB", "b1111") << '\n'
          << test_support::Record("CCCC", "c2222") << '\n';
  }

  // In a child, so that nothing else this process did counts.
  const auto outcome = test_support::RunInChild([] {
    ResetPeakResidentSize();
    const long before = StatusKib("VmRSS");
    ExtractKeyChanges();
    const long growth_kib = StatusKib("VmHWM") - before;
    // Holding the whole line would add about 65,536 KiB.
    if (growth_kib > 1024)
      throw std::runtime_error("the peak resident size grew by " + std::to_string(growth_kib) +
                               " KiB");
  });
  EXPECT_EQ(outcome, test_support::Outcome::Success());
  EXPECT_EQ(test_support::ReadFileBytes("out.txt"), "b1111\r\nc2222\r\n");
}

}  // namespace
