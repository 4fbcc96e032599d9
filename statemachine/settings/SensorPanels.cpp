// The sensor triggers: thresholds with the live reading of their own module (asked for every
// 0.5 s while the panel is open and the link is up), and the choices of the other sensors.
#include <cmath>

#include "link/ZukiInterface.h"
#include "statemachine/elements/SensorTriggerDataHolders.h"
#include "statemachine/settings/FieldHelpers.h"
#include "statemachine/settings/KindPanels.h"

namespace {

using namespace fields;
using Comparison = Trigger::Comparison;

constexpr float kPollSeconds = 0.5f;

// The module the trigger tile watches (a trigger panel's element index stays 0).
int Module(FieldPanel& p) { return p.holder() ? p.holder()->elementNumber() : 0; }

// The getter turns the comparison straight into an option index, so it fits the captions only
// while Less is 0 and More is 1. Reordering either the options or the enum needs the other changed
// too.
Field Condition() {
  return Choice<ThresholdTriggerDataHolder>(
      "condition", "settings.condition", {"settings.less", "settings.more"},
      [](ThresholdTriggerDataHolder& h) { return static_cast<int>(h.comparison()); },
      [](ThresholdTriggerDataHolder& h, int v) { h.SetComparison(v ? Comparison::More : Comparison::Less); });
}

// The limits are those of the sensor's displayed unit; the slider's value goes to SetValue as a
// whole number without conversion.
Field Threshold(float min, float max, Format format) {
  return Slider<ThresholdTriggerDataHolder>("slider", "settings.threshold", min, max, [](ThresholdTriggerDataHolder& h) { return h.value(); },
                                            [](ThresholdTriggerDataHolder& h, int v) { h.SetValue(v); }, std::move(format));
}

// Subscribes the panel to a reading event; `show` gets the panel and the reading of its module.
template <class... Args, class Show>
std::function<void(FieldPanel&)> Listen(engine::Event<Args...>& event, Show show) {
  // The event is captured by reference, so it must outlive the returned function; the callers here
  // pass ZukiInterface's static events. `show` is copied, both into this function and into each
  // subscription.
  return [&event, show](FieldPanel& p) {
    // The subscription is made when the panel opens, not when the form is built, because only then
    // is there a panel to deliver to. The reference is checked on each event in case the panel has
    // gone.
    p.Keep(event.Subscribe([ref = p.ref<FieldPanel>(), show](Args... args) {
      if (FieldPanel* panel = ref.Get()) show(*panel, args...);
    }));
  };
}

PanelForm ThresholdPanel(std::string title, float min, float max, Format format, std::function<void(int)> request,
                         std::function<void(FieldPanel&)> listen) {
  // Every threshold panel has the same three rows. The reading row stays without a value until an
  // answer to a poll arrives.
  PanelForm form{.titleKey = std::move(title),
                 .fields = {Threshold(min, max, std::move(format)), Condition(), Reading("current", "settings.current")}};
  form.pollSeconds = kPollSeconds;
  // A poll only sends the request; the answer comes back through the event that `listen`
  // subscribed to. The module number is read at each poll, so a change of module on the tile takes
  // effect with the next request.
  form.poll = [request](FieldPanel& p) { request(Module(p)); };
  form.open = std::move(listen);
  return form;
}

// These wrappers give the slider caption and the live reading the same text, so a threshold and a
// measurement can be compared directly.
std::string Percent(int v) { return Unit("settings.unit.percent")(v); }
std::string Centimetres(int v) { return Unit("settings.unit.cm")(v); }
std::string Decibels(int v) { return Unit("settings.unit.db")(v); }

// Shared by the slider's limits and the reading's scale, so that both cover the same span.
constexpr float kSoundMin = 0, kSoundMax = 100;

std::string Temperature(FieldPanel& p, int celsius) {
  // Fahrenheit exists only in the caption; the argument and the stored threshold stay in Celsius.
  // 21 degrees gives 21 * 9 / 5 + 32 = 69.8 and is shown as 70. Before the switch is first used
  // the state entry is 0, which means Celsius.
  if (p.state["fahrenheit"]) return Unit("settings.unit.fahrenheit")(static_cast<int>(std::nearbyint(celsius * 9.0 / 5.0 + 32)));
  return Unit("settings.unit.celsius")(celsius);
}

PanelForm TemperaturePanel() {
  Field slider = Threshold(-30, 50, {});
  // The plain format is left empty because this caption depends on the panel's unit switch, and
  // only formatIn is given the panel.
  slider.formatIn = Temperature;
  Field fahrenheit{.kind = FieldKind::Switch, .name = "fahrenheit", .textKey = "settings.fahrenheit"};
  fahrenheit.get = [](FieldPanel& p) { return static_cast<float>(p.state["fahrenheit"]); };
  fahrenheit.set = [](FieldPanel& p, int on) {
    // The unit is kept in the panel's state, not in the holder, so switching it does not alter the
    // element. Refill is needed because the threshold itself has not changed, yet its caption must
    // be redrawn.
    p.state["fahrenheit"] = on;
    p.Refill();
  };
  // The robot reports no temperature: no made-up reading is shown.
  return {.titleKey = "kind.trigger.temperature", .fields = {slider, Condition(), fahrenheit, Note("current", "settings.current_unknown")}};
}

const char* AccelerometerWord(bool putDown, bool pickUp, bool movement) {
  // Several flags can be set at once, so the order decides: movement wins over picked up, and
  // picked up over put down. With none set the module counts as still.
  if (movement) return "settings.moving";
  if (pickUp) return "settings.picked_up";
  if (putDown) return "settings.put_down";
  return "settings.still";
}

}  // namespace

std::vector<KindPanel> SensorPanels() {
  std::vector<KindPanel> out;
  // RequestLightLevel is called with the watched module at each poll, and LightLevelEvent brings
  // the raw value back.
  out.push_back({&typeid(LightTriggerDataHolder),
                 ThresholdPanel("kind.trigger.light", 0, 100, Percent, ZukiInterface::RequestLightLevel,
                                Listen(ZukiInterface::LightLevelEvent, [](FieldPanel& p, std::uint16_t v, int index) {
                                  // The event carries readings of every module position, so those
                                  // of other modules are dropped here; the other listeners below
                                  // filter the same way.
                                  if (index != Module(p)) return;
                                  // The raw value is squeezed into 0 to 1 by a curve that rises
                                  // quickly at first and then flattens: 1000 gives tanh(0.7),
                                  // about 0.604, shown as 60 percent, and 0 stays 0. The
                                  // percentage is then on the same 0 to 100 scale as the threshold
                                  // slider.
                                  const double level = std::tanh(0.0007 * v);
                                  p.ShowReading(static_cast<float>(level), Percent(static_cast<int>(std::nearbyint(level * 100))));
                                }))});
  out.push_back({&typeid(ObstacleTriggerDataHolder),
                 ThresholdPanel("kind.trigger.obstacle", 0, 150, Centimetres, ZukiInterface::RequestUltrasonic,
                                Listen(ZukiInterface::ProximityEvent, [](FieldPanel& p, std::uint32_t v, int index) {
                                  // The divisor equals the slider's maximum, so the reading lines
                                  // up with the threshold: 75 fills half. The text shows the
                                  // unscaled distance.
                                  if (index == Module(p)) p.ShowReading(static_cast<float>(v) / 150.0f, Centimetres(static_cast<int>(v)));
                                }))});
  out.push_back({&typeid(SoundTriggerDataHolder),
                 ThresholdPanel("kind.trigger.sound", kSoundMin, kSoundMax, Decibels, ZukiInterface::RequestSoundLevel,
                                Listen(ZukiInterface::SoundLevelEvent, [](FieldPanel& p, std::uint8_t v, int index) {
                                  // The limits are floats, so the division keeps its fraction: a
                                  // reading of 50 gives 0.5.
                                  if (index == Module(p)) p.ShowReading((v - kSoundMin) / (kSoundMax - kSoundMin), Decibels(v));
                                }))});
  out.push_back({&typeid(TemperatureTriggerDataHolder), TemperaturePanel()});
  // The first option means motion, so the index is the inverse of the flag: true is option 0 and
  // false is option 1.
  out.push_back({&typeid(MotionTriggerDataHolder),
                 {.titleKey = "kind.trigger.motion",
                  .fields = {Choice<MotionTriggerDataHolder>("motion", "", {"settings.motion", "settings.no_motion"},
                                                             [](MotionTriggerDataHolder& h) { return h.motion ? 0 : 1; },
                                                             [](MotionTriggerDataHolder& h, int v) { h.motion = v == 0; })}}});
  // The option index is cast to Condition and back, so the captions must stay in the order of that
  // enum's values.
  PanelForm accelerometer{
      .titleKey = "kind.trigger.accelerometer",
      .fields = {Choice<AccelerometerTriggerDataHolder>(
                     "condition", "", {"settings.put_down", "settings.picked_up", "settings.moving"},
                     [](AccelerometerTriggerDataHolder& h) { return static_cast<int>(h.condition()); },
                     [](AccelerometerTriggerDataHolder& h, int v) { h.SetCondition(static_cast<AccelerometerTriggerDataHolder::Condition>(v)); }),
                 Reading("current", "settings.current")}};
  accelerometer.pollSeconds = kPollSeconds;
  accelerometer.poll = [](FieldPanel& p) { ZukiInterface::RequestAccelerometer(Module(p)); };
  accelerometer.open = Listen(ZukiInterface::AccelerometerEvent, [](FieldPanel& p, bool putDown, bool pickUp, bool movement, int index) {
    // There is no scale to show here, so the level is fixed at 1 and only the word changes.
    if (index == Module(p)) p.ShowReading(1, Word(AccelerometerWord(putDown, pickUp, movement)));
  });
  out.push_back({&typeid(AccelerometerTriggerDataHolder), accelerometer});
  // Clicked 1, pressed 0, released -1, as the options 0, 1, 2.
  Field type = Choice<ClickedTriggerDataHolder>("type", "", {"settings.clicked", "settings.pressed", "settings.released"},
                                                [](ClickedTriggerDataHolder& h) { return 1 - h.type; },
                                                [](ClickedTriggerDataHolder& h, int v) { h.type = 1 - v; });
  PanelForm button{.titleKey = "kind.trigger.clicked",
                   .fields = {type, Slider<ClickedTriggerDataHolder>("slider", "settings.clicks", 1, 5, [](ClickedTriggerDataHolder& h) { return h.times; },
                                                                     [](ClickedTriggerDataHolder& h, int v) { h.times = v; })}};
  // A number of clicks has a meaning only for the clicked type, so the slider's row is hidden for
  // pressed and released. The stored count is kept meanwhile and reappears on switching back.
  button.edited = [](FieldPanel& p) {
    auto* h = p.Holder<ClickedTriggerDataHolder>();
    p.ShowRow("slider", h && h->type == static_cast<int>(ClickedTriggerDataHolder::Type::Clicked));
  };
  out.push_back({&typeid(ClickedTriggerDataHolder), button});
  // Option 0, line found, is stored as rising false, and option 1, line lost, as rising true.
  PanelForm line{.titleKey = "kind.trigger.linetracker_trigger",
                 .fields = {Choice<LinetrackerTriggerDataHolder>("motion", "", {"settings.line_found", "settings.line_lost"},
                                                                 [](LinetrackerTriggerDataHolder& h) { return h.rising() ? 1 : 0; },
                                                                 [](LinetrackerTriggerDataHolder& h, int v) { h.SetRising(v == 1); }),
                            Reading("current", "settings.current")}};
  line.pollSeconds = kPollSeconds;
  line.poll = [](FieldPanel& p) { ZukiInterface::RequestLinetracker(Module(p)); };
  // Listen passes on all of the event's arguments, so the lambda has to accept the three 16-bit
  // values although it uses only the module index and the three flags.
  line.open = Listen(ZukiInterface::LinetrackerEvent,
                     [](FieldPanel& p, std::uint16_t, std::uint16_t, std::uint16_t, int index, std::uint8_t l, std::uint8_t c, std::uint8_t r) {
                       if (index != Module(p)) return;
                       // One of the left, centre or right flags is enough to count as seeing the
                       // line.
                       const bool seen = l || c || r;
                       p.ShowReading(seen ? 1.0f : 0.0f, Word(seen ? "settings.line_seen" : "settings.no_line"));
                     });
  out.push_back({&typeid(LinetrackerTriggerDataHolder), line});
  return out;
}
