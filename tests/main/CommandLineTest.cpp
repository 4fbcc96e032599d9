// The app started from a terminal: its help, a wrong option, and a start without a display, which
// runs headless for its seconds and ends.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "support/TempDataFolder.h"

namespace {

struct Outcome {
  int exitCode = -1;
  std::string output;  // standard output and error together
};

// The app with `arguments` (shell words), with the environment changed by `environment` (words for
// env(1)); a run that does not end within a minute is stopped.
Outcome Start(const std::string& arguments, const std::string& environment = "") {
  const std::string command = "env " + environment + " timeout 60 " + ROBOKIT_APP + " " + arguments + " 2>&1";
  Outcome run;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.output.append(buffer, n);
  const int status = ::pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

TEST(CommandLine, HelpListsTheOptionsAndEnds) {
  for (const char* word : {"--help", "-h", "--screen phone --help"}) {
    SCOPED_TRACE(word);
    Outcome run = Start(word);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.output.rfind("usage: robokit", 0), 0u) << run.output;
    for (const char* option : {"--data DIR", "--seconds N", "--window-scale", "--sim-generation", "--sim-modules",
                               "--sim-name", "--sim-wifi", "--wifi-listen", "ROBOKIT_LOG", "ROBOKIT_ASSETS", "LANG"})
      EXPECT_NE(run.output.find(option), std::string::npos) << option;
  }
}

TEST(CommandLine, AWrongOptionIsNamedAndEndsWithCodeTwo) {
  struct Case {
    const char* arguments;
    const char* said;
  };
  for (const Case& c : {Case{"--colour red", "robokit: unknown option --colour"},
                        Case{"--headless --data", "robokit: option --data needs a value"},
                        Case{"stray", "robokit: unexpected argument stray"}}) {
    SCOPED_TRACE(c.arguments);
    Outcome run = Start(c.arguments);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.output.find(c.said), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("robokit --help"), std::string::npos) << run.output;
  }
}

TEST(CommandLine, AStartWithoutADisplayRunsHeadlessForItsSeconds) {
  testsupport::TempDataFolder folder;
  Outcome run = Start("--data " + folder.path() + " --seconds 1",
                  "-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("headless in"), std::string::npos) << run.output;
}

}  // namespace
