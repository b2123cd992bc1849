#pragma once

namespace textfile::posix {

// The code an EInOutError carries for a host error number.
int InOutCodeFromErrno(int error_number);

// Raises EInOutError for the host error number of a failed call.
[[noreturn]] void RaiseHostError(int error_number);

// Raises EInOutError for an input that is not a regular file: a FIFO, a
// device, a socket or a directory. The user sees it as access denied.
[[noreturn]] void RaiseNotARegularFile();

}  // namespace textfile::posix
