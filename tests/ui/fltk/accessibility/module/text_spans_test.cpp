/*
 * Checks which stretch of a text SpanAt finds around an offset for a given unit. Spans count
 * UTF-32 characters and exclude their end. A word takes the space or full stop after it, a
 * sentence its following space and a line its line feed, so neighbouring spans meet without a gap.
 */
#include "ui/fltk/accessibility/module/text_spans.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/support/case_name.h"

namespace {

using ui::fltk::TextSpan;
using ui::fltk::TextUnit;

struct SpanCase {
  std::string name;
  std::u32string text;
  int offset;
  TextUnit unit;
  TextSpan span;
};

void PrintTo(const SpanCase& row, std::ostream* out) { *out << row.name; }

class SpanOfTheLabel : public testing::TestWithParam<SpanCase> {};

TEST_P(SpanOfTheLabel, At) {
  const SpanCase& row = GetParam();
  const TextSpan span = ui::fltk::SpanAt(row.text, row.offset, row.unit);
  // Both ends are checked even if the first is wrong, so a failure tells which one is off.
  EXPECT_EQ(span.start, row.span.start);
  EXPECT_EQ(span.end, row.span.end);
}

// The box's messages as they are shown, and a longer text of two
// sentences on two lines.
const std::u32string kNotFound = U"File not found.";
// The number starts at 10 and the stop is character 12, so the word around offset 11 is {10, 13},
// stop included.
const std::u32string kIoError = U"I/O error 32.";
// The second sentence starts at 11 and the line feed is character 20. Offset 12 is therefore in
// the second sentence but still on the first line, {0, 21}; sentences run across the break, giving
// {11, 27}.
const std::u32string kTwo = U"Disk full. Try again\nlater.";

// Offsets outside the text give the empty span {0, 0}: -1, 15 in a text of 15 characters, and 0 in
// an empty one.
INSTANTIATE_TEST_SUITE_P(
    Units, SpanOfTheLabel,
    testing::Values(SpanCase{"CharacterF", kNotFound, 0, TextUnit::kCharacter, {0, 1}},
                    SpanCase{"WordFile", kNotFound, 2, TextUnit::kWord, {0, 5}},
                    SpanCase{"WordTheSpaceAfterFile", kNotFound, 4, TextUnit::kWord, {0, 5}},
                    SpanCase{"WordNot", kNotFound, 5, TextUnit::kWord, {5, 9}},
                    SpanCase{"WordFoundWithItsStop", kNotFound, 14, TextUnit::kWord, {9, 15}},
                    SpanCase{"WordThirtyTwo", kIoError, 11, TextUnit::kWord, {10, 13}},
                    SpanCase{"WordErrorAfterASlash", kIoError, 4, TextUnit::kWord, {4, 10}},
                    SpanCase{"SentenceOne", kNotFound, 7, TextUnit::kSentence, {0, 15}},
                    SpanCase{"SentenceFirstOfTwo", kTwo, 3, TextUnit::kSentence, {0, 11}},
                    SpanCase{"SentenceSecondOfTwo", kTwo, 22, TextUnit::kSentence, {11, 27}},
                    SpanCase{"LineOne", kNotFound, 9, TextUnit::kLine, {0, 15}},
                    SpanCase{"LineFirstOfTwo", kTwo, 12, TextUnit::kLine, {0, 21}},
                    SpanCase{"LineSecondOfTwo", kTwo, 23, TextUnit::kLine, {21, 27}},
                    SpanCase{"ParagraphAll", kTwo, 23, TextUnit::kParagraph, {0, 27}},
                    SpanCase{"BeforeTheText", kNotFound, -1, TextUnit::kWord, {0, 0}},
                    SpanCase{"AtTheEnd", kNotFound, 15, TextUnit::kWord, {0, 0}},
                    SpanCase{"EmptyText", U"", 0, TextUnit::kLine, {0, 0}}),
    test_support::CaseName());

}  // namespace
