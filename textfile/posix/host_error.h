#pragma once

namespace textfile::posix {

// The code an EInOutError carries for a host error number.
int InOutCodeFromErrno(int error_number);

// Raises EInOutError for the host error number of a failed call.
[[noreturn]] void RaiseHostError(int error_number);

}  // namespace textfile::posix
