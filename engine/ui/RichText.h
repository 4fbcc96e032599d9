#pragma once
// The rich-text subset: <b>, <i>, <color=#RRGGBB>, their closing tags and line breaks.
// Any other tag, an unmatched closing tag or a malformed one stays in the text literally, so
// user-typed text never fails and never turns huge or invisible. Colour tags set RGB only.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Vector.h"

namespace engine {

struct TextStyleSpan {
  bool bold = false;
  bool italic = false;
  bool hasColor = false;
  Color color;  // RGB from the tag; alpha unused
  friend bool operator==(const TextStyleSpan&, const TextStyleSpan&) = default;
};

struct StyledText {
  std::u32string chars;              // markup removed; '\n' breaks lines
  std::vector<unsigned short> style; // per char: index into `styles`
  std::vector<TextStyleSpan> styles; // styles[0] is the plain style
};

// Decodes UTF-8 (invalid bytes become U+FFFD) and, when `rich`, applies the tag subset.
StyledText ParseRichText(std::string_view utf8, bool rich);

}  // namespace engine
