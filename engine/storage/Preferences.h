#pragma once
// Preferences: small values by key ("launched", "language", "user_email"), each an integer or a
// string, kept in "Preferences.json" in the data folder and saved whenever a value changes (as a
// deferred write when the app defers them: Storage::DeferWrites).
//
// Loaded on first use from the current data folder (again after the folder changes). A key holds one
// kind: GetInt on a string key gives the default. An unreadable or corrupt file is logged and read as
// empty; it is only replaced by the next change. A value of the wrong kind, or a number that is not a
// whole number within int (2.5, 3e9), is logged and left out; the other keys still load. Main thread.
#include <string>
#include <string_view>

namespace engine {

class Preferences {
public:
  static int GetInt(std::string_view key, int defaultValue = 0);
  static void SetInt(std::string_view key, int value);
  static std::string GetString(std::string_view key, std::string_view defaultValue = {});
  static void SetString(std::string_view key, std::string_view value);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  // Writes the file now and waits for it (changes already save themselves); false when the write failed.
  static bool Save();
  // The file's path in the current data folder.
  static std::string FilePath();
  // Forgets the loaded values so the next call reads the file again (tests).
  static void Reload();
};

}  // namespace engine
