// The log file of a session with the simulated robot over the real link: the commands and the
// sensor polls are debug lines, so the default level leaves them out, and polls that go on after
// the robot is lost are one line with a count, not one line each.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "sim/SimLinkFixture.h"

using namespace simtest;

namespace {

class CommandLog : public SimLinkTest {
protected:
  void SetUp() override {
    engine::Log::Flush();
    engine::Log::SetConsole(false);
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(engine::Log::OpenFile(File()));
    // The log counts repeats in real time; here that is the frame clock's.
    engine::RealTime::SetSource([] { return engine::Time::UnscaledTime(); });
    MakeRobot();
  }
  void TearDown() override {
    engine::Log::OpenFile("");
    engine::Log::SetMinimumLevel(engine::LogLevel::Info);
    engine::Log::SetConsole(true);
    engine::RealTime::SetSource(nullptr);
    std::filesystem::remove_all(folder);
    SimLinkTest::TearDown();
  }
  std::string File() const { return (folder / "robokit.log").string(); }
  // What the file holds once the last frame's lines are written.
  std::string Written() {
    engine::Log::Flush();
    std::ifstream in(File());
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  static int LinesWith(const std::string& text, const std::string& part) {
    int n = 0;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) n += line.find(part) != std::string::npos;
    return n;
  }
  // The robot asked twice a second, as the live panel's sensor displays and the status poll do.
  void Poll(double seconds) {
    for (double t = 0; t < seconds; t += 0.5) {
      ZukiInterface::RequestBattery();
      Seconds(0.5);
    }
  }

  const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("robokit-commandlog-" + std::to_string(::getpid()));
};

TEST_F(CommandLog, CommandsAndPollsAreDebugLines) {
  ASSERT_TRUE(Connect());
  for (const engine::LogLevel level : {engine::LogLevel::Info, engine::LogLevel::Debug}) {
    const bool debug = level == engine::LogLevel::Debug;
    SCOPED_TRACE(debug ? "debug" : "info");
    engine::Log::SetMinimumLevel(level);
    const std::size_t before = Written().size();
    Poll(5);
    const std::string text = Written().substr(before);
    EXPECT_EQ(LinesWith(text, "Sending command: 10") > 0, debug) << text;
    EXPECT_EQ(LinesWith(text, "Receiving command: ") > 0, debug) << text;
  }
}

TEST_F(CommandLog, PollsOfALostRobotAreCounted) {
  ASSERT_TRUE(Connect());
  robot_->DropLink(0);
  Frames(8);
  const std::size_t before = Written().size();
  Poll(30);
  Seconds(2);  // the polls have stopped
  const std::string text = Written().substr(before);
  EXPECT_GE(robot_->Findings().size(), 60u) << "every poll reached the robot";
  EXPECT_LE(LinesWith(text, "frame sent while not connected and ready"), 7) << text;  // of 60
  EXPECT_GE(LinesWith(text, "frame sent while not connected and ready (repeated "), 1) << text;
}

}  // namespace
