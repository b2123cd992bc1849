#pragma once

#include <array>
#include <cstddef>
#include <exception>
#include <string_view>

#include "textfile/host_file.h"

namespace textfile {

// A text file open for writing, line by line, each line ended by CR LF.
// Output collects in a 128-byte buffer that goes to the file whenever it
// fills and at Close(), so a failed write may only show at a later
// WriteLine() or at Close(). Once a write has failed, every later
// WriteLine() and Close() raises that same failure again: it is never lost.
class TextWriter {
 public:
  static constexpr std::size_t kBufferSize = 128;

  explicit TextWriter(const char* name);

  void WriteLine(std::string_view text);
  // Writes out what is still buffered and closes the file.
  void Close();

 private:
  void Append(std::string_view bytes);
  void Flush();
  // Flush() that keeps its failure in failure_ instead of raising it; false
  // when it failed.
  bool TryFlush() noexcept;
  void RaiseIfFailed() const;

  HostFile file_;
  std::array<char, kBufferSize> buffer_;
  std::size_t used_ = 0;
  std::exception_ptr failure_;
};

}  // namespace textfile
