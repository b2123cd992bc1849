#include "textfile/text_writer.h"

#include <algorithm>

namespace textfile {

namespace {
constexpr std::string_view kLineBreak = "\r\n";
}  // namespace

TextWriter::TextWriter(const char* name) : file_(HostFile::CreateForWriting(name)) {}

void TextWriter::WriteLine(std::string_view text) {
  RaiseIfFailed();
  Append(text);
  Append(kLineBreak);
}

void TextWriter::Close() {
  // A failure of this last write is remembered in failure_, and raised
  // once the file is closed.
  if (!failure_) TryFlush();
  // The file is closed even after a failed write, and that failure wins
  // over any failure of the close itself.
  try {
    file_.Close();
  } catch (...) {
    if (!failure_) throw;
  }
  RaiseIfFailed();
}

void TextWriter::Append(std::string_view bytes) {
  while (!bytes.empty()) {
    const std::size_t room = buffer_.size() - used_;
    const std::size_t taken = std::min(room, bytes.size());
    bytes.copy(buffer_.data() + used_, taken);
    used_ += taken;
    bytes.remove_prefix(taken);
    if (used_ == buffer_.size()) Flush();
  }
}

void TextWriter::Flush() {
  if (!TryFlush()) RaiseIfFailed();
}

bool TextWriter::TryFlush() noexcept {
  if (used_ == 0) return true;
  try {
    file_.WriteAll(buffer_.data(), used_);
  } catch (...) {
    failure_ = std::current_exception();
    return false;
  }
  used_ = 0;
  return true;
}

void TextWriter::RaiseIfFailed() const {
  if (failure_) std::rethrow_exception(failure_);
}

}  // namespace textfile
