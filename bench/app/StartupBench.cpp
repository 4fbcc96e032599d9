// Start-up as the child sees it: from starting the app's program to the first picture of the hub
// in its window (goal: 60 ms). Each iteration starts the built program with a fresh data folder,
// waits for its "First picture of vu_doziv shown" line and ends it. The time is the wall clock
// from the start to that line; "app_ms" is the app's own reading of it (from its static start-up),
// "cpu_ms" the CPU its threads had used by then, on average (their loading included: under load the share of the
// cores a start gets is what slows it) and "window_sized" how many starts drew that picture at the
// window's own size.
// Two ways to show it:
//   - on SDL's offscreen video driver (a window surface without a display), anywhere;
//   - in an X11 window, as the child's desktop shows it: the window system's own start (its input
//     method, its window) included, and the picture checked on the X server (some of the pixels
//     at the window's centre are not black) once the app says it is shown. On the display named
//     by DISPLAY (a desktop, or an Xvfb started beforehand: "fresh_server" 0); without one, on an
//     Xvfb the benchmark starts for its runs ("fresh_server" 1: a server no client used before).
//     The benchmark stays connected to the display meanwhile, as a desktop's own programs do, and
//     a benchmark run as root starts the app as an unprivileged user ("nobody") whose cache folder
//     is kept between its starts, as a desktop keeps it: Xlib keeps the keyboard's parsed Compose
//     table there, but never for root.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace {

// Who the app runs as: the benchmark's own user, or (`asUser`, when the benchmark runs as root)
// an unprivileged one.
struct Runner {
  std::optional<std::pair<uid_t, gid_t>> user;

  explicit Runner(bool asUser) {
    if (!asUser || ::geteuid() != 0) return;
    if (const passwd* nobody = ::getpwnam("nobody")) user = std::make_pair(nobody->pw_uid, nobody->pw_gid);
  }
  // `dir` (made) belongs to the user the app runs as.
  void Own(const std::filesystem::path& dir) const {
    if (user && ::chown(dir.c_str(), user->first, user->second) != 0) std::perror(dir.c_str());
  }
  // In the child, before the app starts.
  void Become() const {
    if (!user) return;
    if (::setgroups(0, nullptr) != 0 || ::setgid(user->second) != 0 || ::setuid(user->first) != 0) ::_exit(126);
  }
};

// `check`, when given, is asked once the app says its first picture is shown: whether it is.
void StartupToFirstHubPicture(benchmark::State& state, const char* driver, bool asUser = false,
                              const std::function<bool()>& check = nullptr) {
  const std::filesystem::path home = std::filesystem::temp_directory_path() / ("robokit-bench-start-" + std::to_string(::getpid()));
  const std::filesystem::path cache = home.string() + "-cache";
  const Runner runner(asUser);
  std::filesystem::create_directories(cache);
  runner.Own(cache);
  // Another build of the app (ROBOKIT_STARTUP_APP) is started instead when named: an old and a new
  // one measured by turns, in the same minutes.
  const char* named = std::getenv("ROBOKIT_STARTUP_APP");
  const char* app = named && *named ? named : ROBOKIT_APP;
  double appMs = 0;
  double cpuMs = 0;
  int windowSized = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove_all(home);
    std::filesystem::create_directories(home);
    runner.Own(home);
    int out[2];
    if (::pipe(out) != 0) {
      state.SkipWithError("no pipe");
      return;
    }
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = ::fork();
    if (child == 0) {
      ::dup2(out[1], STDERR_FILENO);
      ::close(out[0]);
      ::setenv("SDL_VIDEODRIVER", driver, 1);
      ::setenv("HOME", home.c_str(), 1);
      ::setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
      ::setenv("XDG_CACHE_HOME", cache.c_str(), 1);
      runner.Become();
      ::execl(app, app, "--data", (home / "data").c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(out[1]);
    std::string seen;
    char buffer[4096];
    const std::string mark = "First picture of vu_doziv shown ";
    std::size_t at = std::string::npos;
    for (ssize_t n; at == std::string::npos && (n = ::read(out[0], buffer, sizeof buffer)) > 0;) {
      seen.append(buffer, static_cast<std::size_t>(n));
      at = seen.find(mark);
    }
    const auto shown = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(shown - start).count());
    state.PauseTiming();
    if (at != std::string::npos) {
      appMs = std::atof(seen.c_str() + at + mark.size());
      // The line ends with the picture's size: the screen's (1920 x 1200) or the window's own.
      for (ssize_t n; seen.find('\n', at) == std::string::npos && (n = ::read(out[0], buffer, sizeof buffer)) > 0;)
        seen.append(buffer, static_cast<std::size_t>(n));
      const std::string line = seen.substr(at, seen.find('\n', at) - at);
      windowSized += line.find("drawn at 1920 x 1200") == std::string::npos;
      if (const std::size_t cpu = line.rfind(", "); cpu != std::string::npos) cpuMs += std::atof(line.c_str() + cpu + 2);
    }
    const bool onTheServer = at == std::string::npos || !check || check();
    ::kill(child, SIGTERM);
    while (::read(out[0], buffer, sizeof buffer) > 0) {
    }
    ::close(out[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (at == std::string::npos) state.SkipWithError("the app showed no hub picture");
    else if (!onTheServer) state.SkipWithError("the X server shows no picture at the window's centre");
    state.ResumeTiming();
  }
  state.counters["app_ms"] = appMs;
  state.counters["cpu_ms"] = state.iterations() > 0 ? cpuMs / static_cast<double>(state.iterations()) : 0;
  state.counters["window_sized"] = windowSized;
  std::filesystem::remove_all(home);
  std::filesystem::remove_all(cache);
}
void BM_StartupToFirstHubPicture(benchmark::State& state) { StartupToFirstHubPicture(state, "offscreen"); }
BENCHMARK(BM_StartupToFirstHubPicture)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// An Xvfb of the default screen's size, started for the benchmark's runs when no display is named,
// and ended with the program. DISPLAY names it once it is ready.
class OwnXServer {
public:
  static bool StartUnlessADisplayIsNamed() {
    const char* display = std::getenv("DISPLAY");
    if (display && *display) return true;
    static OwnXServer server;
    return server.pid_ > 0;
  }
  static bool fresh() { return started_; }

private:
  OwnXServer() {
    int ready[2];
    if (::pipe(ready) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(ready[0]);
      const std::string fd = std::to_string(ready[1]);
      const int quiet = ::open("/dev/null", O_WRONLY);
      if (quiet >= 0) ::dup2(quiet, STDERR_FILENO);
      ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1920x1200x24", "-nolisten", "tcp", static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(ready[1]);
    std::string number;
    char c = 0;
    while (pid_ > 0 && ::read(ready[0], &c, 1) == 1 && c != '\n') number += c;
    ::close(ready[0]);
    if (pid_ <= 0 || number.empty()) {
      Stop();
      return;
    }
    ::setenv("DISPLAY", (":" + number).c_str(), 1);
    started_ = true;
  }
  ~OwnXServer() { Stop(); }
  void Stop() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }
  pid_t pid_ = -1;
  static inline bool started_ = false;
};

// Whether some of the pixels at the centre of the screen (where the app's window opens) are not
// black: the first picture has reached the X server.
bool CentreShowsAPicture(Display* display) {
  const int side = 64;
  const int x = DisplayWidth(display, DefaultScreen(display)) / 2 - side / 2;
  const int y = DisplayHeight(display, DefaultScreen(display)) / 2 - side / 2;
  XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, side, side, AllPlanes, ZPixmap);
  if (!image) return false;
  int coloured = 0;
  for (int j = 0; j < side; ++j)
    for (int i = 0; i < side; ++i) coloured += (XGetPixel(image, i, j) & 0xffffffu) != 0;
  XDestroyImage(image);
  return coloured > side * side / 4;
}

void BM_StartupToFirstHubPictureInAnX11Window(benchmark::State& state) {
  if (!OwnXServer::StartUnlessADisplayIsNamed()) {
    state.SkipWithError("no X display: DISPLAY names none and Xvfb did not start");
    return;
  }
  // A desktop keeps clients of its own connected (its window manager, its panel). Without one the
  // X server resets as each start's window closes, and compiles its keymap again while the next
  // start opens its window: a cost no child's desktop has. So the benchmark stays connected until
  // it ends, retrying while a server that was just left alone resets.
  static Display* const desktop = [] {
    Display* opened = nullptr;
    for (int attempt = 0; attempt < 30 && !opened; ++attempt) {
      if (attempt > 0) ::usleep(100'000);
      opened = XOpenDisplay(nullptr);
    }
    return opened;
  }();
  if (!desktop) {
    state.SkipWithError("the X display could not be opened");
    return;
  }
  state.counters["fresh_server"] = OwnXServer::fresh() ? 1 : 0;
  StartupToFirstHubPicture(state, "x11", /*asUser=*/true, [] { return CentreShowsAPicture(desktop); });
}
BENCHMARK(BM_StartupToFirstHubPictureInAnX11Window)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
