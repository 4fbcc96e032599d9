// The motion kinds: drive, drive all, turn body, follow line, set motor, set all motors, turn, angle.
#include "blocks/catalogue/KindHelpers.h"
#include "blocks/catalogue/KindSprites.h"
#include "engine/scene/Scene.h"
#include "link/MotorSetupWindow.h"
#include "link/ZukiInterface.h"

namespace blockkinds {
namespace {

using ScratchMachine::Block;
using ScratchMachine::InputMap;
constexpr int MotorCount = 6;

void Speed(ScratchBuilder& b, float value, float min) {
  b.Number("speed", value, min, 100, "blocks.pad.speed");
  Label(b, "blocks.speed");
}
void Distance(ScratchBuilder& b) {
  b.Number("distance", 20, -9999, 9999, "blocks.pad.distance", "blocks.unit.cm");
  Label(b, "blocks.cm");
}
void Angle(ScratchBuilder& b, float limit) {
  b.Number("angle", 15, -limit, limit, "blocks.pad.angle", "blocks.unit.deg");
  Label(b, "blocks.degrees");
}
// Opens the screen's motor-setup window, whose wiring these blocks drive with.
void MotorSetupButton(ScratchBuilder& b) {
  b.Button("", sprites::Gear, 0.8f, [] {
    if (auto* window = engine::Scene::FindObjectOfType<MotorSetupWindow>()) window->Show();
  });
}

// Completes on the echo [index] of 0x50 on later robots, after 0.3 s on first-generation ones.
void SetMotor(Block& block, const InputMap& in) {
  const int index = Entry(in, "index");
  block.AwaitCommandEcho(0x50, {static_cast<std::uint8_t>(index)});
  block.Machine().Robot().SetMotorSpeed(index, ScratchMachine::Whole(Number(in, "speed"), -128, 127));
}

void SetAllMotors(Block& block, const InputMap& in) {
  ScratchMachine::RobotPort& robot = block.Machine().Robot();
  const float speed = Number(in, "speed");
  bool sent = false;
  for (int i = 0; i < MotorCount; ++i) {
    if (!robot.ModuleAvailable(ModuleType::Motor, i)) continue;
    const auto rotation = robot.GetRotation(i);
    const float factor = rotation == MotorController::Rotation::Left ? -1.0f
                         : rotation == MotorController::Rotation::Right ? 1.0f
                                                                         : 0.0f;
    block.AwaitCommandEcho(0x50, {static_cast<std::uint8_t>(i)});
    robot.SetMotorSpeed(i, ScratchMachine::Whole(factor * speed, -128, 127));
    sent = true;
  }
  // No motor present: nothing to wait for, so the program goes on at once instead of hanging.
  if (!sent) block.Performed();
}

void FollowLine(Block& block, const InputMap& in) {
  ScratchMachine::RobotPort& robot = block.Machine().Robot();
  int motors = 0, directions = 0;
  for (int i = 0; i < MotorCount; ++i) {
    if (!robot.ModuleAvailable(ModuleType::Motor, i)) continue;
    const auto rotation = robot.GetRotation(i);
    if (rotation == MotorController::Rotation::Left) motors |= 1 << i;
    if (rotation == MotorController::Rotation::Right) {
      motors |= 1 << i;
      directions |= 1 << i;
    }
  }
  int speed = ScratchMachine::Whole(Number(in, "speed"), -128, 127);
  if (robot.MotorsReversed()) speed = -speed;
  robot.SetLinetracker(block.Id(), Entry(in, "index"), motors, directions, speed, 0, 0);
}

void MotorAngle(Block& block, const InputMap& in) {
  const int a = ScratchMachine::Rounded(Number(in, "angle"), -ScratchMachine::Field::WordMax, ScratchMachine::Field::WordMax);
  block.Machine().Robot().MotorAngle(block.Id(), Entry(in, "index"), a < 0 ? -a : a, a > 0);
}

}  // namespace

std::vector<BlockKindEntry> MotionKinds() {
  const auto motor = [](int count, bool selected, int motors = 0) {
    return BlockRequirement{.module = ModuleType::Motor, .count = count, .selected = selected, .motors = motors};
  };
  return {
      {"drive", BlockCategory::Motion, BlockShape::Single, BlockColour::Motion, motor(1, true),
       [](ScratchBuilder& b) {
         Title(b, "blocks.drive");
         b.Popdown("index", ModuleType::Motor, "blocks.module.motor");
         Distance(b);
         Speed(b, 100, 0);
       },
       [](ScratchElement& e) {
         auto* c = Add<ScratchDriveBlock>(e);
         c->index = PartRef<ScratchPopdown>(e, "index");
         c->distance = PartRef<ScratchNumberVariable>(e, "distance");
         c->speed = PartRef<ScratchNumberVariable>(e, "speed");
       }},
      {"drive all", BlockCategory::Motion, BlockShape::Single, BlockColour::Motion, motor(2, false),
       [](ScratchBuilder& b) {
         Title(b, "blocks.drive_all");
         Distance(b);
         Speed(b, 100, 0);
         MotorSetupButton(b);
       },
       [](ScratchElement& e) {
         auto* c = Add<ScratchDriveAllBlock>(e);
         c->distance = PartRef<ScratchNumberVariable>(e, "distance");
         c->speed = PartRef<ScratchNumberVariable>(e, "speed");
       }},
      {"turn body", BlockCategory::Motion, BlockShape::Single, BlockColour::Motion, motor(2, false),
       [](ScratchBuilder& b) {
         Title(b, "blocks.turn_body");
         Angle(b, 360);
         Speed(b, 100, 0);
         MotorSetupButton(b);
         b.Image("gyro", sprites::Gyro, 1);
       },
       [](ScratchElement& e) {
         auto* c = Add<ScratchTurnBodyBlock>(e);
         c->angle = PartRef<ScratchNumberVariable>(e, "angle");
         c->speed = PartRef<ScratchNumberVariable>(e, "speed");
         if (ScratchElement* gyro = e.GetElement<ScratchElement>("gyro")) c->gyro = gyro->gameObject()->ref();
         const auto& config = ZukiInterface::config();
         c->ConfigurationChanged({config.begin(), config.end()});
       }},
      {"follow line", BlockCategory::Motion, BlockShape::Single, BlockColour::Motion,
       BlockRequirement{.module = ModuleType::Linetracker, .motors = 2},
       [](ScratchBuilder& b) {
         Title(b, "blocks.follow_a");
         b.Popdown("index", ModuleType::Linetracker, "blocks.module.line");
         Label(b, "blocks.at");
         Speed(b, 0, 0);
         MotorSetupButton(b);
       },
       [](ScratchElement& e) { CommandBlock(e, FollowLine); }},
      {"set motor", BlockCategory::Motion, BlockShape::Single, BlockColour::Motion, motor(1, true),
       [](ScratchBuilder& b) {
         Title(b, "blocks.set");
         b.Popdown("index", ModuleType::Motor, "blocks.module.motor");
         Label(b, "blocks.to");
         Speed(b, 0, -100);
       },
       [](ScratchElement& e) { CommandBlock(e, SetMotor); }},
      {"set all motors", BlockCategory::Motion, BlockShape::Single, BlockColour::Motion, motor(1, false),
       [](ScratchBuilder& b) {
         Title(b, "blocks.set_all_motors");
         Speed(b, 0, -100);
         MotorSetupButton(b);
       },
       [](ScratchElement& e) { CommandBlock(e, SetAllMotors); }},
      {"turn", BlockCategory::Motion, BlockShape::Single, BlockColour::Servo,
       BlockRequirement{.module = ModuleType::Servo},
       [](ScratchBuilder& b) {
         Title(b, "blocks.turn");
         b.Popdown("index", ModuleType::Servo, "blocks.module.servo");
         Angle(b, 150);
         // Sets the servo's zero at once, whether or not a program runs.
         engine::Ref<ScratchElement> block = b.element()->ref<ScratchElement>();
         b.Button("", sprites::Reverse, 0.8f, [block] {
           if (ScratchElement* e = block.Get()) ZukiInterface::SetServoZero(Selected(PartRef<ScratchPopdown>(*e, "index")));
         });
       },
       [](ScratchElement& e) {
         auto* c = Add<ScratchTurnBlock>(e);
         c->index = PartRef<ScratchPopdown>(e, "index");
         c->angle = PartRef<ScratchNumberVariable>(e, "angle");
       }},
      {"angle", BlockCategory::Motion, BlockShape::Single, BlockColour::Servo,
       BlockRequirement{.module = ModuleType::Motor, .majorAbove = 2},
       [](ScratchBuilder& b) {
         Title(b, "blocks.angle");
         b.Popdown("index", ModuleType::Motor, "blocks.module.motor");
         Angle(b, 360);
       },
       [](ScratchElement& e) { CommandBlock(e, MotorAngle); }},
  };
}

}  // namespace blockkinds
