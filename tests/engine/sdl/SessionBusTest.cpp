// Whether the app tells the bus clients that no session bus can be reached: only when nothing
// could give one (an address, the bus's socket, a dbus-launch to start one).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/sdl/SessionBus.h"
#include "support/ScopedEnv.h"
#include "support/TempDataFolder.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ScopedEnv;

void WriteFile(const fs::path& path, bool runnable) {
  fs::create_directories(path.parent_path());
  std::ofstream(path) << "#!/bin/sh\n";
  ::chmod(path.c_str(), runnable ? 0755 : 0644);
}

TEST(SessionBusTest, OnlyABusThatNothingCouldGiveIsMarkedUnreachable) {
  testsupport::TempDataFolder temp;
  const fs::path root = temp.path();
  WriteFile(root / "runtime" / "bus", false);
  WriteFile(root / "launcher" / "dbus-launch", true);
  WriteFile(root / "unrunnable" / "dbus-launch", false);
  fs::create_directories(root / "empty");
  // Where the bus library looks first, whatever $PATH says; on a machine that has it a bus can be made.
  const bool systemLauncher = ::access("/usr/bin/dbus-launch", X_OK) == 0;
  const std::string r = root.string();
  struct Case {
    const char* name;
    std::optional<std::string> address, runtime, path;
    bool marked;
  };
  for (const Case& c : {
           Case{"an address is set", std::string("unix:path=" + r + "/runtime/bus"), std::nullopt, r + "/empty", false},
           Case{"the bus's socket is in the runtime folder", std::nullopt, r + "/runtime", r + "/empty", false},
           Case{"dbus-launch is on the path", std::nullopt, r + "/empty", r + "/empty:" + r + "/launcher", false},
           Case{"nothing could give a bus", std::nullopt, r + "/empty", r + "/empty", !systemLauncher},
           Case{"an empty address is no address", std::string(""), std::nullopt, r + "/empty", !systemLauncher},
           Case{"a dbus-launch that cannot run", std::nullopt, std::nullopt, r + "/unrunnable", !systemLauncher},
       }) {
    SCOPED_TRACE(c.name);
    ScopedEnv address("DBUS_SESSION_BUS_ADDRESS", c.address), runtime("XDG_RUNTIME_DIR", c.runtime), path("PATH", c.path);
    EXPECT_EQ(engine::SessionBus::MarkWhenUnreachable(), c.marked);
    const char* now = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (c.marked) {
      ASSERT_NE(now, nullptr);
      EXPECT_STREQ(now, engine::SessionBus::kUnreachable);
    } else {
      EXPECT_EQ(now ? std::optional<std::string>(now) : std::nullopt, c.address) << "the address is left as it was";
    }
  }
}

}  // namespace
