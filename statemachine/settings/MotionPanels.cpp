// Motor, drive, line tracker, turn, motor angle and servo.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/scene/Scene.h"
#include "link/Module.h"
#include "link/MotorSetupWindow.h"
#include "link/ZukiInterface.h"
#include "statemachine/elements/AngleDataHolders.h"
#include "statemachine/elements/MotionDataHolders.h"
#include "statemachine/settings/FieldHelpers.h"
#include "statemachine/settings/KindPanels.h"
#include "ui/kit/Build.h"
#include "ui/widgets/RangeDial.h"

namespace {

using namespace fields;

constexpr int kEndless = 100;  // a distance past this runs endlessly

// The button shows a MotorSetupWindow that already exists in the scene; when there is none, a
// press does nothing.
Field MotorSetupButton() {
  return Button("motorSetup", "settings.motor_setup", "action_motor", [](FieldPanel&) {
    if (auto* window = engine::Scene::FindObjectOfType<MotorSetupWindow>()) window->Show();
  });
}

// A gain typed as a whole number; any other text leaves the gain as it was.
Field Gain(std::string name, std::optional<int> LinetrackerFields::*gain) {
  // The name does double duty: it identifies the row and completes the caption key, so "kp" is
  // captioned by "settings.kp". Renaming the field therefore also needs a new text key.
  Field f{.kind = FieldKind::TextInput, .name = name, .textKey = "settings." + name, .limit = 5, .counter = false};
  f.getText = [gain](FieldPanel& p) {
    auto* h = p.Holder<LinetrackerDataHolder>();
    // A gain that was never set is displayed as 0, but showing it does not store anything: the
    // optional stays empty until a valid number is typed.
    return h ? std::to_string((h->*gain).value_or(0)) : std::string();
  };
  f.setText = [gain](FieldPanel& p, const std::string& text) {
    auto* h = p.Holder<LinetrackerDataHolder>();
    // Clearing the box keeps the previous gain instead of storing 0.
    if (!h || text.empty()) return;
    std::size_t used = 0;
    try {
      // std::stoi stops at the first character that is not part of the number and reports how far
      // it got. For "12a" it returns 12 with used = 2, which differs from the length 3, so nothing
      // is stored. Text without digits, such as "-", and numbers too large for an int throw, and
      // the catch below leaves the gain alone.
      const int v = std::stoi(text, &used);
      if (used == text.size()) h->*gain = v;
    } catch (const std::exception&) {
    }
  };
  return f;
}

// The angle family: a dial holding one angle, or a random range of two once random is switched on.
// `sign` -1 shows the turn's stored angles negated (its dial turns the way the robot does).
struct AngleDef {
  int sign = 1;
  // The limits are in stored degrees, before `sign` is applied to the caption.
  float min = -180, max = 180;
  // Each flag adds its row to the panel in AnglePanel: a speed slider, the gyro note, or the
  // button that sets the zero position.
  bool speed = false, gyro = false, reset = false;
};

// The gyro row needs both a Zuki 2 and an accelerometer on at least one of the four module
// positions. It is worked out afresh on each call, so it can be repeated whenever the
// configuration changes.
void GyroShown(FieldPanel& p) {
  bool accelerometer = false;
  for (int i = 0; i < 4; ++i) accelerometer = accelerometer || Module::ModuleAvailable(ModuleType::Accelerometer, i);
  p.ShowRow("gyro", ZukiInterface::Zuki_2() && accelerometer);
}

int Rounded(float v) { return static_cast<int>(std::nearbyint(v)); }  // halves to even

// The name must match the one AngleDial gives its field. The result is null when the row has no
// view or no dial, and callers have to check for that.
RangeDial* DialOf(FieldPanel& p) {
  const FieldView* v = p.View("roundSlider");
  return v && v->root ? v->root->GetComponent<RangeDial>() : nullptr;
}

constexpr float kDialMm = 34, kCubeMm = 14, kCubeGapMm = 2;

Field AngleDial(AngleDef def) {
  Field f{.kind = FieldKind::Custom, .name = "roundSlider"};
  f.build = [def](engine::GameObject* parent, FieldPanel& p) {
    // The robot stands beside the dial, turned to the angle; the row keeps room for it (and for
    // its corners while it turns), so it never lies over the captions next to the dial.
    engine::GameObject* row = kit::Group(parent, "Dial", {.axis = kit::Axis::Row, .spacingMm = 0, .expandCross = false});
    RangeDial* dial = RangeDial::Build(row, {.name = "roundSlider", .sideMm = kDialMm, .minValue = def.min, .maxValue = def.max, .step = 1});
    dial->spread = 15;
    dial->AddCube(kCubeMm);
    // With a 14 mm cube and a 2 mm gap this comes to 2 + 14 * 1.42 = 21.88 mm.
    constexpr float room = kCubeGapMm + kCubeMm * 1.42f;  // a turned square's diagonal
    kit::Node(row, "CubeRoom", {.widthMm = room, .heightMm = kDialMm, .minWidthMm = room});
    // The sign is applied before sorting, because negating swaps which end is smaller. Stored
    // angles 30 and 60 with sign -1 become -30 and -60 and are shown as "-60 - -30". Rounding to
    // int also keeps a negated zero from appearing as "-0".
    dial->format = [sign = def.sign](float a, float b, bool random) {
      const int x = Rounded(sign * a), y = Rounded(sign * b);
      return random ? std::to_string(std::min(x, y)) + " - " + std::to_string(std::max(x, y)) : std::to_string(x);
    };
    // Where a quarter turn to the right puts the handle (the first tutorial shows it there).
    if (def.sign < 0)
      if (auto* track = dial->slider.Get())
        kit::Node(track->gameObject(), "Target 90", {},
                  {.anchorMin = {1, 0.5f}, .anchorMax = {1, 0.5f}, .offsetMinMm = {-1, -1}, .offsetMaxMm = {1, 1}});
    // The handler holds references that are looked up again on each call, not raw pointers, so it
    // can tell when the panel or the dial no longer exists.
    p.Keep(dial->onValueChanged.Subscribe([panel = p.ref<FieldPanel>(), d = dial->ref<RangeDial>()](float v, int index) {
      FieldPanel* self = panel.Get();
      RangeDial* range = d.Get();
      auto* h = self ? self->Holder<AngleDataHolder>() : nullptr;
      // Changes that arrive while the panel is quiet are not user edits and must not be written to
      // the holder.
      if (!range || !h || self->quiet()) return;
      if (!range->random()) {
        // Both angles get the same value because equality is how a single angle is recognised:
        // fill and the random switch compare angle() with angle2(), and there is no separate flag.
        // Leaving angle2 behind would turn the setting into a random range at the next fill.
        h->SetAngle(Rounded(range->first()));
        h->SetAngle2(Rounded(range->first()));
      } else if (index == 1) {
        // In random mode each handle writes only its own end, index 1 being the second. If both
        // handles meet, the two angles are equal and the next fill shows a single angle.
        h->SetAngle2(Rounded(v));
      } else {
        h->SetAngle(Rounded(v));
      }
      // Edited() comes after the angles are stored, so whatever reacts to it reads the new values.
      self->Edited();
    }));
    // The dial's object is returned, not the surrounding row, because fill and DialOf look for the
    // RangeDial directly on the field's root.
    return dial->gameObject();
  };
  f.fill = [](FieldPanel& p, engine::GameObject* root) {
    auto* h = p.Holder<AngleDataHolder>();
    RangeDial* dial = root ? root->GetComponent<RangeDial>() : nullptr;
    if (!h || !dial) return;
    // The dial is put into the right mode before it gets its value or values, and the mode is
    // touched only when it differs. Angles 20 and 20 give one handle at 20; 5 and 35 give a range.
    if (h->angle() == h->angle2()) {
      if (dial->random()) dial->SetRandom(false);
      dial->SetSingle(static_cast<float>(h->angle()));
    } else {
      if (!dial->random()) dial->SetRandom(true);
      dial->SetRange(static_cast<float>(h->angle()), static_cast<float>(h->angle2()));
    }
    dial->Refresh();
  };
  return f;
}

PanelForm AnglePanel(std::string title, bool numbered, AngleDef def) {
  PanelForm form{.titleKey = std::move(title), .numbered = numbered};
  form.fields.push_back(AngleDial(def));
  Field random{.kind = FieldKind::Switch, .name = "random", .textKey = "settings.random"};
  random.get = [](FieldPanel& p) {
    // The switch has no stored value; it is on exactly when the two angles differ.
    auto* h = p.Holder<AngleDataHolder>();
    return h && h->angle() != h->angle2() ? 1.0f : 0.0f;
  };
  // On: 15 degrees on either side of the angle (within the dial's limits); off: their middle.
  random.set = [](FieldPanel& p, int on) {
    // Only the dial is changed here. The holder's angles are written by the onValueChanged handler
    // in AngleDial.
    if (RangeDial* dial = DialOf(p)) dial->SetRandom(on != 0);
  };
  form.fields.push_back(random);
  if (def.reset)
    form.fields.push_back(InRow(Button("reset", "settings.reset", "dial", [](FieldPanel& p) { ZukiInterface::SetServoZero(p.elementIndex()); })));
  if (def.speed)
    form.fields.push_back(Slider<AngleDataHolder>("speed", "settings.speed", 0, 100, [](AngleDataHolder& h) { return h.speed(); },
                                                  [](AngleDataHolder& h, int v) { h.SetSpeed(v); }));
  if (def.gyro) {
    form.fields.push_back(Note("gyro", "settings.gyro"));
    // The row is set once on opening and again at each configuration event, so connecting or
    // removing an accelerometer while the panel is open updates it. The event is static and not
    // tied to one panel, hence the kept subscription and the checked reference.
    form.open = [](FieldPanel& p) {
      GyroShown(p);
      p.Keep(ZukiInterface::ZukiConfigurationEvent.Subscribe([ref = p.ref<FieldPanel>()](const ZukiInterface::Bytes&) {
        if (FieldPanel* panel = ref.Get()) GyroShown(*panel);
      }));
    };
  }
  return form;
}

}  // namespace

std::vector<KindPanel> MotionPanels() {
  std::vector<KindPanel> out;
  // The slider runs from -101 to 101: the one extra step on each side of 100 is the endless run in
  // that direction. SetDistance receives the 101 or -101 unchanged.
  out.push_back({&typeid(MoveDataHolder),
                 {.titleKey = "kind.action.motor",
                  .numbered = true,
                  .fields = {Slider<MoveDataHolder>("distance", "settings.distance", -kEndless - 1, kEndless + 1,
                                                    [](MoveDataHolder& h) { return h.distance(); },
                                                    [](MoveDataHolder& h, int v) { h.SetDistance(v); }, SignedEndless(kEndless)),
                             Slider<MoveDataHolder>("speed", "settings.speed", 0, 100, [](MoveDataHolder& h) { return h.speed(); },
                                                    [](MoveDataHolder& h, int v) { h.SetSpeed(v); }),
                             Switch<MoveDataHolder>("reverse", "settings.reverse", &MoveDataHolder::reverse)}}});
  // Steering is built separately so that its `shown` condition can be attached before it is copied
  // into the form; the row depends on the robot being a Zuki 2.
  Field steering = Slider<DriveDataHolder>("steering", "settings.steering", -100, 100, [](DriveDataHolder& h) { return h.steering(); },
                                           [](DriveDataHolder& h, int v) { h.SetSteering(v); });
  steering.shown = [] { return ZukiInterface::Zuki_2(); };
  out.push_back({&typeid(DriveDataHolder),
                 {.titleKey = "kind.action.drive",
                  .fields = {Slider<DriveDataHolder>("distance", "settings.distance", -kEndless - 1, kEndless + 1,
                                                     [](DriveDataHolder& h) { return h.distance(); },
                                                     [](DriveDataHolder& h, int v) { h.SetDistance(v); }, SignedEndless(kEndless)),
                             Slider<DriveDataHolder>("speed", "settings.speed", 0, 100, [](DriveDataHolder& h) { return h.speed(); },
                                                     [](DriveDataHolder& h, int v) { h.SetSpeed(v); }),
                             steering, Switch<DriveDataHolder>("reverse", "settings.reverse", &DriveDataHolder::reverse),
                             InRow(MotorSetupButton())}}});
  // Both gains go through Gain with a pointer to an optional member, so they share its rule that
  // invalid text leaves the old value in place.
  out.push_back({&typeid(LinetrackerDataHolder),
                 {.titleKey = "kind.action.linetracker",
                  .fields = {Slider<LinetrackerDataHolder>("speed", "settings.speed", 0, 100, [](LinetrackerDataHolder& h) { return h.speed(); },
                                                           [](LinetrackerDataHolder& h, int v) { h.SetSpeed(v); }),
                             Gain("kp", &LinetrackerFields::kp), Gain("kd", &LinetrackerFields::kd),
                             Switch<LinetrackerDataHolder>("reverse", "settings.reverse", &LinetrackerDataHolder::reverse),
                             InRow(MotorSetupButton())}}});
  // Only the turn uses sign -1: a stored angle of -90 reads as 90 on its dial. The limits are
  // symmetric, so negating an angle never takes it out of range.
  out.push_back({&typeid(TurnDataHolder), AnglePanel("kind.action.turn", false, {.sign = -1, .min = -180, .max = 180, .speed = true, .gyro = true})});
  // This is the widest dial, a full turn either way. Like the servo it keeps the default sign, so
  // the stored angle is the one shown, and it has a reset button but no speed row.
  out.push_back({&typeid(MotorAngleDataHolder), AnglePanel("kind.action.motor", true, {.min = -360, .max = 360, .reset = true})});
  out.push_back({&typeid(ServoDataHolder), AnglePanel("kind.action.servo", true, {.min = -90, .max = 90, .reset = true})});
  return out;
}
