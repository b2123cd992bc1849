#pragma once

// Defined in textfile/posix/host_file.cpp and textfile/win32/host_file.cpp.

#include <cstddef>
#include <cstdint>

namespace textfile {

// Makes every failed write an error that the writer raises, never a signal
// that ends the program: on POSIX systems a FIFO whose reader has gone
// (SIGPIPE) and a file-size limit (SIGXFSZ, which would also dump core).
// Called once, at the start of the program.
void ReportWriteFailuresAsErrors();

// An open file of the host system: the few raw calls the buffered reader
// and writer are built on. Each backend implements it for its own system;
// every failure leaves as EInOutError with the code the backend gives it.
//
// The handle closes quietly when destroyed; Close() reports a failure.
class HostFile {
 public:
  // Opens an existing file with read access; other processes may read it
  // meanwhile but not write it.
  static HostFile OpenForReading(const char* name);
  // Creates a file, or empties an existing one, with write access; other
  // processes may read it meanwhile but not write it.
  static HostFile CreateForWriting(const char* name);

  HostFile(HostFile&& other) noexcept;
  HostFile& operator=(HostFile&&) = delete;
  HostFile(const HostFile&) = delete;
  HostFile& operator=(const HostFile&) = delete;
  ~HostFile();

  // Reads up to `size` bytes; 0 means end of file.
  std::size_t ReadSome(char* buffer, std::size_t size);
  // Writes all `size` bytes or fails.
  void WriteAll(const char* data, std::size_t size);
  // Closes the file; closing an already closed file does nothing.
  void Close();

 private:
  using Handle = std::intptr_t;
  static constexpr Handle kClosed = -1;

  explicit HostFile(Handle handle) : handle_(handle) {}

  Handle handle_;
};

}  // namespace textfile
