// Light, blink, the robot's sounds, the user's sounds, standby and notification; and the loop
// node's repeat count, which the editor opens on a loop.
#include "link/ZukiInterface.h"
#include "statemachine/elements/ControlDataHolders.h"
#include "statemachine/elements/LightDataHolders.h"
#include "statemachine/elements/SoundDataHolders.h"
#include "statemachine/settings/FieldHelpers.h"
#include "statemachine/settings/KindPanels.h"
#include "statemachine/settings/LoopPanel.h"
#include "statemachine/settings/RecordSlots.h"

namespace {

using namespace fields;

// While random is on the wheel is dimmed and takes no touch; the chosen colour stays stored.
template <class H>
void WheelFollowsRandom(FieldPanel& p) {
  // Holder<H>() gives the element's data as H, so H must be the holder type this panel was
  // registered with and must have a `random` member. One template then serves both the light and
  // the blink panel.
  auto* h = p.Holder<H>();
  const FieldView* v = p.View("colorWheel");
  // Nothing changes when the holder, the wheel's row or the wheel itself is missing.
  if (!h || !v || !v->wheel) return;
  // The state is read from the holder rather than from the switch row, so a new switch value has
  // to be stored before this hook runs.
  const bool random = h->random;
  if (auto* image = v->wheel->gameObject()->template GetComponent<engine::Image>()) {
    // Both branches are written out because the same hook has to undo the dimming when random is
    // switched off again: alpha goes back from 0.5 to full white and touches are accepted.
    image->SetColor(random ? engine::Color{1, 1, 1, 0.5f} : engine::Color::White());
    image->raycastTarget = !random;
  }
  // The handle marks one particular colour, so it is hidden while the colour is random.
  if (auto* handle = v->wheel->handle.Get()) handle->gameObject()->SetActive(!random);
}

}  // namespace

// Each entry pairs a holder's type with the form that edits it. The lambdas take that same holder
// type, so the typeid and the template arguments of an entry must be changed together.
std::vector<KindPanel> LightSoundControlPanels() {
  std::vector<KindPanel> out;
  // Brightness is written back as a multiple of ten: slider position 7 calls SetBrightness(70).
  // The view name "colorWheel" must match the one WheelFollowsRandom looks up, or the wheel no
  // longer reacts to the random switch.
  out.push_back({&typeid(LightDataHolder),
                 {.titleKey = "kind.action.light",
                  .fields = {Colour<LightDataHolder>("colorWheel"),
                             // The slider works in tenths: 10 is 100 percent.
                             Slider<LightDataHolder>("brightnessSlider", "settings.brightness", 0, 10,
                                                     [](LightDataHolder& h) { return h.brightness() / 10; },
                                                     [](LightDataHolder& h, int v) { h.SetBrightness(v * 10); }),
                             Slider<LightDataHolder>("timeSlider", "settings.time", 0, 11, [](LightDataHolder& h) { return h.time(); },
                                                     [](LightDataHolder& h, int v) { h.SetTime(v); }, Unit("settings.unit.seconds", 10)),
                             Switch<LightDataHolder>("randomToggle", "settings.random_colour", &LightDataHolder::random)},
                  .edited = WheelFollowsRandom<LightDataHolder>}});
  // The times slider goes one step beyond the 10 given to Endless, so position 11 is the endless
  // choice; it reaches SetTimes as 11, unlike the loop's count, which is converted to -1.
  out.push_back({&typeid(BlinkDataHolder),
                 {.titleKey = "kind.action.blink",
                  .fields = {Colour<BlinkDataHolder>("colorWheel"),
                             Slider<BlinkDataHolder>("slider", "settings.times", 1, 11, [](BlinkDataHolder& h) { return h.times(); },
                                                     [](BlinkDataHolder& h, int v) { h.SetTimes(v); }, Endless(10)),
                             Slider<BlinkDataHolder>("frequencySlider", "settings.frequency", 1, 10,
                                                     [](BlinkDataHolder& h) { return h.frequency(); },
                                                     [](BlinkDataHolder& h, int v) { h.SetFrequency(v); }, Unit("settings.unit.per_second")),
                             Switch<BlinkDataHolder>("randomToggle", "settings.random_colour", &BlinkDataHolder::random)},
                  .edited = WheelFollowsRandom<BlinkDataHolder>}});
  // The preview has no stored setting of its own: it plays the sound named by the panel's current
  // element index.
  out.push_back({&typeid(SoundDataHolder),
                 {.titleKey = "kind.action.sound",
                  .fields = {Button("preview", "settings.listen", "speaker", [](FieldPanel& p) { ZukiInterface::PlaySound(p.elementIndex()); })}}});
  out.push_back({&typeid(UserSoundDataHolder), UserSoundPanel()});
  out.push_back({&typeid(WaitDataHolder),
                 {.titleKey = "kind.action.standby",
                  .fields = {Slider<WaitDataHolder>("slider", "settings.time", 0, 61, [](WaitDataHolder& h) { return h.time; },
                                                    [](WaitDataHolder& h, int v) { h.time = v; },
                                                    Unit("settings.unit.seconds", WaitDataHolder::MaxSeconds))}}});
  out.push_back({&typeid(NotificationDataHolder),
                 {.titleKey = "kind.action.notification",
                  .fields = {Text<NotificationDataHolder>("input", "settings.message", 60, &NotificationDataHolder::message)}}});
  return out;
}

const PanelForm& LoopPanelForm() {
  // The form is built on the first call and lives until the program ends, so callers may keep the
  // reference. Any count of 0 or less is shown at position 11, and position 11 is stored as -1: a
  // stored -1 shows as 11 and is written back as -1, while 10 stays 10.
  static const PanelForm form{
      .titleKey = "settings.loop",
      .fields = {Slider<LoopDataHolder>("slider", "settings.repeat", 1, 11, [](LoopDataHolder& h) { return h.count() <= 0 ? 11 : h.count(); },
                                        [](LoopDataHolder& h, int v) { h.SetCount(v <= 10 ? v : -1); }, Endless(10))}};
  return form;
}
