#include "blocks/machine/CommandBlocks.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "blocks/machine/RobotInteger.h"
#include "blocks/machine/Variable.h"

namespace ScratchMachine {

namespace {
float Num(Variable* v) { return ToNumber(v->Value()); }
std::uint8_t Channel(Variable* v) { return static_cast<std::uint8_t>(Whole(Num(v), 0, Field::ByteMax)); }
// +1 for zero and up, -1 below zero.
int Sign(float x) { return x < 0 ? -1 : 1; }
int Speed(float s) { return Whole(s, -Field::SignedWordMax, Field::SignedWordMax); }
// |whole cm| x 10 in millimetres, never reaching the endless distance.
int DistanceMm(float cm, const RobotPort& robot) {
  long long mm = std::llabs(static_cast<long long>(Whole(cm, -1000000, 1000000)) * 10);
  long long max = MaxDriveDistance(robot.Zuki2());
  return static_cast<int>(mm < max ? mm : max);
}
}  // namespace

void BlinkBlockImp::Prepared() {
  float frequency = Num(hz);
  // No frequency sends a blink time of 0, as the state machine's blink does, and the block waits for
  // the robot's answer like any blink; a steady light for the longest time would hold the program
  // for 65 s.
  int time = frequency > 0 ? Rounded(1000.0f / frequency, 0, Field::MaxLedTime) : 0;
  Machine().Robot().SetLed(Id(), i, Channel(r), Channel(g), Channel(b), time, Whole(Num(t), 0, Field::MaxBlinkCount));
}

void ShineBlockImp::Prepared() {
  int time = Rounded(Num(s) * 1000.0f, 0, Field::MaxLedTime);
  if (time <= 0) {
    Performed();
    return;
  }
  Machine().Robot().SetLed(Id(), i, Channel(r), Channel(g), Channel(b), time, 0);
}

void DriveBlockImp::Prepared() {
  float distance = Num(d);
  RobotPort& robot = Machine().Robot();
  robot.SetMotor(Id(), i, Speed(Num(s)) * Sign(distance), DriveWheel, DistanceMm(distance, robot));
}

MotorMasks MotorSetupMasks(const RobotPort& robot) {
  const RobotPort::DriveMasks drive = robot.Drive();
  MotorMasks masks;
  masks.motors = drive.motors;
  masks.reverse = drive.right;
  return masks;
}

void DriveAllBlockImp::Prepared() {
  RobotPort& robot = Machine().Robot();
  MotorMasks masks = MotorSetupMasks(robot);
  int reversed = robot.MotorsReversed() ? -1 : 1;
  float distance = Num(d);
  robot.SetDrive(Id(), masks.motors, masks.reverse, Speed(Num(s)) * Sign(distance) * reversed, DriveWheel,
                 DistanceMm(distance, robot));
}

void TurnBlockImp::Prepared() {
  Machine().Robot().SetServo(Id(), i, Whole(Num(a), Field::SignedWordMin, Field::SignedWordMax));
}

void TurnBodyBlockImp::Prepared() {
  RobotPort& robot = Machine().Robot();
  MotorMasks masks = MotorSetupMasks(robot);
  int reversed = robot.MotorsReversed() ? -1 : 1;
  float angle = Num(a);
  int speed = Speed(Num(s)) * Sign(angle) * reversed;
  if (accelerometer < 0) {
    // Degrees to wheel travel for the robot's generation.
    float k = robot.Zuki3() ? 1.43f : 1.57f;
    int distance = Rounded(std::fabs(angle * k), 0, MaxDriveDistance(robot.Zuki2()));
    robot.SetDrive(Id(), masks.motors, 0, speed, DriveWheel, distance);
  } else {
    robot.GyroAssistedTurn(Id(), accelerometer, masks.motors, 0, speed, DriveWheel,
                           Rounded(std::fabs(angle), 0, Field::WordMax));
  }
}

void PlaySoundBlockImp::Perform() { Machine().Robot().PlaySound(Id(), i); }

}  // namespace ScratchMachine
