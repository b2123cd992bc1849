#pragma once

// Where words, sentences and lines of a label's text begin and end, as a
// screen reader moves through it.

#include <string_view>

namespace ui::fltk {

enum class TextUnit { kCharacter, kWord, kSentence, kLine, kParagraph };

// A run of characters, from `start` up to `end`, counted in characters.
struct TextSpan {
  int start = 0, end = 0;
  bool operator==(const TextSpan&) const = default;
};

// The UNIT that holds the character at OFFSET, as ATK asks for it: a word
// runs from its first character to the first of the next word, a sentence
// from its first to the next sentence's first, a line to the start of the
// next line, a paragraph is the whole text. Empty outside the text.
TextSpan SpanAt(std::u32string_view text, int offset, TextUnit unit);

}  // namespace ui::fltk
