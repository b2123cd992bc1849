#include "extraction/key_change_extraction.h"

#include <array>
#include <cstddef>
#include <string_view>

#include "textfile/text_reader.h"
#include "textfile/text_writer.h"

namespace {

using extraction::kInputName;
using extraction::kKeyFirst;
using extraction::kKeyLength;
using extraction::kLinesRead;
using extraction::kOutputName;
using extraction::kValueFirst;
using extraction::kValueLength;

constexpr std::size_t kColumnsUsed = kValueFirst + kValueLength - 1;

// The first 18 characters of a line: all the run ever looks at. A character
// the line does not have, because it is short or lies past the end of the
// file, reads as a space, so every key and value has its full width.
class FixedWidthLine {
 public:
  void ReadFrom(textfile::TextReader& reader) {
    columns_.fill(' ');
    reader.ReadLine(columns_.data(), columns_.size());
    reader.SkipLine();
  }

  std::string_view Key() const { return Columns(kKeyFirst, kKeyLength); }
  std::string_view Value() const { return Columns(kValueFirst, kValueLength); }

 private:
  std::string_view Columns(std::size_t first, std::size_t length) const {
    return {columns_.data() + first - 1, length};
  }

  std::array<char, kColumnsUsed> columns_;
};

using Key = std::array<char, kKeyLength>;
using Value = std::array<char, kValueLength>;

template <std::size_t N>
std::array<char, N> Copy(std::string_view text) {
  std::array<char, N> copy;
  text.copy(copy.data(), N);
  return copy;
}

template <std::size_t N>
bool Equal(const std::array<char, N>& stored, std::string_view text) {
  return std::string_view(stored.data(), N) == text;
}

// The values recorded at key changes, in order. There is a slot for every
// line read, but line 1 only supplies the starting key, so at most
// kLinesRead - 1 slots are ever filled.
class RecordedValues {
 public:
  void Record(std::string_view value) { slots_[count_++] = Copy<kValueLength>(value); }

  // Every recorded value but the last: the value recorded at the last key
  // change is not written.
  template <typename Visit>
  void ForAllButLast(Visit visit) const {
    for (std::size_t i = 0; i + 1 < count_; ++i)
      visit(std::string_view(slots_[i].data(), kValueLength));
  }

 private:
  std::array<Value, kLinesRead> slots_;
  std::size_t count_ = 0;
};

RecordedValues ReadKeyChanges(const char* name) {
  textfile::TextReader reader(name);
  FixedWidthLine line;
  line.ReadFrom(reader);
  Key previous_key = Copy<kKeyLength>(line.Key());

  RecordedValues values;
  for (int scanned = 2; scanned <= kLinesRead; ++scanned) {
    line.ReadFrom(reader);
    // Byte for byte: letter case and spaces count.
    if (!Equal(previous_key, line.Key())) {
      values.Record(line.Value());
      previous_key = Copy<kKeyLength>(line.Key());
    }
  }
  reader.Close();
  return values;
}

void WriteAllButLast(const RecordedValues& values, const char* name) {
  textfile::TextWriter writer(name);
  values.ForAllButLast([&](std::string_view value) { writer.WriteLine(value); });
  writer.Close();
}

}  // namespace

void ExtractKeyChanges() {
  const RecordedValues values = ReadKeyChanges(kInputName);
  WriteAllButLast(values, kOutputName);
}
