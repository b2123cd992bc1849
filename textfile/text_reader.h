#pragma once

#include <cstddef>
#include <memory>

#include "textfile/host_file.h"

namespace textfile {

// A text file open for reading, line by line. A line ends at LF or at CR LF;
// a CR anywhere else is left out of the line's text. Reaching the end of the
// file is never a failure: reads there yield nothing.
class TextReader {
 public:
  explicit TextReader(const char* name);

  // Copies the line's text from the current position into `buffer`, at most
  // `capacity` characters, and returns how many were copied. The position
  // stays at the line break, or inside the line when the buffer was full,
  // so a line of any length costs no more memory than the buffers.
  std::size_t ReadLine(char* buffer, std::size_t capacity);
  // Moves the position past the next line break; at end of file it does
  // nothing.
  void SkipLine();
  void Close();

 private:
  // True when there are unread bytes in the buffer, refilling it if needed.
  // Once the file has ended the system is not asked again: a short file
  // would otherwise cost a read() for every line past its end.
  bool FillBuffer();

  HostFile file_;
  std::unique_ptr<char[]> buffer_;
  std::size_t position_ = 0;
  std::size_t end_ = 0;
  bool at_end_ = false;
};

}  // namespace textfile
