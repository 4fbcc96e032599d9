#pragma once
// Log: one line per message, to stderr and to a file in the data folder.
// Thread-safe; the robot plug-in's thread logs too.
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

class Log {
public:
  static void Debug(std::string_view message) { Write(LogLevel::Debug, message); }
  static void Info(std::string_view message) { Write(LogLevel::Info, message); }
  static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
  static void Error(std::string_view message) { Write(LogLevel::Error, message); }
  static void Write(LogLevel level, std::string_view message);

  // Messages below this level are dropped (default Info; ROBOKIT_LOG=debug lowers it).
  static void SetMinimumLevel(LogLevel level);
  static LogLevel MinimumLevel();
  // Appends every line to this file from now on; an empty path closes it. Returns false when it cannot be opened.
  static bool OpenFile(const std::string& path);
  // stderr output on or off (tests keep it on; benchmarks switch it off).
  static void SetConsole(bool on);

  using Sink = std::function<void(LogLevel, std::string_view)>;
  // Adds a sink that sees every message (before level filtering); returns an id for RemoveSink.
  static int AddSink(Sink sink);
  static void RemoveSink(int id);
};

// LogCapture: records every message written while it lives (tests check exact log lines).
class LogCapture {
public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<std::string> Lines() const;
  // True when some line equals `line` exactly.
  bool Contains(std::string_view line) const;
  // True when some line starts with `prefix`.
  bool ContainsPrefix(std::string_view prefix) const;
  // Number of lines that start with `prefix`.
  int Count(std::string_view prefix) const;
  void Clear();

private:
  mutable std::mutex mutex_;
  std::vector<std::string> lines_;
  int sinkId_;
};

}  // namespace engine
