// The folder the app gives Xlib for its Compose-table cache: the user's own choice stands, and
// otherwise the app's cache folder is made, for the user alone, and named.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/sdl/XComposeCache.h"
#include "support/ScopedEnv.h"
#include "support/TempDataFolder.h"

namespace {

namespace fs = std::filesystem;

using testsupport::ScopedEnv;

TEST(XComposeCacheTest, TheUsersChoiceStandsElseTheAppsCacheFolderIsMadeForTheUserAlone) {
  testsupport::TempDataFolder temp;
  const fs::path root = temp.path();
  fs::create_directories(root / "keeper" / ".compose-cache");
  fs::create_directories(root / "plain");
  std::ofstream(root / "blocked") << "a file where the cache folder would go";
  struct Case {
    const char* name;
    std::optional<std::string> set, home, xdg;
    std::string used;  // the folder Xlib is given, relative to `root` ("" for none)
    bool made;         // the app made it and named it in XCOMPOSECACHE
  };
  const std::string r = root.string();
  for (const Case& c : {
           Case{"XCOMPOSECACHE already set", r + "/mine", r + "/plain", std::nullopt, "mine", false},
           Case{"the user keeps ~/.compose-cache", std::nullopt, r + "/keeper", std::nullopt, "keeper/.compose-cache", false},
           Case{"the desktop's cache folder", std::nullopt, r + "/plain", r + "/xdg", "xdg/robokit/compose", true},
           Case{"a relative XDG_CACHE_HOME is not used", std::nullopt, r + "/plain", std::string("relative"), "plain/.cache/robokit/compose", true},
           Case{"no home at all", std::nullopt, std::nullopt, std::nullopt, "", false},
           Case{"the folder cannot be made", std::nullopt, r + "/plain", r + "/blocked", "", false},
       }) {
    SCOPED_TRACE(c.name);
    ScopedEnv set("XCOMPOSECACHE", c.set), home("HOME", c.home), xdg("XDG_CACHE_HOME", c.xdg);
    const std::string used = engine::XComposeCache::Use();
    EXPECT_EQ(used, c.used.empty() ? "" : (root / c.used).string());
    const char* named = std::getenv("XCOMPOSECACHE");
    if (c.made) {
      ASSERT_NE(named, nullptr);
      EXPECT_EQ(named, used);
      struct stat info {};
      ASSERT_EQ(::stat(used.c_str(), &info), 0);
      EXPECT_TRUE(S_ISDIR(info.st_mode));
      EXPECT_EQ(info.st_mode & 0777, 0700u);
    } else if (c.set) {
      EXPECT_EQ(std::string(named ? named : ""), *c.set);
    } else {
      EXPECT_EQ(named, nullptr);
    }
  }
}

}  // namespace
