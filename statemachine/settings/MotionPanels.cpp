// Motor, drive, line tracker, turn, motor angle and servo.
#include <algorithm>

#include "engine/scene/Scene.h"
#include "link/Module.h"
#include "link/MotorSetupWindow.h"
#include "link/ZukiInterface.h"
#include "statemachine/elements/AngleDataHolders.h"
#include "statemachine/elements/MotionDataHolders.h"
#include "statemachine/settings/FieldHelpers.h"
#include "statemachine/settings/KindPanels.h"

namespace {

using namespace fields;
using Side = Catalogue::Side;

constexpr int kEndless = 100;  // a distance past this runs endlessly

Field MotorSetupButton() {
  return Button("motorSetup", "settings.motor_setup", "action_motor", [](FieldPanel&) {
    if (auto* window = engine::Scene::FindObjectOfType<MotorSetupWindow>()) window->Show();
  });
}

// A gain typed as a whole number; any other text leaves the gain as it was.
Field Gain(std::string name, int LinetrackerDataHolder::*gain) {
  Field f{.kind = FieldKind::TextInput, .name = name, .textKey = "settings." + name, .limit = 5, .counter = false};
  f.getText = [gain](FieldPanel& p) {
    auto* h = p.Holder<LinetrackerDataHolder>();
    return h ? std::to_string(h->*gain) : std::string();
  };
  f.setText = [gain](FieldPanel& p, const std::string& text) {
    auto* h = p.Holder<LinetrackerDataHolder>();
    if (!h || text.empty()) return;
    std::size_t used = 0;
    try {
      const int v = std::stoi(text, &used);
      if (used == text.size()) h->*gain = v;
    } catch (const std::exception&) {
    }
  };
  return f;
}

// The angle family: one range of two ends shown as one value until random is switched on.
// `sign` -1 shows the turn's stored angles negated.
struct AngleDef {
  int sign = 1;
  float min = -180, max = 180;
  bool speed = false, gyro = false, reset = false;
};

void GyroShown(FieldPanel& p) {
  bool accelerometer = false;
  for (int i = 0; i < 4; ++i) accelerometer = accelerometer || Module::ModuleAvailable(ModuleType::Accelerometer, i);
  p.ShowRow("gyro", ZukiInterface::Zuki_2() && accelerometer);
}

PanelForm AnglePanel(std::string title, bool numbered, AngleDef def) {
  const int sign = def.sign;
  PanelForm form{.titleKey = std::move(title), .numbered = numbered};
  form.fields.push_back(Slider<AngleDataHolder>(
      "angle", "settings.angle", def.min, def.max, [sign](AngleDataHolder& h) { return sign * h.angle(); },
      [sign](AngleDataHolder& h, int v) { h.SetAngle(sign * v); }));
  form.fields.back().set = [sign](FieldPanel& p, int v) {
    auto* h = p.Holder<AngleDataHolder>();
    if (!h) return;
    h->SetAngle(sign * v);
    if (!p.state["random"]) h->SetAngle2(sign * v);
  };
  form.fields.push_back(Slider<AngleDataHolder>(
      "angle2", "settings.angle2", def.min, def.max, [sign](AngleDataHolder& h) { return sign * h.angle2(); },
      [sign](AngleDataHolder& h, int v) { h.SetAngle2(sign * v); }));
  Field random{.kind = FieldKind::Switch, .name = "random", .textKey = "settings.random"};
  random.get = [](FieldPanel& p) { return static_cast<float>(p.state["random"]); };
  random.set = [sign, min = def.min, max = def.max](FieldPanel& p, int on) {
    auto* h = p.Holder<AngleDataHolder>();
    if (!h) return;
    p.state["random"] = on;
    const int a = sign * h->angle(), b = sign * h->angle2();
    if (on) {
      // The two ends spread 15 degrees on either side of the single value.
      h->SetAngle(sign * static_cast<int>(std::max(min, static_cast<float>(a - 15))));
      h->SetAngle2(sign * static_cast<int>(std::min(max, static_cast<float>(a + 15))));
    } else {
      const int mean = (a + b) / 2;
      h->SetAngle(sign * mean);
      h->SetAngle2(sign * mean);
    }
    p.Refill();
  };
  form.fields.push_back(random);
  if (def.reset)
    form.fields.push_back(InRow(Button("reset", "settings.reset", "dial", [](FieldPanel& p) { ZukiInterface::SetServoZero(p.elementIndex()); })));
  if (def.speed)
    form.fields.push_back(Slider<AngleDataHolder>("speed", "settings.speed", 0, 100, [](AngleDataHolder& h) { return h.speed(); },
                                                  [](AngleDataHolder& h, int v) { h.SetSpeed(v); }));
  if (def.gyro) form.fields.push_back(Note("gyro", "settings.gyro"));
  form.open = [gyro = def.gyro](FieldPanel& p) {
    auto* h = p.Holder<AngleDataHolder>();
    p.state["random"] = h && h->angle() != h->angle2();
    if (!gyro) return;
    GyroShown(p);
    p.Keep(ZukiInterface::ZukiConfigurationEvent.Subscribe([ref = p.ref<FieldPanel>()](const ZukiInterface::Bytes&) {
      if (FieldPanel* panel = ref.Get()) GyroShown(*panel);
    }));
  };
  form.edited = [](FieldPanel& p) { p.ShowRow("angle2", p.state["random"] != 0); };
  return form;
}

}  // namespace

std::vector<KindPanel> MotionPanels() {
  std::vector<KindPanel> out;
  out.push_back({Side::Action, "motor",
                 {.titleKey = "kind.action.motor",
                  .numbered = true,
                  .fields = {Slider<MoveDataHolder>("distance", "settings.distance", -kEndless - 1, kEndless + 1,
                                                    [](MoveDataHolder& h) { return h.distance(); },
                                                    [](MoveDataHolder& h, int v) { h.SetDistance(v); }, SignedEndless(kEndless)),
                             Slider<MoveDataHolder>("speed", "settings.speed", 0, 100, [](MoveDataHolder& h) { return h.speed(); },
                                                    [](MoveDataHolder& h, int v) { h.SetSpeed(v); }),
                             Switch<MoveDataHolder>("reverse", "settings.reverse", &MoveDataHolder::reverse)}}});
  Field steering = Slider<DriveDataHolder>("steering", "settings.steering", -100, 100, [](DriveDataHolder& h) { return h.steering(); },
                                           [](DriveDataHolder& h, int v) { h.SetSteering(v); });
  steering.shown = [] { return ZukiInterface::Zuki_2(); };
  out.push_back({Side::Action, "drive",
                 {.titleKey = "kind.action.drive",
                  .fields = {Slider<DriveDataHolder>("distance", "settings.distance", -kEndless - 1, kEndless + 1,
                                                     [](DriveDataHolder& h) { return h.distance(); },
                                                     [](DriveDataHolder& h, int v) { h.SetDistance(v); }, SignedEndless(kEndless)),
                             Slider<DriveDataHolder>("speed", "settings.speed", 0, 100, [](DriveDataHolder& h) { return h.speed(); },
                                                     [](DriveDataHolder& h, int v) { h.SetSpeed(v); }),
                             steering, Switch<DriveDataHolder>("reverse", "settings.reverse", &DriveDataHolder::reverse),
                             InRow(MotorSetupButton())}}});
  out.push_back({Side::Action, "linetracker",
                 {.titleKey = "kind.action.linetracker",
                  .fields = {Slider<LinetrackerDataHolder>("speed", "settings.speed", 0, 100, [](LinetrackerDataHolder& h) { return h.speed(); },
                                                           [](LinetrackerDataHolder& h, int v) { h.SetSpeed(v); }),
                             Gain("kp", &LinetrackerDataHolder::kp), Gain("kd", &LinetrackerDataHolder::kd),
                             Switch<LinetrackerDataHolder>("reverse", "settings.reverse", &LinetrackerDataHolder::reverse),
                             InRow(MotorSetupButton())}}});
  out.push_back({Side::Action, "turn", AnglePanel("kind.action.turn", false, {.sign = -1, .min = -180, .max = 180, .speed = true, .gyro = true})});
  out.push_back({Side::Action, "motor angle", AnglePanel("kind.action.motor", true, {.min = -360, .max = 360, .reset = true})});
  out.push_back({Side::Action, "servo", AnglePanel("kind.action.servo", true, {.min = -90, .max = 90, .reset = true})});
  return out;
}
