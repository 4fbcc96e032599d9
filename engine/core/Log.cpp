#include "engine/core/Log.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <map>
#include <shared_mutex>

#include "engine/core/Time.h"

namespace engine {
namespace {

// A buffer past this size is written out without waiting for the end of the frame.
constexpr std::size_t kFlushBytes = 64 * 1024;
// Lines whose repeats are being counted; one more evicts the stalest.
constexpr std::size_t kRepeatSlots = 16;
// Real seconds: a line again within the gap is a repeat; a count is written at least this often.
// The first few of a burst are written as they come, so a retry or a pair stays readable in place.
constexpr double kRepeatGapSeconds = 1;
constexpr double kRepeatReportSeconds = 10;
constexpr int kRepeatsWritten = 3;

char LevelTag(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return 'D';
    case LogLevel::Info: return 'I';
    case LogLevel::Warning: return 'W';
    case LogLevel::Error: return 'E';
  }
  return '?';
}

// A line written in full, and how often it came again since (not written).
struct Repeat {
  bool active = false;
  LogLevel level = LogLevel::Info;
  std::string line;
  double countingSince = 0;  // real seconds: when it was written, or when its last count was
  double lastAt = 0;         // real seconds: its latest arrival
  int written = 0;           // arrivals of this burst written in full
  int count = 0;             // arrivals since countingSince that were not written
};

// The log keeps its own buffer; a second one in the FILE would only copy every line once more.
std::FILE* OpenUnbuffered(const std::string& path, const char* mode) {
  std::FILE* file = std::fopen(path.c_str(), mode);
  if (file) std::setvbuf(file, nullptr, _IONBF, 0);
  return file;
}

struct LogState {
  // Read without the lock on every call, so a dropped line costs no locking.
  std::atomic<int> minimum{static_cast<int>(LogLevel::Info)};
  std::atomic<bool> hasOutput{true};  // console or file
  std::atomic<int> sinkCount{0};

  std::mutex mutex;  // guards everything below
  bool console = true;
  std::FILE* file = nullptr;
  std::string path;
  std::size_t fileBytes = 0;
  LogFileDef fileDef;
  std::string pending;  // lines not yet written, each ending in '\n'
  std::array<Repeat, kRepeatSlots> repeats;

  // Sinks are called under a shared lock so RemoveSink waits for a running call (a sink never logs).
  std::shared_mutex sinkMutex;
  std::map<int, Log::Sink> sinks;
  int nextSinkId = 1;

  LogState() {
    if (const char* env = std::getenv("ROBOKIT_LOG"); env && std::strcmp(env, "debug") == 0)
      minimum = static_cast<int>(LogLevel::Debug);
  }
  // The end of the process writes what the last frame left.
  ~LogState() {
    std::lock_guard lock(mutex);
    CountRepeatsLocked(std::numeric_limits<double>::infinity());
    FlushLocked();
    if (file) std::fclose(file);
    file = nullptr;
  }

  void UpdateHasOutput() { hasOutput = console || file != nullptr; }

  // Renames the full file to "<path>.1" and starts an empty one. Nothing may log here (the lock is
  // held), so a failure goes straight to stderr.
  void RotateLocked() {
    std::fclose(file);
    const std::string previous = path + ".1";
    if (std::rename(path.c_str(), previous.c_str()) != 0)
      std::fprintf(stderr, "[E] Log: cannot rename %s to %s, starting it afresh\n", path.c_str(), previous.c_str());
    file = OpenUnbuffered(path, "w");
    if (!file) std::fprintf(stderr, "[E] Log: cannot open %s, lines go to the console only\n", path.c_str());
    fileBytes = 0;
    UpdateHasOutput();
  }

  void AppendLocked(LogLevel level, std::string_view line) {
    const std::size_t at = pending.size();
    pending.resize(at + line.size() + 5);
    char* p = pending.data() + at;
    p[0] = '[';
    p[1] = LevelTag(level);
    p[2] = ']';
    p[3] = ' ';
    if (!line.empty()) std::memcpy(p + 4, line.data(), line.size());
    p[4 + line.size()] = '\n';
  }

  // False when the line repeats one written or counted less than kRepeatGapSeconds ago: it is
  // counted instead of written.
  bool TakeLocked(LogLevel level, std::string_view line, double now) {
    CountRepeatsLocked(now);
    Repeat* free = nullptr;
    Repeat* stalest = &repeats[0];
    for (Repeat& r : repeats) {
      if (!r.active) {
        free = &r;
        continue;
      }
      if (r.level == level && r.line == line) {
        r.lastAt = now;
        if (r.written < kRepeatsWritten) {
          ++r.written;
          r.countingSince = now;
          return true;
        }
        ++r.count;
        return false;
      }
      if (r.lastAt < stalest->lastAt) stalest = &r;
    }
    if (!free) {
      AppendCountLocked(*stalest, now);
      free = stalest;
    }
    // The slot's string keeps its capacity, so a steady log allocates nothing here.
    free->line.assign(line);
    free->level = level;
    free->countingSince = free->lastAt = now;
    free->count = 0;
    free->written = 1;
    free->active = true;
    return true;
  }

  // Writes "(repeated N more times in T s)" for each line whose repeats stopped, or have been
  // counted for kRepeatReportSeconds; a line that still repeats goes on being counted.
  void CountRepeatsLocked(double now) {
    for (Repeat& r : repeats) {
      if (!r.active) continue;
      const bool stopped = now - r.lastAt >= kRepeatGapSeconds;
      if (stopped || now - r.countingSince >= kRepeatReportSeconds) AppendCountLocked(r, stopped ? r.lastAt : now);
      if (stopped) r.active = false;
    }
  }
  void AppendCountLocked(Repeat& r, double until) {
    if (r.count > 0) {
      char span[32];
      std::snprintf(span, sizeof span, "%.1f", std::max(0.0, until - r.countingSince));
      AppendLocked(r.level, r.line + " (repeated " + std::to_string(r.count) + (r.count == 1 ? " more time in " : " more times in ") + span + " s)");
    }
    r.count = 0;
    r.countingSince = until;
  }

  void FlushLocked() {
    if (pending.empty()) return;
    if (file) {
      if (fileBytes > 0 && fileBytes + pending.size() > fileDef.rotateBytes) RotateLocked();
      if (file) {
        fileBytes += std::fwrite(pending.data(), 1, pending.size(), file);
        std::fflush(file);
      }
    }
    if (console) std::fwrite(pending.data(), 1, pending.size(), stderr);
    pending.clear();  // keeps its capacity: the next frame's lines need no allocation
  }
};

LogState& State() {
  static LogState state;  // intentionally function-local: usable during static initialisation
  return state;
}

}  // namespace

std::string& Log::ScratchLine() {
  thread_local std::string line;
  return line;
}

bool Log::Enabled(LogLevel level) {
  const LogState& s = State();
  if (s.sinkCount.load(std::memory_order_acquire) > 0) return true;
  return static_cast<int>(level) >= s.minimum.load(std::memory_order_relaxed) &&
         s.hasOutput.load(std::memory_order_relaxed);
}

void Log::Write(LogLevel level, std::string_view message) {
  LogState& s = State();
  if (!Enabled(level)) return;
  // A message is one line: embedded line breaks would split it in the file.
  std::string_view line = message;
  if (message.find('\n') != std::string_view::npos || message.find('\r') != std::string_view::npos) {
    thread_local std::string clean;
    clean.assign(message);
    for (char& c : clean)
      if (c == '\n' || c == '\r') c = ' ';
    line = clean;
  }
  if (static_cast<int>(level) >= s.minimum.load(std::memory_order_relaxed)) {
    const double now = RealTime::SinceStartup();  // read outside the lock: a test's clock source may log
    std::lock_guard lock(s.mutex);
    if ((s.console || s.file) && s.TakeLocked(level, line, now)) {
      s.AppendLocked(level, line);
      if (!s.file || level >= LogLevel::Warning || s.pending.size() >= kFlushBytes) s.FlushLocked();
    }
  }
  if (s.sinkCount.load(std::memory_order_acquire) == 0) return;
  std::shared_lock sinkLock(s.sinkMutex);
  for (auto& [id, sink] : s.sinks) sink(level, line);
}

void Log::Flush() {
  LogState& s = State();
  const double now = RealTime::SinceStartup();
  std::lock_guard lock(s.mutex);
  s.CountRepeatsLocked(now);
  s.FlushLocked();
}

void Log::SetMinimumLevel(LogLevel level) { State().minimum = static_cast<int>(level); }

LogLevel Log::MinimumLevel() { return static_cast<LogLevel>(State().minimum.load()); }

bool Log::OpenFile(const std::string& path, const LogFileDef& def) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.CountRepeatsLocked(std::numeric_limits<double>::infinity());  // the counts of its lines too
  s.FlushLocked();  // lines written so far belong to the old file
  if (s.file) {
    std::fclose(s.file);
    s.file = nullptr;
  }
  s.path = path;
  s.fileDef = def;
  s.fileBytes = 0;
  if (!path.empty()) {
    s.file = OpenUnbuffered(path, "a");
    if (s.file && std::fseek(s.file, 0, SEEK_END) == 0) {
      const long size = std::ftell(s.file);
      s.fileBytes = size > 0 ? static_cast<std::size_t>(size) : 0;
      if (s.fileBytes >= def.rotateBytes) s.RotateLocked();
    }
  }
  s.UpdateHasOutput();
  return path.empty() || s.file != nullptr;
}

void Log::SetConsole(bool on) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.CountRepeatsLocked(std::numeric_limits<double>::infinity());
  s.FlushLocked();  // lines written so far still go where they were meant to
  s.console = on;
  s.UpdateHasOutput();
}

int Log::AddSink(Sink sink) {
  LogState& s = State();
  std::unique_lock lock(s.sinkMutex);
  int id = s.nextSinkId++;
  s.sinks.emplace(id, std::move(sink));
  s.sinkCount = static_cast<int>(s.sinks.size());
  return id;
}

void Log::RemoveSink(int id) {
  LogState& s = State();
  std::unique_lock lock(s.sinkMutex);
  s.sinks.erase(id);
  s.sinkCount = static_cast<int>(s.sinks.size());
}

LogCapture::LogCapture() {
  sinkId_ = Log::AddSink([this](LogLevel, std::string_view line) {
    std::lock_guard lock(mutex_);
    lines_.emplace_back(line);
  });
}

LogCapture::~LogCapture() { Log::RemoveSink(sinkId_); }

std::vector<std::string> LogCapture::Lines() const {
  std::lock_guard lock(mutex_);
  return lines_;
}

bool LogCapture::Contains(std::string_view line) const {
  std::lock_guard lock(mutex_);
  for (const auto& l : lines_)
    if (l == line) return true;
  return false;
}

bool LogCapture::ContainsPrefix(std::string_view prefix) const { return Count(prefix) > 0; }

int LogCapture::Count(std::string_view prefix) const {
  std::lock_guard lock(mutex_);
  int n = 0;
  for (const auto& l : lines_)
    if (std::string_view(l).substr(0, prefix.size()) == prefix) ++n;
  return n;
}

void LogCapture::Clear() {
  std::lock_guard lock(mutex_);
  lines_.clear();
}

}  // namespace engine
