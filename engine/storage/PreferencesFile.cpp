/*
 * Turns preference text into a map of keys to integers or strings, streaming it through a SAX
 * parser instead of building a document tree. Read first converts text that starts with a UTF-16
 * byte-order mark, then feeds the result to a Collector, whose callbacks funnel into Scalar, Open
 * and Close. Those track nesting depth and the current section to decide what reaches the map.
 * Returning false from a callback ends the parse, and what was stored by then is still returned,
 * along with a description of the problem.
 */
#include "engine/storage/PreferencesFile.h"

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Text.h"

namespace engine {
namespace {

using json = nlohmann::json;

// UTF-16 text (by its byte-order mark) as UTF-8; an unpaired surrogate becomes U+FFFD.
std::optional<std::string> FromUtf16(std::string_view text) {
  // With no room for a mark, or none found below, the caller parses the original bytes unchanged.
  if (text.size() < 2) return std::nullopt;
  const auto b0 = static_cast<unsigned char>(text[0]), b1 = static_cast<unsigned char>(text[1]);
  const bool little = b0 == 0xFF && b1 == 0xFE;
  if (!little && !(b0 == 0xFE && b1 == 0xFF)) return std::nullopt;
  auto unit = [&](std::size_t i) -> std::uint32_t {
    // The unsigned casts keep bytes of 0x80 and up from sign-extending into the combined unit.
    // Callers must ensure that i + 1 is inside the text.
    const auto a = static_cast<unsigned char>(text[i]), b = static_cast<unsigned char>(text[i + 1]);
    return little ? (a | b << 8) : (a << 8 | b);
  };
  std::string out;
  // Appends one code point as one to four UTF-8 bytes: 0xE9 becomes C3 A9.
  auto put = [&](std::uint32_t c) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | c >> 6);
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | c >> 12);
      out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | c >> 18);
      out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
      out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  };
  // Starts after the mark; an odd byte left at the end is dropped.
  for (std::size_t i = 2; i + 1 < text.size(); i += 2) {
    const std::uint32_t u = unit(i);
    if (u >= 0xD800 && u < 0xDC00 && i + 3 < text.size()) {
      const std::uint32_t low = unit(i + 2);
      if (low >= 0xDC00 && low < 0xE000) {
        // The pair D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. The extra step of i skips
        // the low half, which would otherwise be replaced as unpaired.
        put(0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
        i += 2;
        continue;
      }
    }
    put(u >= 0xD800 && u < 0xE000 ? 0xFFFD : u);
  }
  return out;
}

// Collects the values event by event, so that everything before a syntax error is kept.
class Collector : public nlohmann::json_sax<json> {
public:
  Collector(const std::string& path, PreferencesFile::Values& values, std::string& problem)
      : path_(path), values_(values), problem_(problem) {}

  bool null() override { return Scalar(std::nullopt, std::nullopt); }
  bool boolean(bool) override { return Scalar(std::nullopt, std::nullopt); }
  // The parser reports negative integers here and the others through number_unsigned, so each
  // range check is made in the type that arrives: 2147483648 is refused there, -2147483648 is
  // accepted here.
  bool number_integer(number_integer_t v) override {
    const bool fits = v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
    return Scalar(fits ? std::optional<int>(static_cast<int>(v)) : std::nullopt, std::nullopt);
  }
  bool number_unsigned(number_unsigned_t v) override {
    const bool fits = v <= static_cast<number_unsigned_t>(std::numeric_limits<int>::max());
    return Scalar(fits ? std::optional<int>(static_cast<int>(v)) : std::nullopt, std::nullopt);
  }
  bool number_float(number_float_t, const string_t&) override { return Scalar(std::nullopt, std::nullopt); }
  bool string(string_t& v) override { return Scalar(std::nullopt, v); }
  bool binary(binary_t&) override { return Scalar(std::nullopt, std::nullopt); }
  bool start_object(std::size_t) override { return Open(true); }
  bool start_array(std::size_t) override { return Open(false); }
  bool end_object() override { return Close(); }
  bool end_array() override { return Close(); }
  bool key(string_t& k) override {
    // Sections are recognised only at the top level and keys only one level below, so an "ints"
    // nested deeper cannot switch the section.
    if (depth_ == 1) section_ = k == "ints" ? Section::Ints : k == "strings" ? Section::Strings : Section::Other;
    if (depth_ == 2) key_ = k;
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
    // The parser's message quotes the bytes it last read, raw: a binary file's would go into the log.
    if (problem_.empty()) problem_ = EscapeForLog(e.what());
    return false;
  }

private:
  enum class Section { Other, Ints, Strings };

  // A value at any depth; only those directly in "ints" or "strings" are kept.
  bool Scalar(std::optional<int> whole, std::optional<std::string> text) {
    if (depth_ == 0) return Fault("the file is not an object");
    if (depth_ == 1 && section_ != Section::Other) return Fault("\"ints\" or \"strings\" is not an object");
    if (depth_ == 2 && section_ != Section::Other) Keep(whole, std::move(text));
    return true;
  }
  bool Open(bool object) {
    if (depth_ == 0 && !object) return Fault("the file is not an object");
    if (depth_ == 1 && section_ != Section::Other && !object) return Fault("\"ints\" or \"strings\" is not an object");
    // A container in place of a value is reported once under its key; its contents then sit at
    // depth 3 or more, where Scalar ignores them.
    if (depth_ == 2 && section_ != Section::Other) Keep(std::nullopt, std::nullopt);
    ++depth_;
    return true;
  }
  bool Close() {
    --depth_;
    return true;
  }
  // With both arguments empty the value is of no usable kind. The two sections share one map, so a
  // key accepted twice holds the later value, while a refused one leaves the earlier value in
  // place.
  void Keep(std::optional<int> whole, std::optional<std::string> text) {
    if (section_ == Section::Ints) {
      // Only whole numbers that fit: converting 3e9 or 2^70 to an int is undefined.
      if (whole) values_[key_] = *whole;
      else Log::Warning("Preferences: \"" + key_ + "\" in " + path_ + " is not a whole number in the range of int, ignored");
    } else if (text) {
      values_[key_] = std::move(*text);
    } else {
      Log::Warning("Preferences: \"" + key_ + "\" in " + path_ + " is not a string, ignored");
    }
  }
  bool Fault(const char* why) {
    if (problem_.empty()) problem_ = why;
    return false;
  }

  const std::string& path_;
  PreferencesFile::Values& values_;
  std::string& problem_;
  // 0 outside the root, 1 among the section names, 2 among a section's entries.
  int depth_ = 0;
  Section section_ = Section::Other;
  std::string key_;
};

}  // namespace

PreferencesFile::Values PreferencesFile::Read(std::string_view text, const std::string& path, std::string& problem) {
  Values values;
  problem.clear();
  // Declared out here because `text` becomes a view into it and must stay valid through the parse.
  std::string converted;
  if (auto utf8 = FromUtf16(text)) {
    converted = std::move(*utf8);
    text = converted;
    problem = "the file is UTF-16, not UTF-8";
  }
  // Kept apart from `problem` because the collector records a fault only into an empty string; the
  // UTF-16 note would otherwise hide it.
  std::string ownProblem;
  Collector collector(path, values, ownProblem);
  // The last argument makes anything but whitespace after the root object a syntax error. The
  // result can be ignored since each callback that returns false has filled ownProblem.
  json::sax_parse(text.begin(), text.end(), &collector, nlohmann::detail::input_format_t::json, true);
  if (!ownProblem.empty()) problem = problem.empty() ? ownProblem : problem + "; " + ownProblem;
  return values;
}

}  // namespace engine
