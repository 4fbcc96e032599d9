#pragma once
// Text resources compiled into the app, looked up by name ("dictionary").
#include <optional>
#include <string>
#include <string_view>

struct BuiltInText {
  // The resource's text; empty when no resource has that name.
  static std::optional<std::string> Load(std::string_view name);
};
