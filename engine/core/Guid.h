#pragma once
// Guid: a 128-bit identifier. Bytes are kept in RFC 4122 order, the order its text reads.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct Guid {
  std::array<std::uint8_t, 16> bytes{};

  // A random (version 4) GUID.
  static Guid New();
  // Parses the 36-character form ("xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx"), also with braces
  // or without hyphens; nullopt when the text is not a GUID.
  static std::optional<Guid> Parse(std::string_view text);
  // Parses, or returns `fallback` when the text is not a GUID.
  static Guid ParseOr(std::string_view text, const Guid& fallback);
  static Guid FromBytes(const std::array<std::uint8_t, 16>& rfcBytes) { return Guid{rfcBytes}; }

  // The 36-character lower-case form.
  std::string ToString() const;
  bool IsEmpty() const;

  friend bool operator==(const Guid&, const Guid&) = default;
  friend auto operator<=>(const Guid&, const Guid&) = default;
};

}  // namespace engine
