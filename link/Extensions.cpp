#include "link/Extensions.h"

#include <algorithm>
#include <string>

#include "engine/core/Text.h"

namespace {

// The Unicode ranges that count as letters in addresses (single UTF-16 units only).
bool IsRangeChar(char32_t c) {
  return (c >= 0x00A0 && c <= 0xD7FF) || (c >= 0xF900 && c <= 0xFDCF) || (c >= 0xFDF0 && c <= 0xFFEF);
}
bool IsLetter(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char32_t c) { return c >= '0' && c <= '9'; }

bool IsAtomChar(char32_t c) {
  static constexpr std::u32string_view specials = U"!#$%&'*+-/=?^_`{|}~";
  return IsLetter(c) || IsDigit(c) || IsRangeChar(c) || specials.find(c) != std::u32string_view::npos;
}

// One or more atoms joined by single dots.
bool IsDotAtom(std::u32string_view s) {
  if (s.empty() || s.front() == '.' || s.back() == '.') return false;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '.') {
      if (s[i + 1] == '.') return false;  // i + 1 exists: s does not end with '.'
    } else if (!IsAtomChar(s[i])) {
      return false;
    }
  }
  return true;
}

bool IsQuotedText(char32_t c) {
  return (c >= 0x01 && c <= 0x08) || c == 0x0B || c == 0x0C || (c >= 0x0E && c <= 0x1F) || c == 0x7F ||
         c == 0x21 || (c >= 0x23 && c <= 0x5B) || (c >= 0x5D && c <= 0x7E) || IsRangeChar(c);
}
bool IsQuotedPairChar(char32_t c) {
  return (c >= 0x01 && c <= 0x09) || c == 0x0B || c == 0x0C || (c >= 0x0D && c <= 0x7F) || IsRangeChar(c);
}

// Parses a quoted local part starting at s[0] == '"'; returns the index after the closing quote,
// or npos. Folding white space between characters is [spaces/tabs] CR LF spaces/tabs, or just
// spaces/tabs: one CR LF at most per run, always followed by a space or tab.
std::size_t ParseQuoted(std::u32string_view s) {
  std::size_t i = 1;
  int crlfInRun = 0;
  bool needWhiteAfterCrlf = false;
  auto endRun = [&] {
    const bool ok = !needWhiteAfterCrlf;
    crlfInRun = 0;
    needWhiteAfterCrlf = false;
    return ok;
  };
  while (i < s.size()) {
    const char32_t c = s[i];
    if (c == ' ' || c == '\t') {
      needWhiteAfterCrlf = false;
      ++i;
    } else if (c == '\r') {
      if (i + 1 >= s.size() || s[i + 1] != '\n' || ++crlfInRun > 1) return std::u32string_view::npos;
      needWhiteAfterCrlf = true;
      i += 2;
    } else if (c == '"') {
      return endRun() ? i + 1 : std::u32string_view::npos;
    } else if (c == '\\') {
      if (i + 1 >= s.size() || !IsQuotedPairChar(s[i + 1]) || !endRun()) return std::u32string_view::npos;
      i += 2;
    } else if (IsQuotedText(c)) {
      if (!endRun()) return std::u32string_view::npos;
      ++i;
    } else {
      return std::u32string_view::npos;
    }
  }
  return std::u32string_view::npos;
}

// Labels followed by dots, a final label, an optional dot. A label starts and ends with a
// letter, digit or range character and may hold "-", ".", "_", "~" inside; the final label
// starts and ends with a letter or range character. Since several labels joined by dots read
// as one label, the domain matches when all its characters are allowed, it starts with a
// label character, ends with a final-label character, and some dot has a label character
// before it and a final-label character after it.
bool IsDomain(std::u32string_view d) {
  if (!d.empty() && d.back() == '.') d.remove_suffix(1);
  if (d.size() < 3) return false;
  auto labelChar = [](char32_t c) { return IsLetter(c) || IsDigit(c) || IsRangeChar(c); };
  auto finalChar = [](char32_t c) { return IsLetter(c) || IsRangeChar(c); };
  auto innerChar = [&](char32_t c) { return labelChar(c) || c == '-' || c == '.' || c == '_' || c == '~'; };
  if (!std::all_of(d.begin(), d.end(), innerChar)) return false;
  if (!labelChar(d.front()) || !finalChar(d.back())) return false;
  for (std::size_t p = 1; p + 1 < d.size(); ++p)
    if (d[p] == '.' && labelChar(d[p - 1]) && finalChar(d[p + 1])) return true;
  return false;
}

}  // namespace

std::array<std::uint8_t, 16> Extensions::ToByteArrayVariant1(const engine::Guid& guid) {
  // engine::Guid already keeps the RFC 4122 order.
  return guid.bytes;
}

bool Extensions::IsValidEmail(std::string_view text) {
  const std::u32string s = engine::DecodeUtf8(text);
  const std::u32string_view v(s);
  std::size_t at;
  if (!v.empty() && v.front() == '"') {
    const std::size_t end = ParseQuoted(v);
    if (end == std::u32string_view::npos || end >= v.size() || v[end] != '@') return false;
    at = end;
  } else {
    at = v.find('@');
    if (at == std::u32string_view::npos || !IsDotAtom(v.substr(0, at))) return false;
  }
  return IsDomain(v.substr(at + 1));
}

bool Extensions::Equals(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b, int length) {
  if (length <= 0) return true;
  const auto n = static_cast<std::size_t>(length);
  if (a.size() < n || b.size() < n) return false;
  return std::equal(a.begin(), a.begin() + length, b.begin());
}
