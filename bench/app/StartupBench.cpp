// Start-up as the child sees it: from starting the app's program to the first picture of the hub
// in its window (goal: 100 ms). Each iteration starts the built program with a fresh data folder,
// waits for its "First picture of vu_doziv shown" line and ends it. The time is the wall clock
// from the start to that line; "app_ms" is the app's own reading of it (from its static start-up).
// Two ways to show it:
//   - on SDL's offscreen video driver (a window surface without a display), anywhere;
//   - in an X11 window on the display named by DISPLAY (a desktop, or Xvfb), as the child's
//     desktop shows it: the window system's own start (its input method, its window) included.
//     Skipped without a display. The benchmark stays connected to the display meanwhile, as a
//     desktop's own programs do, and a benchmark run as root starts the app as an unprivileged
//     user ("nobody") whose cache folder is kept between its starts, as a desktop keeps it: Xlib
//     keeps the keyboard's parsed Compose table there, but never for root.
#include <X11/Xlib.h>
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

void StartupToFirstHubPicture(benchmark::State& state, const char* driver, bool asUser = false) {
  const std::filesystem::path home = std::filesystem::temp_directory_path() / ("robokit-bench-start-" + std::to_string(::getpid()));
  const std::filesystem::path cache = home.string() + "-cache";
  const Runner runner(asUser);
  std::filesystem::create_directories(cache);
  runner.Own(cache);
  double appMs = 0;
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
      ::execl(ROBOKIT_APP, ROBOKIT_APP, "--data", (home / "data").c_str(), static_cast<char*>(nullptr));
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
    if (at != std::string::npos) appMs = std::atof(seen.c_str() + at + mark.size());
    ::kill(child, SIGTERM);
    while (::read(out[0], buffer, sizeof buffer) > 0) {
    }
    ::close(out[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (at == std::string::npos) state.SkipWithError("the app showed no hub picture");
    state.ResumeTiming();
  }
  state.counters["app_ms"] = appMs;
  std::filesystem::remove_all(home);
  std::filesystem::remove_all(cache);
}
void BM_StartupToFirstHubPicture(benchmark::State& state) { StartupToFirstHubPicture(state, "offscreen"); }
BENCHMARK(BM_StartupToFirstHubPicture)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_StartupToFirstHubPictureInAnX11Window(benchmark::State& state) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) {
    state.SkipWithError("no X display: set DISPLAY (a desktop's, or Xvfb's)");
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
  StartupToFirstHubPicture(state, "x11", /*asUser=*/true);
}
BENCHMARK(BM_StartupToFirstHubPictureInAnX11Window)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
