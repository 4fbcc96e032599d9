#include "engine/core/Log.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <shared_mutex>

namespace engine {
namespace {

struct LogState {
  std::mutex mutex;
  LogLevel minimum = LogLevel::Info;
  bool console = true;
  std::FILE* file = nullptr;
  // Sinks are called under a shared lock so RemoveSink waits for a running call (a sink never logs).
  std::shared_mutex sinkMutex;
  std::map<int, Log::Sink> sinks;
  int nextSinkId = 1;

  LogState() {
    if (const char* env = std::getenv("ROBOKIT_LOG"); env && std::strcmp(env, "debug") == 0)
      minimum = LogLevel::Debug;
  }
  ~LogState() {
    if (file) std::fclose(file);
  }
};

LogState& State() {
  static LogState state;  // intentionally function-local: usable during static initialisation
  return state;
}

const char* LevelTag(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return "D";
    case LogLevel::Info: return "I";
    case LogLevel::Warning: return "W";
    case LogLevel::Error: return "E";
  }
  return "?";
}

}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
  LogState& s = State();
  // A message is one line: embedded line breaks would split it in the file.
  std::string line(message);
  for (char& c : line)
    if (c == '\n' || c == '\r') c = ' ';
  {
    std::lock_guard lock(s.mutex);
    if (level >= s.minimum) {
      if (s.console) std::fprintf(stderr, "[%s] %s\n", LevelTag(level), line.c_str());
      if (s.file) {
        std::fprintf(s.file, "[%s] %s\n", LevelTag(level), line.c_str());
        std::fflush(s.file);
      }
    }
  }
  std::shared_lock sinkLock(s.sinkMutex);
  for (auto& [id, sink] : s.sinks) sink(level, line);
}

void Log::SetMinimumLevel(LogLevel level) {
  std::lock_guard lock(State().mutex);
  State().minimum = level;
}

LogLevel Log::MinimumLevel() {
  std::lock_guard lock(State().mutex);
  return State().minimum;
}

bool Log::OpenFile(const std::string& path) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  if (s.file) {
    std::fclose(s.file);
    s.file = nullptr;
  }
  if (path.empty()) return true;
  s.file = std::fopen(path.c_str(), "a");
  return s.file != nullptr;
}

void Log::SetConsole(bool on) {
  std::lock_guard lock(State().mutex);
  State().console = on;
}

int Log::AddSink(Sink sink) {
  LogState& s = State();
  std::unique_lock lock(s.sinkMutex);
  int id = s.nextSinkId++;
  s.sinks.emplace(id, std::move(sink));
  return id;
}

void Log::RemoveSink(int id) {
  std::unique_lock lock(State().sinkMutex);
  State().sinks.erase(id);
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
