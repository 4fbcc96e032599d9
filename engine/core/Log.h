#pragma once
// Log: one line per message, to stderr and to a file in the data folder.
// Thread-safe; the robot plug-in's thread logs too.
//
// While a log file is open, lines (for the file and the console) go through a buffer that is
// written out by Flush: the app's frame loop calls it at the end of every frame, a warning or an
// error flushes at once, so does a full buffer, and so does the end of the process. A crash
// therefore loses at most the lines of the frame it happens in. Without a file (tests, tools) each
// line goes to the console as it is written.
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

// How the log file is kept.
struct LogFileDef {
  // Bytes: a flush that would take the file past this size first renames it to "<path>.1"
  // (replacing the older one) and starts a new file.
  std::size_t rotateBytes = 5u * 1024u * 1024u;
};

class Log {
public:
  static void Debug(std::string_view message) { Write(LogLevel::Debug, message); }
  static void Info(std::string_view message) { Write(LogLevel::Info, message); }
  static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
  static void Error(std::string_view message) { Write(LogLevel::Error, message); }
  static void Write(LogLevel level, std::string_view message);

  // True when a message at `level` would reach an output or a sink; a caller that builds its text
  // tests this first (or uses Lazy) so a dropped line costs no formatting.
  static bool Enabled(LogLevel level);
  // Writes a line built by `fill(std::string& line)` only when `level` is enabled. `line` is a
  // per-thread buffer, empty on entry and reused, so a hot path logs without allocating; `fill`
  // appends to it and must not log itself.
  template <class Fill>
  static void Lazy(LogLevel level, Fill&& fill) {
    if (!Enabled(level)) return;
    std::string& line = ScratchLine();
    line.clear();
    fill(line);
    Write(level, line);
  }

  // Writes the buffered lines to stderr and the file now. Any thread.
  static void Flush();

  // Messages below this level are dropped (default Info; ROBOKIT_LOG=debug lowers it).
  static void SetMinimumLevel(LogLevel level);
  static LogLevel MinimumLevel();
  // Appends every line to this file from now on; an empty path closes it. Returns false when it
  // cannot be opened. A file already at the rotation size is rotated before the first line.
  static bool OpenFile(const std::string& path, const LogFileDef& def = {});
  // stderr output on or off (tests keep it on; benchmarks switch it off).
  static void SetConsole(bool on);

  using Sink = std::function<void(LogLevel, std::string_view)>;
  // Adds a sink that sees every message (before level filtering); returns an id for RemoveSink.
  static int AddSink(Sink sink);
  static void RemoveSink(int id);

private:
  static std::string& ScratchLine();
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
