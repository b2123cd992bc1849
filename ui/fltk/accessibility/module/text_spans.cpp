/*
 * Finds the unit of text around an offset by testing positions for a unit's beginning: SpanAt
 * walks back to the nearest one and forward to the next, so neighbouring spans meet without gaps.
 */
#include "ui/fltk/accessibility/module/text_spans.h"

#include <cwctype>

namespace ui::fltk {

namespace {

// Everything beyond ASCII counts as part of a word, whatever the locale says.
bool InWord(char32_t c) { return c >= 0x80 || std::iswalnum(static_cast<wint_t>(c)); }
bool EndsSentence(char32_t c) { return c == U'.' || c == U'!' || c == U'?'; }
bool IsSpace(char32_t c) { return std::iswspace(static_cast<wint_t>(c)) != 0; }

// Whether a UNIT begins at character I (0 < I < the text's length).
bool Begins(std::u32string_view text, std::size_t i, TextUnit unit) {
  switch (unit) {
    case TextUnit::kCharacter:
      return true;
    case TextUnit::kWord:
      return InWord(text[i]) && !InWord(text[i - 1]);
    case TextUnit::kSentence: {
      if (IsSpace(text[i])) return false;
      std::size_t before = i;
      while (before > 0 && IsSpace(text[before - 1])) --before;
      // In "Hi. Yo" the Y at 4 begins a sentence, as `before` stops at 3, just past the full stop;
      // in "3.5" the 5 does not, for no space precedes it.
      return before < i && before > 0 && EndsSentence(text[before - 1]);
    }
    case TextUnit::kLine:
      return text[i - 1] == U'\n';
    case TextUnit::kParagraph:
      return false;
  }
  return false;
}

}  // namespace

TextSpan SpanAt(std::u32string_view text, int offset, TextUnit unit) {
  const auto length = static_cast<int>(text.size());
  if (offset < 0 || offset >= length) return {};
  int start = offset;
  while (start > 0 && !Begins(text, static_cast<std::size_t>(start), unit)) --start;
  int end = offset + 1;
  while (end < length && !Begins(text, static_cast<std::size_t>(end), unit)) ++end;
  return {start, end};
}

}  // namespace ui::fltk
