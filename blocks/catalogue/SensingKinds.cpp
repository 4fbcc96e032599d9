// The sensing kinds: sensor reporters, three of which read their report here.
#include <memory>

#include "blocks/catalogue/KindHelpers.h"
#include "link/RobotPort.h"

namespace blockkinds {
namespace {

using ScratchMachine::InputMap;
using ScratchMachine::RuntimeValue;
using ScratchMachine::SimpleValue;

// The block's last reading, shared by every run of that block.
struct Reading {
  RuntimeValue value;
};

// A reporter whose preparation sends `request` for the selected module and completes on the
// first report of that module through `event`; `read` turns the report into the reading (or
// nothing for a report of another module).
template <class Handler, class Read>
void ReadingReporter(ScratchElement& e, RuntimeValue initial, void (RobotPort::*request)(int),
                     engine::Subscription (RobotPort::*on)(Handler), Read read) {
  auto* c = Add<ScratchSimpleVariable>(e);
  auto reading = std::make_shared<Reading>(Reading{std::move(initial)});
  c->prepare = [reading, request, on, read](SimpleValue& self, const InputMap& in) {
    RobotPort& robot = self.Machine().Robot();
    const int module = Entry(in, "index");
    const int action = Entry(in, "action");
    auto done = std::make_shared<bool>(false);
    self.Hold((robot.*on)([reading, module, action, read, done, &self](auto... report) {
      if (*done) return;
      std::optional<RuntimeValue> value = read(module, action, report...);
      if (!value) return;
      *done = true;
      reading->value = std::move(*value);
      self.Prepared();
    }));
    (robot.*request)(module);
  };
  c->value = [reading](SimpleValue&, const InputMap&) { return reading->value; };
}

void Module(ScratchBuilder& b, ModuleType type, const char* word) { b.Popdown("index", type, word); }
void Action(ScratchBuilder& b, std::vector<std::string> entries) { b.Popdown("action", entries, 1); }

using SensorReading = ScratchMachine::SensorSource::Reading;

// Sensors read for as long as a run holds them: each report of the kind is a reading of its module.
const ScratchMachine::SensorSource Brightness{
    RuntimeValue(0.0f), [](RobotPort& robot, int index) { robot.RequestLightLevel(index); },
    [](RobotPort& robot, int, SensorReading reading) {
      return robot.OnLightLevel([reading](std::uint16_t level, int index) { reading(index, static_cast<float>(level)); });
    }};
const ScratchMachine::SensorSource Distance{
    RuntimeValue(0.0f), [](RobotPort& robot, int index) { robot.RequestUltrasonic(index); },
    [](RobotPort& robot, int, SensorReading reading) {
      return robot.OnProximity([reading](std::uint32_t cm, int index) { reading(index, static_cast<float>(cm)); });
    }};
// Two-state sensors read true when the report is the awaited state.
const ScratchMachine::SensorSource Button{
    RuntimeValue(false), [](RobotPort& robot, int index) { robot.RequestButton(index); },
    [](RobotPort& robot, int awaited, SensorReading reading) {
      return robot.OnButton([reading, awaited](std::uint8_t state, int index) { reading(index, state == awaited); });
    }};
const ScratchMachine::SensorSource Motion{
    RuntimeValue(false), [](RobotPort& robot, int index) { robot.RequestMotion(index); },
    [](RobotPort& robot, int awaited, SensorReading reading) {
      return robot.OnMotion([reading, awaited](std::uint8_t state, int index) { reading(index, state == awaited); });
    }};

}  // namespace

std::vector<BlockKindEntry> SensingKinds() {
  const auto C = BlockCategory::Sensing;
  const auto K = BlockColour::Sensing;
  const auto N = BlockShape::Number;
  const auto B = BlockShape::Boolean;
  return {
      {"button", C, B, K, Needs(ModuleType::Button),
       [](ScratchBuilder& b) {
         Module(b, ModuleType::Button, "blocks.module.button");
         Action(b, {"blocks.released", "blocks.pressed"});
       },
       {.sensor = &Button}},
      {"distance", C, N, K, Needs(ModuleType::Ultrasonic),
       [](ScratchBuilder& b) {
         Module(b, ModuleType::Ultrasonic, "blocks.module.distance");
         Label(b, "blocks.to_obstacle");
       },
       {.sensor = &Distance}},
      {"sound level", C, N, K, BlockRequirement{.module = ModuleType::Ultrasonic, .majorBelow = 3},
       [](ScratchBuilder& b) { Module(b, ModuleType::Ultrasonic, "blocks.module.sound_level"); },
       {}, [](ScratchElement& e) {
         ReadingReporter(e, RuntimeValue(0.0f), &RobotPort::RequestSoundLevel, &RobotPort::OnSoundLevel,
                         [](int module, int, std::uint8_t value, int index) -> std::optional<RuntimeValue> {
                           if (index != module) return std::nullopt;
                           return RuntimeValue(static_cast<float>(value));
                         });
       }},
      {"brightness", C, N, K, Needs(ModuleType::Lightsensor),
       [](ScratchBuilder& b) { Module(b, ModuleType::Lightsensor, "blocks.module.brightness"); },
       {.sensor = &Brightness}},
      {"motion", C, B, K, Needs(ModuleType::Motion),
       [](ScratchBuilder& b) {
         Module(b, ModuleType::Motion, "blocks.module.motion");
         Label(b, "blocks.detected");
         Action(b, {"blocks.no_motion", "blocks.motion"});
       },
       {.sensor = &Motion}},
      {"accelerometer", C, B, K, Needs(ModuleType::Accelerometer),
       [](ScratchBuilder& b) {
         Module(b, ModuleType::Accelerometer, "blocks.module.accelerometer");
         Label(b, "blocks.detected");
         Action(b, {"blocks.put_down", "blocks.pick_up", "blocks.movement"});
       },
       {}, [](ScratchElement& e) {
         ReadingReporter(e, RuntimeValue(false), &RobotPort::RequestAccelerometer, &RobotPort::OnAccelerometer,
                         [](int module, int action, bool putDown, bool pickUp, bool movement,
                            int index) -> std::optional<RuntimeValue> {
                           if (index != module) return std::nullopt;
                           return RuntimeValue(action == 0 ? putDown : action == 1 ? pickUp : movement);
                         });
       }},
      {"line tracker", C, B, K, Needs(ModuleType::Linetracker),
       [](ScratchBuilder& b) {
         Module(b, ModuleType::Linetracker, "blocks.module.line_tracker");
         Label(b, "blocks.detected");
         Action(b, {"blocks.no_obstacle", "blocks.obstacle"});
       },
       {}, [](ScratchElement& e) {
         ReadingReporter(e, RuntimeValue(false), &RobotPort::RequestLinetracker, &RobotPort::OnLinetracker,
                         [](int module, int action, std::uint16_t, std::uint16_t, std::uint16_t, int index,
                            std::uint8_t bleft, std::uint8_t bcenter, std::uint8_t bright) -> std::optional<RuntimeValue> {
                           if (index != module) return std::nullopt;
                           const bool seen = bleft != 0 || bcenter != 0 || bright != 0;
                           return RuntimeValue(action == 1 ? seen : !seen);
                         });
       }},
      // Known to the factory only: built with their parts and requirement, without a runtime.
      {"button clicked", BlockCategory::None, B, K, Needs(ModuleType::Button),
       [](ScratchBuilder& b) {
         Module(b, ModuleType::Button, "blocks.module.button");
         Label(b, "blocks.clicked");
         b.Number("times", 0, 0, 9999, "blocks.pad.times");
         Label(b, "blocks.times");
       },
       {}},
      {"button hold", BlockCategory::None, B, K, Needs(ModuleType::Button),
       [](ScratchBuilder& b) {
         Module(b, ModuleType::Button, "blocks.module.button");
         Label(b, "blocks.hold_for");
         b.Number("time", 0, 0, 9999, "blocks.pad.time", "blocks.unit.sec");
         Label(b, "blocks.seconds");
       },
       {}},
  };
}

}  // namespace blockkinds
