/*
 * Checks the error code and message of the extraction on Windows when a file is missing, held open
 * by another handle, a directory or read-only. The table rows arrange the scratch directory, keep
 * any open handle alive through the returned pointer, and run the extraction in this same process.
 * The read-only case stands apart because it first has to prove that the attribute is enforced
 * where the test runs.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "extraction/key_change_extraction.h"
#include "tests/extraction/fixed_width_input.h"
#include "tests/support/case_name.h"
#include "tests/support/outcome.h"
#include "tests/support/scratch_directory.h"

namespace {

using test_support::Join;
using test_support::Outcome;
using test_support::ReadFileBytes;
using test_support::Records;
using test_support::WriteFileBytes;
using test_support::operator+;

namespace fs = std::filesystem;

const std::string kOldOutput = "old output\r\n";
// A valid input of 4 + 4 + 865 = 873 lines, so that a failure comes from the state of the files
// and not from their content.
const std::string kSmallInput =
    Join(Records("AAAA", 4) + Records("BBBB", 4) + Records("CCCC", 865));

// A file held open the way another program would hold it.
class HeldFile {
 public:
  // The file must exist already, as OPEN_EXISTING creates nothing. When the constructor throws,
  // the destructor does not run, so an invalid handle is never closed.
  HeldFile(const char* name, DWORD access, DWORD share)
      : handle_(::CreateFileA(name, access, share, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                              nullptr)) {
    if (handle_ == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot hold the file");
  }
  ~HeldFile() { ::CloseHandle(handle_); }
  // A copy would close the same handle a second time.
  HeldFile(const HeldFile&) = delete;
  HeldFile& operator=(const HeldFile&) = delete;

 private:
  HANDLE handle_;
};

using Arrange = std::function<std::shared_ptr<void>()>;

struct FailureCase {
  const char* name;
  Arrange arrange;
  Outcome outcome;
};

void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }

class ExtractionFailure : public testing::TestWithParam<FailureCase> {
 protected:
  test_support::ScratchDirectory directory_;
};

// Every failure here comes before "out.txt" is written, so the old one
// stays as it was.
TEST_P(ExtractionFailure, RaisesTheSystemsErrorCode) {
  // Lives to the end of the test, so the handle is still open when "out.txt" is read back below.
  const std::shared_ptr<void> held = GetParam().arrange();
  const bool had_old_output = fs::is_regular_file("out.txt");
  EXPECT_EQ(test_support::RunCatching(ExtractKeyChanges), GetParam().outcome);
  if (had_old_output) {
    EXPECT_EQ(ReadFileBytes("out.txt"), kOldOutput);
  }
}

std::shared_ptr<void> Nothing() { return nullptr; }

INSTANTIATE_TEST_SUITE_P(Cases, ExtractionFailure,
                         testing::Values(FailureCase{"InputMissing",
                                                     [] {
                                                       WriteFileBytes("out.txt", kOldOutput);
                                                       return Nothing();
                                                     },
                                                     Outcome::Failure(2, "File not found")},
                                         FailureCase{"InputHeldByAWriter",
                                                     []() -> std::shared_ptr<void> {
                                                       WriteFileBytes("test.txt", kSmallInput);
                                                       WriteFileBytes("out.txt", kOldOutput);
                                                       // This handle shares both reading and writing, so
                                                       // code 32 has to come from the other side: the run
                                                       // opens its input without sharing it with writers.
                                                       return std::make_shared<HeldFile>(
                                                           "test.txt", GENERIC_WRITE,
                                                           FILE_SHARE_READ | FILE_SHARE_WRITE);
                                                     },
                                                     Outcome::Failure(32, "I/O error 32")},
                                         FailureCase{"OutputHeldByAnotherProgram",
                                                     []() -> std::shared_ptr<void> {
                                                       WriteFileBytes("test.txt", kSmallInput);
                                                       WriteFileBytes("out.txt", kOldOutput);
                                                       // FILE_SHARE_READ denies the run its write access,
                                                       // yet lets the test read the old text back while the
                                                       // handle is open.
                                                       return std::make_shared<HeldFile>(
                                                           "out.txt", GENERIC_READ,
                                                           FILE_SHARE_READ);
                                                     },
                                                     Outcome::Failure(32, "I/O error 32")},
                                         FailureCase{"OutputIsADirectory",
                                                     [] {
                                                       WriteFileBytes("test.txt", kSmallInput);
                                                       // CreateFile refuses a directory with code 5 unless
                                                       // backup semantics are asked for. No old text is
                                                       // compared, since a directory is not a regular file.
                                                       fs::create_directory("out.txt");
                                                       return Nothing();
                                                     },
                                                     Outcome::Failure(5, "File access denied")}),
                         test_support::CaseName());

TEST(ExtractionFailureAsAUser, ReadOnlyOutputRaisesFileAccessDenied) {
  test_support::ScratchDirectory directory;
  WriteFileBytes("test.txt", kSmallInput);
  WriteFileBytes("out.txt", kOldOutput);
  // Windows does not delete a file with this attribute, so both branches after the probe clear it
  // before the scratch directory is removed.
  ASSERT_TRUE(::SetFileAttributesA("out.txt", FILE_ATTRIBUTE_READONLY));
  // Wine keeps the attribute as a Unix mode bit, which does not bind root;
  // CTest runs this test as nobody.
  const HANDLE probe = ::CreateFileA("out.txt", GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                     FILE_ATTRIBUTE_NORMAL, nullptr);
  // An open that succeeds means the attribute has no effect here, and the expected code 5 could
  // not occur.
  if (probe != INVALID_HANDLE_VALUE) {
    ::CloseHandle(probe);
    ::SetFileAttributesA("out.txt", FILE_ATTRIBUTE_NORMAL);
    // FAIL() returns from the test, so the extraction does not run and the old output is not
    // overwritten.
    FAIL() << "a read-only file is writable here: run this test as a user, not as root";
  }
  EXPECT_EQ(test_support::RunCatching(ExtractKeyChanges),
            Outcome::Failure(5, "File access denied"));
  // The attribute bars writing only, so the text can be read back while it is still set.
  EXPECT_EQ(ReadFileBytes("out.txt"), kOldOutput);
  ::SetFileAttributesA("out.txt", FILE_ATTRIBUTE_NORMAL);
}

}  // namespace
