#include "engine/storage/Preferences.h"

#include <climits>
#include <cstdint>
#include <map>
#include <stdexcept>
#include <mutex>
#include <nlohmann/json.hpp>
#include <variant>

#include "engine/core/Log.h"
#include "engine/storage/Storage.h"

namespace engine {
namespace {

using Value = std::variant<int, std::string>;

// Only a whole number within int's range: converting a larger or fractional one is undefined.
int ReadInt(const std::string& key, const nlohmann::json& v) {
  if (v.is_number_unsigned() && v.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT_MAX))
    return static_cast<int>(v.get<std::uint64_t>());
  if (v.is_number_integer() && !v.is_number_unsigned() && v.get<std::int64_t>() >= INT_MIN &&
      v.get<std::int64_t>() <= INT_MAX)
    return static_cast<int>(v.get<std::int64_t>());
  throw std::out_of_range("\"" + key + "\" is not a whole number in the range of int");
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
      for (auto& [key, v] : j.at("ints").items()) values[key] = ReadInt(key, v);
      for (auto& [key, v] : j.at("strings").items()) values[key] = v.get<std::string>();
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
