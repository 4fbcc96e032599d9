#pragma once
// TempDataFolder: a fresh, empty data folder for one test, removed afterwards. Points the
// engine's data folder at it and forgets loaded preferences, so each test starts clean.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/storage/Preferences.h"
#include "engine/storage/Storage.h"

namespace testsupport {

class TempDataFolder {
public:
  TempDataFolder() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "robokit";
    for (char& c : name)
      if (c == '/') c = '_';
    path_ = std::filesystem::temp_directory_path() / ("robokit-" + std::to_string(::getpid()) + "-" + name);
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
    engine::Storage::SetDataPath(path_.string());
    engine::Preferences::Reload();
  }
  ~TempDataFolder() {
    engine::Preferences::Reload();
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDataFolder(const TempDataFolder&) = delete;
  TempDataFolder& operator=(const TempDataFolder&) = delete;

  std::string path() const { return path_.string(); }
  std::string File(const std::string& relative) const { return (path_ / relative).string(); }

private:
  std::filesystem::path path_;
};

}  // namespace testsupport
