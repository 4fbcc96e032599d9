#pragma once
// Text encodings: ASCII and UTF-8 helpers, hexadecimal byte lists.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Each UTF-16-like code point below 128 as one byte; anything else as '?'.
std::vector<std::uint8_t> AsciiBytes(std::string_view utf8);
// Bytes as text; bytes of 128 and more become '?'.
std::string AsciiString(std::span<const std::uint8_t> bytes);
// Code points of a UTF-8 string; invalid sequences give U+FFFD each.
std::u32string DecodeUtf8(std::string_view utf8);
std::string EncodeUtf8(std::u32string_view codepoints);
void AppendUtf8(std::string& out, char32_t cp);
bool IsValidUtf8(std::string_view text);
// Number of code points (invalid bytes count one each).
std::size_t Utf8Length(std::string_view utf8);
// The first `count` code points.
std::string Utf8Prefix(std::string_view utf8, std::size_t count);
// "0A-FF-10": upper-case hex pairs joined by `separator`.
std::string HexJoin(std::span<const std::uint8_t> bytes, std::string_view separator = "-");
// The same appended to `out` (no allocation once `out` has room).
void AppendHexJoin(std::string& out, std::span<const std::uint8_t> bytes, std::string_view separator = "-");
// Upper-case hexadecimal of a number without leading zeros ("C0", "5").
std::string HexNumber(unsigned value);
void AppendHexNumber(std::string& out, unsigned value);
// Bytes received from outside as one line of log text: printable ASCII stays, a backslash is
// doubled, every other byte is "\xNN"; past `maxBytes` the rest is cut and counted.
std::string EscapeForLog(std::string_view bytes, std::size_t maxBytes = 200);
// Removes control characters (below 32 and 127) from text received from outside.
std::string StripControl(std::string_view text);
std::string ToLowerAscii(std::string_view text);
std::string Trim(std::string_view text);

}  // namespace engine
