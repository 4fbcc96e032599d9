#include <gtest/gtest.h>

#include "engine/core/Text.h"
#include "engine/ui/TextLayout.h"

namespace engine {
namespace {

TextSettings Settings(int size = 20) {
  TextSettings s;
  s.font.size = size;
  return s;
}

TEST(RichText, SupportedTagsStyleAndOthersStayLiteral) {
  struct Case { const char* in; const char* plain; };
  const Case cases[] = {
      {"<b>title</b>\nbody", "title\nbody"},
      {"<size=99>big</size>", "<size=99>big</size>"},
      {"a </b> b", "a </b> b"},
      {"<color=#FF0000>red</color>", "red"},
      {"<color=red>x</color>", "<color=red>x</color>"},
      {"<color=#FF00>x", "<color=#FF00>x"},
      {"<b>open", "open"},
      {"1 < 2 > 0", "1 < 2 > 0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(EncodeUtf8(ParseRichText(c.in, true).chars), c.plain);
  }
  // With the flag off, even a well-formed tag stays in the text.
  EXPECT_EQ(EncodeUtf8(ParseRichText("<b>x</b>", false).chars), "<b>x</b>");
}

TEST(RichText, ColourTagSetsRgbAndBoldNests) {
  StyledText t = ParseRichText("<b>a<color=#00FF0080>b</color></b>c", true);
  ASSERT_EQ(t.chars.size(), 3u);
  // Each character holds an index into the shared style list, so the lookup takes two steps.
  const auto& a = t.styles[t.style[0]];
  const auto& b = t.styles[t.style[1]];
  const auto& c = t.styles[t.style[2]];
  EXPECT_TRUE(a.bold);
  EXPECT_FALSE(a.hasColor);
  EXPECT_TRUE(b.bold);
  ASSERT_TRUE(b.hasColor);
  EXPECT_EQ(b.color, Color(0, 1, 0, 1));  // the tag's alpha is ignored
  EXPECT_FALSE(c.bold);
}

TEST(TextLayout, InvalidUtf8BecomesReplacementAndNeverFails) {
  // The literal is split because "\xffb" would be read as one hex escape.
  TextLayout l = LayOutText("a\xff" "b", Settings(), {1000, 1000});
  ASSERT_EQ(l.lines.size(), 1u);
  EXPECT_EQ(l.lines[0].runs[0].text, "a\xEF\xBF\xBD" "b");
}

TEST(TextLayout, PreferredSizesComeFromTheSameMeasurement) {
  // Fixed metrics: 0.5 × size per char, line height = size.
  EXPECT_FLOAT_EQ(PreferredTextWidth("Hello", Settings()), 50);
  // The widest line decides: "abcd" is 4 × 10.
  EXPECT_FLOAT_EQ(PreferredTextWidth("ab\nabcd", Settings()), 40);
  EXPECT_FLOAT_EQ(PreferredTextWidth("<b>ab</b>", Settings()), 20);
  // "aaa bbb ccc" wrapped at 75: "aaa bbb" is 70 wide, so two lines.
  EXPECT_FLOAT_EQ(PreferredTextHeight("aaa bbb ccc", Settings(), 75), 40);
  TextSettings spaced = Settings();
  spaced.lineSpacing = 1.5f;
  // Two lines of 20 × 1.5 each.
  EXPECT_FLOAT_EQ(PreferredTextHeight("a\nb", spaced, 100), 60);
}

TEST(TextLayout, WrapsAtSpacesBreaksLongWordsAndAligns) {
  TextSettings s = Settings();
  s.alignment = TextAnchor::MiddleCenter;
  // Seven characters fit in 75, so the ten-letter word breaks into 7 and 3.
  TextLayout l = LayOutText("aaa bbb abcdefghij", s, {75, 100});
  ASSERT_EQ(l.lines.size(), 3u);
  EXPECT_EQ(l.lines[0].runs[0].text, "aaa bbb");
  EXPECT_EQ(l.lines[1].runs[0].text, "abcdefg");
  EXPECT_EQ(l.lines[2].runs[0].text, "hij");
  EXPECT_FLOAT_EQ(l.lines[0].x, 2.5f);
  // "hij" is 30 wide: (75 - 30) / 2.
  EXPECT_FLOAT_EQ(l.lines[2].x, 22.5f);
  EXPECT_FLOAT_EQ(l.lines[0].y, 20);  // (100 - 60) / 2
}

TEST(TextLayout, TruncatesLinesThatDoNotFit) {
  TextLayout l = LayOutText("a\nb\nc", Settings(), {100, 45});
  EXPECT_EQ(l.lines.size(), 2u);
  // The height still counts the dropped third line, 3 × 20, though only two fit in 45.
  EXPECT_FLOAT_EQ(l.height, 60);
}

TEST(TextLayout, CaretPositionsAndHits) {
  TextLayout l = LayOutText("abcd", Settings(), {1000, 100});
  EXPECT_FLOAT_EQ(l.CaretPosition(2).x, 20);
  EXPECT_EQ(l.IndexAt({21, 5}), 2u);
  // A point past the end gives the text's length, the caret after the last character.
  EXPECT_EQ(l.IndexAt({500, 5}), 4u);
}

}  // namespace
}  // namespace engine
