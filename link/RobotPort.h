#pragma once
// RobotPort: the face of the robot link that the app's runtimes see (the block interpreter and the
// state-machine runtime): the commands a running program sends, the answers and reports it
// listens to, and the robot facts a command is shaped by (firmware generation, modules, motor
// setup).
//
// A runtime never calls the link's statics: it sends through its port, so it can be tested
// against a fake port (tests/support/FakeRobotPort.h) and links without knowing how frames travel.
// The app's port forwards to the robot link (LinkRobotPort); every event arrives on the main
// thread. Each command method sends exactly the frame of the link builder of the same name.
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Event.h"
#include "link/ActionIds.h"
#include "link/ModuleType.h"
#include "link/MotorController.h"

class RobotPort {
public:
  using Bytes = std::vector<std::uint8_t>;
  using Rotation = MotorController::Rotation;
  virtual ~RobotPort() = default;

  // Firmware generation flags as last reported (true until a version is known).
  virtual bool Zuki2() const = 0;
  virtual bool Zuki3() const = 0;

  // ---- Program control
  // 0x30: 1 starts the robot's own program, 0 stops it (a state-machine state sends 0 on entry).
  virtual void SetRunCommand(std::uint8_t run) = 0;
  // The app's runtime entered `state`: announced as if the robot had reported 0x31 [state].
  virtual void AnnounceState(std::uint8_t state) = 0;

  // ---- Action commands; each carries an id and is answered by an action response (0xC0).
  virtual void SetLed(int id, int index, std::uint8_t red, std::uint8_t green, std::uint8_t blue, int time, int blink) = 0;
  virtual void SetMotor(int id, int index, int speed, int wheel, int distance) = 0;
  virtual void SetDrive(int id, int index, int reverse, int speed, int wheel, int distance) = 0;
  virtual void SetDriveSteering(int id, int index, int reverse, int speed, int wheel, int distance, int steering) = 0;
  virtual void SetTurn(int id, int index, int reverse, int speed, int wheel, int angle) = 0;
  virtual void SetServo(int id, int index, int angle) = 0;
  virtual void MotorAngle(int id, int index, int angle, bool ccw) = 0;
  virtual void SetLinetracker(int id, int index, int motors, int directions, int speed, int kp, int kd) = 0;
  virtual void PlaySound(int id, int sound) = 0;
  virtual void PlayRecordedSound(int id, int sound) = 0;
  virtual void GyroAssistedTurn(int id, int index, int motors, int directions, int speed, int wheel, int angle) = 0;
  // The 8x8 matrix: a picture (0xA3) and a scrolling text (0xA7, then 0xA8 for its rest).
  virtual void SetLedScreen(int id, int index, const Bytes& rows, int time) = 0;
  virtual void SetLedScreenText(int id, int index, int orientation, int repeat, int rate, const Bytes& text) = 0;
  // The 16x16 display: loads (no id, no answer) and the commands that show what was loaded.
  virtual void LoadCustomImage(int part, int index, const Bytes& half) = 0;
  virtual void SetDisplayImage(int id, int index, int image, int orientation, int time) = 0;
  virtual void LoadCustomText(int index, const Bytes& text) = 0;
  virtual void SetDisplayText(int id, int index, int orientation, int length, int rate) = 0;
  virtual void LoadCustomAnimationFrame(int part, int index, int frame, const Bytes& half) = 0;
  virtual void SetAnimation(int id, int index, int animation, int repeats, int reverse, int orientation, int frames,
                            int interval) = 0;

  // ---- Commands with no id and no answer: a motor's speed (0x50; later robots echo [index]),
  // an RGB LED's colour, the 8x8 matrix's rows, the 16x16 display switched off, one note; and a
  // tune (0x92, answered by its id) with the notes of the custom tune it may play.
  virtual void SetMotorSpeed(int index, int speed) = 0;
  virtual void SetLedColour(int index, std::uint8_t mode, const Bytes& colour) = 0;
  virtual void SetMatrix(const Bytes& rows, int index) = 0;
  virtual void DisplayStop(int index) = 0;
  virtual void PlayNote(int note) = 0;
  virtual void SetTune(int id, int tune, int tempo) = 0;
  virtual void UploadCustomTune(const std::vector<std::array<std::uint8_t, 2>>& notes) = 0;

  // ---- Triggers; the robot watches and answers the id (0xC0) when the condition holds.
  virtual void SetProximityTrigger(int id, int index, int condition, int value) = 0;
  virtual void SetButtonTrigger(int id, int index, int condition) = 0;
  virtual void SetLightTrigger(int id, int index, int condition, int value) = 0;
  virtual void SetMotionTrigger(int id, int index, int motion) = 0;
  virtual void SetSoundTrigger(int id, int index, int condition, int value) = 0;
  virtual void SetLinetrackerTrigger(int id, int index, int condition) = 0;
  virtual void SetAccelerometerTrigger(int id, int index, int condition) = 0;

  // ---- Sensor requests; the robot answers with the report of the same command.
  virtual void RequestLightLevel(int index) = 0;
  virtual void RequestUltrasonic(int index) = 0;
  virtual void RequestButton(int index) = 0;
  virtual void RequestMotion(int index) = 0;
  virtual void RequestSoundLevel(int index) = 0;
  virtual void RequestLinetracker(int index) = 0;
  virtual void RequestAccelerometer(int index) = 0;

  // ---- Robot reports. Each returns a token; the handler stays until the token is destroyed.
  virtual engine::Subscription OnActionResponse(std::function<void(std::uint8_t id, std::uint8_t status)> handler) = 0;
  virtual engine::Subscription OnCommand(std::function<void(std::uint8_t command, const Bytes& body)> handler) = 0;
  virtual engine::Subscription OnLightLevel(std::function<void(std::uint16_t value, int index)> handler) = 0;
  virtual engine::Subscription OnProximity(std::function<void(std::uint32_t value, int index)> handler) = 0;
  virtual engine::Subscription OnButton(std::function<void(std::uint8_t pressed, int index)> handler) = 0;
  virtual engine::Subscription OnMotion(std::function<void(std::uint8_t value, int index)> handler) = 0;
  virtual engine::Subscription OnSoundLevel(std::function<void(std::uint8_t value, int index)> handler) = 0;
  // The line tracker's three levels, its index and whether each of its three sensors sees the line.
  using LinetrackerHandler = std::function<void(std::uint16_t left, std::uint16_t centre, std::uint16_t right, int index,
                                                std::uint8_t seenLeft, std::uint8_t seenCentre, std::uint8_t seenRight)>;
  virtual engine::Subscription OnLinetracker(LinetrackerHandler handler) = 0;
  virtual engine::Subscription OnAccelerometer(std::function<void(bool putDown, bool pickUp, bool movement, int index)> handler) = 0;
  // The robot reported its module configuration.
  virtual engine::Subscription OnConfiguration(std::function<void()> handler) = 0;

  // ---- Modules: slots of a kind, and whether the robot's configuration holds one (every module
  // counts as present until a robot reports).
  virtual int NumberForType(ModuleType kind) const = 0;
  virtual bool ModuleAvailable(ModuleType kind, int index) const = 0;
  // The lowest present module of a kind, or -1.
  int FirstAvailable(ModuleType kind) const;

  // ---- The motor setup of the screen: rotation per motor index 0-5 and the reverse flag.
  virtual Rotation GetRotation(int index) const = 0;
  virtual bool MotorsReversed() const = 0;

  // Which motors drive and which of them sit on the right side: bit i for motor i, over the
  // present motors wired Left or Right (`motors`) and those wired Right (`right`).
  struct DriveMasks {
    int motors = 0;
    int right = 0;
  };
  DriveMasks Drive() const;

  // The ids of the actions and triggers alive on this port (the robot answers by id alone).
  ActionIds& ids() { return ids_; }
  const ActionIds& ids() const { return ids_; }

  // The port new runtimes use: the one installed, else the robot link's.
  static RobotPort& Current();
  // Replaces the port new runtimes use (null restores the link's). The caller keeps ownership.
  static void Install(RobotPort* port);

private:
  ActionIds ids_;
};
