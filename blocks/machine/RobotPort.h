#pragma once
// RobotPort: the narrow face of the robot link that runtime blocks and values see.
//
// Runtime code never calls the link directly: it sends through its machine's port and
// subscribes to robot reports through it, so a block family can be tested against a fake
// port and the interpreter links without knowing how frames travel. The app's port forwards
// to the robot link (LinkRobotPort); every event arrives on the main thread.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Event.h"
#include "link/ModuleType.h"
#include "link/MotorController.h"

namespace ScratchMachine {

using ModuleKind = ModuleType;
// Role of a motor in driving (the user's motor setup).
using MotorRotation = MotorController::Rotation;

class RobotPort {
public:
  using Bytes = std::vector<std::uint8_t>;
  virtual ~RobotPort() = default;

  // Firmware generation flags as last reported (true until a version is known).
  virtual bool Zuki2() const = 0;
  virtual bool Zuki3() const = 0;

  // Action commands; each carries the block's id and is answered by an action response.
  virtual void SetLed(int id, int index, std::uint8_t red, std::uint8_t green, std::uint8_t blue, int time, int blink) = 0;
  virtual void SetMotor(int id, int index, int speed, int wheel, int distance) = 0;
  virtual void SetDrive(int id, int index, int reverse, int speed, int wheel, int distance) = 0;
  virtual void SetServo(int id, int index, int angle) = 0;
  virtual void PlaySound(int id, int sound) = 0;
  virtual void GyroAssistedTurn(int id, int index, int motors, int directions, int speed, int wheel, int angle) = 0;

  // Sensor requests; the robot answers with the report of the same command.
  virtual void RequestLightLevel(int index) = 0;
  virtual void RequestUltrasonic(int index) = 0;
  virtual void RequestButton(int index) = 0;
  virtual void RequestMotion(int index) = 0;

  // Robot reports. Each returns a token; the handler stays until the token is destroyed.
  virtual engine::Subscription OnActionResponse(std::function<void(std::uint8_t id, std::uint8_t status)> handler) = 0;
  virtual engine::Subscription OnCommand(std::function<void(std::uint8_t command, const Bytes& body)> handler) = 0;
  virtual engine::Subscription OnLightLevel(std::function<void(std::uint16_t value, int index)> handler) = 0;
  virtual engine::Subscription OnProximity(std::function<void(std::uint32_t value, int index)> handler) = 0;
  virtual engine::Subscription OnButton(std::function<void(std::uint8_t pressed, int index)> handler) = 0;
  virtual engine::Subscription OnMotion(std::function<void(std::uint8_t value, int index)> handler) = 0;
  // The robot reported its module configuration.
  virtual engine::Subscription OnConfiguration(std::function<void()> handler) = 0;

  // Modules: slots of a kind, and whether the robot's configuration holds one
  // (every module counts as present until a robot reports).
  virtual int NumberForType(ModuleKind kind) const = 0;
  virtual bool ModuleAvailable(ModuleKind kind, int index) const = 0;

  // The motor setup of the screen: rotation per motor index 0-5 and the reverse flag.
  virtual MotorRotation GetRotation(int index) const = 0;
  virtual bool MotorsReversed() const = 0;

  // The port new machines use: the one installed, else the robot link's.
  static RobotPort& Current();
  // Replaces the port new machines use (null restores the link's). The caller keeps ownership.
  static void Install(RobotPort* port);
};

}  // namespace ScratchMachine
