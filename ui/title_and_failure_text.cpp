#include "ui/title_and_failure_text.h"

#include <optional>

std::string FailureText(std::string_view message) {
  std::string text(message);
  if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
  return text;
}

namespace {

// A character decoded from the start of UTF-8 text, and its length in bytes.
struct Decoded {
  char32_t character;
  std::size_t length;
};

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The well-formed UTF-8 character at the start of `text`, if there is one:
// no overlong form, no surrogate, nothing above U+10FFFF.
std::optional<Decoded> DecodeFirst(std::string_view text) {
  if (text.empty()) return std::nullopt;
  const auto lead = static_cast<unsigned char>(text[0]);
  if (lead < 0x80) return Decoded{lead, 1};
  std::size_t length = 0;
  char32_t character = 0, least = 0;
  if ((lead & 0xE0) == 0xC0) {
    length = 2, character = lead & 0x1F, least = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, character = lead & 0x0F, least = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, character = lead & 0x07, least = 0x10000;
  } else {
    return std::nullopt;
  }
  if (text.size() < length) return std::nullopt;
  for (std::size_t i = 1; i < length; ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (!IsContinuation(byte)) return std::nullopt;
    character = (character << 6) | (byte & 0x3F);
  }
  const bool surrogate = character >= 0xD800 && character <= 0xDFFF;
  if (character < least || surrogate || character > 0x10FFFF) return std::nullopt;
  return Decoded{character, length};
}

void AppendUtf8(std::string& text, char32_t character) {
  const auto byte = [&](char32_t bits) { text += static_cast<char>(bits); };
  if (character < 0x80) {
    byte(character);
  } else if (character < 0x800) {
    byte(0xC0 | (character >> 6));
    byte(0x80 | (character & 0x3F));
  } else if (character < 0x10000) {
    byte(0xE0 | (character >> 12));
    byte(0x80 | ((character >> 6) & 0x3F));
    byte(0x80 | (character & 0x3F));
  } else {
    byte(0xF0 | (character >> 18));
    byte(0x80 | ((character >> 12) & 0x3F));
    byte(0x80 | ((character >> 6) & 0x3F));
    byte(0x80 | (character & 0x3F));
  }
}

// The length in bytes of the first character of `text`: a well-formed
// UTF-8 character, or else one byte.
std::size_t FirstCharacterLength(std::string_view text) {
  if (text.empty()) return 0;
  const auto decoded = DecodeFirst(text);
  return decoded ? decoded->length : 1;
}

}  // namespace

std::string LowerCaseUtf8(std::string_view text) {
  std::string lowered;
  lowered.reserve(text.size());
  while (!text.empty()) {
    if (const auto decoded = DecodeFirst(text)) {
      const char32_t character = LowerCaseCharacter(decoded->character);
      // A rule that answers with no character keeps the one it was asked.
      const bool valid = character <= 0x10FFFF && !(character >= 0xD800 && character <= 0xDFFF);
      AppendUtf8(lowered, valid ? character : decoded->character);
      text.remove_prefix(decoded->length);
    } else {
      lowered += text[0];
      text.remove_prefix(1);
    }
  }
  return lowered;
}

std::string ApplicationTitle(std::string_view executable_path) {
  // Both separators of directories count, whichever system the path comes
  // from.
  if (const auto separator = executable_path.find_last_of("/\\");
      separator != std::string_view::npos)
    executable_path.remove_prefix(separator + 1);
  const std::string_view name = executable_path.substr(0, executable_path.find('.'));
  const std::size_t first = FirstCharacterLength(name);
  return std::string(name.substr(0, first)) + LowerCaseUtf8(name.substr(first));
}
