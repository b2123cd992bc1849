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
  return "R" + std::string(key) + "--------" + std::string(value) +
         std::string(tail);
}

// Lines joined, each followed by `line_break`.
inline std::string Join(const std::vector<std::string>& lines,
                        std::string_view line_break = "\n") {
  std::string text;
  for (const std::string& line : lines) text += line + std::string(line_break);
  return text;
}

// `count` records of one key, the values numbered from `first`.
inline std::vector<std::string> Records(std::string_view key, int count,
                                    int first = 0) {
  std::vector<std::string> lines;
  for (int i = 0; i < count; ++i) {
    std::string value = std::to_string(first + i);
    value.insert(0, 5 - value.size(), '0');
    lines.push_back(Record(key, value));
  }
  return lines;
}

inline std::vector<std::string> operator+(std::vector<std::string> a,
                                          const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

}  // namespace test_support
