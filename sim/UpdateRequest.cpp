/*
 * Locates the end of an HTTP request head in received bytes and turns the head into a checked
 * UpdateRequestHead. The end comes first; the empty line must then be cut off before parsing,
 * because the parser refuses a head that still contains it. Parsing goes line by line: the first
 * must be the request line, the rest must be header fields, and one malformed line refuses the
 * whole head.
 */
#include "sim/UpdateRequest.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace sim {

namespace {

bool TokenChar(char c) {
  const auto u = static_cast<unsigned char>(c);
  if (u <= 0x20 || u >= 0x7F) return false;
  return std::string_view("()<>@,;:\\\"/[]?={}").find(c) == std::string_view::npos;
}

// all_of is true for an empty range, so emptiness is tested apart.
bool Token(std::string_view s) { return !s.empty() && std::all_of(s.begin(), s.end(), TokenChar); }

bool SameLetters(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
           return lower(x) == lower(y);
         });
}

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// Digits and nothing else: a sign or a list such as "5, 5" gives nothing, while leading zeros are
// taken ("007" is 7).
std::optional<std::size_t> Decimal(std::string_view s) {
  if (s.empty() || s.size() > 18) return std::nullopt;  // 18 digits stay far inside size_t
  std::size_t v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + static_cast<std::size_t>(c - '0');
  }
  return v;
}

bool RequestLine(std::string_view line, UpdateRequestHead& out) {
  const std::size_t a = line.find(' ');
  if (a == std::string_view::npos) return false;
  const std::size_t b = line.find(' ', a + 1);
  // Exactly two spaces must divide the line, so a doubled or trailing space refuses it instead of
  // shifting the parts.
  if (b == std::string_view::npos || line.find(' ', b + 1) != std::string_view::npos) return false;
  const std::string_view method = line.substr(0, a), target = line.substr(a + 1, b - a - 1), version = line.substr(b + 1);
  if (!Token(method) || target.empty()) return false;
  // Compared as unsigned, so bytes from 0x80 up pass in a target; space, control characters and
  // DEL do not.
  if (!std::all_of(target.begin(), target.end(), [](char c) { return static_cast<unsigned char>(c) > 0x20 && c != 0x7F; })) return false;
  if (version != "HTTP/1.1" && version != "HTTP/1.0") return false;
  out.method = std::string(method);
  out.target = std::string(target);
  return true;
}

}  // namespace

std::optional<std::size_t> UpdateRequestHeadEnd(std::string_view bytes) {
  // Steps from LF to LF and looks at what follows. In "A\r\n\r\n" the LF at 2 is followed by CR
  // LF, which gives 5. If the bytes stop after that CR, neither test matches and the search has to
  // be repeated with more bytes.
  for (std::size_t i = bytes.find('\n'); i != std::string_view::npos; i = bytes.find('\n', i + 1)) {
    if (i + 1 < bytes.size() && bytes[i + 1] == '\n') return i + 2;
    if (i + 2 < bytes.size() && bytes[i + 1] == '\r' && bytes[i + 2] == '\n') return i + 3;
  }
  return std::nullopt;
}

std::optional<UpdateRequestHead> ParseUpdateRequestHead(std::string_view head) {
  UpdateRequestHead out;
  bool first = true;
  while (!head.empty()) {
    std::size_t end = head.find('\n');
    std::string_view line = head.substr(0, end);
    head = end == std::string_view::npos ? std::string_view() : head.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // The CR of a CR LF ending is gone by now, so one found here stands inside the line.
    if (line.find('\r') != std::string_view::npos || line.find('\0') != std::string_view::npos) return std::nullopt;
    if (first) {
      if (!RequestLine(line, out)) return std::nullopt;
      first = false;
      continue;
    }
    if (line.empty()) return std::nullopt;  // the head ends before its empty line
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos || !Token(line.substr(0, colon))) return std::nullopt;  // also a folded line
    const std::string_view name = line.substr(0, colon), value = Trimmed(line.substr(colon + 1));
    if (SameLetters(name, "Content-Length")) {
      auto length = Decimal(value);
      // Repeated lengths are compared as numbers, so "5" and "05" agree.
      if (!length || (out.contentLength && *out.contentLength != *length)) return std::nullopt;
      out.contentLength = length;
    } else if (SameLetters(name, "Transfer-Encoding")) {
      out.transferEncoding = true;
    } else if (SameLetters(name, "Expect")) {
      out.expectContinue = out.expectContinue || SameLetters(value, "100-continue");
    }
  }
  // No line was read at all: the head was empty.
  if (first) return std::nullopt;
  return out;
}

}  // namespace sim
