/*
 * Turns marked-up UTF-8 into plain characters plus one style index for each. ParseRichText walks
 * the decoded code points; at a '<' it has ReadTag classify the text up to the next '>', and a tag
 * that applies changes the open bold, italic and colour state. StyleIndex then maps that state to
 * a shared entry, and following characters carry its index.
 */
#include "engine/ui/RichText.h"

#include "engine/core/Text.h"

namespace engine {

namespace {

enum class TagKind { None, Bold, Italic, Color };

struct Tag {
  TagKind kind = TagKind::None;
  bool closing = false;
  Color color;
  std::size_t length = 0;  // code points the tag spans, brackets included
};

int HexDigit(char32_t c) {
  if (c >= '0' && c <= '9') return static_cast<int>(c - '0');
  if (c >= 'a' && c <= 'f') return static_cast<int>(c - 'a' + 10);
  if (c >= 'A' && c <= 'F') return static_cast<int>(c - 'A' + 10);
  return -1;
}

// Reads a supported tag starting at chars[at] == '<'; kind None when it is not one.
Tag ReadTag(const std::u32string& chars, std::size_t at) {
  Tag tag;
  // The first '>' ends the candidate even if another '<' lies between. In "<x <b>" the body "x <b"
  // is unknown, so the first '<' stays text and the second is tried on its own.
  std::size_t end = chars.find(U'>', at);
  if (end == std::u32string::npos) return tag;
  std::u32string body = chars.substr(at + 1, end - at - 1);
  tag.length = end - at + 1;
  if (!body.empty() && body[0] == U'/') {
    tag.closing = true;
    body.erase(0, 1);
  }
  if (body == U"b") tag.kind = TagKind::Bold;
  else if (body == U"i") tag.kind = TagKind::Italic;
  else if (tag.closing && body == U"color") tag.kind = TagKind::Color;
  else if (!tag.closing && body.size() >= 7 && body.compare(0, 7, U"color=#") == 0) {
    std::u32string hex = body.substr(7);
    // Eight digits are accepted, but the last two are only checked to be hex: "FF800040" gives
    // 255, 128, 0.
    if (hex.size() != 6 && hex.size() != 8) return {};
    int v[3];
    for (int i = 0; i < 3; ++i) {
      int hi = HexDigit(hex[i * 2]), lo = HexDigit(hex[i * 2 + 1]);
      if (hi < 0 || lo < 0) return {};
      v[i] = hi * 16 + lo;
    }
    for (std::size_t i = 6; i < hex.size(); ++i)
      if (HexDigit(hex[i]) < 0) return {};
    tag.kind = TagKind::Color;
    tag.color = Color::FromBytes(v[0], v[1], v[2]);
  }
  return tag;
}

// Reuses an equal entry, so text that returns to an earlier look adds no new style.
unsigned short StyleIndex(StyledText& out, const TextStyleSpan& s) {
  for (std::size_t i = 0; i < out.styles.size(); ++i)
    if (out.styles[i] == s) return static_cast<unsigned short>(i);
  out.styles.push_back(s);
  return static_cast<unsigned short>(out.styles.size() - 1);
}

}  // namespace

StyledText ParseRichText(std::string_view utf8, bool rich) {
  StyledText out;
  // Index 0 must exist before the loop, since `current` starts there.
  out.styles.push_back({});
  std::u32string chars = DecodeUtf8(utf8);
  out.chars.reserve(chars.size());
  out.style.reserve(chars.size());
  // Counters rather than flags, so in "<b><b>x</b>y</b>" the y is still bold. Kinds are tracked
  // apart and may close in a different order than they opened.
  int bold = 0, italic = 0;
  std::vector<Color> colors;
  unsigned short current = 0;
  for (std::size_t i = 0; i < chars.size(); ++i) {
    if (rich && chars[i] == U'<') {
      Tag tag = ReadTag(chars, i);
      bool applied = true;
      switch (tag.kind) {
        case TagKind::None: applied = false; break;
        case TagKind::Bold:
          if (tag.closing) { if (bold == 0) applied = false; else --bold; } else ++bold;
          break;
        case TagKind::Italic:
          if (tag.closing) { if (italic == 0) applied = false; else --italic; } else ++italic;
          break;
        case TagKind::Color:
          if (tag.closing) { if (colors.empty()) applied = false; else colors.pop_back(); }
          else colors.push_back(tag.color);
          break;
      }
      if (applied) {
        TextStyleSpan s;
        s.bold = bold > 0;
        s.italic = italic > 0;
        s.hasColor = !colors.empty();
        if (s.hasColor) s.color = colors.back();
        current = StyleIndex(out, s);
        // The loop's own ++i adds the last step: "<b>" at 0 has length 3, i becomes 2, then 3.
        i += tag.length - 1;
        continue;
      }
    }
    // For a rejected tag only the '<' is written here; the rest of it passes through the loop as
    // ordinary characters.
    out.chars.push_back(chars[i]);
    out.style.push_back(current);
  }
  return out;
}

}  // namespace engine
