// The fields each kind's panel shows, bound to the node's or trigger's data.
#include <algorithm>
#include <cstddef>

#include "flow/FlowSettings.h"

namespace flow {

namespace {

// Binds one member of `d`, picked by the member pointer `field`, to a slider. Both lambdas capture
// the shared_ptr by value, so the data live as long as the field does, even if the node is dropped
// elsewhere. T follows from the member, so one template serves float and integer members; for an
// integer member the cast back in the setter drops any fraction.
template <class D, class T>
FlowField Slider(std::shared_ptr<D> d, std::string key, float min, float max, bool whole, T D::*field) {
  // The clamp to ±1e6 is not the slider's range: converting a float beyond an integer type's range
  // is undefined, so the bound comes before the cast. `min` and `max` only travel along in the
  // field; the setter does not apply them.
  return {.kind = FlowField::Kind::Slider, .textKey = std::move(key), .min = min, .max = max, .whole = whole, .optionKeys = {},
          .get = [d, field] { return static_cast<float>(d.get()->*field); },
          .set = [d, field](float v) { d.get()->*field = static_cast<T>(std::clamp(v, -1e6f, 1e6f)); }};
}

// Carries a bool through the float accessors that sliders use: false reads as 0, true as 1, and
// anything above 0.5 stores true (0.5 itself stores false).
template <class D>
FlowField Switch(std::shared_ptr<D> d, std::string key, bool D::*field) {
  return {.kind = FlowField::Kind::Switch, .textKey = std::move(key), .min = 0, .max = 1, .whole = true, .optionKeys = {},
          .get = [d, field] { return (d.get()->*field) ? 1.0f : 0.0f; },
          .set = [d, field](float v) { d.get()->*field = v > 0.5f; }};
}

// The colour wheel: hue round the wheel, saturation out from its centre.
FlowField Colour(const std::shared_ptr<FlowActionData>& d) {
  // `get` and `set` stay empty here, and calling an empty std::function throws, so code handling
  // fields must choose the accessors by `kind`.
  FlowField f;
  f.kind = FlowField::Kind::Colour;
  f.textKey = "flow.field.colour";
  f.getColour = [d] { return d->color; };
  f.setColour = [d](engine::Color c) { d->color = c; };
  return f;
}

// The text a node carries, also the base of Words. The limit of 60 is only noted in the field;
// `setText` stores the string as it gets it.
FlowField Message(const std::shared_ptr<FlowActionData>& d) {
  FlowField f;
  f.kind = FlowField::Kind::Text;
  f.textKey = "flow.field.text";
  f.limit = 60;
  f.getText = [d] { return d->text; };
  f.setText = [d](const std::string& t) { d->text = t; };
  return f;
}

// The words a Text node shows on the display.
FlowField Words(const std::shared_ptr<FlowActionData>& d) {
  // Same binding to the node's text as Message; only the limit differs.
  FlowField f = Message(d);
  f.limit = 40;
  return f;
}

// The painter of a Matrix node's 8 × 8 picture.
FlowField Picture(const std::shared_ptr<FlowActionData>& d) {
  // No accessors: the field hands over the node itself, because a picture does not fit through a
  // float or a string.
  FlowField f;
  f.kind = FlowField::Kind::Picture;
  f.textKey = "flow.field.picture";
  f.action = d;
  return f;
}

// A list of `count` numbers starting at 0, as `min` keeps its default: 24 gives 0 to 23. The
// setter cuts the fraction first and then clamps, so 24 stores 23 and -1 stores 0.
FlowField Wheel(const std::shared_ptr<FlowTriggerData>& d, std::string key, int count, int FlowTriggerData::*field) {
  FlowField f;
  f.kind = FlowField::Kind::Wheel;
  f.textKey = std::move(key);
  f.max = static_cast<float>(count - 1);
  f.get = [d, field] { return static_cast<float>(d.get()->*field); };
  f.set = [d, field, count](float v) { d.get()->*field = std::clamp(static_cast<int>(v), 0, count - 1); };
  return f;
}

// Hands over the whole node like Picture, and sets no caption key.
FlowField Animation(const std::shared_ptr<FlowActionData>& d) {
  FlowField f;
  f.kind = FlowField::Kind::Animation;
  f.action = d;
  return f;
}

// A round slider of whole steps.
template <class D>
FlowField Dial(std::shared_ptr<D> d, std::string key, float min, float max, int step, float D::*field) {
  // Slider supplies the accessors and the range, and only the kind, the step and the turn are
  // changed. With 360 per circle, a range of -90 to 90 covers half a circle and -360 to 360 covers
  // two.
  FlowField f = Slider(d, std::move(key), min, max, true, field);
  f.kind = FlowField::Kind::Dial;
  f.step = step;
  f.turn = 360;
  return f;
}

// A picture button stepping through `values` (the data's values in the order a tap steps them),
// with one picture and one caption each.
template <class D, class T>
FlowField Pictures(std::shared_ptr<D> d, std::string key, T D::*field, std::vector<T> values, std::vector<std::string> sprites,
                   std::vector<std::string> keys) {
  // The control works with positions in `values`, the data with the values themselves, and the two
  // lambdas translate. `values`, `sprites` and `keys` must therefore have the same order and
  // length. `values` needs at least one entry, since both `size() - 1` and the modulo below depend
  // on it.
  FlowField f;
  f.kind = FlowField::Kind::Options;
  f.textKey = std::move(key);
  f.max = static_cast<float>(values.size() - 1);
  f.optionKeys = std::move(keys);
  // The lambda keeps its own copy of `values`, because the list passed in is gone once the field
  // is built.
  f.get = [d, field, values] {
    for (std::size_t i = 0; i < values.size(); ++i)
      if (d.get()->*field == values[i]) return static_cast<float>(i);
    // A stored value that is not in the list reads as the first entry.
    return 0.0f;
  };
  // Negative positions become 0 and positions past the end wrap round: with three values, 3 gives
  // 0 again. A caller can thus step on by setting the current position plus one.
  f.set = [d, field, values](float v) { d.get()->*field = values[static_cast<std::size_t>(std::max(0, static_cast<int>(v))) % values.size()]; };
  f.optionSprites = std::move(sprites);
  return f;
}

// For kinds whose control edits several members of the trigger together: it gets the shared data
// instead of accessors for one member.
FlowField Part(FlowField::Kind kind, const std::shared_ptr<FlowTriggerData>& d) {
  FlowField f;
  f.kind = kind;
  f.trigger = d;
  return f;
}

}  // namespace

// Builds the list afresh on each call, with every field sharing ownership of `d`. `d` must not be
// null, as its kind is read at once. The order in the braces is the order of the returned fields.
std::vector<FlowField> FieldsOf(const std::shared_ptr<FlowActionData>& d) {
  using D = FlowActionData;
  // There is no default case, so a compiler that warns about unhandled enum values can point out a
  // new kind; until it has a case, it gets the empty list below.
  switch (d->kind) {
    case ActionKind::Led:
      return {Colour(d), Switch(d, "flow.field.random", &D::random), Slider(d, "flow.field.brightness", 0, 100, true, &D::brightness),
              Slider(d, "flow.field.seconds", 0, 10, true, &D::time)};
    case ActionKind::Blink:
      return {Colour(d), Switch(d, "flow.field.random", &D::random), Slider(d, "flow.field.times", 1, 11, true, &D::times),
              Slider(d, "flow.field.frequency", 0, 10, true, &D::frequency)};
    // Both kinds use the same members, so a change to these fields affects both.
    case ActionKind::Motor: case ActionKind::Drive:
      return {Slider(d, "flow.field.distance", -110, 110, true, &D::distance), Slider(d, "flow.field.speed", 0, 100, true, &D::speed),
              Switch(d, "flow.field.reverse", &D::reverse)};
    case ActionKind::Turn:
      return {Dial(d, "flow.field.angle", -360, 360, 5, &D::angle), Slider(d, "flow.field.speed", 0, 100, true, &D::speed),
              Switch(d, "flow.field.reverse", &D::reverse), Switch(d, "flow.field.random", &D::random)};
    case ActionKind::Servo:
      // Steps of 5 from -90 to 90 make 37 positions.
      return {Dial(d, "flow.field.angle", -90, 90, 5, &D::angle), Switch(d, "flow.field.random", &D::random)};
    case ActionKind::Wait: return {Slider(d, "flow.field.seconds", 0, 61, true, &D::time)};
    case ActionKind::Matrix16Anim: return {Animation(d), Slider(d, "flow.field.seconds", 0, 10, true, &D::time)};
    case ActionKind::Notification: return {Message(d)};
    case ActionKind::Matrix: return {Picture(d), Slider(d, "flow.field.seconds", 0, 10, true, &D::time)};
    case ActionKind::Text: return {Words(d), Slider(d, "flow.field.times", 1, 10, true, &D::times)};
    case ActionKind::PlaySound: return {};
  }
  return {};
}

// Same contract as the overload for nodes: `d` must not be null, and the fields keep it alive.
std::vector<FlowField> FieldsOf(const std::shared_ptr<FlowTriggerData>& d) {
  using D = FlowTriggerData;
  switch (d->kind) {
    case TriggerKind::Button:
      // A tap steps Pressed → Released → Clicked → Pressed.
      return {Pictures(d, "flow.field.when", &D::type, {D::ButtonType::Pressed, D::ButtonType::Released, D::ButtonType::Clicked},
                       {"button_press", "button_release", "button_click"}, {"flow.option.pressed", "flow.option.released", "flow.option.clicked"}),
              Slider(d, "flow.field.clicks", 1, 10, true, &D::times)};
    // One part serves all three sensors; FlowThresholdSettings picks range and unit from the
    // trigger's kind.
    case TriggerKind::Distance: case TriggerKind::Light: case TriggerKind::Sound: return {Part(FlowField::Kind::Threshold, d)};
    case TriggerKind::Motion:
      // `motion` is a bool, yet it gets a picture button: position 0 stands for true (moving) and
      // position 1 for false (still), the reverse of what Switch would give.
      return {Pictures(d, "flow.field.when", &D::motion, {true, false}, {"motion_moving", "motion_still"},
                       {"flow.option.moving", "flow.option.still"})};
    case TriggerKind::Accelerometer:
      // A tap steps Down → Up → All → Down; the pictures and captions follow that order.
      return {Pictures(d, "flow.field.when", &D::condition, {D::Tilt::Down, D::Tilt::Up, D::Tilt::All}, {"tilt_down", "tilt_up", "tilt_all"},
                       {"flow.option.down", "flow.option.up", "flow.option.all"})};
    case TriggerKind::Timer: return {Part(FlowField::Kind::Timer, d), Switch(d, "flow.field.random", &D::random)};
    // The counts are one more than the highest number: hours run 0 to 23, minutes 0 to 59.
    case TriggerKind::Clock: return {Wheel(d, "flow.field.time", 24, &D::hours), Wheel(d, "", 60, &D::minutes)};
  }
  return {};
}

}  // namespace flow
