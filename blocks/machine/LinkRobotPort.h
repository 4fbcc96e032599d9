#pragma once
// LinkRobotPort: the robot port of the app. Commands go out through ZukiInterface's builders,
// reports come from its static events, modules are read from the cached configuration and the
// motor setup from the screen's motor-setup window (the default wiring without one).
#include <functional>

#include "blocks/machine/RobotPort.h"
#include "link/MotorSetup.h"

namespace ScratchMachine {

class LinkRobotPort : public RobotPort {
public:
  bool Zuki2() const override;
  bool Zuki3() const override;

  void SetLed(int id, int index, std::uint8_t red, std::uint8_t green, std::uint8_t blue, int time, int blink) override;
  void SetMotor(int id, int index, int speed, int wheel, int distance) override;
  void SetDrive(int id, int index, int reverse, int speed, int wheel, int distance) override;
  void SetServo(int id, int index, int angle) override;
  void PlaySound(int id, int sound) override;
  void GyroAssistedTurn(int id, int index, int motors, int directions, int speed, int wheel, int angle) override;

  void RequestLightLevel(int index) override;
  void RequestUltrasonic(int index) override;
  void RequestButton(int index) override;
  void RequestMotion(int index) override;

  engine::Subscription OnActionResponse(std::function<void(std::uint8_t, std::uint8_t)> handler) override;
  engine::Subscription OnCommand(std::function<void(std::uint8_t, const Bytes&)> handler) override;
  engine::Subscription OnLightLevel(std::function<void(std::uint16_t, int)> handler) override;
  engine::Subscription OnProximity(std::function<void(std::uint32_t, int)> handler) override;
  engine::Subscription OnButton(std::function<void(std::uint8_t, int)> handler) override;
  engine::Subscription OnMotion(std::function<void(std::uint8_t, int)> handler) override;
  engine::Subscription OnConfiguration(std::function<void()> handler) override;

  int NumberForType(ModuleKind kind) const override;
  bool ModuleAvailable(ModuleKind kind, int index) const override;

  MotorRotation GetRotation(int index) const override;
  bool MotorsReversed() const override;

  // The process-wide instance RobotPort::Current falls back to.
  static LinkRobotPort& Instance();
};

}  // namespace ScratchMachine
