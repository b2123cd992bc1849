#pragma once

#include <cstddef>

// The files and columns of the work, which the help text also describes.
namespace extraction {
inline constexpr const char* kInputName = "test.txt";
inline constexpr const char* kOutputName = "out.txt";
inline constexpr int kLinesRead = 873;
// Character positions counted from 1, as in the file format.
inline constexpr std::size_t kKeyFirst = 2;
inline constexpr std::size_t kKeyLength = 4;
inline constexpr std::size_t kValueFirst = 14;
inline constexpr std::size_t kValueLength = 5;
}  // namespace extraction

// Reads the first 873 lines of "test.txt" in the current directory, records
// the value (characters 14-18) of every line whose key (characters 2-5)
// differs from the key before it, and writes all recorded values but the
// last to "out.txt", one per line, each ended by CR LF.
//
// Raises EInOutError when a file operation fails. "test.txt" is read and
// closed before "out.txt" is created, so a failure while reading leaves
// "out.txt" as it was.
void ExtractKeyChanges();
