#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace test_support {

// One line of the input format: a record mark in column 1, the key in
// columns 2-5, filler up to column 13, the value in columns 14-18 and a
// tail after it.
inline std::string Record(std::string_view key, std::string_view value,
                          std::string_view tail = "|tail") {
  return "R" + std::string(key) + "--------" + std::string(value) + std::string(tail);
}

// Lines joined, each followed by `line_break`.
inline std::string Join(const std::vector<std::string>& lines, std::string_view line_break = "\n") {
  std::string text;
  for (const std::string& line : lines) text += line + std::string(line_break);
  return text;
}

// `count` records of one key, the values numbered from `first`.
inline std::vector<std::string> Records(std::string_view key, int count, int first = 0) {
  std::vector<std::string> lines;
  for (int i = 0; i < count; ++i) {
    std::string value = std::to_string(first + i);
    value.insert(0, 5 - value.size(), '0');
    lines.push_back(Record(key, value));
  }
  return lines;
}

// `count` records whose keys alternate, so that every line after the first
// is a key change; line i, counted from 1, holds the value i - 1.
inline std::vector<std::string> EveryLineAChange(int count = 873) {
  std::vector<std::string> lines;
  lines.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) lines.push_back(Records(i % 2 ? "BBBB" : "AAAA", 1, i).front());
  return lines;
}

// What EveryLineAChange() of 873 lines or more gives: the values of lines 2
// to 872, 871 lines of 7 bytes.
inline std::string OutputOfEveryLineAChange() {
  std::string out;
  for (const std::string& line : EveryLineAChange(872)) out += line.substr(13, 5) + "\r\n";
  return out.substr(7);
}

inline std::vector<std::string> operator+(std::vector<std::string> a,
                                          const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

}  // namespace test_support
