/*
 * Percent-encodes text byte by byte; both public encoders run the same loop and differ only in
 * what they pass for a space.
 */
#include "engine/net/Url.h"

namespace engine {

namespace {
std::string Encode(std::string_view text, std::string_view space) {
  static constexpr char Hex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size() * 3);
  // Unsigned, so that a byte above 127 gives a valid table index: 0xC3 becomes "%C3".
  for (unsigned char c : text) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                       c == '_' || c == '.' || c == '*';
    if (plain) {
      out += static_cast<char>(c);
    } else if (c == ' ') {
      out += space;
    } else {
      out += '%';
      out += Hex[c >> 4];
      out += Hex[c & 15];
    }
  }
  return out;
}
}  // namespace

std::string Url::FormEncode(std::string_view text) { return Encode(text, "+"); }
std::string Url::PercentEncode(std::string_view text) { return Encode(text, "%20"); }

}  // namespace engine
