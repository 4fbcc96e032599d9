/*
 * Keeps the wanted state of the robot's outputs in tables with one changed flag per entry, so that
 * repeated writes of the same value cost no robot commands. A setter checks the index, compares
 * the new value with the stored one and, only if they differ, stores it and raises the flag. Send
 * walks the tables in a fixed order and turns raised flags into commands. Several writes between
 * two flushes therefore collapse into one command carrying the latest value.
 */
#include "live/RemoteService.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Numeric.h"
#include "link/ZukiInterface.h"

namespace {

// Controls only pass their own module index; a wrong one is a programming mistake that
// must not write past a table.
bool InRange(int index, std::size_t count, const char* what) {
  if (index >= 0 && static_cast<std::size_t>(index) < count) return true;
  engine::Log::Error(std::string("RemoteService: ") + what + " index " + std::to_string(index) + " out of range");
  return false;
}

template <std::size_t N>
void SetSignedByte(std::array<std::int8_t, N>& values, std::array<bool, N>& changed, int index, int value,
                   const char* what) {
  if (!InRange(index, N, what)) return;
  // Going through the unsigned byte keeps just the low 8 bits: 200 is stored as -56, and 256 is
  // stored as 0. The comparison below uses the narrowed byte, so writing 256 over 0 flags nothing.
  auto narrowed = static_cast<std::int8_t>(static_cast<std::uint8_t>(value & 0xFF));
  if (values[static_cast<std::size_t>(index)] == narrowed) return;
  values[static_cast<std::size_t>(index)] = narrowed;
  changed[static_cast<std::size_t>(index)] = true;
}

// Channel 0..1 to the robot's byte: times 255, halves to even, low 8 bits.
std::uint8_t ChannelByte(float channel) {
  // The mask wraps and does not saturate, so callers must keep channels within 0..1: 1 gives 255,
  // but 1.01 rounds to 258 and comes out as 2.
  return static_cast<std::uint8_t>(engine::RoundToInt<int>(channel * 255.0f) & 0xFF);
}

}  // namespace

RemoteService::RemoteService() {
  // The vectors start empty, so each needs its eight zero rows here; the first Send passes them on
  // as they are, without checking the length again.
  for (auto& m : matrices) m.assign(kMatrixRows, 0);
  ledsColor.fill(engine::Color(0, 0, 0, 0));
  motorsChanged.fill(true);
  servosChanged.fill(true);
  matricesChanged.fill(true);
  ledsChanged.fill(true);
}

void RemoteService::SetMotor(int index, int value) { SetSignedByte(motors, motorsChanged, index, value, "motor"); }

void RemoteService::SetServo(int index, int value) { SetSignedByte(servos, servosChanged, index, value, "servo"); }

void RemoteService::SetMatrix(int index, std::vector<std::uint8_t> value) {
  if (!InRange(index, kMatrices, "matrix")) return;
  if (value.size() != kMatrixRows) {
    engine::Log::Error("RemoteService: matrix " + std::to_string(index) + " needs 8 rows, got " +
                       std::to_string(value.size()));
    return;
  }
  auto& stored = matrices[static_cast<std::size_t>(index)];
  if (stored == value) return;
  stored = std::move(value);
  matricesChanged[static_cast<std::size_t>(index)] = true;
}

void RemoteService::SetLedColor(int index, engine::Color color) {
  if (!InRange(index, kLeds, "LED")) return;
  auto& stored = ledsColor[static_cast<std::size_t>(index)];
  engine::Color d = color - stored;
  // A move below the threshold leaves the stored colour alone, so slow drift adds up against the
  // last accepted colour until it counts. A single channel step of 1/255 gives about 1.5e-5, far
  // above the limit.
  if (d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a < 1e-10f) return;
  stored = color;
  ledsChanged[static_cast<std::size_t>(index)] = true;
}

void RemoteService::SetLedOn(int index, bool on) {
  if (!InRange(index, kLeds, "LED")) return;
  if (ledsOn[static_cast<std::size_t>(index)] == on) return;
  ledsOn[static_cast<std::size_t>(index)] = on;
  ledsChanged[static_cast<std::size_t>(index)] = true;
}

void RemoteService::Send() {
  for (std::size_t i = 0; i < motors.size(); ++i)
    if (motorsChanged[i]) {
      ZukiInterface::SetMotor(static_cast<int>(i), motors[i]);
      motorsChanged[i] = false;
    }
  for (std::size_t i = 0; i < servos.size(); ++i)
    if (servosChanged[i]) {
      ZukiInterface::SetServo(static_cast<int>(i), servos[i]);
      servosChanged[i] = false;
    }
  for (std::size_t i = 0; i < matrices.size(); ++i)
    if (matricesChanged[i]) {
      ZukiInterface::SetMatrix(matrices[i], static_cast<int>(i));
      matricesChanged[i] = false;
    }
  for (std::size_t i = 0; i < ledsColor.size(); ++i)
    if (ledsChanged[i]) {
      const engine::Color& c = ledsColor[i];
      // Colour and switch share one flag, so a change to either sends both. The colour goes out
      // even when the LED is off.
      ZukiInterface::SetLed(static_cast<int>(i), ledsOn[i] ? 1 : 0,
                            {ChannelByte(c.r), ChannelByte(c.g), ChannelByte(c.b)});
      ledsChanged[i] = false;
    }
}

bool RemoteService::HasChanges() const {
  auto any = [](const auto& flags) { return std::find(flags.begin(), flags.end(), true) != flags.end(); };
  return any(motorsChanged) || any(servosChanged) || any(matricesChanged) || any(ledsChanged);
}

// Touches the flags alone; the cached values stay, and the next Send repeats them.
void RemoteService::MarkAllChanged() {
  motorsChanged.fill(true);
  servosChanged.fill(true);
  matricesChanged.fill(true);
  ledsChanged.fill(true);
}
