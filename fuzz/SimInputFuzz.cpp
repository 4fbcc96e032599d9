// The simulated robot's side of the link: frames from the app, sent the way the plug-in sends
// them (one transmit call each, cut wherever the input says), checked against the protocol and
// answered, with the robot's clock run on until what they started has ended.
#include <fuzzer/FuzzedDataProvider.h>

#include <vector>

#include "FuzzSupport.h"
#include "sim/SimRobot.h"

namespace {

// The app's end of the plug-in: takes every callback and keeps nothing.
class NullCallback : public engine::PluginCallback {
public:
  void onDeviceDiscovered(const std::string&, const std::optional<std::string>&, int) override {}
  void onServicesDiscovered() override {}
  void onCharacteristicsDiscovered() override {}
  void onConnectionStateChanged(int) override {}
  void onDataReceived(const std::uint8_t*, int) override {}
  void onDataTransmitted(int) override {}
};

sim::SimConfig Config(FuzzedDataProvider& input) {
  sim::SimConfig config;
  config.generation = input.ConsumeIntegralInRange(1, 3);
  // Every kind of module plugged in, so each sensor and actuator command meets its module.
  config.modules = *sim::ParseModules(
      "motor:0,motor:1,servo:0,led:0,matrix:0,ir:0,button:0,light:0,meteo:0,distance:0,motion:0,"
      "linetracker:0,accelerometer:0,display:0,sound:0");
  config.updatePort = 0;
  return config;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (fuzzsupport::Quiet(), true);
  (void)quiet;
  static NullCallback callback;
  FuzzedDataProvider input(data, size);
  sim::SimRobot robot(Config(input), sim::SimRobot::Clock::Stepped);
  robot.setCallback(&callback);
  robot.OpenLink();
  while (input.remaining_bytes() > 0) {
    const std::vector<std::uint8_t> frame =
        input.ConsumeBytes<std::uint8_t>(input.ConsumeIntegralInRange<std::size_t>(1, 300));
    robot.transmitData(reinterpret_cast<const std::int8_t*>(frame.data()), static_cast<int>(frame.size()));
    robot.Step(0.02);
  }
  for (int i = 0; i < 20; ++i) robot.Step(5.0);
  robot.CloseLink();
  robot.Shutdown();
  return 0;
}
