/*
 * Hands out a file's text a line at a time from one 64 KiB buffer. ReadLine and SkipLine both call
 * FillBuffer before they look at the bytes from position_ up to end_, so a line may span several
 * refills. ReadLine stops in front of the LF; until SkipLine moves past it, further calls return
 * 0.
 */
#include "textfile/text_reader.h"

#include <cstring>

namespace textfile {

namespace {

constexpr std::size_t kReadBufferSize = std::size_t{64} * 1024;
constexpr char kLineFeed = '\n';
constexpr char kCarriageReturn = '\r';

// A line ends at LF. A CR is never part of a line's text: before an LF it
// is half of the CR LF break, anywhere else it is left out.
bool IsLineText(char c) { return c != kCarriageReturn; }

}  // namespace

TextReader::TextReader(const char* name)
    : file_(HostFile::OpenForReading(name)),
      buffer_(std::make_unique_for_overwrite<char[]>(kReadBufferSize)) {}

bool TextReader::FillBuffer() {
  if (position_ < end_) return true;
  if (at_end_) return false;
  position_ = 0;
  end_ = file_.ReadSome(buffer_.get(), kReadBufferSize);
  at_end_ = end_ == 0;
  return !at_end_;
}

std::size_t TextReader::ReadLine(char* buffer, std::size_t capacity) {
  std::size_t copied = 0;
  while (copied < capacity && FillBuffer()) {
    const char* chunk = buffer_.get() + position_;
    const std::size_t available = end_ - position_;
    const void* line_feed = std::memchr(chunk, kLineFeed, available);
    const std::size_t text_length =
        line_feed ? static_cast<const char*>(line_feed) - chunk : available;
    std::size_t taken = 0;
    while (taken < text_length && copied < capacity) {
      const char c = chunk[taken++];
      if (IsLineText(c)) buffer[copied++] = c;
    }
    // Advances by the characters taken, not those copied: for "a\r\n" and ample capacity, taken is
    // 2 and copied 1, which leaves position_ on the LF.
    position_ += taken;
    if (line_feed && taken == text_length) break;
  }
  return copied;
}

void TextReader::SkipLine() {
  while (FillBuffer()) {
    const char* chunk = buffer_.get() + position_;
    const std::size_t available = end_ - position_;
    const void* line_feed = std::memchr(chunk, kLineFeed, available);
    if (line_feed) {
      // The 1 steps over the LF itself.
      position_ += static_cast<const char*>(line_feed) - chunk + 1;
      return;
    }
    position_ = end_;
  }
}

void TextReader::Close() { file_.Close(); }

}  // namespace textfile
