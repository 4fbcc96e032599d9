// SimRobot: actions with an id (answered 0xC0 [id, 1] when done), armed triggers, and the test
// actions that change the simulated sensors.
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "sim/SimRobot.h"

namespace sim {
namespace {

// Reads two bytes, high byte first, as a signed number: FF 9C gives -100. The cast to 16 bits
// brings the sign back, since the shift works on a plain int. The caller must make sure that at +
// 1 is inside the body.
int S16(const Bytes& b, std::size_t at) { return static_cast<std::int16_t>((b[at] << 8) | b[at + 1]); }
// The same two bytes without a sign: FF 9C gives 65436.
int U16(const Bytes& b, std::size_t at) { return (b[at] << 8) | b[at + 1]; }

// These values in a distance, time or repeat field mean "no end". They are compared before any
// duration is worked out, so they never become a very long but finite delay.
constexpr int kEndlessDistance = 65000;
constexpr int kEndlessDistanceGen1 = 6500;
constexpr int kEndlessLight = 0xFFFF;
constexpr int kEndlessMatrix = 65000;
constexpr int kEndlessDisplay = 65535;
constexpr int kEndlessBlink = 255;

}  // namespace

// The direction is dropped, as only the duration matters: -50 and 50 both give 0.5.
double SimRobot::SpeedFactor(int speed) const { return std::abs(speed) / 100.0; }

// Records an action and, when it has a duration, schedules its answer. Without one it stays in
// actions_ until it is dropped or its id is used again.
void SimRobot::StartAction(std::uint8_t id, std::uint8_t command, std::optional<double> seconds, int display) {
  // A reused id replaces the outstanding action, which is never answered.
  if (auto it = actions_.find(id); it != actions_.end()) {
    // The old callback knows only the id, so left running it would remove the new action and
    // answer in its place.
    if (it->second.answer) scheduler_.Cancel(*it->second.answer);
    actions_.erase(it);
  }
  Action action{command, display, std::nullopt};
  if (seconds) {
    // Even an action of zero length is answered through the scheduler, after minimumDelay at the
    // earliest, and not from inside this call.
    const double delay = std::max(*seconds, config_.minimumDelay);
    action.answer = scheduler_.At(delay, [this, id] {
      actions_.erase(id);
      Emit(0xC0, {id, config_.actionStatus});
    });
  }
  actions_[id] = action;
}

// Ends all actions without answering them. The answers are cancelled before the map is cleared,
// because the handles needed for that are stored in it.
void SimRobot::DropActions(bool triggersToo) {
  for (auto& [id, action] : actions_)
    if (action.answer) scheduler_.Cancel(*action.answer);
  actions_.clear();
  // Forgets a long matrix text whose second part has not arrived yet.
  matrixTextStart_.reset();
  if (triggersToo) triggers_.clear();
}

void SimRobot::DropDisplayActions(int display) {
  for (auto it = actions_.begin(); it != actions_.end();) {
    if (it->second.display == display) {
      if (it->second.answer) scheduler_.Cancel(*it->second.answer);
      // erase returns the next entry, so the iterator is advanced only in the other branch.
      it = actions_.erase(it);
    } else {
      ++it;
    }
  }
}

// The duration of each action, from its body; nullopt: endless, never answered.
void SimRobot::StartTimedAction(std::uint8_t command, const Bytes& body) {
  // The id is the first byte of the body for all commands but two: 0x5B has it second and 0x92
  // third.
  const std::uint8_t id = command == 0x5B ? body[1] : command == 0x92 ? body[2] : body[0];
  const double ms = 0.001;
  const bool gen1 = config_.generation == 1;
  auto drive = [&](int distance, int speed) -> std::optional<double> {
    // The endless value is checked before the speed, so an endless drive stays endless even at
    // speed 0.
    if (distance == (gen1 ? kEndlessDistanceGen1 : kEndlessDistance)) return std::nullopt;
    // Generation 1 sends distances in steps ten times as large: 30 becomes 300 units. At speed 50
    // and 200 units per second that takes 300 / 100 = 3 s.
    const double units = std::abs(distance) * (gen1 ? 10.0 : 1.0);
    const double rate = config_.driveUnitsPerSecond * SpeedFactor(speed);
    // Speed 0 would divide by zero; the action counts as done at once instead.
    return rate > 0 ? units / rate : 0.0;
  };
  auto turn = [&](int angle, int speed) -> std::optional<double> {
    const double rate = config_.turnDegreesPerSecond * SpeedFactor(speed);
    return rate > 0 ? std::abs(angle) / rate : 0.0;
  };
  switch (command) {
    case 0xA0: StartAction(id, command, drive(U16(body, 6), S16(body, 2))); break;
    case 0xA6:
    case 0xAB: StartAction(id, command, drive(U16(body, 7), S16(body, 3))); break;
    case 0xAA: StartAction(id, command, turn(S16(body, 8), S16(body, 4))); break;
    case 0xAC: StartAction(id, command, turn(S16(body, 7), S16(body, 3))); break;
    case 0x5B: StartAction(id, command, std::abs(S16(body, 2)) / config_.motorAngleDegreesPerSecond); break;
    case 0xA1: StartAction(id, command, config_.servoMove); break;
    case 0xA2: {
      const int time = U16(body, 5), blink = body[7];
      // With blinks, time is the length of one blink: 3 blinks of 500 ms take 1.5 s. Without them
      // it is the whole duration, and only then does 65535 mean endless.
      if (blink == kEndlessBlink || (blink == 0 && time == kEndlessLight)) StartAction(id, command, std::nullopt);
      else StartAction(id, command, (blink == 0 ? time : blink * time) * ms);
      break;
    }
    case 0xA3: {
      const int time = U16(body, 10);
      StartAction(id, command, time == kEndlessMatrix ? std::nullopt : std::optional<double>(time * ms));
      break;
    }
    case 0xA4: {
      const std::size_t byte = body[1] / 8u;
      // The mask holds one bit per sound, lowest bit first: sound 10 is bit 2 of byte 1. A sound
      // beyond the mask or with its bit clear takes no time.
      const bool present = byte < config_.soundsMask.size() && ((config_.soundsMask[byte] >> (body[1] % 8)) & 1);
      StartAction(id, command, present ? config_.builtInSoundLength : 0.0);
      break;
    }
    case 0xA5: {
      const bool present = body[1] < 8 && ((userSounds_ >> body[1]) & 1);
      StartAction(id, command, present ? config_.userSoundLength : 0.0);
      break;
    }
    case 0xA7:
      if (body[5] > 11) {
        matrixTextStart_ = body;  // timed once its 0xA8 arrives
        // Registered without an end for now; the 0xA8 branch starts the same id again with the
        // real duration.
        StartAction(id, command, std::nullopt);
        break;
      }
      [[fallthrough]];
    case 0xA8: {
      // A short text arrives whole in 0xA7 and is timed from its own body; 0xA8 uses the stored
      // one. This is a copy, so the reset that follows does not affect it.
      const Bytes start = command == 0xA8 ? *matrixTextStart_ : body;
      matrixTextStart_.reset();
      const int repeat = start[3], rate = std::clamp<int>(start[4], 1, 10), length = std::min<int>(start[5], 28);
      // A higher rate means shorter steps, from 500 ms at rate 1 to 50 ms at rate 10.
      const double step = (550 - 50 * rate) * ms;
      // Each character takes 8 steps and each pass 8 more: 4 characters once at rate 5 are 40
      // steps of 300 ms, or 12 s. Zero repeats count as one, and more than 10 are endless.
      StartAction(start[0], 0xA7, repeat > 10 ? std::nullopt
                                              : std::optional<double>(std::max(repeat, 1) * (8 * length + 8) * step));
      break;
    }
    case 0xA9: StartAction(id, command, std::nullopt); break;  // follows the line until stopped
    case 0x54: {
      // Zero fields fall back to defaults: 8 frames of 100 ms played once, so a body with zeros in
      // all three takes 0.8 s.
      const int repeats = body[3], frames = body[6] == 0 ? 8 : body[6];
      const int perFrame = U16(body, 7) == 0 ? 100 : U16(body, 7);
      // Up to 255 x 65535 x 254 ms: beyond an int, so counted in a wide type (exact there).
      const std::int64_t total = std::int64_t{frames} * perFrame * std::max(repeats, 1);
      StartAction(id, command, repeats == 255 ? std::nullopt : std::optional<double>(static_cast<double>(total) * ms),
                  body[1]);
      break;
    }
    case 0x58: {
      const int time = U16(body, 4);
      StartAction(id, command, time == kEndlessDisplay ? std::nullopt : std::optional<double>(time * ms), body[1]);
      break;
    }
    case 0x59:
      // 8 steps per unit of body[3] and 16 more: a value of 5 at 50 ms gives 56 x 50 ms = 2.8 s.
      StartAction(id, command, (8 * body[3] + 16) * U16(body, 4) * ms, body[1]);
      break;
    case 0x92: {
      static constexpr int beatMs[] = {300, 240, 180, 120};
      const int tempo = body[1];
      // Tempo 11 has the slowest beat, 300 ms; a tempo outside 11 to 14 uses 240 ms. A tune of 32
      // beats at tempo 11 takes 9.6 s.
      const int beat = tempo >= 11 && tempo <= 14 ? beatMs[tempo - 11] : 240;
      const int beats = body[0] == 255 ? customTuneBeats_ : 32;
      StartAction(id, command, beats * beat * ms);
      break;
    }
    default: break;
  }
}

// ---- Triggers ----------------------------------------------------------------------------------

void SimRobot::Arm(std::uint8_t command, const Bytes& body) {
  Trigger t{command, body[1], body[2], 0, 0};
  if (command == 0xB0 || command == 0xB4) t.value = body[3];
  // Low byte first: 10 01 gives 272.
  if (command == 0xB2) t.value = body[3] | (body[4] << 8);  // the one little-endian field
  bool known = true;
  switch (command) {
    case 0xB0: case 0xB2: case 0xB4: case 0xB3: case 0xB5: known = t.condition <= 1; break;
    case 0xB6: known = t.condition <= 2; break;
    default: break;  // 0xB1: 0 pressed, 1-254 clicks, 255 released
  }
  if (!known) {
    Warn(command, body, "unknown trigger condition " + std::to_string(t.condition));
    // A refused command also removes the trigger armed earlier under this id, so an old condition
    // cannot answer for the new one.
    triggers_.erase(body[0]);
    return;
  }
  triggers_[body[0]] = t;
  // A condition that already holds fires right away, without waiting for the next sensor change.
  EvaluateTriggers();
}

bool SimRobot::Holds(const Trigger& t) const {
  auto it = sensors_.find(t.index);
  Sensors s;
  // A sensor that was never touched has no entry; the lookup does not create one, and distance,
  // light and sound come from the configuration.
  if (it != sensors_.end()) s = it->second;
  else { s.light = config_.light; s.sound = config_.soundDb; s.distance = config_.distanceCm; }
  // Both comparisons are strict: with a value of 20, condition 0 holds at 19 and condition 1 at
  // 21, but neither at 20.
  auto compare = [&](int v) { return t.condition == 0 ? v < t.value : v > t.value; };
  switch (t.command) {
    case 0xB0: return compare(s.distance);
    case 0xB2: return compare(s.light);
    case 0xB4: return compare(s.sound);
    case 0xB3: return s.motion == t.condition;
    case 0xB5: {
      const bool seen = s.line[0] || s.line[1] || s.line[2];
      return t.condition == 0 ? seen : !seen;
    }
    default: return false;  // events: fired by ButtonEvent and Accelerometer
  }
}

void SimRobot::EvaluateTriggers() {
  // Fire removes entries from triggers_, so the ids are collected first and fired once the loop
  // over the map is finished.
  std::vector<std::uint8_t> firing;
  for (const auto& [id, t] : triggers_)
    if (Holds(t)) firing.push_back(id);
  for (auto id : firing) Fire(id);
}

void SimRobot::Fire(std::uint8_t id) {
  // A trigger fires once and is then gone; it has to be armed again to answer a second time.
  triggers_.erase(id);
  Reply(0xC0, {id, 1});
}

void SimRobot::ButtonEvent(int index, bool pressed) {
  Sensors& s = SensorsAt(index);
  // A click is a release within 0.5 s of its press. It is worked out before s.pressed is
  // overwritten, because it needs the state from before this event.
  const bool click = !pressed && s.pressed && scheduler_.Now() - s.pressedAt <= 0.5;
  s.pressed = pressed;
  if (pressed) s.pressedAt = scheduler_.Now();
  std::vector<std::uint8_t> firing;
  for (auto& [id, t] : triggers_) {
    if (t.command != 0xB1 || t.index != index) continue;
    if ((t.condition == 0 && pressed) || (t.condition == 255 && !pressed)) firing.push_back(id);
    // Each trigger counts the clicks since it was armed: with condition 2 the first click only
    // raises the count and the second one fires.
    if (click && t.condition >= 1 && t.condition <= 254 && ++t.clicks >= t.condition) firing.push_back(id);
  }
  for (auto id : firing) Fire(id);
}

// ---- Test actions on the sensors ---------------------------------------------------------------

void SimRobot::ChangeWorld(const std::function<void()>& change) {
  // The change and the evaluation run under one lock, so no other holder of the mutex sees a new
  // sensor value before its triggers have been tested.
  std::lock_guard lock(mutex_);
  Sync();
  change();
  EvaluateTriggers();  // level triggers test every model change
  Wake();
}

// Capturing by reference is fine here, because ChangeWorld runs the change before it returns.
void SimRobot::SetDistance(int index, int cm) { ChangeWorld([&] { SensorsAt(index).distance = cm; }); }
void SimRobot::SetLight(int index, int raw) { ChangeWorld([&] { SensorsAt(index).light = raw; }); }
void SimRobot::SetSoundLevel(int index, int db) { ChangeWorld([&] { SensorsAt(index).sound = db; }); }
void SimRobot::SetMotion(int index, bool moving) { ChangeWorld([&] { SensorsAt(index).motion = moving; }); }
void SimRobot::SetLine(int index, bool left, bool center, bool right) {
  ChangeWorld([&] {
    Sensors& s = SensorsAt(index);
    s.line[0] = left;
    s.line[1] = center;
    s.line[2] = right;
  });
}
void SimRobot::PressButton(int index) { ChangeWorld([&] { ButtonEvent(index, true); }); }
void SimRobot::ReleaseButton(int index) { ChangeWorld([&] { ButtonEvent(index, false); }); }

void SimRobot::Accelerometer(int index, int event) {
  std::lock_guard lock(mutex_);
  Sync();
  Sensors& s = SensorsAt(index);
  // At most one of the three flags is set; an event other than 0, 1 or 2 clears them all.
  s.putDown = event == 0;
  s.pickedUp = event == 1;
  s.moving = event == 2;
  std::vector<std::uint8_t> firing;
  for (const auto& [id, t] : triggers_)
    if (t.command == 0xB6 && t.index == index && t.condition == event) firing.push_back(id);
  // Only 0xB6 triggers can fire here. The level triggers are not evaluated, as none of their
  // conditions reads these flags.
  for (auto id : firing) Fire(id);
  Wake();
}

}  // namespace sim
