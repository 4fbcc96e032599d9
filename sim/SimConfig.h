#pragma once
// SimConfig: the set-up of a simulated main block. Every timing or value the real robot does not
// fix is a field here, with the simulator's default.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace sim {

// How the robot's bytes reach the app.
enum class Delivery {
  PerFrame,    // one delivery per report frame (the default)
  Bytes1,      // one byte at a time
  Segments20,  // 20-byte segments
  SplitInTwo,  // every frame cut in two deliveries
  Merged,      // every frame due at one moment in a single delivery
};

struct SimConfig {
  // Identity.
  std::string identifier = "sim-0001";
  std::string name = "SimRobot";  // advertised as "ZW_" + name; ASCII, at most 16 bytes
  int generation = 3;             // 1, 2 or 3
  std::string version;            // empty: "1.3.0", "2.5.9" or "3.1.9" by generation
  // Module mask, bytes 0-7 of the configuration (little-endian). Default: motors 0 and 1, one
  // LED, the matrix and a button.
  std::uint64_t modules = (1u << 0) | (1u << 1) | (1u << 6) | (1u << 8) | (1u << 11);
  std::vector<std::uint8_t> configTail = std::vector<std::uint8_t>(8, 0);  // bytes 8-15
  int configLength = 0;  // bytes in a 0x01 report; 0: 3 on generation 1, else 16

  int batteryCapacity = 80;  // 0-100
  int batteryMode = 1;       // 1 on battery, 2 charging, 3 external power
  int loudness = 50;         // 0-100
  std::vector<std::uint8_t> soundsMask = {0xFF, 0x1F};
  std::uint8_t userSounds = 0;
  std::uint8_t irCodes = 0;

  // Sensor values for every index.
  int light = 785;
  int soundDb = 30;
  int temperature = 21;
  int distanceCm = 100;

  // Timings, seconds.
  double minimumDelay = 0.020;
  double advertisingPeriod = 0.3;
  double connectStep = 0.050;
  double connectFailAfter = 0.5;
  double transmitDelay = 0.010;
  double timeRequestAfterHandshake = 2.0;  // the unprompted 0x05; negative: never
  double timeAnswerWithin = 1.0;
  double driveUnitsPerSecond = 200.0;  // at speed 100, proportional
  double turnDegreesPerSecond = 180.0;
  double motorAngleDegreesPerSecond = 360.0;
  double servoMove = 0.5;
  double builtInSoundLength = 1.0;
  double userSoundLength = 1.5;
  double irRecordTime = 2.0;
  double wifiStep = 0.5;

  double moduleUpdateTime = 3.0;  // per module
  // Firmware update.
  std::string versionAfterUpdate;  // empty: the generation's newest ("1.3.0", "2.5.9", "3.1.9")
  double installTime = 10.0;       // silent, then advertising again
  bool updateAvailable = true;     // generation 1: false answers "no update"
  std::uint32_t downloadTotal = 3'145'728;
  double downloadStep = 0.5;
  double phoneJoinDelay = 2.0;     // after openWiFiSettings while the access point is open
  std::string updateHost = "127.0.0.1";  // the access point's address (a setting; loopback in tests)
  int updatePort = 8032;                  // 0: a free port
  double meteoReportPeriod = 5.0;  // unprompted 0x82 while a meteo module is plugged in
  // Module firmware: mask bits of modules whose firmware is outdated, and of those whose update fails.
  std::uint64_t outdatedModules = 0;
  std::uint64_t failingModules = 0;
  bool reversePickUp = false;     // 0x87 byte 1 is 1 when picked up (the other encoding)
  std::uint8_t actionStatus = 1;  // the status of every 0xC0 answer (the app counts only 1)

  int rssi = -55;
  bool advertiseOthers = true;  // also a plain device and one without a name
  Delivery delivery = Delivery::PerFrame;
  bool strictLongMessages = false;  // generation 1: frames over 20 bytes dropped before the switch

  // Home networks the robot can join; {name, password}.
  std::vector<std::pair<std::string, std::string>> homeNetworks = {{"HomeNet", "secret123"}};
  std::string phoneNetwork = "HomeNet";  // getWiFiSSID
  float screenScale = 1.0f;
  // What the robot saw (Received, Findings) is kept whole for the tests that read it back. A robot
  // that runs for hours, as the app's own does, keeps only the newest: at least this many of each
  // and at most twice as many. 0: all.
  std::size_t keptRecords = 0;
  static constexpr std::size_t kLongRunRecords = 256;

  std::string UpdatedVersionText() const {
    if (!versionAfterUpdate.empty()) return versionAfterUpdate;
    return generation == 1 ? "1.3.0" : generation == 2 ? "2.5.9" : "3.1.9";
  }
  std::string VersionText() const {
    if (!version.empty()) return version;
    return generation == 1 ? "1.3.0" : generation == 2 ? "2.5.9" : "3.1.9";
  }
};

}  // namespace sim
