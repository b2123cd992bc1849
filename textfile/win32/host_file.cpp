#include "textfile/host_file.h"

#include <windows.h>

#include <algorithm>
#include <limits>

#include "textfile/in_out_error.h"

namespace textfile {

namespace {

// On Windows the code of an EInOutError is the system's own error number.
[[noreturn]] void RaiseLastError() { throw EInOutError(static_cast<int>(::GetLastError())); }

HANDLE AsHandle(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

// Both modes let other processes read the file meanwhile, and nobody else
// write it.
std::intptr_t OpenOrRaise(const char* name, DWORD access, DWORD disposition) {
  const HANDLE handle = ::CreateFileA(name, access, FILE_SHARE_READ, nullptr, disposition,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) RaiseLastError();
  return reinterpret_cast<std::intptr_t>(handle);
}

DWORD Chunk(std::size_t size) {
  return static_cast<DWORD>(std::min<std::size_t>(size, std::numeric_limits<DWORD>::max()));
}

}  // namespace

// Windows raises no signal for a failed write: WriteFile() returns the
// error.
void ReportWriteFailuresAsErrors() {}

HostFile HostFile::OpenForReading(const char* name) {
  return HostFile(OpenOrRaise(name, GENERIC_READ, OPEN_EXISTING));
}

HostFile HostFile::CreateForWriting(const char* name) {
  // CREATE_ALWAYS empties an existing file, but only once the sharing rules
  // have let it be opened.
  return HostFile(OpenOrRaise(name, GENERIC_WRITE, CREATE_ALWAYS));
}

HostFile::HostFile(HostFile&& other) noexcept : handle_(other.handle_) { other.handle_ = kClosed; }

HostFile::~HostFile() {
  if (handle_ != kClosed) ::CloseHandle(AsHandle(handle_));
}

std::size_t HostFile::ReadSome(char* buffer, std::size_t size) {
  DWORD read = 0;
  if (!::ReadFile(AsHandle(handle_), buffer, Chunk(size), &read, nullptr)) {
    // The writer of a pipe has gone: that is its end of file.
    if (::GetLastError() == ERROR_BROKEN_PIPE) return 0;
    RaiseLastError();
  }
  return read;
}

void HostFile::WriteAll(const char* data, std::size_t size) {
  while (size > 0) {
    DWORD written = 0;
    if (!::WriteFile(AsHandle(handle_), data, Chunk(size), &written, nullptr)) RaiseLastError();
    // A write that takes nothing would otherwise loop for ever.
    if (written == 0) {
      ::SetLastError(ERROR_DISK_FULL);
      RaiseLastError();
    }
    data += written;
    size -= written;
  }
}

void HostFile::Close() {
  if (handle_ == kClosed) return;
  const HANDLE handle = AsHandle(handle_);
  handle_ = kClosed;
  if (!::CloseHandle(handle)) RaiseLastError();
}

}  // namespace textfile
