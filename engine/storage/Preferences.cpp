#include "engine/storage/Preferences.h"

#include <cstdint>
#include <limits>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <variant>

#include "engine/core/Log.h"
#include "engine/storage/PreferencesFile.h"
#include "engine/storage/Storage.h"

namespace engine {
namespace {

using Value = PreferencesFile::Value;

struct Store {
  std::recursive_mutex mutex;
  bool loaded = false;
  std::string loadedFrom;
  PreferencesFile::Values values;

  // Loads the file of the current data folder when not yet loaded (or the folder changed). A file
  // that cannot be read whole is kept aside (Storage::KeepAside) before anything replaces it, and
  // what could be read of it is kept.
  void Ensure() {
    std::string path = Preferences::FilePath();
    if (loaded && loadedFrom == path) return;
    loaded = true;
    loadedFrom = path;
    values.clear();
    auto text = Storage::ReadText(path);
    if (!text) return;
    std::string problem;
    values = PreferencesFile::Read(*text, path, problem);
    if (problem.empty()) return;
    Log::Error("Preferences: cannot read " + path + ": " + problem + "; " + std::to_string(values.size()) +
               " values kept, defaults for the rest");
    Storage::KeepAside(path);
  }

  // The file with every value; `soon`: as a deferred write (Storage::WriteFileSoon), so that a
  // change costs its caller no disk wait.
  bool Write(bool soon = false) {
    nlohmann::json ints = nlohmann::json::object(), strings = nlohmann::json::object();
    for (auto& [key, v] : values) {
      if (auto* i = std::get_if<int>(&v))
        ints[key] = *i;
      else
        strings[key] = std::get<std::string>(v);
    }
    nlohmann::json j{{"ints", ints}, {"strings", strings}};
    // Invalid UTF-8 in a value is replaced rather than failing the whole save.
    std::string text = j.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    return soon ? Storage::WriteFileSoon(loadedFrom, std::move(text)) : Storage::WriteFileAtomic(loadedFrom, text);
  }

  void Set(std::string_view key, Value v) {
    std::lock_guard lock(mutex);
    Ensure();
    auto it = values.find(key);
    if (it != values.end() && it->second == v) return;
    values[std::string(key)] = std::move(v);
    Write(true);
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
  S().Write(true);
}

void Preferences::DeleteAll() {
  std::lock_guard lock(S().mutex);
  S().Ensure();
  if (S().values.empty()) return;
  S().values.clear();
  S().Write(true);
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
