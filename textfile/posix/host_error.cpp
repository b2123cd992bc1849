#include "textfile/posix/host_error.h"

#include <cerrno>

#include "textfile/in_out_error.h"

namespace textfile::posix {

namespace {

// Codes the user may see, named after what they mean.
constexpr int kFileNotFound = 2;
constexpr int kInvalidFilename = 3;
constexpr int kTooManyOpenFiles = 4;
constexpr int kAccessDenied = 5;
constexpr int kGeneralFailure = 31;
constexpr int kSharingViolation = 32;
constexpr int kBrokenPipe = 109;
constexpr int kDiskFull = 112;
constexpr int kTimedOut = 121;
constexpr int kFileTooLarge = 223;

}  // namespace

// The one place where a host error number becomes a code. A number not
// listed is a general failure: no host number reaches the user raw, since
// the same number means something else in the code table (EIO is 5 here).
int InOutCodeFromErrno(int error_number) {
  switch (error_number) {
    case ENOENT:
      return kFileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return kInvalidFilename;
    case EMFILE:
    case ENFILE:
      return kTooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
      return kAccessDenied;
    case EWOULDBLOCK:  // a lock held by another process
    case ETXTBSY:
      return kSharingViolation;
    case ENOSPC:
    case EDQUOT:
      return kDiskFull;
    case EPIPE:  // the reader of a FIFO has gone
      return kBrokenPipe;
    case ETIMEDOUT:  // a FIFO's reader that stopped reading
      return kTimedOut;
    case EFBIG:  // the process's file-size limit
      return kFileTooLarge;
    default:
      return kGeneralFailure;
  }
}

void RaiseHostError(int error_number) { throw EInOutError(InOutCodeFromErrno(error_number)); }

void RaiseNotARegularFile() { throw EInOutError(kAccessDenied); }

}  // namespace textfile::posix
