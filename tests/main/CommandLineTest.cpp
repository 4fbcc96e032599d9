// The app started from a terminal: its help, a wrong option, a start without a display, which
// runs headless for its seconds and ends, and a display that goes away under the running app.
#include <gtest/gtest.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "support/TempDataFolder.h"

namespace {

struct Outcome {
  int exitCode = -1;
  std::string output;  // standard output and error together
};

// A shell command's outcome.
Outcome RunShell(const std::string& command) {
  Outcome run;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.output.append(buffer, n);
  const int status = ::pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// The app with `arguments` (shell words), with the environment changed by `environment` (words for
// env(1)); a run that does not end within a minute is stopped.
std::string AppCommand(const std::string& arguments, const std::string& environment = "") {
  return "env " + environment + " timeout 60 " + ROBOKIT_APP + " " + arguments + " 2>&1";
}
Outcome Start(const std::string& arguments, const std::string& environment = "") { return RunShell(AppCommand(arguments, environment)); }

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

// A virtual display (Xvfb) that picks a free number itself; `number` is empty when it did not start.
struct VirtualDisplay {
  pid_t pid = -1;
  std::string number;
  VirtualDisplay() {
    int ready[2];
    if (::pipe(ready) != 0) return;
    pid = ::fork();
    if (pid == 0) {
      ::close(ready[0]);
      if (!std::freopen("/dev/null", "w", stderr)) std::_Exit(127);
      const std::string fd = std::to_string(ready[1]);
      ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x800x24", "-nolisten", "tcp", nullptr);
      std::_Exit(127);
    }
    ::close(ready[1]);
    char buffer[16];
    for (ssize_t n; pid > 0 && (n = ::read(ready[0], buffer, sizeof buffer)) > 0;) number.append(buffer, static_cast<std::size_t>(n));
    ::close(ready[0]);
    while (!number.empty() && (number.back() == '\n' || number.back() == ' ')) number.pop_back();
  }
  ~VirtualDisplay() {
    if (pid <= 0) return;
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
  }
};

// The display going away under the running app (a session that ends first) makes the display's
// library end the process on the spot, past the end of main: the robot's thread is stopped before
// the statics it reports to go, and the fonts and the web client's thread are released, so a
// sanitized run reports neither a leak nor a call into a destroyed object.
TEST(CommandLine, AnAppWhoseDisplayGoesAwayEndsCleanly) {
  if (std::system("command -v Xvfb >/dev/null 2>&1") != 0) GTEST_SKIP() << "no Xvfb";
  VirtualDisplay display;
  ASSERT_FALSE(display.number.empty()) << "Xvfb did not start";
  testsupport::TempDataFolder folder;
  // Every service on loopback (the window's first focus sends analytics, which opens the web
  // client); the display ends while the app still has most of its 30 seconds to run.
  const std::string environment = "DISPLAY=:" + display.number + " HOME=" + folder.path() +
                                  " ROBOKIT_ACCOUNT_URL=http://127.0.0.1:1 ROBOKIT_SHARE_URL=http://127.0.0.1:1"
                                  " ASAN_OPTIONS=detect_leaks=1";
  // The display is taken away a few seconds after the window opened, however long a loaded
  // machine takes to get there (at most 50 seconds of waiting).
  const std::string log = folder.path() + "/app.log";
  const std::string takeDisplayAway = "(for i in $(seq 500); do grep -q '\\[I\\] Window ' " + log +
                                      " 2>/dev/null && break; sleep 0.1; done; sleep 4; kill " +
                                      std::to_string(display.pid) + ") & ";
  const Outcome run = RunShell(takeDisplayAway + "env " + environment + " timeout 60 " + ROBOKIT_APP + " --data " +
                               folder.path() + " --seconds 30 --wifi-listen 127.0.0.1:0 >" + log +
                               " 2>&1; code=$?; wait; cat " + log + "; exit $code");
  EXPECT_NE(run.output.find("[I] Window "), std::string::npos) << "the app opened its window\n" << run.output;
  EXPECT_NE(run.output.find("X connection"), std::string::npos) << "the display went away under it\n" << run.output;
  EXPECT_EQ(run.output.find("LeakSanitizer"), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("runtime error"), std::string::npos) << run.output;
  EXPECT_NE(run.exitCode, 124) << "it ended at once, not at the time-out";
}

}  // namespace
