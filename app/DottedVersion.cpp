/*
 * Splits dotted text into whole numbers and orders two such lists part by part; the text overload
 * parses both sides first and yields nothing if either fails.
 */
#include "app/DottedVersion.h"

#include <charconv>

std::optional<DottedVersion> DottedVersion::Parse(std::string_view text) {
  DottedVersion v;
  std::size_t start = 0;
  while (true) {
    const std::size_t dot = text.find('.', start);
    const std::string_view part = text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
    int value = 0;
    auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
    // from_chars stops at the first character it cannot use, so the end check turns down "5b", and
    // the empty check turns down "2..5" or a trailing dot.
    if (part.empty() || error != std::errc() || end != part.data() + part.size() || value < 0) return std::nullopt;
    v.parts_.push_back(value);
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  if (v.parts_.size() < 2 || v.parts_.size() > 4) return std::nullopt;
  return v;
}

int DottedVersion::Compare(const DottedVersion& a, const DottedVersion& b) {
  for (std::size_t i = 0; i < 4; ++i) {
    // Parse refuses negatives, so -1 is free to mean a missing part.
    const int x = i < a.parts_.size() ? a.parts_[i] : -1;
    const int y = i < b.parts_.size() ? b.parts_[i] : -1;
    if (x != y) return x < y ? -1 : 1;
  }
  return 0;
}

std::optional<int> DottedVersion::Compare(std::string_view a, std::string_view b) {
  auto x = Parse(a), y = Parse(b);
  if (!x || !y) return std::nullopt;
  return Compare(*x, *y);
}
