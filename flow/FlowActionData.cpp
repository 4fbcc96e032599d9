/*
 * Holds one flow action as plain data and converts it between its forms. Read fills it from an XML
 * node, starting from the values Make gives the kind, and Write stores the same fields again.
 * Compile turns the data into a state machine command, which Perform sends at once and
 * MakeRuntimeAction wraps for later use. GetTime estimates the duration separately from the
 * command. Numbers may come from a file, so NaN and infinity are replaced before they reach a
 * command.
 */
#include "flow/FlowActionData.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Numeric.h"
#include "engine/core/Random.h"
#include "flow/FlowXmlValues.h"
#include "link/RobotPort.h"
#include "statemachine/display/MatrixBytes.h"

namespace flow {

using engine::Vector2;

namespace {

// Rows must stand in the order of the ActionKind values, because Info uses the kind as an index.
// The second column is the type name Write stores and Read looks up, so changing one makes
// existing files unreadable.
constexpr ActionKindInfo kKinds[kActionKindCount] = {
    {ActionKind::PlaySound, "PlaySound", "flow.kind.sound", "speaker"},
    {ActionKind::Led, "Led", "flow.kind.led", "action_light", ModuleType::LedRgb},
    {ActionKind::Blink, "Blink", "flow.kind.blink", "action_blink", ModuleType::LedRgb},
    {ActionKind::Matrix, "Matrix", "flow.kind.matrix", "module_matrix", ModuleType::LedMatrix, false},
    {ActionKind::Matrix16Anim, "Matrix16Anim", "flow.kind.animation", "action_display_animation", ModuleType::LedDisplay},
    {ActionKind::Text, "Text", "flow.kind.text", "action_display_text", ModuleType::LedDisplay, false},
    {ActionKind::Motor, "Motor", "flow.kind.motor", "action_motor", ModuleType::Motor},
    {ActionKind::Drive, "Drive", "flow.kind.drive", "action_drive", ModuleType::Motor},
    {ActionKind::Turn, "Turn", "flow.kind.turn", "action_turn", ModuleType::Motor},
    {ActionKind::Servo, "Servo", "flow.kind.servo", "action_servo", ModuleType::Servo},
    {ActionKind::Wait, "Wait", "flow.kind.wait", "kind_time"},
    {ActionKind::Notification, "Notification", "flow.kind.notification", "kind_control"},
};

// Integer part with saturation, the narrowing every command value goes through.
int Int(float v) { return engine::TruncToInt<int>(v); }
// Zero counts as positive, so multiplying by the result never wipes out a speed.
int Sign(float v) { return v >= 0 ? 1 : -1; }
// Clamping alone does not remove NaN, so values pass through here first.
float Finite(float v, float fallback = 0) { return std::isfinite(v) ? v : fallback; }

// Frame rows as text: 16 numbers, bit 15 − column of row r.
std::string FrameText(const FlowMatrix16Frame& frame) {
  // A row with only its first and last columns lit gives 32768 + 1 = 32769.
  std::string out;
  for (int r = 0; r < FlowMatrix16Frame::Size; ++r) {
    int v = 0;
    for (int c = 0; c < FlowMatrix16Frame::Size; ++c)
      if (frame.values->Get(r, c)) v |= 1 << (15 - c);
    if (r) out += ' ';
    out += std::to_string(v);
  }
  return out;
}

// Expects 16 decimal numbers separated by white space and ignores whatever follows the last. The
// frame is set only once all rows have parsed, so a failure leaves it unchanged.
bool ReadFrame(const char* text, FlowMatrix16Frame& frame) {
  BoolGrid grid(16, 16);
  const char* p = text;
  for (int r = 0; r < 16; ++r) {
    while (*p == ' ' || *p == '\n' || *p == '\t' || *p == '\r') ++p;
    if (*p < '0' || *p > '9') return false;
    // The digit loop stops once v passes 0xFFFF, so a long run of digits cannot overflow: v
    // reaches at most 65535 * 10 + 9.
    long v = 0;
    while (*p >= '0' && *p <= '9' && v <= 0xFFFF) v = v * 10 + (*p++ - '0');
    if (v > 0xFFFF) return false;
    for (int c = 0; c < 16; ++c) grid.Set(r, c, (v >> (15 - c)) & 1);
  }
  frame.SetValues(grid);
  return true;
}

// The 8 × 8 picture as text: 8 numbers, bit 7 − column of row r.
std::string PictureText(const BoolGrid& picture) {
  // A row with only its first and last columns lit gives 128 + 1 = 129.
  std::string out;
  for (int r = 0; r < FlowActionData::PictureSize; ++r) {
    int v = 0;
    for (int c = 0; c < FlowActionData::PictureSize; ++c)
      if (picture.Get(r, c)) v |= 1 << (7 - c);
    if (r) out += ' ';
    out += std::to_string(v);
  }
  return out;
}

// Works as ReadFrame does, with eight rows of at most 255. The picture is replaced only on
// success.
bool ReadPicture(const char* text, BoolGrid& picture) {
  BoolGrid grid(FlowActionData::PictureSize, FlowActionData::PictureSize);
  const char* p = text;
  for (int r = 0; r < FlowActionData::PictureSize; ++r) {
    while (*p == ' ' || *p == '\n' || *p == '\t' || *p == '\r') ++p;
    if (*p < '0' || *p > '9') return false;
    long v = 0;
    while (*p >= '0' && *p <= '9' && v <= 0xFF) v = v * 10 + (*p++ - '0');
    if (v > 0xFF) return false;
    for (int c = 0; c < FlowActionData::PictureSize; ++c) grid.Set(r, c, (v >> (7 - c)) & 1);
  }
  picture = grid;
  return true;
}

using xml::Put;

}  // namespace

const ActionKindInfo& Info(ActionKind kind) { return kKinds[static_cast<int>(kind)]; }

// The match is exact, including case.
std::optional<ActionKind> ActionKindFromType(std::string_view type) {
  for (const ActionKindInfo& k : kKinds)
    if (k.type == type) return k.kind;
  return std::nullopt;
}

// Gives a new action its starting values. Read begins here too, so a change also alters what a
// Matrix or Text record with missing attributes loads as. Kinds not listed keep the member
// defaults.
FlowActionData FlowActionData::Make(ActionKind kind, int index) {
  FlowActionData d;
  d.kind = kind;
  d.index = index;
  switch (kind) {
    case ActionKind::Led: d.time = 1; break;
    case ActionKind::Blink: d.times = 3; d.frequency = 2; break;
    case ActionKind::Motor: case ActionKind::Drive: d.distance = 20; d.speed = 50; break;
    case ActionKind::Turn: d.angle = 90; d.speed = 50; break;
    case ActionKind::Servo: d.angle = 90; break;
    case ActionKind::Wait: d.time = 1; break;
    case ActionKind::Matrix16Anim: d.time = 5; break;
    case ActionKind::Matrix: d.time = 1; break;
    case ActionKind::Text: d.times = 1; break;
    default: break;
  }
  return d;
}

// Moves the direction into the sign of the speed and leaves the distance positive. Distance -30 at
// speed 50 gives speed -50 and distance 30; with reverse the two signs cancel and the speed is 50
// again. An infinite distance becomes 0, not the maximum.
MotorCommand MotorValues(float distance, float speed, bool reverse) {
  distance = Finite(distance);
  MotorCommand m;
  m.speed = Int(Finite(speed)) * Sign(distance) * (reverse ? -1 : 1);
  // The test comes before truncation, so 100 stays 100 while 100.5 already becomes
  // MotorMaxDistance.
  m.distance = std::fabs(distance) > 100 ? FlowActionData::MotorMaxDistance : Int(std::fabs(distance));
  return m;
}

// Returns seconds, with -1 when no end can be given and 0 for kinds that have no duration of their
// own.
float FlowActionData::GetTime() const {
  switch (kind) {
    case ActionKind::PlaySound: return index >= 0 && index < 10 ? SoundLengths[index] : -1;
    case ActionKind::Led: case ActionKind::Wait: case ActionKind::Matrix16Anim: return std::max(0.0f, Finite(time));
    // Divides as floats so that fractions survive: 3 times at frequency 2 takes 1.5 s, where
    // integer division would give 1.
    case ActionKind::Blink: return frequency <= 0 ? -1 : static_cast<float>(times) / static_cast<float>(frequency);
    case ActionKind::Motor: {
      // Distance 20 at speed 50 gives v = 13 and 200 / 13, about 15.4 s. The half second is added
      // only from a speed of about 673 upwards.
      const float v = Finite(speed) * 0.26f;
      if (!(v > 0)) return -1;  // speed 0 (or negative): no end to drain towards
      // Past the command's own cap (endless) the distance counts as that cap, so that the time
      // stays finite however large the number read.
      const double d = std::min<double>(std::fabs(Finite(distance)), FlowActionData::MotorMaxDistance);
      const double t = d * 10 / v + (v >= 175 ? 0.5 : 0.0);
      // A tiny positive speed can give a quotient beyond the range of float, so it is capped
      // before the narrowing.
      return static_cast<float>(std::min<double>(t, std::numeric_limits<float>::max()));
    }
    case ActionKind::Drive: case ActionKind::Turn: case ActionKind::Servo: return -1;
    case ActionKind::Notification: case ActionKind::Matrix: case ActionKind::Text: return 0;
  }
  return 0;
}

// Returns the three channels as 0 to 255. At brightness 50 the scale is 127.5, so a full channel
// truncates to 127. Without brightness the scale is 255.
std::array<int, 3> FlowActionData::LedColour(bool withBrightness) const {
  engine::Color c = color;
  // Draws a new hue and value at full saturation on each call, so two calls on the same random
  // action usually differ.
  if (random) c = engine::HsvToRgb(engine::Random::Shared().Value(), 1, engine::Random::Shared().Value());
  const float k = withBrightness ? std::clamp(Finite(brightness), 0.0f, 100.0f) * 255 / 100 : 255;
  auto channel = [k](float v) { return std::clamp(Int(k * std::clamp(Finite(v), 0.0f, 1.0f)), 0, 255); };
  return {channel(c.r), channel(c.g), channel(c.b)};
}

namespace {

// The Led and Blink value: the colour's bytes, or a random colour drawn on each entry at the same scale.
StateMachine::act::Led LedValue(const FlowActionData& d, bool withBrightness, int timeMs, int blink) {
  // Random is cleared on a copy so that LedColour converts the stored colour and draws nothing.
  // The original flag travels in the command along with the scale.
  FlowActionData fixed = d;
  fixed.random = false;
  const auto c = fixed.LedColour(withBrightness);
  // Must match the scale in LedColour, or random colours would differ in brightness from fixed
  // ones.
  const float k = withBrightness ? std::clamp(Finite(d.brightness), 0.0f, 100.0f) * 255 / 100 : 255;
  return {d.index, static_cast<std::uint8_t>(c[0]), static_cast<std::uint8_t>(c[1]), static_cast<std::uint8_t>(c[2]),
          d.random, k, timeMs, blink};
}

}  // namespace

// Builds the command from copies of the fields, so later edits to this data do not reach it. An
// empty result means the kind has no command.
std::optional<StateMachine::ActionValue> FlowActionData::Compile() const {
  namespace act = StateMachine::act;
  switch (kind) {
    case ActionKind::PlaySound: return act::Sound{index, false};
    // The time is cut to whole seconds before scaling: 1.9 becomes 1000 ms, and anything from 65
    // upwards becomes 65000 ms.
    case ActionKind::Led: return LedValue(*this, true, std::clamp(Int(Finite(time)), 0, 65) * 1000, 0);
    case ActionKind::Blink:
      // Frequency 2 gives 500 ms and 3 gives 333 ms; zero or less gives 0, which also avoids
      // dividing by zero. Up to 10 blinks are sent as they are, negative counts become 0 and
      // larger ones RgbBlinksMax.
      return LedValue(*this, false, frequency > 0 ? 1000 / frequency : 0, times <= 10 ? std::max(0, times) : RgbBlinksMax);
    case ActionKind::Motor: {
      const MotorCommand m = MotorValues(distance, speed, reverse);
      return act::Motor{index, m.speed, m.distance};
    }
    case ActionKind::Turn: {
      // The sign of the angle moves to the speed. Angle -90 at speed 50 gives speed -50, angle 90
      // and a third value of 14, rounded from 14.13.
      const float a = Finite(angle);
      return act::GyroOrDriveTurn{Int(Finite(speed)) * Sign(a), engine::RoundToInt<int>(std::fabs(a)),
                                  engine::RoundToInt<int>(std::fabs(a * 0.157f))};
    }
    case ActionKind::Servo:
      // A random servo ignores the stored angle and passes the two ends of a range; a fixed one
      // passes its angle as both ends.
      if (random) return act::Servo{index, -360, 360, true};
      return act::Servo{index, Int(Finite(angle)), Int(Finite(angle)), true};
    case ActionKind::Matrix16Anim: {
      act::DisplayAnimation value;
      value.index = index;
      for (int f = 0; f < FlowMatrix16Animation::FrameCount; ++f) {
        const BoolGrid empty(16, 16);
        // A missing animation or frame is encoded as a blank grid, so the command carries
        // FrameCount frames in every case.
        const FlowMatrix16FramePtr& frame = animation ? animation->frames[f] : nullptr;
        const DisplayHalves halves = MatrixBytes::EncodeDisplay(frame ? *frame->values : empty, 0);
        value.frames.emplace_back(StateMachine::Bytes(halves.half0.begin(), halves.half0.end()),
                                  StateMachine::Bytes(halves.half1.begin(), halves.half1.end()));
      }
      value.animation = 255;
      value.repeats = 5;
      value.intervalMs = 1000;
      return value;
    }
    case ActionKind::Wait: {
      const float seconds = Finite(time);
      // Only a finite time strictly above WaitForever waits without end. Infinity has already
      // become 0, and so gives no wait.
      return act::Wait{std::max(0.0f, seconds), seconds > WaitForever};
    }
    // Compiles to a fixed one-second wait; the text is not part of the command.
    case ActionKind::Notification: return act::Wait{1.0, false};
    // Its command is not defined, so it sends nothing and is never done: its state leaves only
    // through a trigger.
    case ActionKind::Drive: return act::Endless{};
    case ActionKind::Matrix: case ActionKind::Text: return std::nullopt;
  }
  return std::nullopt;
}

// Compiles afresh on each call, so it sends the current field values. Kinds without a command send
// nothing.
void FlowActionData::Perform(int id) const {
  if (auto value = Compile()) StateMachine::Send(*value, id, RobotPort::Current());
}

// The data is needed only during this call, as the action owns its compiled value. Callers must
// expect null for Matrix and Text.
std::unique_ptr<StateMachine::Action> FlowActionData::MakeRuntimeAction(std::shared_ptr<const FlowActionData> self) {
  auto value = self->Compile();
  return value ? std::make_unique<StateMachine::Action>(std::move(*value)) : nullptr;
}

// Stores the position and index for every kind, then only the fields that kind uses. Names here
// must match those in Read.
void FlowActionData::Write(pugi::xml_node a, Vector2 position) const {
  a.append_attribute("xsi:type") = std::string(Info(kind).type).c_str();
  Put(a, "x", Finite(position.x));
  Put(a, "y", Finite(position.y));
  Put(a, "index", index);
  // Alpha is not stored; Read sets it to 1.
  auto colour = [&] {
    Put(a, "red", color.r);
    Put(a, "green", color.g);
    Put(a, "blue", color.b);
  };
  switch (kind) {
    case ActionKind::Led:
      Put(a, "time", time); Put(a, "brightness", brightness); Put(a, "random", random); colour(); break;
    case ActionKind::Blink:
      Put(a, "times", times); Put(a, "frequency", frequency); Put(a, "random", random); colour(); break;
    case ActionKind::Motor: case ActionKind::Drive:
      Put(a, "distance", distance); Put(a, "speed", speed); Put(a, "reverse", reverse); break;
    case ActionKind::Turn:
      Put(a, "angle", angle); Put(a, "speed", speed); Put(a, "reverse", reverse); Put(a, "random", random); break;
    case ActionKind::Servo: Put(a, "angle", angle); Put(a, "random", random); break;
    case ActionKind::Wait: Put(a, "time", time); break;
    case ActionKind::Notification: a.append_attribute("text") = text.c_str(); break;
    case ActionKind::Matrix16Anim:
      Put(a, "time", time);
      // The order matters, because Read assigns frames by position.
      for (const FlowMatrix16FramePtr& f : animation->frames) a.append_child("frame").text() = FrameText(*f).c_str();
      break;
    case ActionKind::Matrix:
      Put(a, "time", time);
      a.append_child("picture").text() = PictureText(picture).c_str();
      break;
    case ActionKind::Text: a.append_attribute("text") = text.c_str(); Put(a, "times", times); break;
    case ActionKind::PlaySound: break;
  }
}

// On failure it sets why and returns false. An unknown type leaves out and position untouched, but
// a bad frame or picture is found after both have been changed, so the caller should discard them.
bool FlowActionData::Read(const pugi::xml_node& a, FlowActionData& out, Vector2& position, std::string& why) {
  const std::optional<ActionKind> kind = ActionKindFromType(a.attribute("xsi:type").value());
  if (!kind) {
    why = std::string("unknown action type \"") + a.attribute("xsi:type").value() + "\"";
    return false;
  }
  // Starts from a fresh action so that nothing from the previous contents of out survives.
  out = Make(*kind, 0);
  // Out-of-range numbers are pulled to the nearest end, so 300 loads as 255.
  out.index = std::clamp(xml::Int(a, "index", 0), 0, 255);
  position = {xml::Float(a, "x", 0), xml::Float(a, "y", 0)};
  auto colour = [&] {
    // A missing channel counts as 1, so a record without colour loads as white.
    out.color = {std::clamp(xml::Float(a, "red", 1), 0.0f, 1.0f), std::clamp(xml::Float(a, "green", 1), 0.0f, 1.0f),
                 std::clamp(xml::Float(a, "blue", 1), 0.0f, 1.0f), 1};
  };
  // The fallbacks here are mostly 0 rather than the starting values: a Led without a time loads as
  // 0, though Make gives 1.
  switch (*kind) {
    case ActionKind::Led:
      out.time = xml::Float(a, "time", 0); out.brightness = xml::Float(a, "brightness", 100);
      out.random = xml::Bool(a, "random"); colour(); break;
    case ActionKind::Blink:
      out.times = xml::Int(a, "times", 0); out.frequency = xml::Int(a, "frequency", 0);
      out.random = xml::Bool(a, "random"); colour(); break;
    case ActionKind::Motor: case ActionKind::Drive:
      out.distance = xml::Float(a, "distance", 0); out.speed = xml::Float(a, "speed", 0);
      out.reverse = xml::Bool(a, "reverse"); break;
    case ActionKind::Turn:
      out.angle = xml::Float(a, "angle", 0); out.speed = xml::Float(a, "speed", 0);
      out.reverse = xml::Bool(a, "reverse"); out.random = xml::Bool(a, "random"); break;
    case ActionKind::Servo: out.angle = xml::Float(a, "angle", 0); out.random = xml::Bool(a, "random"); break;
    case ActionKind::Wait: out.time = xml::Float(a, "time", 0); break;
    case ActionKind::Notification: out.text = a.attribute("text").value(); break;
    case ActionKind::Matrix16Anim: {
      out.time = xml::Float(a, "time", 0);
      int f = 0;
      for (pugi::xml_node frame : a.children("frame")) {
        // Extra frames are ignored, and with too few the remaining ones keep what Make gave them.
        if (f >= FlowMatrix16Animation::FrameCount) break;
        if (!ReadFrame(frame.text().get(), *out.animation->frames[f])) {
          why = "bad animation frame";
          return false;
        }
        ++f;
      }
      break;
    }
    // Files from before these kinds kept their content hold no record of them at all; a record
    // without content reads as the kind's starting values.
    case ActionKind::Matrix:
      out.time = xml::Float(a, "time", out.time);
      // A missing picture is accepted, but one that is present must parse, so an empty element is
      // an error.
      if (pugi::xml_node picture = a.child("picture"); picture && !ReadPicture(picture.text().get(), out.picture)) {
        why = "bad picture";
        return false;
      }
      break;
    case ActionKind::Text:
      out.text = a.attribute("text").value();
      out.times = xml::Int(a, "times", out.times);
      break;
    case ActionKind::PlaySound: break;
  }
  return true;
}

}  // namespace flow
