// The motion kinds: "motor", "drive", "turn", "motor angle", "servo" and "linetracker".
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "link/Module.h"
#include "link/MotorSetupWindow.h"
#include "link/ZukiInterface.h"
#include "statemachine/elements/AngleDataHolders.h"
#include "statemachine/elements/Catalogue.h"
#include "statemachine/elements/CommandValues.h"
#include "statemachine/elements/FieldHelpers.h"
#include "statemachine/elements/MotionDataHolders.h"
#include "ui/kit/Bind.h"
#include "ui/kit/Build.h"
#include "ui/widgets/RangeDial.h"

namespace {

constexpr int kEndlessAbove = 100;  // distances past ±100 run without end

// The distance sent for a tile distance: tenths become units, past the limit the endless value.
int SentDistance(int distance) {
  // long long keeps the lowest int from overflowing when its sign is dropped. 35 becomes 350 and
  // -101 becomes the endless value; the callers put the direction into the speed.
  const long long magnitude = std::llabs(static_cast<long long>(distance));
  return magnitude > kEndlessAbove ? MoveDataHolder::MOTOR_MAX_DISTANCE : static_cast<int>(magnitude * 10);
}

using CommandValues::Sign;
using CommandValues::Times;

}  // namespace

// ---- motor

void MotorFields::Visit(XmlFieldVisitor& v) {
  v.Field("distance", distance);
  v.Field("speed", speed);
  v.Field("reverse", reverse);
}

// The speed is written directly because no tile text depends on it; the distance goes through
// SetDistance so that the label starts as "20" and not empty.
MoveDataHolder::MoveDataHolder() {
  Fields::speed = 100;
  SetDistance(20);
}

// The stored distance and the label change together here. Taken sends the distance through this
// method again, so the text also follows a value that came from a record; writing Fields::distance
// alone would leave the old text on the tile.
void MoveDataHolder::SetDistance(int distance) {
  Fields::distance = distance;
  label = distance < -kEndlessAbove ? "-∞" : distance > kEndlessAbove ? "∞" : std::to_string(distance);
}

std::optional<StateMachine::ActionValue> MoveDataHolder::CompileAction() const {
  // The sent distance has no sign, so the speed must carry it. Distance -20 at speed 100 compiles
  // to speed -100 and distance 200; with reverse on, the two negations cancel and the speed is
  // 100.
  const int sign = Sign(Fields::distance);
  return StateMachine::act::Motor{elementNumber(), Times(Fields::speed, reverse ? -sign : sign), SentDistance(Fields::distance)};
}

// ---- drive

// The steering stands after the distance and speed, before the direction.
void DriveFields::Visit(XmlFieldVisitor& v) {
  // MotorFields::Visit is not called, because it would hand over reverse before the steering could
  // take its place.
  v.Field("distance", distance);
  v.Field("speed", speed);
  v.Field("steering", steering);
  v.Field("reverse", reverse);
}

DriveDataHolder::DriveDataHolder() {
  Fields::speed = 100;
  SetDistance(20);
}

// The text drops the sign because the arrow shows it: -5 reads "5" beside an arrow flipped
// vertically, and -150 reads "∞". The picture is redrawn after the distance is stored, since it
// reads the field.
void DriveDataHolder::SetDistance(int distance) {
  Fields::distance = distance;
  const long long magnitude = std::llabs(static_cast<long long>(distance));
  label = magnitude > kEndlessAbove ? "∞" : std::to_string(magnitude);
  RefreshPicture();
}

void DriveDataHolder::SetSteering(int steering) {
  Fields::steering = steering;
  RefreshPicture();
}

// One set of right-hand pictures serves all directions by mirroring. Up to 10 either way counts as
// straight, 11 to 60 as a half turn, more as a full one. Steering -30 with distance -5 picks
// rightHalf, scales it by -1 on both axes and moves the text from (-9, -11) to (9, 11), so the
// text stays on the same side of the mirrored arrow.
void DriveDataHolder::RefreshPicture() {
  const int steering = Fields::steering;
  const long long s = std::llabs(static_cast<long long>(steering));
  engine::Vector2 offset{0, 0};
  if (s <= 10) {
    icon = Picture::forward;
  } else if (s <= 60) {
    icon = Picture::rightHalf;
    offset = {-9, -11};
  } else {
    icon = Picture::rightFull;
    offset = {-18, -10};
  }
  // A steering of 0 mirrors the straight arrow as well; it looks the same.
  iconScale = {steering > 0 ? 1.0f : -1.0f, Fields::distance < 0 ? -1.0f : 1.0f};
  labelPosition = {steering < 0 ? -offset.x : offset.x, Fields::distance < 0 ? -offset.y : offset.y};
}

std::optional<StateMachine::ActionValue> DriveDataHolder::CompileAction() const {
  // reverse is passed beside the signed speed and not merged into it: distance -20 at speed 50
  // with reverse on gives reverse true, speed -50 and distance 200.
  return StateMachine::act::Drive{reverse, Times(Fields::speed, Sign(Fields::distance)), SentDistance(Fields::distance), Fields::steering};
}

// ---- line tracker

namespace {

struct LinetrackerFields {
  int speed = 0;
  bool reverse = false;
  // The follower's gains; older files lack them (the template's values stay).
  std::optional<int> kp, kd;
  void Visit(XmlFieldVisitor& v);
};
using LinetrackerXml = KindRecord<ActionXml, LinetrackerFields, "LinetrackerXml">;

// The follower's gains (kp, kd) come with the tile's template and are saved with the project; a
// record without them leaves the template's.
class LinetrackerDataHolder : public KindHolder<LinetrackerXml> {
public:
  LinetrackerDataHolder();
  int speed() const { return Fields::speed; }
  void SetSpeed(int speed) { Fields::speed = speed; }

  std::optional<StateMachine::ActionValue> CompileAction() const override;

protected:
  // Needed because a record may lack the gains, and taking its fields as they are would lose those
  // of the template.
  void Take(const Fields& saved) override;
};

}  // namespace

void LinetrackerFields::Visit(XmlFieldVisitor& v) {
  v.Field("speed", speed);
  v.Field("reverse", reverse);
  v.Field("kp", kp);
  v.Field("kd", kd);
}

LinetrackerDataHolder::LinetrackerDataHolder() {
  Fields::speed = 100;
  // The gains start as a present 0, not as empty, so Take has a value to fall back on even without
  // a template.
  kp = kd = 0;
}

void LinetrackerDataHolder::Take(const Fields& saved) {
  // The copy must be made before the base call replaces the fields. With 10 and 5 held, a record
  // that has kp 30 and no kd leaves 30 and 5; a recorded 0 is present and wins over the held
  // value.
  const Fields before = *this;
  KindHolder::Take(saved);
  if (!kp) kp = before.kp;
  if (!kd) kd = before.kd;
}

std::optional<StateMachine::ActionValue> LinetrackerDataHolder::CompileAction() const {
  return StateMachine::act::LineFollow{elementNumber(), reverse, Fields::speed, kp.value_or(0), kd.value_or(0)};
}

// ---- the angle kinds

void AngleFields::Visit(XmlFieldVisitor& v) {
  v.Field("angle", angle);
  v.Field("angle2", angle2);
  v.Field("speed", speed);
}

// Changes one end of the pair. Equal ends stand for one fixed angle, so a caller that wants a
// fixed angle has to set both.
void AngleDataHolder::SetAngle(int angle) {
  AngleFields::angle = angle;
  RefreshTile();
}

void AngleDataHolder::SetAngle2(int angle) {
  AngleFields::angle2 = angle;
  RefreshTile();
}

void AngleDataHolder::RefreshTile() { label = CommandValues::RangeText(angle(), angle2(), std::to_string(angle())); }

TurnDataHolder::TurnDataHolder() {
  // Both ends are equal, so a new tile is a fixed turn. The negative side is the right: the tile
  // shows "45" with the right icon.
  AngleFields::angle = AngleFields::angle2 = -45;
  RefreshTile();
}

void TurnDataHolder::RefreshTile() {
  // The magnitude is enough for a fixed angle because the icon names the side.
  label = CommandValues::RangeText(angle(), angle2(), std::to_string(std::llabs(static_cast<long long>(angle()))));
  // The sum has the sign of the range's middle: -30 and 60 add up to 30 and show left, while -45
  // twice shows right. A sum of 0 shows right as well. Widening keeps two large angles from a file
  // from overflowing the addition.
  icon = static_cast<long long>(angle()) + angle2() > 0 ? Icon::left : Icon::right;
}

// The angle is drawn, and the command chosen by the robot's generation, at the moment of sending.
std::optional<StateMachine::ActionValue> TurnDataHolder::CompileAction() const {
  return StateMachine::act::Turn{angle(), angle2(), speed()};
}

namespace {

using MotorAngleActionXml = KindRecord<ActionXml, AngleFields, "MotorAngleActionXml">;
using ServoActionXml = KindRecord<ActionXml, AngleFields, "ServoActionXml">;

// The angle pair, its setters and the label come from AngleDataHolder, which is also the type the
// shared angle panel asks for. This class adds its record, its command and a first label for the
// starting angles.
class MotorAngleDataHolder : public KindHolder<MotorAngleActionXml, KindIndex{}, AngleDataHolder> {
public:
  MotorAngleDataHolder() { RefreshTile(); }
  // 0x5B with this id (the speed is not sent).
  std::optional<StateMachine::ActionValue> CompileAction() const override;
};

class ServoDataHolder : public KindHolder<ServoActionXml, KindIndex{}, AngleDataHolder> {
public:
  ServoDataHolder() { RefreshTile(); }
  // 0xA1 with this id (the speed is not sent).
  std::optional<StateMachine::ActionValue> CompileAction() const override;
};

}  // namespace

std::optional<StateMachine::ActionValue> MotorAngleDataHolder::CompileAction() const {
  // Both ends go into the value undrawn: a range of 30 to 60 is passed as 30 and 60, not as an
  // angle picked between them.
  return StateMachine::act::MotorAngle{elementNumber(), angle(), angle2()};
}

std::optional<StateMachine::ActionValue> ServoDataHolder::CompileAction() const {
  return StateMachine::act::Servo{elementNumber(), angle(), angle2(), false};
}

// ---- panels

namespace {

using namespace fields;

using namespace fields;

// Shared by the drive and line tracker panels. A panel without a setup window makes the press do
// nothing.
Field MotorSetupButton() {
  return Button("motorSetup", "settings.motor_setup", "action_motor", [](KindPanel& p) {
    if (MotorSetupWindow* window = p.motorSetup()) window->Show();
  });
}

// A gain typed as a whole number; any other text leaves the gain as it was.
Field Gain(std::string name, std::optional<int> LinetrackerFields::*gain) {
  // The member pointer lets one builder serve both gains, and the name doubles as the end of the
  // text key: "kp" looks up "settings.kp".
  Field f{.kind = FieldKind::TextInput, .name = name, .textKey = "settings." + name, .limit = 5, .counter = false};
  f.getText = [gain](KindPanel& p) {
    auto* h = p.Holder<LinetrackerDataHolder>();
    return h ? std::to_string((h->*gain).value_or(0)) : std::string();
  };
  f.setText = [gain](KindPanel& p, const std::string& text) {
    auto* h = p.Holder<LinetrackerDataHolder>();
    // An emptied box is ignored, so clearing it before typing a new number does not set the gain
    // to 0.
    if (!h || text.empty()) return;
    std::size_t used = 0;
    try {
      // stoi stops at the first character it cannot use, so the count of used characters is
      // compared with the length: "12a" parses as 12 but uses 2 of 3 characters and is refused.
      // Text with no number, or one too large for an int, throws and is swallowed below, which
      // also keeps the old gain.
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
  // The sign affects the dial's text; the holder and the dial's own values keep the stored
  // direction.
  int sign = 1;
  float min = -180, max = 180;
  // Each flag adds a row under the dial: a speed slider, a note about the gyro, a button that sets
  // the zero position.
  bool speed = false, gyro = false, reset = false;
};

// The note needs both a second-generation robot and an accelerometer in one of the slots 0 to 3.
// It is worked out afresh on each call, so it can be called again when the robot's configuration
// changes.
void GyroShown(KindPanel& p) {
  bool accelerometer = false;
  for (int i = 0; i < 4; ++i) accelerometer = accelerometer || Module::ModuleAvailable(ModuleType::Accelerometer, i);
  p.ShowRow("gyro", ZukiInterface::Zuki_2() && accelerometer);
}

// Under the default rounding mode 2.5 gives 2 and 3.5 gives 4. A plain cast would cut a dial value
// of 44.99 down to 44.
int Rounded(float v) { return static_cast<int>(std::nearbyint(v)); }  // halves to even

RangeDial* DialOf(KindPanel& p) {
  // The name must match the one AngleDial gives its field; otherwise this returns null and the
  // random switch does nothing.
  const FieldView* v = p.View("roundSlider");
  return v && v->root ? v->root->GetComponent<RangeDial>() : nullptr;
}

// The dial and its robot beside the rows keep the panel inside a phone held sideways.
constexpr float kDialMm = 28, kCubeMm = 12, kCubeGapMm = 2;

// Binds the dial to the holder in both directions: build creates it and writes its changes to the
// holder, fill puts the holder's angles back on the dial. The lambdas copy def because they run
// after this function has returned.
Field AngleDial(AngleDef def) {
  Field f{.kind = FieldKind::Custom, .name = "roundSlider"};
  f.build = [def](engine::GameObject* parent, KindPanel& p) {
    // The robot stands beside the dial, turned to the angle; the row keeps room for it (and for
    // its corners while it turns), so it never lies over the captions next to the dial.
    engine::GameObject* row = kit::Group(parent, "Dial", {.axis = kit::Axis::Row, .spacingMm = 0, .expandCross = false});
    RangeDial* dial = RangeDial::Build(row, {.name = "roundSlider", .sideMm = kDialMm, .minValue = def.min, .maxValue = def.max, .step = 1});
    // The half-width used when random goes on: a dial at -45 opens to -60 and -30.
    dial->spread = 15;
    dial->AddCube(kCubeMm);
    // A 12 mm square measures about 16.97 mm across its corners, so 12 * 1.42 plus the gap
    // reserves 19.04 mm.
    constexpr float room = kCubeGapMm + kCubeMm * 1.42f;  // a turned square's diagonal
    kit::Node(row, "CubeRoom", {.widthMm = room, .heightMm = kDialMm, .minWidthMm = room});
    dial->format = [sign = def.sign](float a, float b, bool random) {
      // Negating swaps which end is larger, hence the min and max: a stored -60 to -30 with sign
      // -1 becomes 60 and 30 and reads "30 - 60".
      const int x = Rounded(sign * a), y = Rounded(sign * b);
      return random ? std::to_string(std::min(x, y)) + " - " + std::to_string(std::max(x, y)) : std::to_string(x);
    };
    // Where a quarter turn to the right puts the handle (the first tutorial shows it there).
    if (def.sign < 0)
      if (auto* track = kit::Ref(dial->slider, "RangeDial.slider"))
        kit::Node(track->gameObject(), "Target 90", {},
                  {.anchorMin = {1, 0.5f}, .anchorMax = {1, 0.5f}, .offsetMinMm = {-1, -1}, .offsetMaxMm = {1, 1}});
    // The callback holds handles instead of raw pointers and gives up if the panel or the dial no
    // longer resolves.
    p.Keep(dial->onValueChanged.Subscribe([panel = p.handle(), d = dial->ref<RangeDial>()](float v, int index) {
      KindPanel* self = panel.Get();
      RangeDial* range = d.Get();
      auto* h = self ? self->Holder<AngleDataHolder>() : nullptr;
      // While the panel is quiet, a change of the dial neither writes to the holder nor counts as
      // an edit.
      if (!range || !h || self->quiet()) return;
      if (!range->random()) {
        // Both ends get the same number, since equality is how the holder records that random is
        // off. With one end left behind, the switch would read as on and the next fill would show
        // a range.
        h->SetAngle(Rounded(range->first()));
        h->SetAngle2(Rounded(range->first()));
      } else if (index == 1) {
        // Each handle writes its own end. If both round to the same degree, the next fill turns
        // the dial back to a single angle.
        h->SetAngle2(Rounded(v));
      } else {
        h->SetAngle(Rounded(v));
      }
      // Reported after the holder has its new angles, so that whatever reacts to the edit reads
      // the finished pair.
      self->Edited();
    }));
    // The dial's own object is returned and not the row, because fill and DialOf look for the
    // RangeDial on the field's root.
    return dial->gameObject();
  };
  f.fill = [](KindPanel& p, engine::GameObject* root) {
    auto* h = p.Holder<AngleDataHolder>();
    RangeDial* dial = root ? root->GetComponent<RangeDial>() : nullptr;
    if (!h || !dial) return;
    if (h->angle() == h->angle2()) {
      // The mode is switched before the angle is set, and just when it differs, because switching
      // moves the handles by itself.
      if (dial->random()) dial->SetRandom(false);
      dial->SetSingle(static_cast<float>(h->angle()));
    } else {
      if (!dial->random()) dial->SetRandom(true);
      // Set after SetRandom, which would otherwise leave its own spread: a stored -45 to -20 must
      // not come back as 15 degrees on either side of the dial's last angle.
      dial->SetRange(static_cast<float>(h->angle()), static_cast<float>(h->angle2()));
    }
    dial->Refresh();
  };
  return f;
}

// Builds the panel for turn, motor angle and servo alike; def decides the limits and the extra
// rows. The rows appear in the order they are pushed.
PanelForm AnglePanel(std::string title, bool numbered, AngleDef def) {
  PanelForm form{.titleKey = std::move(title), .numbered = numbered};
  form.fields.push_back(AngleDial(def));
  Field random{.kind = FieldKind::Switch, .name = "random", .textKey = "settings.random"};
  random.get = [](KindPanel& p) {
    auto* h = p.Holder<AngleDataHolder>();
    // No random flag is stored for the angle kinds: the switch is on exactly when the two angles
    // differ.
    return h && h->angle() != h->angle2() ? 1.0f : 0.0f;
  };
  // On: 15 degrees on either side of the angle (within the dial's limits); off: their middle.
  random.set = [](KindPanel& p, int on) {
    // The switch acts on the dial alone; the holder's angles are written in the dial's change
    // callback.
    if (RangeDial* dial = DialOf(p)) dial->SetRandom(on != 0);
  };
  form.fields.push_back(random);
  // The press goes to the robot interface for the panel's element and leaves the stored angles as
  // they are.
  if (def.reset)
    form.fields.push_back(InRow(Button("reset", "settings.reset", "dial", [](KindPanel& p) { ZukiInterface::SetServoZero(p.elementIndex()); })));
  if (def.speed)
    form.fields.push_back(Slider<AngleDataHolder>("speed", "settings.speed", 0, 100, [](AngleDataHolder& h) { return h.speed(); },
                                                  [](AngleDataHolder& h, int v) { h.SetSpeed(v); }));
  if (def.gyro) {
    form.fields.push_back(Note("gyro", "settings.gyro"));
    form.open = [](KindPanel& p) {
      // The first call settles the row as the panel opens; the subscription then repeats it on
      // each configuration event, so the note can come or go while the panel is open.
      GyroShown(p);
      p.Keep(ZukiInterface::ZukiConfigurationEvent.Subscribe([ref = p.handle()](const ZukiInterface::Bytes&) {
        if (KindPanel* panel = ref.Get()) GyroShown(*panel);
      }));
    };
  }
  return form;
}


// The distance slider has one step beyond the limit at each end, which is the endless one: 101 is
// stored as 101, shown as "∞" and sent as MOTOR_MAX_DISTANCE, and -101 does the same with the
// speed negated.
PanelForm MotorPanel() {
  return {.titleKey = "kind.action.motor",
          .numbered = true,
          .fields = {Slider<MoveDataHolder>("distance", "settings.distance", -kEndlessAbove - 1, kEndlessAbove + 1,
                                            [](MoveDataHolder& h) { return h.distance(); },
                                            [](MoveDataHolder& h, int v) { h.SetDistance(v); }, SignedEndless(kEndlessAbove)),
                     Slider<MoveDataHolder>("speed", "settings.speed", 0, 100, [](MoveDataHolder& h) { return h.speed(); },
                                            [](MoveDataHolder& h, int v) { h.SetSpeed(v); }),
                     Switch<MoveDataHolder>("reverse", "settings.reverse", &MoveDataHolder::reverse)}};
}

PanelForm DrivePanel() {
  Field steering = Slider<DriveDataHolder>("steering", "settings.steering", -100, 100, [](DriveDataHolder& h) { return h.steering(); },
                                           [](DriveDataHolder& h, int v) { h.SetSteering(v); });
  // Hiding the slider does not clear the steering: the stored value stays in the holder and still
  // goes into the compiled command.
  steering.shown = [] { return ZukiInterface::Zuki_2(); };
  return {.titleKey = "kind.action.drive",
          .fields = {Slider<DriveDataHolder>("distance", "settings.distance", -kEndlessAbove - 1, kEndlessAbove + 1,
                                             [](DriveDataHolder& h) { return h.distance(); },
                                             [](DriveDataHolder& h, int v) { h.SetDistance(v); }, SignedEndless(kEndlessAbove)),
                     Slider<DriveDataHolder>("speed", "settings.speed", 0, 100, [](DriveDataHolder& h) { return h.speed(); },
                                             [](DriveDataHolder& h, int v) { h.SetSpeed(v); }),
                     steering, Switch<DriveDataHolder>("reverse", "settings.reverse", &DriveDataHolder::reverse), InRow(MotorSetupButton())}};
}

PanelForm LinetrackerPanel() {
  return {.titleKey = "kind.action.linetracker",
          .fields = {Slider<LinetrackerDataHolder>("speed", "settings.speed", 0, 100, [](LinetrackerDataHolder& h) { return h.speed(); },
                                                   [](LinetrackerDataHolder& h, int v) { h.SetSpeed(v); }),
                     Gain("kp", &LinetrackerFields::kp), Gain("kd", &LinetrackerFields::kd),
                     Switch<LinetrackerDataHolder>("reverse", "settings.reverse", &LinetrackerDataHolder::reverse), InRow(MotorSetupButton())}};
}

}  // namespace

// ---- rows

std::vector<KindEntry> smkinds::MotionKinds() {
  constexpr auto Motion = kit::Kind::Motion;
  constexpr auto Movement = DockGroup::Movement;
  // The three angle kinds share AnglePanel and differ in its settings: the turn shows negated
  // angles within 180 degrees, the motor angle allows 360 either way and the servo 90. Designated
  // initialisers must follow the order in which the members are declared, so a new entry has to
  // keep it.
  return {
      ActionKind<MoveDataHolder>({.key = "motor", .sprite = "action_motor", .textKey = "kind.action.motor", .kind = Motion,
                                  .module = ModuleType::Motor, .dock = Movement, .form = MotorPanel()}),
      ActionKind<DriveDataHolder>({.key = "drive", .sprite = "action_drive", .textKey = "kind.action.drive", .kind = Motion,
                                   .module = ModuleType::Motor, .dock = Movement, .need = TileNeed::Drive, .form = DrivePanel()}),
      ActionKind<TurnDataHolder>({.key = "turn", .sprite = "action_turn", .textKey = "kind.action.turn", .kind = Motion,
                                  .module = ModuleType::Motor, .dock = Movement, .need = TileNeed::Drive, .form = AnglePanel("kind.action.turn", false, {.sign = -1, .min = -180, .max = 180, .speed = true, .gyro = true})}),
      ActionKind<MotorAngleDataHolder>({.key = "motor angle", .sprite = "action_motor_angle", .textKey = "kind.action.motor_angle",
                                        .kind = Motion, .module = ModuleType::Motor, .dock = Movement, .form = AnglePanel("kind.action.motor", true, {.min = -360, .max = 360, .reset = true})}),
      ActionKind<ServoDataHolder>({.key = "servo", .sprite = "action_servo", .textKey = "kind.action.servo", .kind = Motion,
                                   .module = ModuleType::Servo, .dock = Movement, .form = AnglePanel("kind.action.servo", true, {.min = -90, .max = 90, .reset = true})}),
      ActionKind<LinetrackerDataHolder>({.key = "linetracker", .sprite = "action_linetracker", .textKey = "kind.action.linetracker",
                                         .kind = Motion, .module = ModuleType::Linetracker, .dock = Movement,
                                         .need = TileNeed::Linetracker, .form = LinetrackerPanel()}),
  };
}
