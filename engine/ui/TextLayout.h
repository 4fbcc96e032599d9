#pragma once
// Text layout: breaks styled text into lines and places them in a rectangle. One layout
// serves both measuring (preferred sizes) and drawing, so what layout reserves is what is drawn.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Vector.h"
#include "engine/ui/FontBackend.h"
#include "engine/ui/RichText.h"

namespace engine {

// Nine alignments: row-major from the upper left.
enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

struct TextSettings {
  FontStyle font;                 // bold and italic here apply to the whole text
  float lineSpacing = 1;          // multiplies the font's line height
  bool richText = true;
  TextAnchor alignment = TextAnchor::UpperLeft;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
  friend bool operator==(const TextSettings& a, const TextSettings& b) {
    return a.font.font == b.font.font && a.font.size == b.font.size && a.font.bold == b.font.bold &&
           a.font.italic == b.font.italic && a.lineSpacing == b.lineSpacing && a.richText == b.richText &&
           a.alignment == b.alignment && a.horizontalOverflow == b.horizontalOverflow &&
           a.verticalOverflow == b.verticalOverflow;
  }
};

struct TextLayoutRun {
  std::string text;       // UTF-8
  TextStyleSpan style;
  float x = 0;            // from the rectangle's left edge
  float width = 0;
};

struct TextLayoutLine {
  std::vector<TextLayoutRun> runs;
  float x = 0;            // left edge of the line from the rectangle's left edge
  float y = 0;            // top of the line box, downwards from the rectangle's top edge
  float width = 0;
  std::size_t first = 0;  // index of the line's first char in the plain text
  std::size_t count = 0;  // chars on the line (a break or the spaces it ended on excluded)
};

struct TextLayout {
  std::vector<TextLayoutLine> lines;
  StyledText styled;      // the parsed text the lines index into
  float lineHeight = 0;   // one line box, spacing applied
  float width = 0;        // widest line
  float height = 0;       // all lines, before truncation
  TextSettings settings;

  // Position of the caret before char `index` (clamped): x from the left edge, line top y downwards.
  Vector2 CaretPosition(std::size_t index) const;
  // The char boundary nearest to a point given from the top-left corner (x right, y down).
  std::size_t IndexAt(Vector2 fromTopLeft) const;
};

// Lays `utf8` out in a rectangle of `size` canvas units (width wraps, height truncates and aligns).
TextLayout LayOutText(std::string_view utf8, const TextSettings& settings, Vector2 size);

// Preferred width: the widest line without wrapping. Preferred height: all lines wrapped at `width`.
float PreferredTextWidth(std::string_view utf8, const TextSettings& settings);
float PreferredTextHeight(std::string_view utf8, const TextSettings& settings, float width);

}  // namespace engine
