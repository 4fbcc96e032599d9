#include "engine/storage/Preferences.h"

#include <cstdint>
#include <limits>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <variant>

#include "engine/core/Log.h"
#include "engine/storage/Storage.h"

namespace engine {
namespace {

using Value = std::variant<int, std::string>;

std::optional<int> IntOf(const nlohmann::json& v) {
  if (v.is_number_unsigned()) {
    const auto u = v.get<std::uint64_t>();
    if (u <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return static_cast<int>(u);
  } else if (v.is_number_integer()) {
    const auto i = v.get<std::int64_t>();
    if (i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max()) return static_cast<int>(i);
  }
  return std::nullopt;
}

struct Store {
  std::recursive_mutex mutex;
  bool loaded = false;
  std::string loadedFrom;
  std::map<std::string, Value, std::less<>> values;

  // Loads the file of the current data folder when not yet loaded (or the folder changed).
  void Ensure() {
    std::string path = Preferences::FilePath();
    if (loaded && loadedFrom == path) return;
    loaded = true;
    loadedFrom = path;
    values.clear();
    auto text = Storage::ReadText(path);
    if (!text) return;
    try {
      auto j = nlohmann::json::parse(*text);
      for (auto& [key, v] : j.at("ints").items()) {
        // Only whole numbers that fit: converting 3e9 or 2^70 to an int is undefined.
        if (auto i = IntOf(v)) values[key] = *i;
        else Log::Warning("Preferences: \"" + key + "\" in " + path + " is not a whole number in the range of int, ignored");
      }
      for (auto& [key, v] : j.at("strings").items()) {
        if (v.is_string()) values[key] = v.get<std::string>();
        else Log::Warning("Preferences: \"" + key + "\" in " + path + " is not a string, ignored");
      }
    } catch (const std::exception& e) {
      values.clear();
      Log::Error("Preferences: cannot read " + path + ": " + e.what());
    }
  }

  bool Write() {
    nlohmann::json ints = nlohmann::json::object(), strings = nlohmann::json::object();
    for (auto& [key, v] : values) {
      if (auto* i = std::get_if<int>(&v))
        ints[key] = *i;
      else
        strings[key] = std::get<std::string>(v);
    }
    nlohmann::json j{{"ints", ints}, {"strings", strings}};
    // Invalid UTF-8 in a value is replaced rather than failing the whole save.
    return Storage::WriteFileAtomic(loadedFrom, j.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n");
  }

  void Set(std::string_view key, Value v) {
    std::lock_guard lock(mutex);
    Ensure();
    auto it = values.find(key);
    if (it != values.end() && it->second == v) return;
    values[std::string(key)] = std::move(v);
    Write();
  }
};
Store& S() {
  static Store s;
  return s;
}

}  // namespace

std::string Preferences::FilePath() { return Storage::DataFile("Preferences.json"); }

int Preferences::GetInt(std::string_view key, int defaultValue) {
  std::lock_guard lock(S().mutex);
  S().Ensure();
  auto it = S().values.find(key);
  if (it == S().values.end()) return defaultValue;
  const int* i = std::get_if<int>(&it->second);
  return i ? *i : defaultValue;
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) {
  std::lock_guard lock(S().mutex);
  S().Ensure();
  auto it = S().values.find(key);
  if (it == S().values.end()) return std::string(defaultValue);
  const std::string* s = std::get_if<std::string>(&it->second);
  return s ? *s : std::string(defaultValue);
}

void Preferences::SetInt(std::string_view key, int value) { S().Set(key, value); }
void Preferences::SetString(std::string_view key, std::string_view value) { S().Set(key, std::string(value)); }

bool Preferences::HasKey(std::string_view key) {
  std::lock_guard lock(S().mutex);
  S().Ensure();
  return S().values.find(key) != S().values.end();
}

void Preferences::DeleteKey(std::string_view key) {
  std::lock_guard lock(S().mutex);
  S().Ensure();
  auto it = S().values.find(key);
  if (it == S().values.end()) return;
  S().values.erase(it);
  S().Write();
}

void Preferences::DeleteAll() {
  std::lock_guard lock(S().mutex);
  S().Ensure();
  if (S().values.empty()) return;
  S().values.clear();
  S().Write();
}

bool Preferences::Save() {
  std::lock_guard lock(S().mutex);
  S().Ensure();
  return S().Write();
}

void Preferences::Reload() {
  std::lock_guard lock(S().mutex);
  S().loaded = false;
}

}  // namespace engine
