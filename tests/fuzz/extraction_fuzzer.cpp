// Differential fuzzing of the extraction: arbitrary bytes become "test.txt",
// and the "out.txt" that ExtractKeyChanges writes must equal what a plain,
// separately written model of the rule gives. Any difference, any
// EInOutError, any crash or leak is a finding.

#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "extraction/key_change_extraction.h"
#include "textfile/in_out_error.h"

namespace {

// The rule, the obvious way: the whole file split at LF with every CR
// dropped, 873 lines padded with spaces to 18 characters (missing lines
// are empty), the value at each key change, all but the last.
std::string Model(std::string_view input) {
  std::vector<std::string> lines(1);
  for (const char c : input) {
    if (c == '\n')
      lines.emplace_back();
    else if (c != '\r')
      lines.back() += c;
  }
  lines.resize(873);
  for (std::string& line : lines)
    if (line.size() < 18) line.resize(18, ' ');

  std::vector<std::string> values;
  std::string previous_key = lines[0].substr(1, 4);
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::string key = lines[i].substr(1, 4);
    if (key != previous_key) {
      values.push_back(lines[i].substr(13, 5));
      previous_key = key;
    }
  }
  std::string out;
  for (std::size_t i = 0; i + 1 < values.size(); ++i) out += values[i] + "\r\n";
  return out;
}

// A private directory for the whole fuzzing session, removed at exit.
class PrivateDirectory {
 public:
  PrivateDirectory() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "keychanges-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    path_ = pattern;
    std::filesystem::current_path(path_);
  }
  ~PrivateDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }

 private:
  std::filesystem::path path_;
};

std::string ReadAll(const char* name) {
  std::ifstream in(name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void PrintEscaped(const char* label, std::string_view bytes) {
  std::fprintf(stderr, "%s (%zu bytes): \"", label, bytes.size());
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7F && byte != '"' && byte != '\\')
      std::fputc(byte, stderr);
    else
      std::fprintf(stderr, "\\x%02x", byte);
  }
  std::fprintf(stderr, "\"\n");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const PrivateDirectory directory;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  {
    std::ofstream out("test.txt", std::ios::binary | std::ios::trunc);
    out.write(input.data(), static_cast<std::streamsize>(input.size()));
  }
  ::unlink("out.txt");

  try {
    ExtractKeyChanges();
  } catch (const EInOutError& e) {
    std::fprintf(stderr, "EInOutError %d: %s\n", e.ErrorCode, e.what());
    std::abort();
  }
  const std::string actual = ReadAll("out.txt");
  const std::string expected = Model(input);
  if (actual != expected) {
    PrintEscaped("out.txt", actual);
    PrintEscaped("model", expected);
    std::abort();
  }
  return 0;
}
