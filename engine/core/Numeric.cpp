/*
 * Turns numbers into text and text into numbers, with explicit spellings for NaN and the
 * infinities. The two parsers share one scheme: trim spaces and tabs, skip a plus sign, then
 * accept the text only if from_chars consumes what is left.
 */
#include "engine/core/Numeric.h"

#include <charconv>
#include <cstdio>
#include <cstring>

namespace engine {

std::string FormatFloat(double v) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
  // Negative zero also compares equal to 0, so this keeps %G from printing "-0".
  if (v == 0) return "0";
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.7G", v);
  return buf;
}

std::string FormatD2(long long v) {
  char buf[32];
  // Negating the lowest long long would overflow, so one is added before the negation and given
  // back in unsigned arithmetic: -5 becomes 4, then 5, and prints "-05".
  if (v < 0)
    std::snprintf(buf, sizeof buf, "-%02llu", static_cast<unsigned long long>(-(v + 1)) + 1ULL);
  else
    std::snprintf(buf, sizeof buf, "%02lld", v);
  return buf;
}

std::string FormatFloatRoundTrip(float v) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
  char buf[48];
  auto res = std::to_chars(buf, buf + sizeof buf, v);
  // to_chars writes no terminating zero; res.ptr marks the end.
  return std::string(buf, res.ptr);
}

float ParseFloat(const std::string& text, float fallback, bool* ok) {
  const char* b = text.data();
  const char* e = b + text.size();
  while (b < e && (*b == ' ' || *b == '\t')) ++b;
  while (e > b && (e[-1] == ' ' || e[-1] == '\t')) --e;
  if (b < e && *b == '+') ++b;
  float out = 0;
  auto res = std::from_chars(b, e, out);
  // The pointer test rejects trailing characters, as in "12x".
  bool good = b < e && res.ec == std::errc() && res.ptr == e;
  if (!good) {
    if (std::string(b, e) == "Infinity") { out = INFINITY; good = true; }
    else if (std::string(b, e) == "-Infinity") { out = -INFINITY; good = true; }
    else if (std::string(b, e) == "NaN") { out = NAN; good = true; }
  }
  if (ok) *ok = good;
  return good ? out : fallback;
}

long long ParseInt(const std::string& text, long long fallback, bool* ok) {
  const char* b = text.data();
  const char* e = b + text.size();
  while (b < e && (*b == ' ' || *b == '\t')) ++b;
  while (e > b && (e[-1] == ' ' || e[-1] == '\t')) --e;
  if (b < e && *b == '+') ++b;
  long long out = 0;
  auto res = std::from_chars(b, e, out);
  bool good = b < e && res.ec == std::errc() && res.ptr == e;
  if (ok) *ok = good;
  return good ? out : fallback;
}

}  // namespace engine
