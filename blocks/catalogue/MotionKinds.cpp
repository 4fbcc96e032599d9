// The motion kinds: drive, drive all, turn body, follow line, set motor, set all motors, turn, angle.
#include <cmath>
#include <cstdlib>

#include "blocks/catalogue/KindHelpers.h"
#include "link/Module.h"
#include "blocks/catalogue/KindSprites.h"
#include "blocks/elements/ScratchSession.h"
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
  b.Button("", sprites::Gear, 0.8f, [block = b.element()->gameObject()->ref()] {
    const ScratchSession* session = ScratchSession::Of(block.Get());
    if (session && session->openMotorSetup) session->openMotorSetup();
  });
}

// The fixed wheel argument of every drive, motor and gyro-assisted turn command the blocks send.
constexpr int DriveWheel = 89;

// +1 for zero and up, -1 below zero: a drive of 0 cm goes forward.
int Sign(float x) { return x < 0 ? -1 : 1; }
int Speed(float s) { return ScratchMachine::Whole(s, -ScratchMachine::Field::SignedWordMax, ScratchMachine::Field::SignedWordMax); }
// |whole cm| x 10 in millimetres, never reaching the endless distance.
int DistanceMm(float cm, const RobotPort& robot) {
  long long mm = std::llabs(static_cast<long long>(ScratchMachine::Whole(cm, -1000000, 1000000)) * 10);
  long long max = ScratchMachine::MaxDriveDistance(robot.Zuki2());
  return static_cast<int>(mm < max ? mm : max);
}
// -1 while the motor setup turns the robot round.
int Reversed(const RobotPort& robot) { return robot.MotorsReversed() ? -1 : 1; }

// Drive motor "index" "distance" cm (negative: backwards) at "speed".
void Drive(Block& block, const InputMap& in) {
  const float distance = Number(in, "distance");
  RobotPort& robot = block.Machine().Robot();
  robot.SetMotor(block.Id(), Entry(in, "index"), Speed(Number(in, "speed")) * Sign(distance), DriveWheel,
                 DistanceMm(distance, robot));
}

// Drive every present motor of the motor setup: Right motors turn the other way.
void DriveAll(Block& block, const InputMap& in) {
  RobotPort& robot = block.Machine().Robot();
  const RobotPort::DriveMasks masks = robot.Drive();
  const float distance = Number(in, "distance");
  robot.SetDrive(block.Id(), masks.motors, masks.right, Speed(Number(in, "speed")) * Sign(distance) * Reversed(robot),
                 DriveWheel, DistanceMm(distance, robot));
}

// Turn the robot by "angle" degrees: gyro-assisted with the accelerometer the configuration had at
// Start, else as a drive of the wheel travel that angle takes on the robot's generation.
void TurnBody(Block& block, const InputMap& in) {
  RobotPort& robot = block.Machine().Robot();
  const RobotPort::DriveMasks masks = robot.Drive();
  const float angle = Number(in, "angle");
  const int speed = Speed(Number(in, "speed")) * Sign(angle) * Reversed(robot);
  const int* accelerometer = in.Field<int>("accelerometer");
  if (accelerometer == nullptr || *accelerometer < 0) {
    const float k = robot.Zuki3() ? 1.43f : 1.57f;
    const int distance = ScratchMachine::Rounded(std::fabs(angle * k), 0, ScratchMachine::MaxDriveDistance(robot.Zuki2()));
    robot.SetDrive(block.Id(), masks.motors, 0, speed, DriveWheel, distance);
  } else {
    robot.GyroAssistedTurn(block.Id(), *accelerometer, masks.motors, 0, speed, DriveWheel,
                           ScratchMachine::Rounded(std::fabs(angle), 0, ScratchMachine::Field::WordMax));
  }
}

// The lowest accelerometer of the robot's configuration, -1 for none.
int Accelerometer() {
  const auto mask = static_cast<std::uint64_t>(ZukiInterface::configInt());
  for (int i = 0; i < Module::NumberForType(ModuleType::Accelerometer); ++i)
    if (Module::ModuleAvailable(ModuleType::Accelerometer, i, mask)) return i;
  return -1;
}

// Turn body shows its gyroscope image only while the robot has an accelerometer, and uses it.
void BindTurnBody(ScratchElement& e) {
  auto* c = e.GetComponent<ScratchSimpleBlock>();
  c->capture = [](ScratchMachine::InputsRecipe& fields) { fields.AddField("accelerometer", Accelerometer()); };
  engine::Ref<ScratchElement> self = e.ref<ScratchElement>();
  const auto showGyro = [self] {
    if (ScratchElement* block = self.Get())
      if (ScratchElement* gyro = block->GetElement<ScratchElement>("gyro")) gyro->gameObject()->SetActive(Accelerometer() >= 0);
  };
  showGyro();
  c->Hold(ZukiInterface::ZukiConfigurationEvent.Subscribe([showGyro](const ZukiInterface::Bytes&) { showGyro(); }));
}

void Turn(Block& block, const InputMap& in) {
  block.Machine().Robot().SetServo(block.Id(), Entry(in, "index"),
                                   ScratchMachine::Whole(Number(in, "angle"), ScratchMachine::Field::SignedWordMin,
                                                         ScratchMachine::Field::SignedWordMax));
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
       {.run = Drive}},
      {"drive all", BlockCategory::Motion, BlockShape::Single, BlockColour::Motion, motor(2, false),
       [](ScratchBuilder& b) {
         Title(b, "blocks.drive_all");
         Distance(b);
         Speed(b, 100, 0);
         MotorSetupButton(b);
       },
       {.run = DriveAll}},
      {"turn body", BlockCategory::Motion, BlockShape::Single, BlockColour::Motion, motor(2, false),
       [](ScratchBuilder& b) {
         Title(b, "blocks.turn_body");
         Angle(b, 360);
         Speed(b, 100, 0);
         MotorSetupButton(b);
         b.Image("gyro", sprites::Gyro, 1);
       },
       {.run = TurnBody}, BindTurnBody},
      {"follow line", BlockCategory::Motion, BlockShape::Single, BlockColour::Motion,
       BlockRequirement{.module = ModuleType::Linetracker, .motors = 2},
       [](ScratchBuilder& b) {
         Title(b, "blocks.follow_a");
         b.Popdown("index", ModuleType::Linetracker, "blocks.module.line");
         Label(b, "blocks.at");
         Speed(b, 0, 0);
         MotorSetupButton(b);
       },
       {.run = FollowLine}},
      {"set motor", BlockCategory::Motion, BlockShape::Single, BlockColour::Motion, motor(1, true),
       [](ScratchBuilder& b) {
         Title(b, "blocks.set");
         b.Popdown("index", ModuleType::Motor, "blocks.module.motor");
         Label(b, "blocks.to");
         Speed(b, 0, -100);
       },
       {.run = SetMotor}},
      {"set all motors", BlockCategory::Motion, BlockShape::Single, BlockColour::Motion, motor(1, false),
       [](ScratchBuilder& b) {
         Title(b, "blocks.set_all_motors");
         Speed(b, 0, -100);
         MotorSetupButton(b);
       },
       {.run = SetAllMotors}},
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
       {.run = Turn}},
      {"angle", BlockCategory::Motion, BlockShape::Single, BlockColour::Servo,
       BlockRequirement{.module = ModuleType::Motor, .majorAbove = 2},
       [](ScratchBuilder& b) {
         Title(b, "blocks.angle");
         b.Popdown("index", ModuleType::Motor, "blocks.module.motor");
         Angle(b, 360);
       },
       {.run = MotorAngle}},
  };
}

}  // namespace blockkinds
