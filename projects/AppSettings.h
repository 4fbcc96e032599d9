#pragma once
// AppSettings: the app-wide share codes of uploaded projects (each valid for 24 hours) and the
// unlock list of the built-in workshops, kept in "/Settings.xml" of the data folder.
//
// One object for the whole run, made on first use of Instance(); the file is read once and every
// change is written at once, whole, replacing the old file atomically. Main thread only.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class AppSettings {
public:
  struct Project {
    std::string path;          // the project file's full path, compared exactly
    std::string code;          // the share code as the sharing server answered it
    std::int64_t expires = 0;  // seconds since 1970 (UTC); the code counts while expires >= Time()
  };
  struct Workshop {
    std::string name;
    bool unlocked = false;
  };
  // The whole content of the file; "project" elements first, then "workshop" elements.
  struct Xml {
    std::vector<Project> projects;
    std::vector<Workshop> workshops;  // in unlock order
  };

  static AppSettings& Instance();
  // The data folder + "/Settings.xml".
  static std::string Path();
  // Now, in whole seconds since 1970-01-01 UTC (64-bit: no overflow in 2038).
  static std::int64_t Time();

  // Reads `path` (a missing or broken file gives an empty record) and adds the default workshops.
  explicit AppSettings(std::string path);

  // Stores the code (valid for 24 hours) or, with nullopt, clears it; writes the file either way.
  // False when the file could not be written.
  bool SetProjectCode(const std::string& path, const std::optional<std::string>& code);
  // The valid share code of a project, or nullopt; an expired code is dropped and the file rewritten.
  std::optional<std::string> GetProjectCode(const std::string& path);
  // Unlocks the workshop listed after `name`; writes the file in every case.
  bool UnlockNextWorkshop(const std::string& name);
  // Every workshop counts as unlocked: the unlock list is kept but not enforced.
  bool IsWorkshopUnlocked(const std::string& name) const;
  // Writes the file; false (old file intact, one log line) when writing failed.
  bool Save();

  const Xml& xml() const { return xml_; }

private:
  void AddWorkshop(const std::string& name, bool unlocked);

  std::string path_;
  Xml xml_;
};
