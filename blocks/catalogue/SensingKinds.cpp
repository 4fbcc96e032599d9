// The sensing kinds: sensor reporters, each a source of readings over the robot's reports.
#include "blocks/catalogue/KindHelpers.h"
#include "link/RobotPort.h"

namespace blockkinds {
namespace {

using ScratchMachine::RuntimeValue;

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

// Sound level, accelerometer and line tracker keep their block's reading across runs and hear
// their reports only while a reading is asked for: a later report leaves the reading alone.
const ScratchMachine::SensorSource SoundLevel{
    RuntimeValue(0.0f), [](RobotPort& robot, int index) { robot.RequestSoundLevel(index); },
    [](RobotPort& robot, int, SensorReading reading) {
      return robot.OnSoundLevel([reading](std::uint8_t value, int index) { reading(index, static_cast<float>(value)); });
    },
    true};
// "put down", "pick up", "movement": the report's flag of the awaited entry.
const ScratchMachine::SensorSource Accelerometer{
    RuntimeValue(false), [](RobotPort& robot, int index) { robot.RequestAccelerometer(index); },
    [](RobotPort& robot, int awaited, SensorReading reading) {
      return robot.OnAccelerometer([reading, awaited](bool putDown, bool pickUp, bool movement, int index) {
        reading(index, awaited == 0 ? putDown : awaited == 1 ? pickUp : movement);
      });
    },
    true};
// "no obstacle", "obstacle": whether any of the three flags sees one, as awaited.
const ScratchMachine::SensorSource LineTracker{
    RuntimeValue(false), [](RobotPort& robot, int index) { robot.RequestLinetracker(index); },
    [](RobotPort& robot, int awaited, SensorReading reading) {
      return robot.OnLinetracker([reading, awaited](std::uint16_t, std::uint16_t, std::uint16_t, int index,
                                                    std::uint8_t bleft, std::uint8_t bcenter, std::uint8_t bright) {
        const bool seen = bleft != 0 || bcenter != 0 || bright != 0;
        reading(index, seen == (awaited == 1));
      });
    },
    true};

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
       {.sensor = &SoundLevel}},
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
       {.sensor = &Accelerometer}},
      {"line tracker", C, B, K, Needs(ModuleType::Linetracker),
       [](ScratchBuilder& b) {
         Module(b, ModuleType::Linetracker, "blocks.module.line_tracker");
         Label(b, "blocks.detected");
         Action(b, {"blocks.no_obstacle", "blocks.obstacle"});
       },
       {.sensor = &LineTracker}},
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
