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
  explicit VirtualDisplay(const char* size = "1280x800x24") {
    int ready[2];
    if (::pipe(ready) != 0) return;
    pid = ::fork();
    if (pid == 0) {
      ::close(ready[0]);
      if (!std::freopen("/dev/null", "w", stderr)) std::_Exit(127);
      const std::string fd = std::to_string(ready[1]);
      ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", size, "-nolisten", "tcp", nullptr);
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
// library end the process on the spot, past the end of main. Before that the child's work goes to
// disk: a block program the child started and edited (its start block dragged down, by pointer
// events on the display) is saved as its editor's exit saves it. The robot's thread is stopped
// before the statics it reports to go, and the fonts and the web client's thread are released, so
// a sanitized run reports neither a leak nor a call into a destroyed object.
TEST(CommandLine, AnAppWhoseDisplayGoesAwayEndsCleanly) {
  if (std::system("command -v Xvfb >/dev/null 2>&1") != 0) GTEST_SKIP() << "no Xvfb";
  if (std::system("command -v xdotool >/dev/null 2>&1") != 0) GTEST_SKIP() << "no xdotool";
  VirtualDisplay display("1920x1200x24");  // the tablet's screen at one window pixel per pixel
  ASSERT_FALSE(display.number.empty()) << "Xvfb did not start";
  testsupport::TempDataFolder folder;
  // Every service on loopback (the window's first focus sends analytics, which opens the web
  // client); the display ends while the app still has most of its seconds to run.
  const std::string environment = "DISPLAY=:" + display.number + " HOME=" + folder.path() + " LANGUAGE=en" +
                                  " ROBOKIT_ACCOUNT_URL=http://127.0.0.1:1 ROBOKIT_SHARE_URL=http://127.0.0.1:1"
                                  " ASAN_OPTIONS=detect_leaks=1";
  const std::string log = folder.path() + "/app.log";
  // The child's road, in the window's pixels, each step once the app has logged what it leads to
  // (at most 50 seconds of waiting each, however loaded the machine): the welcome, the privacy
  // note and the tour offer answered; the Code page's Blocks list; a new block program; its start
  // block dragged 34 mm down. Then the display is taken away.
  const std::string x = "DISPLAY=:" + display.number + " xdotool ";
  auto waitFor = [&](const std::string& line) {
    return "for i in $(seq 500); do grep -qF '" + line + "' " + log + " 2>/dev/null && break; sleep 0.1; done; ";
  };
  auto tap = [&](int px, int py) { return x + "mousemove " + std::to_string(px) + " " + std::to_string(py) + " click 1; sleep 1.5; "; };
  std::string drag = x + "mousemove 671 482 mousedown 1; ";
  for (int step = 1; step <= 10; ++step) drag += x + "mousemove 671 " + std::to_string(482 + 34 * step) + "; sleep 0.05; ";
  drag += x + "mouseup 1; sleep 2; ";
  const std::string child = "(" + waitFor("[I] First picture of vu_doziv") + "sleep 3; " + tap(959, 917) + tap(959, 787) + tap(629, 917) +
                            tap(799, 100) + tap(1424, 507) + waitFor("Projects/Scratch/") + tap(342, 889) + "sleep 3; " + drag +
                            "kill " + std::to_string(display.pid) + ") & ";
  const Outcome run = RunShell(child + "env " + environment + " timeout 150 " + ROBOKIT_APP + " --data " + folder.path() +
                               " --window-scale 1 --seconds 120 --wifi-listen 127.0.0.1:0 >" + log + " 2>&1; code=$?; wait; cat " + log +
                               "; exit $code");
  EXPECT_NE(run.output.find("[I] Window "), std::string::npos) << "the app opened its window\n" << run.output;
  EXPECT_NE(run.output.find("X connection"), std::string::npos) << "the display went away under it\n" << run.output;
  EXPECT_EQ(run.output.find("LeakSanitizer"), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("runtime error"), std::string::npos) << run.output;
  EXPECT_NE(run.exitCode, 124) << "it ended at once, not at the time-out";

  // The edited program is on the disk, its start block where the child left it.
  const std::string saved = folder.path() + "/Projects/Scratch/Project.xml";
  EXPECT_NE(run.output.find("Saved block program: " + saved), std::string::npos) << run.output;
  FILE* file = std::fopen(saved.c_str(), "r");
  ASSERT_NE(file, nullptr) << "no program at " << saved << "\n" << run.output;
  std::string xml;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) xml.append(buffer, n);
  std::fclose(file);
  const auto start = xml.find("<block name=\"start\"");
  ASSERT_NE(start, std::string::npos) << xml;
  const auto y = xml.find(" y=\"", start);
  ASSERT_NE(y, std::string::npos) << xml;
  EXPECT_LT(std::atof(xml.c_str() + y + 4), -100) << "the start block was dragged down from the new program's origin\n" << xml;
}

}  // namespace
