/*
 * Pins the mapping from errno values to the program's own error codes, one row per errno. Several
 * errno values may share a code: ENOTDIR, ENAMETOOLONG and ELOOP all give 3.
 */
#include "textfile/posix/host_error.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <ostream>
#include <string>

namespace {

struct ErrnoCase {
  int error_number;
  int code;
};

void PrintTo(const ErrnoCase& c, std::ostream* out) { *out << strerrorname_np(c.error_number); }

class HostErrorCode : public testing::TestWithParam<ErrnoCase> {};

// EIO is 5 on Linux, for instance, while code 5 means access denied, so a number passed through
// unmapped would mislead.
TEST_P(HostErrorCode, IsTheCodeOfTheTable) {
  EXPECT_EQ(textfile::posix::InOutCodeFromErrno(GetParam().error_number), GetParam().code);
}

INSTANTIATE_TEST_SUITE_P(
    Numbers, HostErrorCode,
    testing::Values(ErrnoCase{ENOENT, 2}, ErrnoCase{ENOTDIR, 3}, ErrnoCase{ENAMETOOLONG, 3},
                    ErrnoCase{ELOOP, 3}, ErrnoCase{EMFILE, 4}, ErrnoCase{ENFILE, 4},
                    ErrnoCase{EACCES, 5}, ErrnoCase{EPERM, 5}, ErrnoCase{EROFS, 5},
                    ErrnoCase{EISDIR, 5}, ErrnoCase{EWOULDBLOCK, 32}, ErrnoCase{ETXTBSY, 32},
                    ErrnoCase{ENOSPC, 112}, ErrnoCase{EDQUOT, 112},
                    // A FIFO's reader gone or stalled, a file-size limit.
                    ErrnoCase{EPIPE, 109}, ErrnoCase{ETIMEDOUT, 121}, ErrnoCase{EFBIG, 223},
                    // Host numbers that collide with codes of the table
                    // must not reach the user as those codes.
                    ErrnoCase{EIO, 31}, ErrnoCase{ENXIO, 31}, ErrnoCase{EBADF, 31},
                    ErrnoCase{EINVAL, 31}),
    [](const testing::TestParamInfo<ErrnoCase>& row) {
      // On Linux EWOULDBLOCK is the same number as EAGAIN, so a further row for EAGAIN would give
      // the suite a duplicate test name.
      return std::string(strerrorname_np(row.param.error_number));
    });

}  // namespace
