#pragma once
// Dotted version numbers ("2.5.9"): two to four whole numbers joined by dots, compared part by
// part, a missing part counting below 0 ("1.3" < "1.3.0").
#include <optional>
#include <string_view>
#include <vector>

class DottedVersion {
public:
  // Null when the text is not such a number (spaces around parts are not allowed).
  static std::optional<DottedVersion> Parse(std::string_view text);
  // Negative, 0 or positive as a is below, equal to or above b.
  static int Compare(const DottedVersion& a, const DottedVersion& b);
  // Both parsed and compared; null when either does not parse.
  static std::optional<int> Compare(std::string_view a, std::string_view b);

private:
  std::vector<int> parts_;
};
