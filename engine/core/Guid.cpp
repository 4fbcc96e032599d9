/*
 * Makes, parses and prints 16-byte identifiers, with the bytes in the order their hex digits are
 * read. Parsing and printing place hyphens at the same points, so printed text parses back to the
 * same value.
 */
#include "engine/core/Guid.h"

#include "engine/core/Random.h"

namespace engine {
namespace {
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

Guid Guid::New() {
  Guid g;
  std::uint64_t a = Random::Shared().Next64();
  std::uint64_t b = Random::Shared().Next64();
  for (int i = 0; i < 8; ++i) {
    g.bytes[i] = static_cast<std::uint8_t>(a >> (i * 8));
    g.bytes[8 + i] = static_cast<std::uint8_t>(b >> (i * 8));
  }
  // Only the high four bits are replaced: 0xAB becomes 0x4B.
  g.bytes[6] = static_cast<std::uint8_t>((g.bytes[6] & 0x0F) | 0x40);  // version 4
  g.bytes[8] = static_cast<std::uint8_t>((g.bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
  return g;
}

std::optional<Guid> Guid::Parse(std::string_view text) {
  // Only the hyphenated form may have braces; 32 digits in braces make 34 characters and are
  // refused.
  if (text.size() == 38 && text.front() == '{' && text.back() == '}') text = text.substr(1, 36);
  const bool hyphens = text.size() == 36;
  if (!hyphens && text.size() != 32) return std::nullopt;
  Guid g;
  std::size_t pos = 0;
  for (int i = 0; i < 16; ++i) {
    // Positions count characters: four bytes end at 8, the hyphen moves on to 9, and two more
    // bytes reach 13. The length check keeps every read in range.
    if (hyphens && (pos == 8 || pos == 13 || pos == 18 || pos == 23)) {
      if (text[pos] != '-') return std::nullopt;
      ++pos;
    }
    int hi = HexValue(text[pos]), lo = HexValue(text[pos + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    g.bytes[i] = static_cast<std::uint8_t>(hi * 16 + lo);
    pos += 2;
  }
  return g;
}

Guid Guid::ParseOr(std::string_view text, const Guid& fallback) {
  auto g = Parse(text);
  return g ? *g : fallback;
}

std::string Guid::ToString() const {
  static const char* kHex = "0123456789abcdef";
  std::string s;
  s.reserve(36);
  for (int i = 0; i < 16; ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) s.push_back('-');
    s.push_back(kHex[bytes[i] >> 4]);
    s.push_back(kHex[bytes[i] & 15]);
  }
  return s;
}

bool Guid::IsEmpty() const {
  for (auto b : bytes)
    if (b) return false;
  return true;
}

}  // namespace engine
