// The simulated robot's power source: chosen on the command line, changed while it runs, and told
// to the app as battery reports over the real link.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "link/ZukiInterface.h"
#include "sim/SimOptions.h"
#include "sim/SimProtocol.h"
#include "SimLinkFixture.h"

namespace {

using simtest::SimLinkTest;

struct OptionCase {
  std::vector<std::string> args;
  std::optional<int> mode;  // nullopt: refused
  std::string host = "127.0.0.1";
  int port = 8032;
  std::uint64_t outdated = 0;  // module firmware that is behind, by mask bit
  std::uint64_t failing = 0;   // module updates that fail, by mask bit
  std::string afterUpdate = "3.1.9";
};

}  // namespace

TEST(SimOptions, PowerSourceAccessPointAndOutdatedModulesFromTheCommandLine) {
  const std::uint64_t motor0 = std::uint64_t{1} << sim::ModuleBit(sim::Kind::Motor, 0);
  const std::uint64_t led0 = std::uint64_t{1} << sim::ModuleBit(sim::Kind::Led, 0);
  const OptionCase cases[] = {
      {{}, 1},
      {{"--sim-power", "battery"}, 1},
      {{"--sim-power", "charging"}, 2},
      {{"--sim-power", "external"}, 3},
      {{"--sim-power", "Charging"}, std::nullopt},
      {{"--sim-power", "2"}, std::nullopt},
      {{"--sim-power"}, std::nullopt},
      {{"--sim-ap-host", "::1", "--sim-ap-port", "0"}, 1, "::1", 0},
      {{"--sim-ap-host", "127.0.0.1", "--sim-ap-port", "18032", "--sim-power", "external"}, 3, "127.0.0.1", 18032},
      {{"--sim-ap-host", "robot.example"}, std::nullopt},  // names are not looked up
      {{"--sim-ap-host", "127.0.0.1;rm"}, std::nullopt},
      {{"--sim-ap-port", "70000"}, std::nullopt},
      {{"--sim-ap-port", "-1"}, std::nullopt},
      {{"--sim-outdated-modules", "motor:0,led:0"}, 1, "127.0.0.1", 8032, motor0 | led0},
      {{"--sim-outdated-modules", "led:0", "--sim-modules", "led:0"}, 1, "127.0.0.1", 8032, led0},
      {{"--sim-modules", "motor:0", "--sim-outdated-modules", "motor:1"}, std::nullopt},  // not plugged in
      {{"--sim-outdated-modules", "wheel:0"}, std::nullopt},
      {{"--sim-outdated-modules"}, std::nullopt},
      {{"--sim-outdated-modules", "motor:0", "--sim-failing-modules", "motor:0"}, 1, "127.0.0.1", 8032, motor0, motor0},
      {{"--sim-modules", "motor:0", "--sim-failing-modules", "led:0"}, std::nullopt},  // not plugged in
      {{"--sim-failing-modules", "wheel:0"}, std::nullopt},
      {{"--sim-version-after-update", "2.6.0"}, 1, "127.0.0.1", 8032, 0, 0, "2.6.0"},
      {{"--sim-version-after-update", ""}, std::nullopt},
  };
  for (const OptionCase& c : cases) {
    std::string line;
    for (const auto& a : c.args) line += a + " ";
    SCOPED_TRACE(line);
    std::vector<std::string> args = c.args;
    args.push_back("--other");
    sim::SimConfig config;
    const auto error = sim::ApplyOptions(args, config);
    if (!c.mode) {
      EXPECT_TRUE(error.has_value());
      continue;
    }
    ASSERT_FALSE(error.has_value()) << *error;
    EXPECT_EQ(config.batteryMode, *c.mode);
    EXPECT_EQ(config.updateHost, c.host);
    EXPECT_EQ(config.updatePort, c.port);
    EXPECT_EQ(config.outdatedModules, c.outdated);
    EXPECT_EQ(config.failingModules, c.failing);
    EXPECT_EQ(config.UpdatedVersionText(), c.afterUpdate);
    EXPECT_EQ(args, std::vector<std::string>{"--other"}) << "its own options are taken out";
  }
  for (int mode : {1, 2, 3}) EXPECT_EQ(sim::PowerMode(sim::PowerName(mode)), mode);
}

class SimPowerTest : public SimLinkTest {};

// Plugging the charger in and out while connected: each change reaches the app as a battery
// report with the capacity kept; an unknown mode changes nothing.
TEST_F(SimPowerTest, ChangingThePowerSourceReportsIt) {
  sim::SimConfig config;
  config.batteryCapacity = 64;
  config.batteryMode = 2;
  MakeRobot(config);
  ASSERT_TRUE(Connect());
  EXPECT_EQ(ZukiInterface::batteryCapacity(), 64);
  EXPECT_EQ(ZukiInterface::batteryMode(), 2) << "starts charging as set up";
  std::vector<std::pair<int, int>> reports;
  auto battery = ZukiInterface::BatteryEvent.Subscribe([&](std::uint8_t capacity, std::uint8_t mode) { reports.emplace_back(capacity, mode); });
  for (int mode : {3, 1, 0, 4, 2}) {
    robot_->SetPowerSource(mode);
    Seconds(0.1);
  }
  const std::vector<std::pair<int, int>> expected = {{64, 3}, {64, 1}, {64, 2}};
  EXPECT_EQ(reports, expected);
  EXPECT_EQ(robot_->BatteryMode(), 2);
  EXPECT_EQ(robot_->BatteryCapacity(), 64);
  EXPECT_EQ(robot_->ErrorCount(), 0) << ErrorsText();
}
