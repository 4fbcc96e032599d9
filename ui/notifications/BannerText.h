#pragma once
// Banner messages may carry text a user typed (a program's notification action). They are shown as
// plain text with bold as the only markup, and cut to a size a banner can hold.
#include <string>
#include <string_view>

struct BannerText {
  static constexpr std::size_t MaxCharacters = 300;
  // Keeps "<b>" and "</b>", removes the toolkit's other markup tags (italic, colour, size) and control
  // characters except line breaks, and cuts the text after MaxCharacters characters.
  static std::string Sanitize(std::string_view message);
};
