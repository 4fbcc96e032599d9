#pragma once
// Url: percent-encoding of text for addresses (UTF-8 bytes as %XX, upper-case hexadecimal).
#include <string>
#include <string_view>

namespace engine {

class Url {
public:
  // As a web form encodes a value: letters, digits and "-_.*" stay, a space becomes "+",
  // every other byte "%XX" (so a real "+" is "%2B").
  static std::string FormEncode(std::string_view text);
  // The same with spaces as "%20" (mail drafts: some mail programs show "+" literally).
  static std::string PercentEncode(std::string_view text);
};

}  // namespace engine
