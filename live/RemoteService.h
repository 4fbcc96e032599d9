#pragma once
// RemoteService: the live panel's output cache. Controls write the value they want for
// each continuous output (motor speeds, servo positions, 8x8 matrices, RGB LEDs); Send
// turns every entry that changed since the last flush into one robot command. The live screen's
// session owns one (LiveSession::outputs), made with the screen, so a panel's first flush sends
// every entry. Main thread only.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Vector.h"

class RemoteService {
public:
  static constexpr int kMotors = 6;    // Module::NumberForType(Motor)
  static constexpr int kServos = 6;    // Module::NumberForType(Servo)
  static constexpr int kMatrices = 8;  // Module::NumberForType(LedMatrix)
  static constexpr int kLeds = 8;      // Module::NumberForType(LedRgb)
  static constexpr int kMatrixRows = 8;

  // The value's low 8 bits as a signed byte; flags the entry only when that byte differs.
  void SetMotor(int index, int value);
  void SetServo(int index, int value);
  // Eight row bytes; equal bytes flag nothing. Any other length is refused (logged), since
  // the robot's matrix command carries exactly eight rows.
  void SetMatrix(int index, std::vector<std::uint8_t> value);
  // Flags the LED when the colour moved by a squared distance of 1e-10 or more over all four channels.
  void SetLedColor(int index, engine::Color color);
  void SetLedOn(int index, bool on);

  // Sends one command per flagged entry: motors 0-5, servos 0-5, matrices 0-7, LEDs 0-7,
  // clearing each flag right after its command. Sent whether or not a robot is connected.
  void Send();
  // Flags every entry, so the next flush sends all 28 again (a robot that reconnected lost them).
  void MarkAllChanged();
  // Whether an entry is flagged: the next flush has something to send.
  bool HasChanges() const;

  // The cached values (what the robot was last sent or is about to be sent).
  std::array<std::int8_t, kMotors> motors{};
  std::array<std::int8_t, kServos> servos{};
  std::array<std::vector<std::uint8_t>, kMatrices> matrices;
  std::array<engine::Color, kLeds> ledsColor;
  std::array<bool, kLeds> ledsOn{};
  // Every flag starts set, so the first flush sends all 28 entries.
  std::array<bool, kMotors> motorsChanged;
  std::array<bool, kServos> servosChanged;
  std::array<bool, kMatrices> matricesChanged;
  std::array<bool, kLeds> ledsChanged;

  // A fresh cache: all zero, LEDs off and black (alpha 0), every flag set.
  RemoteService();
};
