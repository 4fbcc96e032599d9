/*
 * Turns marked-up text into positioned lines. LayOutText parses the markup, BreakLines cuts the
 * result at newlines, and Breaker wraps each paragraph greedily and emits lines made of runs of
 * one style; truncation and alignment come last. The preferred sizes run the same path with
 * adjusted settings, and the caret functions measure prefixes of the finished lines, so all of
 * them agree on widths.
 */
#include "engine/ui/TextLayout.h"

#include <cmath>

#include "engine/core/Text.h"

namespace engine {

namespace {

FontStyle StyleFor(const TextSettings& s, const TextStyleSpan& span) {
  FontStyle f = s.font;
  f.bold = f.bold || span.bold;
  f.italic = f.italic || span.italic;
  return f;
}

// Width of chars [from, to), measured per style piece.
float Measure(const StyledText& t, const TextSettings& s, std::size_t from, std::size_t to) {
  const FontBackend& backend = FontBackend::Current();
  float w = 0;
  std::size_t i = from;
  while (i < to) {
    std::size_t j = i;
    while (j < to && t.style[j] == t.style[i]) ++j;
    // Styles are compared by their index, and each piece is measured as one string. Emit splits
    // text the same way, so its run widths add up to what wrapping measured.
    w += backend.MeasureWidth(StyleFor(s, t.styles[t.style[i]]), EncodeUtf8(std::u32string_view(t.chars).substr(i, j - i)));
    i = j;
  }
  return w;
}

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t'; }

struct Breaker {
  const StyledText& t;
  const TextSettings& s;
  float maxWidth;  // < 0: no wrapping
  std::vector<TextLayoutLine> lines;

  // Run positions start at 0 here and get the line's offset in LayOutText. An empty range still
  // yields a line without runs, which is how blank lines keep their height.
  void Emit(std::size_t from, std::size_t to) {
    TextLayoutLine line;
    line.first = from;
    line.count = to - from;
    float x = 0;
    std::size_t i = from;
    while (i < to) {
      std::size_t j = i;
      while (j < to && t.style[j] == t.style[i]) ++j;
      TextLayoutRun run;
      run.text = EncodeUtf8(std::u32string_view(t.chars).substr(i, j - i));
      run.style = t.styles[t.style[i]];
      run.x = x;
      run.width = Measure(t, s, i, j);
      x += run.width;
      line.runs.push_back(std::move(run));
      i = j;
    }
    line.width = x;
    lines.push_back(std::move(line));
  }

  // One paragraph [from, to) without breaks.
  void Paragraph(std::size_t from, std::size_t to) {
    if (maxWidth < 0 || from == to) { Emit(from, to); return; }
    std::size_t lineStart = from;
    std::size_t i = from;
    while (i < to) {
      // Next word [i, wordEnd) and the spaces after it.
      std::size_t wordEnd = i;
      while (wordEnd < to && !IsSpace(t.chars[wordEnd])) ++wordEnd;
      std::size_t spaceEnd = wordEnd;
      while (spaceEnd < to && IsSpace(t.chars[spaceEnd])) ++spaceEnd;
      // Measured from the line start up to the word's end, without the spaces after it, so
      // trailing spaces never force a wrap.
      float withWord = Measure(t, s, lineStart, wordEnd);
      // The small tolerance absorbs float rounding, so a line exactly as wide as the rectangle
      // stays whole.
      if (withWord > maxWidth + 1e-3f) {
        if (lineStart < i) {
          Emit(lineStart, TrimEnd(lineStart, i));
          lineStart = i;
          continue;  // retry the word on a fresh line
        }
        // A word wider than the line breaks between chars (at least one char per line).
        std::size_t cut = i + 1;
        while (cut < wordEnd && Measure(t, s, i, cut + 1) <= maxWidth + 1e-3f) ++cut;
        // With chars 10 wide and a width of 35, "abcdefg" becomes "abc", "def" and "g". Since cut
        // starts at i + 1, the loop advances even at width 0.
        Emit(i, cut);
        lineStart = i = cut;
        continue;
      }
      i = spaceEnd;
    }
    // Nothing is left when the last char-wise cut ended at the paragraph's end; the test avoids an
    // extra blank line.
    if (lineStart < to) Emit(lineStart, TrimEnd(lineStart, to));
  }

  std::size_t TrimEnd(std::size_t from, std::size_t to) const {
    while (to > from && IsSpace(t.chars[to - 1])) --to;
    return to;
  }
};

std::vector<TextLayoutLine> BreakLines(const StyledText& t, const TextSettings& s, float maxWidth) {
  Breaker b{t, s, maxWidth, {}};
  std::size_t start = 0;
  // Running one step past the last char closes the final paragraph, so empty text gives one line
  // and "a" followed by a newline gives two.
  for (std::size_t i = 0; i <= t.chars.size(); ++i) {
    if (i == t.chars.size() || t.chars[i] == U'\n') {
      b.Paragraph(start, i);
      start = i + 1;
    }
  }
  return std::move(b.lines);
}

float LineHeightOf(const TextSettings& s) { return FontBackend::Current().LineHeight(s.font) * s.lineSpacing; }

}  // namespace

TextLayout LayOutText(std::string_view utf8, const TextSettings& settings, Vector2 size) {
  TextLayout out;
  out.settings = settings;
  out.styled = ParseRichText(utf8, settings.richText);
  // A negative width is raised to 0 because Breaker reads a negative maximum as no wrapping.
  float maxWidth = settings.horizontalOverflow == HorizontalWrapMode::Wrap ? std::fmax(size.x, 0.0f) : -1.0f;
  out.lines = BreakLines(out.styled, settings, maxWidth);
  out.lineHeight = LineHeightOf(settings);
  for (auto& l : out.lines) out.width = std::fmax(out.width, l.width);
  out.height = out.lineHeight * static_cast<float>(out.lines.size());
  if (settings.verticalOverflow == VerticalWrapMode::Truncate) {
    // Only whole lines are kept: height 40 with lines of 16 keeps 2. The tolerance saves a line
    // when a quotient lands just below a whole number.
    std::size_t fit = out.lineHeight > 0 ? static_cast<std::size_t>(std::floor(size.y / out.lineHeight + 1e-4f)) : out.lines.size();
    if (fit < out.lines.size()) out.lines.resize(fit);
  }
  int a = static_cast<int>(settings.alignment);
  // Column and row become shares of the free space: MiddleRight is 5, so fx is 1 and fy is 0.5.
  // When the lines overflow the rectangle, the free space is negative and they stick out on the
  // sides the alignment leaves open.
  float fx = static_cast<float>(a % 3) * 0.5f, fy = static_cast<float>(a / 3) * 0.5f;
  float block = out.lineHeight * static_cast<float>(out.lines.size());
  float top = (size.y - block) * fy;
  for (std::size_t i = 0; i < out.lines.size(); ++i) {
    auto& l = out.lines[i];
    l.x = (size.x - l.width) * fx;
    l.y = top + out.lineHeight * static_cast<float>(i);
    for (auto& r : l.runs) r.x += l.x;
  }
  return out;
}

float PreferredTextWidth(std::string_view utf8, const TextSettings& settings) {
  TextSettings s = settings;
  s.horizontalOverflow = HorizontalWrapMode::Overflow;
  s.verticalOverflow = VerticalWrapMode::Overflow;
  // The zero size has no effect on the width, as both modes are set to Overflow.
  return LayOutText(utf8, s, {0, 0}).width;
}

float PreferredTextHeight(std::string_view utf8, const TextSettings& settings, float width) {
  TextSettings s = settings;
  s.verticalOverflow = VerticalWrapMode::Overflow;
  // The horizontal mode is kept, so text set to Overflow has the same height at every width.
  return LayOutText(utf8, s, {width, 0}).height;
}

Vector2 TextLayout::CaretPosition(std::size_t index) const {
  if (lines.empty()) return {0, 0};
  const TextLayoutLine* line = &lines.front();
  for (const auto& l : lines) {
    if (index < l.first) break;
    line = &l;
  }
  // An index on a newline or on spaces trimmed at a wrap belongs to the line before it and is
  // clamped to that line's end.
  std::size_t end = std::min(index, line->first + line->count);
  float x = line->x + (end > line->first ? Measure(styled, settings, line->first, end) : 0.0f);
  return {x, line->y};
}

std::size_t TextLayout::IndexAt(Vector2 p) const {
  if (lines.empty()) return 0;
  std::size_t li = 0;
  while (li + 1 < lines.size() && p.y >= lines[li + 1].y) ++li;
  const auto& l = lines[li];
  std::size_t best = l.first;
  float bestDist = std::fabs(p.x - l.x);
  for (std::size_t i = l.first + 1; i <= l.first + l.count; ++i) {
    float d = std::fabs(p.x - (l.x + Measure(styled, settings, l.first, i)));
    // The strict comparison keeps the earlier boundary when two are equally near.
    if (d < bestDist) { bestDist = d; best = i; }
  }
  return best;
}

}  // namespace engine
