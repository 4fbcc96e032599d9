#pragma once
// The flow file's attribute values: numbers read in the invariant culture, a value that does not
// parse (or is not finite) giving the fallback; integers saturated into int; floats written in
// their shortest round-trip form and booleans as "true" / "false".
#include <cmath>
#include <string>
#include <string_view>

#include <pugixml.hpp>

#include "engine/core/Numeric.h"

namespace flow::xml {

inline float Float(const pugi::xml_node& n, const char* name, float fallback) {
  bool ok = false;
  const float v = engine::ParseFloat(n.attribute(name).value(), fallback, &ok);
  return ok && std::isfinite(v) ? v : fallback;
}
inline int Int(const pugi::xml_node& n, const char* name, int fallback, bool* found = nullptr) {
  bool ok = false;
  const long long v = engine::ParseInt(n.attribute(name).value(), fallback, &ok);
  if (found) *found = ok;
  return ok ? engine::Saturate<int>(v) : fallback;
}
inline bool Bool(const pugi::xml_node& n, const char* name) { return std::string_view(n.attribute(name).value()) == "true"; }
inline void Put(pugi::xml_node n, const char* name, float v) {
  n.append_attribute(name) = engine::FormatFloatRoundTrip(std::isfinite(v) ? v : 0.0f).c_str();
}
inline void Put(pugi::xml_node n, const char* name, int v) { n.append_attribute(name) = std::to_string(v).c_str(); }
inline void Put(pugi::xml_node n, const char* name, bool v) { n.append_attribute(name) = v ? "true" : "false"; }

}  // namespace flow::xml
