/*
 * Converts between UTF-8, code points, ASCII and hexadecimal text. The UTF-8 helpers are built on
 * DecodeUtf8, which replaces bad input instead of failing, and on AppendUtf8, its counterpart for
 * writing. Length, prefix and validity therefore follow the decoder's idea of a code point. The
 * hex and clean-up functions work on single bytes and do no decoding.
 */
#include "engine/core/Text.h"

#include <algorithm>
#include <cstring>

namespace engine {

std::vector<std::uint8_t> AsciiBytes(std::string_view utf8) {
  std::vector<std::uint8_t> out;
  for (char32_t cp : DecodeUtf8(utf8)) out.push_back(cp < 128 ? static_cast<std::uint8_t>(cp) : '?');
  return out;
}

std::string AsciiString(std::span<const std::uint8_t> bytes) {
  std::string s;
  s.reserve(bytes.size());
  for (auto b : bytes) s.push_back(b < 128 ? static_cast<char>(b) : '?');
  return s;
}

// Reads the sequence length from the lead byte, then gathers six bits from each continuation byte:
// E2 82 AC gives 2, 0x82, then 0x20AC. After an error it moves on by one byte only, so a valid
// character right behind a broken one is still found; a lone E2 82 gives two U+FFFD.
std::u32string DecodeUtf8(std::string_view s) {
  std::u32string out;
  out.reserve(s.size());
  std::size_t i = 0;
  while (i < s.size()) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // Length 0 marks a byte that cannot start a sequence, such as a stray continuation byte.
    int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + len > s.size()) {
      out.push_back(U'\uFFFD');
      ++i;
      continue;
    }
    char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
    bool ok = true;
    for (int k = 1; k < len; ++k) {
      unsigned char cc = static_cast<unsigned char>(s[i + k]);
      if ((cc >> 6) != 2) { ok = false; break; }
      cp = (cp << 6) | (cc & 0x3F);
    }
    // Smallest code point allowed for each length, indexed by len. It rejects overlong forms: C0
    // 80 would decode to 0, below the 0x80 that two bytes require.
    static const char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
    if (!ok || cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      out.push_back(U'\uFFFD');
      ++i;
      continue;
    }
    out.push_back(cp);
    i += len;
  }
  return out;
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp <= 0x10FFFF) {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    // Values past the Unicode range are written as the replacement character; this recurses once
    // at most.
    AppendUtf8(out, U'\uFFFD');
  }
}

std::string EncodeUtf8(std::u32string_view cps) {
  std::string out;
  out.reserve(cps.size());
  for (char32_t cp : cps) AppendUtf8(out, cp);
  return out;
}

// A bad byte decodes to U+FFFD, which encodes as three bytes, so the round trip no longer matches.
// A genuine U+FFFD in the text survives it and counts as valid.
bool IsValidUtf8(std::string_view text) {
  std::u32string cps = DecodeUtf8(text);
  return EncodeUtf8(cps) == text;
}

std::size_t Utf8Length(std::string_view utf8) { return DecodeUtf8(utf8).size(); }

std::string Utf8Prefix(std::string_view utf8, std::size_t count) {
  std::u32string cps = DecodeUtf8(utf8);
  if (cps.size() > count) cps.resize(count);
  return EncodeUtf8(cps);
}

namespace {
constexpr char kHex[] = "0123456789ABCDEF";
}  // namespace

void AppendHexJoin(std::string& out, std::span<const std::uint8_t> bytes, std::string_view separator) {
  // Besides saving work, this keeps the size sum below from subtracting a separator that was never
  // counted.
  if (bytes.empty()) return;
  const std::size_t at = out.size();
  // Each byte takes two digits plus a separator, less one separator at the end: three bytes joined
  // by "-" need 3 * 3 - 1 = 8 characters.
  const std::size_t step = 2 + separator.size();
  // One resize and direct writes: this formats every robot frame that is logged.
  out.resize(at + bytes.size() * step - separator.size());
  char* p = out.data() + at;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (i) {
      std::memcpy(p, separator.data(), separator.size());
      p += separator.size();
    }
    *p++ = kHex[bytes[i] >> 4];
    *p++ = kHex[bytes[i] & 15];
  }
}

std::string HexJoin(std::span<const std::uint8_t> bytes, std::string_view separator) {
  std::string s;
  AppendHexJoin(s, bytes, separator);
  return s;
}

// Digits come out lowest first and are then appended in reverse: 0xC0 yields '0', 'C' and reads
// "C0". The do-while makes zero print as "0".
void AppendHexNumber(std::string& out, unsigned value) {
  char digits[2 * sizeof(unsigned)];
  int n = 0;
  do {
    digits[n++] = kHex[value & 15];
    value >>= 4;
  } while (value);
  while (n) out.push_back(digits[--n]);
}

std::string HexNumber(unsigned value) {
  std::string s;
  AppendHexNumber(s, value);
  return s;
}

std::string StripControl(std::string_view text) {
  std::string s;
  s.reserve(text.size());
  for (char c : text) {
    // Compared as unsigned, so bytes of 128 and more, the parts of UTF-8 sequences, are kept even
    // where char is signed.
    unsigned char u = static_cast<unsigned char>(c);
    if (u >= 32 && u != 127) s.push_back(c);
  }
  return s;
}

std::string ToLowerAscii(std::string_view text) {
  std::string s(text);
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

std::string Trim(std::string_view text) {
  std::size_t b = 0, e = text.size();
  while (b < e && (text[b] == ' ' || text[b] == '\t' || text[b] == '\n' || text[b] == '\r')) ++b;
  while (e > b && (text[e - 1] == ' ' || text[e - 1] == '\t' || text[e - 1] == '\n' || text[e - 1] == '\r')) --e;
  return std::string(text.substr(b, e - b));
}

std::string EscapeForLog(std::string_view bytes, std::size_t maxBytes) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  const std::size_t shown = std::min(bytes.size(), maxBytes);
  out.reserve(shown);
  for (std::size_t i = 0; i < shown; ++i) {
    const auto c = static_cast<unsigned char>(bytes[i]);
    if (c == '\\') {
      out += "\\\\";
    } else if (c >= 32 && c < 127) {
      out += static_cast<char>(c);
    } else {
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  // The limit counts input bytes, not the longer escaped output, and the note gives the full input
  // size: 300 bytes cut at 200 end in "... (300 bytes)".
  if (shown < bytes.size()) out += "... (" + std::to_string(bytes.size()) + " bytes)";
  return out;
}

}  // namespace engine
