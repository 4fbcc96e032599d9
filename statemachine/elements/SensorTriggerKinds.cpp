// The sensor triggers: "clicked", "hold", "release", "light", "obstacle", "sound", "motion",
// "accelerometer", "pickup", "putdown", "movement", "linetracker_trigger", "temperature" and
// "irsignal". "temperature" and "irsignal" can be placed and saved but make no runtime trigger
// (the robot has no such trigger).
#include <cmath>

#include "engine/core/Numeric.h"
#include "link/ZukiInterface.h"
#include "statemachine/elements/Catalogue.h"
#include "statemachine/elements/FieldHelpers.h"
#include "statemachine/elements/SensorTriggerDataHolders.h"

namespace {

// "light", "obstacle", "sound" and "temperature": a threshold and a comparison (0 less, 1 more).
struct ThresholdFields {
  // The unit of the threshold depends on the holder: percent for light, centimetres for obstacle,
  // decibels for sound, degrees Celsius for temperature. Nothing in the record says which.
  int value = 0, comparison = 0;
  void Visit(XmlFieldVisitor& v);
};
using LightTriggerXml = KindRecord<TriggerXml, ThresholdFields, "LightTriggerXml">;
using ObstacleTriggerXml = KindRecord<TriggerXml, ThresholdFields, "ObstacleTriggerXml">;
using TemperatureTriggerXml = KindRecord<TriggerXml, ThresholdFields, "TemperatureTriggerXml">;

struct MotionFields {
  // The record starts at false, but MotionTriggerDataHolder's constructor sets true, so a new tile
  // waits for motion.
  bool motion = false;
  void Visit(XmlFieldVisitor& v);
};
using MotionTriggerXml = KindRecord<TriggerXml, MotionFields, "MotionTriggerXml">;

struct ClickedFields {
  // eventType holds ClickedTriggerDataHolder::Type as a number: -1 released, 0 pressed, 1 clicked.
  // times matters only for clicked.
  int times = 0, eventType = 0;
  void Visit(XmlFieldVisitor& v);
};
using ClickedTriggerXml = KindRecord<TriggerXml, ClickedFields, "ClickedTriggerXml">;

// The four threshold kinds; a comparison read from a file is taken as less (0) or more.
class ThresholdTriggerDataHolder : public SensorTriggerDataHolder, public ThresholdFields {
public:
  Trigger::Comparison comparison() const { return static_cast<Trigger::Comparison>(ThresholdFields::comparison); }
  void SetComparison(Trigger::Comparison comparison) { ThresholdFields::comparison = static_cast<int>(comparison); }
  int value() const { return ThresholdFields::value; }
  void SetValue(int value) { ThresholdFields::value = value; }

protected:
  // Protected, so a threshold holder is built through a concrete kind, which passes its own
  // default comparison and threshold up through KindHolder.
  ThresholdTriggerDataHolder(Trigger::Comparison comparison, int value) {
    SetComparison(comparison);
    SetValue(value);
  }
  void Taken() override;
};

// The threshold stays in percent in the holder, the panel and the saved record; CompileTrigger
// alone turns it into the robot's raw level.
class LightTriggerDataHolder : public KindHolder<LightTriggerXml, KindIndex{}, ThresholdTriggerDataHolder> {
public:
  LightTriggerDataHolder() : KindHolder(Trigger::Comparison::Less, 50) {}
  // The robot's raw level for the percentage: p / 100 = tanh(0.0007 r); 100 % is 65535.
  int commandValue() const;
  static int CommandValue(int percent);
  std::optional<StateMachine::TriggerValue> CompileTrigger() const override;

protected:
  // A threshold outside 0 to 100 percent (from a file) is clamped.
  void Taken() override;
};

class ObstacleTriggerDataHolder : public KindHolder<ObstacleTriggerXml, KindIndex{}, ThresholdTriggerDataHolder> {
public:
  ObstacleTriggerDataHolder() : KindHolder(Trigger::Comparison::Less, 50) {}  // centimetres
  std::optional<StateMachine::TriggerValue> CompileTrigger() const override;
};

// Saved with index 0; only the threshold and comparison are read back.
class TemperatureTriggerDataHolder
    : public KindHolder<TemperatureTriggerXml, KindIndex{.written = false, .reads = false}, ThresholdTriggerDataHolder> {
public:
  TemperatureTriggerDataHolder() : KindHolder(Trigger::Comparison::Less, 0) {}  // degrees Celsius
};

class MotionTriggerDataHolder : public KindHolder<MotionTriggerXml, KindIndex{}, SensorTriggerDataHolder> {
public:
  MotionTriggerDataHolder() { motion = true; }  // true: motion seen; false: no motion
  std::optional<StateMachine::TriggerValue> CompileTrigger() const override;
};

// The record's "eventType" is the holder's `type`.
class ClickedTriggerDataHolder : public KindHolder<ClickedTriggerXml, KindIndex{}, SensorTriggerDataHolder> {
public:
  enum class Type : int { Released = -1, Pressed = 0, Clicked = 1 };
  ClickedTriggerDataHolder() { times = 1; }  // clicks, for Clicked
  int type = static_cast<int>(Type::Clicked);

  std::optional<StateMachine::TriggerValue> CompileTrigger() const override;

protected:
  void Fill(Fields& saved) const override;
  void Take(const Fields& saved) override;
};

}  // namespace

// ---- thresholds

void ThresholdFields::Visit(XmlFieldVisitor& v) {
  // Both names tie the fields to the saved XML and are shared by the light, obstacle, sound and
  // temperature records, so renaming one affects the files of all four.
  v.Field("value", value);
  v.Field("comparison", comparison);
}

// Folds whatever number was read into the two known values: 0 stays Less, while 1, 2 or -1 becomes
// More. Light extends this step; the other threshold kinds use it as it is.
void ThresholdTriggerDataHolder::Taken() { SetComparison(ThresholdFields::comparison == 0 ? Trigger::Comparison::Less : Trigger::Comparison::More); }

// Solves p / 100 = tanh(0.0007 r) for r: the inverse tanh is half of ln((100 + p) / (100 - p)),
// and 0.5 / 0.0007 is 5000 / 7. For 50 percent, ln(150 / 50) is about 1.0986, which gives a raw
// level of about 785; 99 percent gives about 3781.
int LightTriggerDataHolder::CommandValue(int percent) {
  // Must come before the formula: at 100 the divisor 100 - p is zero, and above it the logarithm
  // would get a negative number.
  if (percent >= 100) return 65535;
  // The formula gives 0 at 0 percent too; this check keeps negative percentages from producing a
  // negative level or a logarithm of zero or less.
  if (percent <= 0) return 0;
  const float p = static_cast<float>(percent);
  const float r = std::log((100.0f + p) / (100.0f - p)) * 5000.0f / 7.0f;
  return engine::RoundToInt<int>(r);
}

int LightTriggerDataHolder::commandValue() const { return CommandValue(value()); }

std::optional<StateMachine::TriggerValue> LightTriggerDataHolder::CompileTrigger() const {
  // The condition is the comparison (0 less, 1 more) and the value is the raw level, not the
  // percentage the user sees.
  return Sensor(Kind::Light, static_cast<int>(comparison()), commandValue());
}

void LightTriggerDataHolder::Taken() {
  // This override replaces the base step, so it calls it by name; without the call, a comparison
  // such as 5 would stay as read.
  ThresholdTriggerDataHolder::Taken();
  const int clamped = engine::Clamp(value(), 0, 100);
  // Logged before SetValue, while value() still gives the number that was read: 140 is reported as
  // 140 and then taken as 100.
  if (clamped != value())
    engine::Log::Warning("Light threshold " + std::to_string(value()) + " is outside 0 to 100: taken as " + std::to_string(clamped));
  SetValue(clamped);
}

std::optional<StateMachine::TriggerValue> ObstacleTriggerDataHolder::CompileTrigger() const {
  // Less goes out as condition 0 and More as 1. The distance needs no conversion, as the holder
  // already keeps centimetres.
  return Sensor(Kind::Proximity, comparison() != Trigger::Comparison::Less ? 1 : 0, value());
}

namespace {

using SoundTriggerXml = KindRecord<TriggerXml, ThresholdFields, "SoundTriggerXml">;

class SoundTriggerDataHolder : public KindHolder<SoundTriggerXml, KindIndex{}, ThresholdTriggerDataHolder> {
public:
  SoundTriggerDataHolder() : KindHolder(Trigger::Comparison::More, 22) {}  // decibels
  std::optional<StateMachine::TriggerValue> CompileTrigger() const override {
    // The decibels go out as stored, beside the comparison as 0 or 1; no raw scale is involved as
    // there is for light.
    return Sensor(Kind::Sound, static_cast<int>(comparison()), value());
  }
};

}  // namespace

// ---- motion

void MotionFields::Visit(XmlFieldVisitor& v) { v.Field("motion", motion); }

std::optional<StateMachine::TriggerValue> MotionTriggerDataHolder::CompileTrigger() const {
  // Only the condition is used: 1 waits for motion, 0 for its absence. The value argument keeps
  // its default of 0.
  return Sensor(Kind::Motion, motion ? 1 : 0);
}

// ---- accelerometer

void AccelerometerFields::Visit(XmlFieldVisitor& v) { v.Field("condition", condition); }

// Keeps the saved condition and the tile's picture in step. Change the condition through here,
// because writing the field alone would leave the old icon on the tile.
void AccelerometerTriggerDataHolder::SetCondition(Condition condition) {
  Fields::condition = static_cast<int>(condition);
  icon = static_cast<int>(condition);
}

void AccelerometerTriggerDataHolder::Taken() {
  const int read = Fields::condition;
  // The range is checked on the plain number, before the cast, because the value also becomes the
  // picture number. A condition of 3 is logged and replaced by pick-up, which is 1.
  if (read < 0 || read > 2) {
    engine::Log::Warning("Accelerometer condition " + std::to_string(read) + " is unknown: taken as pick-up");
    SetCondition(Condition::PickUp);
    return;
  }
  // The condition is already in the field; the call is needed for the icon. After reading
  // condition 2, the icon would otherwise still show the constructor's pick-up picture.
  SetCondition(static_cast<Condition>(read));
}

std::optional<StateMachine::TriggerValue> AccelerometerTriggerDataHolder::CompileTrigger() const {
  return Sensor(Kind::Accelerometer, Fields::condition);
}

namespace {

// "pickup", "putdown", "movement": the accelerometer trigger with a fixed condition, one holder
// class each (challenge checking tells kinds apart by their holder's class).
template <AccelerometerTriggerDataHolder::Condition C>
class FixedAccelerometerTriggerDataHolder : public SensorTriggerDataHolder {
public:
  // The condition lives in the type, not in a field, so this holder has no settings of its own to
  // save or edit. "movement" compiles to the same trigger as an accelerometer tile set to
  // condition 2.
  std::optional<StateMachine::TriggerValue> CompileTrigger() const override { return Sensor(Kind::Accelerometer, static_cast<int>(C)); }
};
// "irsignal": no settings, no runtime trigger.
class IRTriggerDataHolder : public DataHolder {};

}  // namespace

// ---- button

void ClickedFields::Visit(XmlFieldVisitor& v) {
  v.Field("times", times);
  v.Field("eventType", eventType);
}

std::optional<StateMachine::TriggerValue> ClickedTriggerDataHolder::CompileTrigger() const {
  // One number carries both the event and the click count: three clicks give 3, pressed gives 0,
  // released gives -1. A count therefore has to be at least 1, since 0 already means pressed; the
  // panel's slider offers 1 to 5.
  const int condition = type == static_cast<int>(Type::Clicked) ? times : type;  // -1 goes out as 0xFF
  return Sensor(Kind::Button, condition);
}

// The holder works with type and leaves the inherited eventType alone, so type has to be copied
// into the record here. Setting eventType on the holder would not change what is saved.
void ClickedTriggerDataHolder::Fill(Fields& saved) const {
  saved.times = times;
  saved.eventType = type;
}

// The mirror of Fill. A field added to the record needs a line in both, or its value is lost on
// saving or on loading.
void ClickedTriggerDataHolder::Take(const Fields& saved) {
  times = saved.times;
  type = saved.eventType;
}

// ---- line tracker

void LinetrackerTriggerFields::Visit(XmlFieldVisitor& v) { v.Field("rising", rising); }

// The flag and the icon change together, so loading, through Taken, and the panel both go through
// here. Setting the field directly would leave the tile with the wrong picture.
void LinetrackerTriggerDataHolder::SetRising(bool rising) {
  Fields::rising = rising;
  icon = rising ? Icon::noObstacle : Icon::obstacle;
}

std::optional<StateMachine::TriggerValue> LinetrackerTriggerDataHolder::CompileTrigger() const {
  // A rising trigger goes out as 1, the other as 0. These match the option numbers in LinePanel,
  // where 0 is line found and 1 is line lost.
  return Sensor(Kind::Linetracker, rising() ? 1 : 0);
}

// ---- panels

namespace {

using namespace fields;

// Thresholds show the live reading of their own module (asked for every 0.5 s while the panel is
// open and the link is up); the other sensors offer their choices.

using namespace fields;
using Comparison = Trigger::Comparison;

constexpr float kPollSeconds = 0.5f;

// The module the trigger tile watches (a trigger panel's element index stays 0).
int Module(KindPanel& p) { return p.holder() ? p.holder()->elementNumber() : 0; }

// Works on the shared threshold base class, so the same field serves the light, obstacle, sound
// and temperature panels. Option 0 is less and option 1 is more.
Field Condition() {
  return Choice<ThresholdTriggerDataHolder>(
      "condition", "settings.condition", {"settings.less", "settings.more"},
      [](ThresholdTriggerDataHolder& h) { return static_cast<int>(h.comparison()); },
      [](ThresholdTriggerDataHolder& h, int v) { h.SetComparison(v ? Comparison::More : Comparison::Less); });
}

// The limits bound what the slider offers, in the holder's own unit; the format changes only the
// text shown, not the number stored.
Field Threshold(float min, float max, Format format) {
  return Slider<ThresholdTriggerDataHolder>("slider", "settings.threshold", min, max, [](ThresholdTriggerDataHolder& h) { return h.value(); },
                                            [](ThresholdTriggerDataHolder& h, int v) { h.SetValue(v); }, std::move(format));
}

// Subscribes the panel to a reading event; `show` gets the panel and the reading of its module.
template <class... Args, class Show>
std::function<void(KindPanel&)> Listen(engine::Event<Args...>& event, Show show) {
  // The event is captured by reference, so it must outlive the returned function and the form that
  // holds it.
  return [&event, show](KindPanel& p) {
    p.Keep(event.Subscribe([ref = p.handle(), show](Args... args) {
      // The callback holds a handle rather than the panel itself. If a reading arrives after the
      // panel is gone, Get() gives null and the reading is dropped.
      if (KindPanel* panel = ref.Get()) show(*panel, args...);
    }));
  };
}

// The reading makes a round trip: poll calls `request` with the tile's module, the answer comes
// back as an event, and the handler installed by `listen` shows it if its index matches that
// module. The title, range, unit and these two functions are what differ between light, obstacle
// and sound.
PanelForm ThresholdPanel(std::string title, float min, float max, Format format, std::function<void(int)> request,
                         std::function<void(KindPanel&)> listen) {
  PanelForm form{.titleKey = std::move(title),
                 .fields = {Threshold(min, max, std::move(format)), Condition(), Reading("current", "settings.current")}};
  form.pollSeconds = kPollSeconds;
  // The module is looked up at every poll, not when the form is built, because the form exists
  // before there is a panel or a holder.
  form.poll = [request](KindPanel& p) { request(Module(p)); };
  form.open = std::move(listen);
  return form;
}

// Plain functions from a number to its text, so each can be the slider's format and also word the
// live reading in the same unit.
std::string Percent(int v) { return Unit("settings.unit.percent")(v); }
std::string Centimetres(int v) { return Unit("settings.unit.cm")(v); }
std::string Decibels(int v) { return Unit("settings.unit.db")(v); }

// Floats on purpose: SoundPanel divides by their difference, and whole numbers would cut the
// fraction for the reading down to 0 for nearly the entire range.
constexpr float kSoundMin = 0, kSoundMax = 100;

// The threshold itself stays in Celsius; only its text is converted. With the switch on, 20 shows
// as 68, and 21 gives 69.8, which is shown as 70.
std::string Temperature(KindPanel& p, int celsius) {
  if (p.state["fahrenheit"]) return Unit("settings.unit.fahrenheit")(static_cast<int>(std::nearbyint(celsius * 9.0 / 5.0 + 32)));
  return Unit("settings.unit.celsius")(celsius);
}

PanelForm TemperaturePanel() {
  // Gets an empty format, because the text depends on the panel's Fahrenheit switch; formatIn
  // takes its place, as it is handed the panel.
  Field slider = Threshold(-30, 50, {});
  slider.formatIn = Temperature;
  Field fahrenheit{.kind = FieldKind::Switch, .name = "fahrenheit", .textKey = "settings.fahrenheit"};
  fahrenheit.get = [](KindPanel& p) { return static_cast<float>(p.state["fahrenheit"]); };
  fahrenheit.set = [](KindPanel& p, int on) {
    // The choice of unit is kept in the panel's state, not in the holder, so it is not saved with
    // the tile.
    p.state["fahrenheit"] = on;
    // The slider's number has not changed, only its unit, so the fields have to be refilled for
    // the text to follow the switch.
    p.Refill();
  };
  // The robot reports no temperature: no made-up reading is shown.
  return {.titleKey = "kind.trigger.temperature", .fields = {slider, Condition(), fahrenheit, Note("current", "settings.current_unknown")}};
}

// The flags may be set together, so the order decides: movement wins over picked up, and picked up
// over put down. With none set, the robot counts as still.
const char* AccelerometerWord(bool putDown, bool pickUp, bool movement) {
  if (movement) return "settings.moving";
  if (pickUp) return "settings.picked_up";
  if (putDown) return "settings.put_down";
  return "settings.still";
}


PanelForm LightPanel() {
  return ThresholdPanel("kind.trigger.light", 0, 100, Percent, ZukiInterface::RequestLightLevel,
                        Listen(ZukiInterface::LightLevelEvent, [](KindPanel& p, std::uint16_t v, int index) {
                          // The event carries readings of other light sensors too; only those of
                          // the module this tile watches are shown.
                          if (index != Module(p)) return;
                          // The reverse of CommandValue, so reading and threshold share one scale:
                          // a raw level of 785 gives about 0.50 and is shown as 50 percent. The
                          // factor 0.0007 has to match the 5000 / 7 used there.
                          const double level = std::tanh(0.0007 * v);
                          p.ShowReading(static_cast<float>(level), Percent(static_cast<int>(std::nearbyint(level * 100))));
                        }));
}

PanelForm ObstaclePanel() {
  return ThresholdPanel("kind.trigger.obstacle", 0, 150, Centimetres, ZukiInterface::RequestUltrasonic,
                        Listen(ZukiInterface::ProximityEvent, [](KindPanel& p, std::uint32_t v, int index) {
                          // The divisor is the slider's maximum, so 75 cm gives 0.5, level with
                          // the same threshold. A distance above 150 gives a fraction above 1,
                          // while the text still shows the full distance.
                          if (index == Module(p)) p.ShowReading(static_cast<float>(v) / 150.0f, Centimetres(static_cast<int>(v)));
                        }));
}

PanelForm SoundPanel() {
  return ThresholdPanel("kind.trigger.sound", kSoundMin, kSoundMax, Decibels, ZukiInterface::RequestSoundLevel,
                        Listen(ZukiInterface::SoundLevelEvent, [](KindPanel& p, std::uint8_t v, int index) {
                          // The fraction uses the slider's range, so 55 decibels gives 0.55 and
                          // lines up with a threshold of 55.
                          if (index == Module(p)) p.ShowReading((v - kSoundMin) / (kSoundMax - kSoundMin), Decibels(v));
                        }));
}

// Motion is the first option, so the option number is the reverse of the flag: true shows as
// option 0, and choosing option 1 stores false.
PanelForm MotionPanel() {
  return {.titleKey = "kind.trigger.motion",
          .fields = {Choice<MotionTriggerDataHolder>("motion", "", {"settings.motion", "settings.no_motion"},
                                                     [](MotionTriggerDataHolder& h) { return h.motion ? 0 : 1; },
                                                     [](MotionTriggerDataHolder& h, int v) { h.motion = v == 0; })}};
}

// The options stand in the order of the Condition values (0 put down, 1 picked up, 2 moving), and
// the option number is cast straight to a condition. Reordering the texts alone would store the
// wrong one.
PanelForm AccelerometerPanel() {
  PanelForm accelerometer{
      .titleKey = "kind.trigger.accelerometer",
      .fields = {Choice<AccelerometerTriggerDataHolder>(
                     "condition", "", {"settings.put_down", "settings.picked_up", "settings.moving"},
                     [](AccelerometerTriggerDataHolder& h) { return static_cast<int>(h.condition()); },
                     [](AccelerometerTriggerDataHolder& h, int v) { h.SetCondition(static_cast<AccelerometerTriggerDataHolder::Condition>(v)); }),
                 Reading("current", "settings.current")}};
  accelerometer.pollSeconds = kPollSeconds;
  accelerometer.poll = [](KindPanel& p) { ZukiInterface::RequestAccelerometer(Module(p)); };
  accelerometer.open = Listen(ZukiInterface::AccelerometerEvent, [](KindPanel& p, bool putDown, bool pickUp, bool movement, int index) {
    // A state has no scale, so the fraction is always 1 and the word carries the information.
    if (index == Module(p)) p.ShowReading(1, Word(AccelerometerWord(putDown, pickUp, movement)));
  });
  return accelerometer;
}

PanelForm ButtonPanel() {
  // Clicked 1, pressed 0, released -1, as the options 0, 1, 2.
  Field type = Choice<ClickedTriggerDataHolder>("type", "", {"settings.clicked", "settings.pressed", "settings.released"},
                                                [](ClickedTriggerDataHolder& h) { return 1 - h.type; },
                                                [](ClickedTriggerDataHolder& h, int v) { h.type = 1 - v; });
  PanelForm button{.titleKey = "kind.trigger.clicked",
                   .fields = {type, Slider<ClickedTriggerDataHolder>("slider", "settings.clicks", 1, 5, [](ClickedTriggerDataHolder& h) { return h.times; },
                                                                     [](ClickedTriggerDataHolder& h, int v) { h.times = v; })}};
  // The click count makes sense only for clicked, so its row is hidden for pressed and released.
  // times is left alone, so the earlier count returns when the user goes back to clicked.
  button.edited = [](KindPanel& p) {
    auto* h = p.Holder<ClickedTriggerDataHolder>();
    p.ShowRow("slider", h && h->type == static_cast<int>(ClickedTriggerDataHolder::Type::Clicked));
  };
  return button;
}

PanelForm LinePanel() {
  PanelForm line{.titleKey = "kind.trigger.linetracker_trigger",
                 .fields = {Choice<LinetrackerTriggerDataHolder>("motion", "", {"settings.line_found", "settings.line_lost"},
                                                                 [](LinetrackerTriggerDataHolder& h) { return h.rising() ? 1 : 0; },
                                                                 [](LinetrackerTriggerDataHolder& h, int v) { h.SetRising(v == 1); }),
                            Reading("current", "settings.current")}};
  line.pollSeconds = kPollSeconds;
  line.poll = [](KindPanel& p) { ZukiInterface::RequestLinetracker(Module(p)); };
  line.open = Listen(ZukiInterface::LinetrackerEvent,
                     [](KindPanel& p, std::uint16_t, std::uint16_t, std::uint16_t, int index, std::uint8_t l, std::uint8_t c, std::uint8_t r) {
                       if (index != Module(p)) return;
                       // The line counts as seen as soon as one of the three flags is set. The
                       // three 16-bit values that come with the event are not used.
                       const bool seen = l || c || r;
                       p.ShowReading(seen ? 1.0f : 0.0f, Word(seen ? "settings.line_seen" : "settings.no_line"));
                     });
  return line;
}

}  // namespace

// ---- rows

// "hold" and "release" have tiles and keys but no behaviour of their own: the base holder saves them.
std::vector<KindEntry> smkinds::SensorTriggerKinds() {
  using Fixed = AccelerometerTriggerDataHolder::Condition;
  constexpr auto Sensors = kit::Kind::Sensors;
  constexpr auto Button = ModuleType::Button;
  constexpr auto Accelerometer = ModuleType::Accelerometer;
  constexpr auto Motion = DockGroup::MotionSensors;
  // The panel forms are built while this list is being made. Pickup, putdown and movement have no
  // form, as their condition is fixed by the holder's class. Fields a row leaves out, such as the
  // module of "sound" or the dock of "irsignal", keep their defaults.
  return {
      TriggerKind<ClickedTriggerDataHolder>({.key = "clicked", .sprite = "trigger_button_pressed", .textKey = "kind.trigger.clicked",
                                             .kind = Sensors, .module = Button, .dock = DockGroup::Sensors, .form = ButtonPanel()}),
      TriggerKind<DataHolder>({.key = "hold", .sprite = "trigger_button_held", .textKey = "kind.trigger.hold", .kind = Sensors,
                               .module = Button, .dock = DockGroup::Sensors}),
      TriggerKind<DataHolder>({.key = "release", .sprite = "trigger_button_released", .textKey = "kind.trigger.release", .kind = Sensors,
                               .module = Button, .dock = DockGroup::Sensors}),
      TriggerKind<LightTriggerDataHolder>({.key = "light", .sprite = "action_light", .textKey = "kind.trigger.light", .kind = Sensors,
                                           .module = ModuleType::Lightsensor, .dock = DockGroup::Sensors, .form = LightPanel()}),
      TriggerKind<ObstacleTriggerDataHolder>({.key = "obstacle", .sprite = "trigger_obstacle", .textKey = "kind.trigger.obstacle",
                                              .kind = Sensors, .module = ModuleType::Ultrasonic, .dock = DockGroup::Sensors, .form = ObstaclePanel()}),
      TriggerKind<SoundTriggerDataHolder>({.key = "sound", .sprite = "trigger_sound", .textKey = "kind.trigger.sound", .kind = Sensors,
                                           .dock = DockGroup::Sensors, .form = SoundPanel()}),
      TriggerKind<MotionTriggerDataHolder>({.key = "motion", .sprite = "trigger_motion", .textKey = "kind.trigger.motion", .kind = Sensors,
                                            .module = ModuleType::Motion, .dock = DockGroup::Sensors, .form = MotionPanel()}),
      TriggerKind<AccelerometerTriggerDataHolder>({.key = "accelerometer", .sprite = "trigger_tilt", .textKey = "kind.trigger.accelerometer",
                                                   .kind = Sensors, .module = Accelerometer, .dock = Motion, .form = AccelerometerPanel()}),
      TriggerKind<FixedAccelerometerTriggerDataHolder<Fixed::PickUp>>({.key = "pickup", .sprite = "trigger_picked_up", .textKey = "kind.trigger.pickup", .kind = Sensors,
                                            .module = Accelerometer, .dock = Motion}),
      TriggerKind<FixedAccelerometerTriggerDataHolder<Fixed::PutDown>>({.key = "putdown", .sprite = "trigger_put_down", .textKey = "kind.trigger.putdown", .kind = Sensors,
                                             .module = Accelerometer, .dock = Motion}),
      TriggerKind<FixedAccelerometerTriggerDataHolder<Fixed::Movement>>({.key = "movement", .sprite = "trigger_moved", .textKey = "kind.trigger.movement", .kind = Sensors,
                                              .module = Accelerometer, .dock = Motion}),
      TriggerKind<LinetrackerTriggerDataHolder>({.key = "linetracker_trigger", .sprite = "trigger_linetracker",
                                                 .textKey = "kind.trigger.linetracker_trigger", .kind = Sensors,
                                                 .module = ModuleType::Linetracker, .dock = Motion, .need = TileNeed::Linetracker, .form = LinePanel()}),
      TriggerKind<TemperatureTriggerDataHolder>({.key = "temperature", .sprite = "trigger_temperature", .textKey = "kind.trigger.temperature",
                                                 .kind = Sensors, .module = ModuleType::Meteo, .dock = Motion, .form = TemperaturePanel()}),
      TriggerKind<IRTriggerDataHolder>({.key = "irsignal", .sprite = "trigger_ir", .textKey = "kind.trigger.irsignal", .kind = Sensors,
                                        .module = ModuleType::Ir}),
  };
}
