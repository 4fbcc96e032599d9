#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Time.h"
#include "support/TempDataFolder.h"

using namespace engine;

namespace {

// The log writing to a file in a fresh folder, console off; everything restored afterwards.
class LogFile : public ::testing::Test {
protected:
  void SetUp() override {
    Log::Flush();  // lines of earlier tests go where they belong
    Log::SetConsole(false);
    Log::SetMinimumLevel(LogLevel::Info);
    path = folder.File("robokit.log");
  }
  void TearDown() override {
    Log::OpenFile("");
    Log::SetMinimumLevel(LogLevel::Info);
    Log::SetConsole(true);
  }
  static std::string Read(const std::string& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  static std::size_t LineCount(const std::string& text) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
  }

  testsupport::TempDataFolder folder;
  std::string path;
};

TEST_F(LogFile, LinesWaitForTheFlushButWarningsAndErrorsGoAtOnce) {
  ASSERT_TRUE(Log::OpenFile(path));
  Log::Info("first\nline");
  Log::Debug("dropped below the level");
  EXPECT_EQ(Read(path), "");
  Log::Flush();
  EXPECT_EQ(Read(path), "[I] first line\n");
  Log::Info("before the warning");
  Log::Warning("careful");
  EXPECT_EQ(Read(path), "[I] first line\n[I] before the warning\n[W] careful\n");
  Log::Error("broken");
  // Closing writes what is pending into the file it was meant for.
  Log::Info("last");
  Log::OpenFile("");
  EXPECT_EQ(Read(path), "[I] first line\n[I] before the warning\n[W] careful\n[E] broken\n[I] last\n");
}

TEST_F(LogFile, FileRotatesKeepingOnePreviousFile) {
  ASSERT_TRUE(Log::OpenFile(path, LogFileDef{.rotateBytes = 100}));
  const std::string line(40, 'a');  // 45 bytes a line with its tag
  for (int i = 0; i < 3; ++i) {
    Log::Info(line);
    Log::Flush();
  }
  // The third line would take the file past 100 bytes: the first two moved to ".1".
  EXPECT_EQ(LineCount(Read(path + ".1")), 2u);
  EXPECT_EQ(LineCount(Read(path)), 1u);
  for (int i = 0; i < 2; ++i) {
    Log::Info(std::string(40, 'b'));
    Log::Flush();
  }
  // Rotated again: ".1" now holds the newer lines, the oldest ones are gone.
  EXPECT_EQ(Read(path + ".1"), "[I] " + line + "\n[I] " + std::string(40, 'b') + "\n");
  EXPECT_EQ(LineCount(Read(path)), 1u);
  // A file already at the limit when it is opened (the last run's) is rotated first.
  Log::OpenFile("");
  { std::ofstream(path, std::ios::trunc) << std::string(200, 'x') << "\n"; }
  ASSERT_TRUE(Log::OpenFile(path, LogFileDef{.rotateBytes = 100}));
  Log::Info("fresh");
  Log::Flush();
  EXPECT_EQ(Read(path), "[I] fresh\n");
  EXPECT_EQ(Read(path + ".1").size(), 201u);
}

// A line that comes again and again (a poll of a robot that is gone) is written three times, then
// as a count: when its repeats stop, and every ten seconds while they go on. Lines around it,
// another level of the same text, and a repeat after a pause are written as they come; a capture
// sees all.
TEST_F(LogFile, ARepeatedLineIsWrittenOnceWithItsCount) {
  double now = 100;
  engine::RealTime::SetSource([&now] { return now; });
  ASSERT_TRUE(Log::OpenFile(path));
  LogCapture capture;
  const std::string gone = "Simulated robot error: command B0: frame sent while not connected and ready";
  for (int i = 0; i < 50; ++i) {  // 25 s, twice a second
    Log::Warning(gone);
    if (i == 3) Log::Info("other");
    if (i == 4) Log::Info(gone);
    now += 0.5;
    Log::Flush();  // the end of a frame
  }
  now += 3;
  Log::Flush();
  Log::Warning(gone);  // after a pause: written in full
  Log::OpenFile("");
  engine::RealTime::SetSource(nullptr);
  EXPECT_EQ(capture.Count(gone), 52);
  const std::string w = "[W] " + gone;
  EXPECT_EQ(Read(path), w + "\n" + w + "\n" + w + "\n[I] other\n[I] " + gone + "\n" + w + " (repeated 19 more times in 10.0 s)\n" + w +
                            " (repeated 20 more times in 10.0 s)\n" + w + " (repeated 8 more times in 3.5 s)\n" + w + "\n");
}

TEST_F(LogFile, LazyLinesAreBuiltOnlyWhenSomethingTakesThem) {
  ASSERT_TRUE(Log::OpenFile(path));
  int built = 0;
  auto fill = [&](std::string& line) {
    ++built;
    line += "frame ";
    line += std::to_string(built);
  };
  Log::SetMinimumLevel(LogLevel::Warning);
  Log::Lazy(LogLevel::Info, fill);
  EXPECT_EQ(built, 0);
  EXPECT_FALSE(Log::Enabled(LogLevel::Info));
  {
    // A capture sees every level, so the line is built for it (and still not written to the file).
    LogCapture capture;
    EXPECT_TRUE(Log::Enabled(LogLevel::Info));
    Log::Lazy(LogLevel::Info, fill);
    EXPECT_EQ(capture.Lines(), (std::vector<std::string>{"frame 1"}));
  }
  Log::SetMinimumLevel(LogLevel::Info);
  Log::Lazy(LogLevel::Info, fill);  // the reused buffer starts empty
  Log::Flush();
  EXPECT_EQ(Read(path), "[I] frame 2\n");
}

TEST_F(LogFile, ThreadsLoggingWhileTheFrameFlushesKeepEveryLineWhole) {
  ASSERT_TRUE(Log::OpenFile(path));
  constexpr int kLines = 2000;
  std::vector<std::thread> threads;
  for (int t = 0; t < 2; ++t)
    threads.emplace_back([t] {
      for (int i = 0; i < kLines; ++i)
        Log::Lazy(LogLevel::Info, [&](std::string& line) { line += "thread " + std::to_string(t) + " line " + std::to_string(i); });
    });
  for (int frame = 0; frame < 50; ++frame) Log::Flush();
  for (auto& thread : threads) thread.join();
  Log::Flush();
  std::istringstream lines(Read(path));
  std::string line;
  int next[2] = {0, 0};
  while (std::getline(lines, line)) {
    const int t = line[11] - '0';
    ASSERT_EQ(line, "[I] thread " + std::to_string(t) + " line " + std::to_string(next[t]));
    ++next[t];
  }
  EXPECT_EQ(next[0], kLines);
  EXPECT_EQ(next[1], kLines);
}

}  // namespace
