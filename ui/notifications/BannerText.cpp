/*
 * Turns a message into text a banner can show, in one pass that drops listed tags and control
 * characters. The length is cut last, so removed markup does not count towards the limit.
 */
#include "ui/notifications/BannerText.h"

#include <array>

#include "engine/core/Text.h"

namespace {
// Tags the rich-text renderer would act on; bold is the one a banner keeps.
bool IsStrippedTag(std::string_view tag) {
  static const std::array<std::string_view, 8> names = {"i", "/i", "color", "/color", "size", "/size", "material", "/material"};
  std::string lower = engine::ToLowerAscii(tag);
  // Accepts a bare name or one followed by '=': "color=red" matches, "colorful" does not.
  for (auto n : names)
    if (lower == n || (lower.size() > n.size() && lower.compare(0, n.size(), n) == 0 && lower[n.size()] == '=')) return true;
  return false;
}
}  // namespace

std::string BannerText::Sanitize(std::string_view message) {
  // Invalid UTF-8 is decoded and encoded again before the scan.
  std::string text = engine::IsValidUtf8(message) ? std::string(message) : engine::EncodeUtf8(engine::DecodeUtf8(message));
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '<') {
      std::size_t close = text.find('>', i + 1);
      if (close != std::string::npos && IsStrippedTag(std::string_view(text).substr(i + 1, close - i - 1))) {
        // Jumps to the '>'; the loop's increment then steps past it. A '<' without a closing '>'
        // stays as text.
        i = close;
        continue;
      }
    }
    // The cast keeps UTF-8 bytes from 0x80 up, which are negative where char is signed.
    if (static_cast<unsigned char>(c) < 0x20 && c != '\n') continue;
    if (c == 0x7F) continue;
    out += c;
  }
  if (engine::Utf8Length(out) > MaxCharacters) out = engine::Utf8Prefix(out, MaxCharacters);
  return out;
}
