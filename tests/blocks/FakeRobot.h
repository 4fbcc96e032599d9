#pragma once
// A fake robot port for block runtime tests: records every command as text, lets a test
// raise robot reports, and holds a module configuration and motor setup.
#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "blocks/machine/Machine.h"
#include "blocks/machine/RobotPort.h"
#include "engine/core/Event.h"
#include "engine/core/Time.h"
#include "support/FrameClock.h"

namespace blocks_test {

using ScratchMachine::ModuleKind;
using ScratchMachine::MotorRotation;

class FakeRobot : public ScratchMachine::RobotPort {
public:
  bool zuki2 = true, zuki3 = true;
  std::vector<std::string> sent;
  std::vector<int> ids;  // id of every action command, in order
  std::set<std::pair<int, int>> missing;  // (kind, index) not present
  std::array<MotorRotation, 6> rotation{MotorRotation::Left, MotorRotation::Right, MotorRotation::Left,
                                        MotorRotation::Right, MotorRotation::Left, MotorRotation::Right};
  bool reversed = false;

  engine::Event<std::uint8_t, std::uint8_t> actionResponse;
  engine::Event<std::uint8_t, const Bytes&> command;
  engine::Event<std::uint16_t, int> light;
  engine::Event<std::uint32_t, int> proximity;
  engine::Event<std::uint8_t, int> button;
  engine::Event<std::uint8_t, int> motion;
  engine::Event<> configuration;

  bool Zuki2() const override { return zuki2; }
  bool Zuki3() const override { return zuki3; }

  void SetLed(int id, int index, std::uint8_t r, std::uint8_t g, std::uint8_t b, int time, int blink) override {
    Action(id, "SetLed(" + J({id, index, r, g, b, time, blink}) + ")");
  }
  void SetMotor(int id, int index, int speed, int wheel, int distance) override {
    Action(id, "SetMotor(" + J({id, index, speed, wheel, distance}) + ")");
  }
  void SetDrive(int id, int index, int reverse, int speed, int wheel, int distance) override {
    Action(id, "SetDrive(" + J({id, index, reverse, speed, wheel, distance}) + ")");
  }
  void SetServo(int id, int index, int angle) override { Action(id, "SetServo(" + J({id, index, angle}) + ")"); }
  void PlaySound(int id, int sound) override { Action(id, "PlaySound(" + J({id, sound}) + ")"); }
  void GyroAssistedTurn(int id, int index, int motors, int directions, int speed, int wheel, int angle) override {
    Action(id, "GyroAssistedTurn(" + J({id, index, motors, directions, speed, wheel, angle}) + ")");
  }
  void RequestLightLevel(int index) override { sent.push_back("RequestLightLevel(" + J({index}) + ")"); }
  void RequestUltrasonic(int index) override { sent.push_back("RequestUltrasonic(" + J({index}) + ")"); }
  void RequestButton(int index) override { sent.push_back("RequestButton(" + J({index}) + ")"); }
  void RequestMotion(int index) override { sent.push_back("RequestMotion(" + J({index}) + ")"); }

  engine::Subscription OnActionResponse(std::function<void(std::uint8_t, std::uint8_t)> h) override {
    return actionResponse.Subscribe(std::move(h));
  }
  engine::Subscription OnCommand(std::function<void(std::uint8_t, const Bytes&)> h) override {
    return command.Subscribe(std::move(h));
  }
  engine::Subscription OnLightLevel(std::function<void(std::uint16_t, int)> h) override { return light.Subscribe(std::move(h)); }
  engine::Subscription OnProximity(std::function<void(std::uint32_t, int)> h) override {
    return proximity.Subscribe(std::move(h));
  }
  engine::Subscription OnButton(std::function<void(std::uint8_t, int)> h) override { return button.Subscribe(std::move(h)); }
  engine::Subscription OnMotion(std::function<void(std::uint8_t, int)> h) override { return motion.Subscribe(std::move(h)); }
  engine::Subscription OnConfiguration(std::function<void()> h) override { return configuration.Subscribe(std::move(h)); }

  int NumberForType(ModuleKind kind) const override {
    switch (kind) {
      case ModuleKind::Motor: case ModuleKind::Servo: return 6;
      case ModuleKind::LedRgb: case ModuleKind::LedMatrix: return 8;
      default: return 4;
    }
  }
  bool ModuleAvailable(ModuleKind kind, int index) const override {
    return missing.count({static_cast<int>(kind), index}) == 0;
  }
  void SetPresent(ModuleKind kind, int index, bool present) {
    if (present)
      missing.erase({static_cast<int>(kind), index});
    else
      missing.insert({static_cast<int>(kind), index});
  }
  MotorRotation GetRotation(int index) const override { return rotation.at(static_cast<std::size_t>(index)); }
  bool MotorsReversed() const override { return reversed; }

  // Answers the action command sent last (or `id`) with status 1.
  void Answer(int id) { actionResponse.Raise(static_cast<std::uint8_t>(id), 1); }
  void AnswerLast() { Answer(ids.back()); }
  std::string Last() const { return sent.empty() ? std::string() : sent.back(); }

private:
  void Action(int id, std::string text) {
    ids.push_back(id);
    sent.push_back(std::move(text));
  }
  static std::string J(std::initializer_list<int> v) {
    std::string s;
    for (int x : v) s += (s.empty() ? "" : ",") + std::to_string(x);
    return s;
  }
};

// Advances the frame clock by 1/64 s and steps every machine.
inline void StepFrame(int frames = 1) {
  testsupport::FrameClock clock(testsupport::FrameClock::Frame::ClockOnly);
  clock.AfterEachFrame([] { ScratchMachine::Machine::StepAll(); });
  clock.Frames(frames);
}

}  // namespace blocks_test
