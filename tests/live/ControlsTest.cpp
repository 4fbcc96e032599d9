// The live controls against the simulated robot over the real link: drive mix, sliders, sensor
// polling and the output cache's rate.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/FrameDemand.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "link/Module.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "live/DriveController.h"
#include "live/Grid.h"
#include "live/JoystickSettings.h"
#include "live/LedController.h"
#include "live/LedScreen.h"
#include "live/LiveSession.h"
#include "live/PlaySound.h"
#include "live/MotorSlider.h"
#include "live/RemotePlugin.h"
#include "live/RemoteService.h"
#include "live/SensorControl.h"
#include "live/TiltController.h"
#include "live/ZukiComponent.h"
#include "sim/SimLinkFixture.h"

namespace {

using Rotation = MotorController::Rotation;
using engine::Vector2;
using Bytes = std::vector<std::uint8_t>;

// The bit that stands for one module in a configuration mask; masks for several modules are built
// by joining these with or.
std::uint64_t Bit(ModuleType type, int index) { return Module::BitmaskForType(type, index); }
std::uint64_t AllMotors() {
  std::uint64_t mask = 0;
  for (int i = 0; i < 6; ++i) mask |= Bit(ModuleType::Motor, i);
  return mask;
}

// The motor entries of a fresh cache after one mix.
std::array<int, 6> Mixed(Vector2 input, const MotorSetup& setup, std::uint64_t config) {
  // A new cache per call keeps one case's motor values from leaking into the next, so a motor the
  // mix skips reads 0.
  RemoteService cache;
  DriveMix::Apply(input, setup, config, cache);
  std::array<int, 6> out{};
  for (int i = 0; i < 6; ++i) out[static_cast<std::size_t>(i)] = cache.motors[static_cast<std::size_t>(i)];
  return out;
}

// A picture under `o`, standing in for one part a control's template makes.
engine::Ref<engine::Image> Part(engine::GameObject* o, const char* name) {
  return engine::GameObject::CreateWith<engine::RectTransform>(name, o)->AddComponent<engine::Image>()->ref<engine::Image>();
}

// The parts a motor or servo slider's template gives it.
MotorSliderView SliderParts(engine::GameObject* o) {
  return {.indicatorPositive = Part(o, "Plus"), .indicatorNegative = Part(o, "Minus"), .reverseLeft = Part(o, "Left"), .reverseRight = Part(o, "Right")};
}

// The array index is the motor index, so the first entry wires motor 0.
MotorSetup Wiring(std::array<Rotation, 6> rotations, bool reverse = false) {
  MotorSetup setup;
  setup.rotations = rotations;
  setup.reverse = reverse;
  return setup;
}

}  // namespace

// A motor wired Left gets x + y and one wired Right gets x - y, times 100. Input (0.5, 0.5) thus
// gives 100 and 0, and pure sideways input gives 100 everywhere, which turns the robot on the
// spot.
TEST(DriveMix, MixesOverTheMotorSetup) {
  const auto L = Rotation::Left, R = Rotation::Right, I = Rotation::Ignore;
  const MotorSetup standard;  // L R L R L R
  // In the forward and backward rows the reverse flag swaps the signs. An exact half goes to the
  // even number, so 12.5 becomes 12. In the ignored and missing row, motors 2 and 3 are wired
  // Ignore and motors 4 and 5 are absent from the mask, so motors 0 and 1 alone receive values.
  struct Case {
    const char* name;
    Vector2 input;
    MotorSetup setup;
    std::uint64_t config;
    std::array<int, 6> motors;
  };
  const Case cases[] = {
      {"straight ahead", {0, 1}, standard, AllMotors(), {100, -100, 100, -100, 100, -100}},
      {"straight ahead reversed", {0, 1}, Wiring({L, R, L, R, L, R}, true), AllMotors(), {-100, 100, -100, 100, -100, 100}},
      {"fully right spins", {1, 0}, standard, AllMotors(), {100, 100, 100, 100, 100, 100}},
      {"diagonal clamps", {0.5f, 0.5f}, standard, AllMotors(), {100, 0, 100, 0, 100, 0}},
      {"halves to even", {0, 0.125f}, standard, AllMotors(), {12, -12, 12, -12, 12, -12}},
      {"ignored and missing motors get nothing", {0, 1}, Wiring({R, L, I, I, L, R}),
       Bit(ModuleType::Motor, 0) | Bit(ModuleType::Motor, 1) | Bit(ModuleType::Motor, 2), {-100, 100, 0, 0, 0, 0}},
      {"backwards reversed", {0, -1}, Wiring({L, R, L, R, L, R}, true), AllMotors(), {100, -100, 100, -100, 100, -100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Mixed(c.input, c.setup, c.config), c.motors);
  }
}

TEST(SensorKinds, MapsReadingsToScaleAndText) {
  struct Case {
    const char* kind;
    std::int64_t value;
    float fraction;
  };
  // Distance is a share of 150 held between 0 and 1, so 75 gives 0.5 and -3 gives 0. Light does
  // not rise in proportion: 785 is already half, while 2000 reaches just 0.885. Sound uses the low
  // byte, so 0x132 counts as 0x32, or 50.
  const Case scales[] = {{"proximity", 75, 0.5f}, {"proximity", 400, 1}, {"proximity", -3, 0},
                         {"light", 785, 0.5f},    {"light", 2000, 0.885f}, {"light", 0, 0},
                         {"sound", 50, 0.5f},     {"sound", 255, 1},     {"sound", 0x132, 0.5f}};
  for (const Case& c : scales) {
    SCOPED_TRACE(std::string(c.kind) + " " + std::to_string(c.value));
    const std::string_view kind = c.kind;
    const float f = kind == "proximity" ? SensorKinds::DistanceFraction(c.value)
                    : kind == "light"   ? SensorKinds::LightFraction(c.value)
                                        : SensorKinds::SoundFraction(c.value);
    // The tolerance leaves room for expected values written with three decimals.
    EXPECT_NEAR(f, c.fraction, 0.005f);
  }
  EXPECT_EQ(SensorKinds::DistanceText(150), "150 cm");
  // 150 is the last distance shown as a number, which matches the end of the scale.
  EXPECT_EQ(SensorKinds::DistanceText(151), "> 150 cm");
  // The byte adds a tenth of a degree per step to a base of 10, so 128 gives 22.8 and is shown as
  // 23.
  EXPECT_EQ(SensorKinds::TemperatureDegrees(0), 10);
  EXPECT_EQ(SensorKinds::TemperatureDegrees(255), 36);  // 35.5 to the even 36
  EXPECT_EQ(SensorKinds::TemperatureDegrees(128), 23);  // 22.8
  EXPECT_EQ(SensorKinds::TemperatureDegrees(0x1FF), 36) << "the low byte only";
}

namespace {

// Joins a simulated robot and the live object tree on one frame clock, so time passes only when a
// test calls Run or steps frames.
class LiveControlsTest : public simtest::SimLinkTest {
protected:
  LiveControlsTest() {
    loop_.AfterEachFrame([this] {
      // The robot steps before the runner pass, so whatever its step queues is dispatched in the
      // same frame. The pointer is tested because the callback is installed in the constructor,
      // before SetUp makes the robot.
      if (robot_) robot_->Step(testsupport::kFrameSeconds);
      MainThreadRunner::RunPass();
    });
  }
  void SetUp() override {
    sim::SimConfig config;
    // Controls are enabled or greyed by this mask. The distance test later sends a mask without
    // the first ultrasonic module to take it away.
    config.modules = AllMotors() | Bit(ModuleType::Ultrasonic, 0) | Bit(ModuleType::Ultrasonic, 1) | Bit(ModuleType::Servo, 0);
    config.timeRequestAfterHandshake = -1;
    MakeRobot(config);
    ASSERT_TRUE(Connect());
    // As on the live screen: the session at the root keeps the output cache, the grid the controls.
    auto* live = engine::GameObject::CreateWith<engine::RectTransform>("Live");
    live->AddComponent<LiveSession>();
    live_ = live->ref();
    grid_ = engine::GameObject::CreateWith<engine::RectTransform>("Grid", live)->AddComponent<Grid>()->ref<Grid>();
  }
  ZukiComponent* Control(ModuleType type, int index) {
    auto* o = engine::GameObject::CreateWith<engine::RectTransform>("Control", grid_.Get()->gameObject());
    return o->AddComponent<ZukiComponent>(ZukiComponentDef{.type = type}, index);
  }
  // Builds a sensor display with a text label, hands the label back through the last parameter,
  // and leaves the control in edit mode. A test that wants polling has to call
  // EnableControls(true).
  SensorControl* Sensor(const char* kind, ModuleType type, int index, engine::Text*& text) {
    ZukiComponent* c = Control(type, index);
    auto* label = engine::GameObject::CreateWith<engine::RectTransform>("Value", c->gameObject());
    text = label->AddComponent<engine::Text>();
    auto* sensor = c->gameObject()->AddComponent<SensorControl>(*SensorKinds::Find(kind), SensorView{.text = text->ref<engine::Text>()});
    // EnableControls acts on the components in this list, so the sensor must be entered before the
    // call below or its behaviour would not be switched.
    c->controls = {sensor->ref<engine::Component>()};
    c->EnableControls(false);
    return sensor;
  }
  // Counts frames with this command from from_ onwards. With a first byte given, the frame's body
  // must begin with it, which tells modules of one kind apart; a frame with an empty body then
  // never matches.
  int Received(std::uint8_t command, std::optional<std::uint8_t> first = {}) const {
    int n = 0;
    const auto frames = robot_->Received();
    for (std::size_t i = from_; i < frames.size(); ++i)
      if (const auto& f = frames[i]; f.command == command && (!first || (!f.body.empty() && f.body[0] == *first))) ++n;
    return n;
  }
  void Run(double seconds) { loop_.Seconds(seconds); }
  // Looks up the session's own cache on each call, so tests read the same values the controls
  // write.
  RemoteService& Outputs() { return LiveSession::Of(live_.Get())->outputs(); }

  testsupport::FrameClock loop_{testsupport::FrameClock::Frame::Loop};
  std::size_t from_ = 0;  // frames before this one are not counted
  engine::Ref<engine::GameObject> live_;
  engine::Ref<Grid> grid_;
};

}  // namespace

// Both displays read the same kind of module, so the differing distances prove that each answer
// reaches the display with the matching index. The 170 also goes through the "> 150 cm" text.
TEST_F(LiveControlsTest, DistanceDisplaysPollTheirOwnModuleTwiceASecondInPlayOnly) {
  engine::Text* near = nullptr;
  engine::Text* far = nullptr;
  ZukiComponent* first = Sensor("proximity", ModuleType::Ultrasonic, 0, near)->gameObject()->GetComponent<ZukiComponent>();
  ZukiComponent* second = Sensor("proximity", ModuleType::Ultrasonic, 1, far)->gameObject()->GetComponent<ZukiComponent>();
  robot_->SetDistance(0, 42);
  robot_->SetDistance(1, 170);
  Run(1);
  EXPECT_EQ(Received(0x84), 0) << "edit mode sends nothing";
  first->EnableControls(true);
  second->EnableControls(true);
  Run(2);
  EXPECT_EQ(near->text(), "42 cm");
  EXPECT_EQ(far->text(), "> 150 cm");
  // Two seconds at two polls a second make four requests, or five when one falls at each end of
  // the span.
  EXPECT_GE(Received(0x84, 0), 4);
  EXPECT_LE(Received(0x84, 0), 5);
  EXPECT_EQ(ErrorsText(), "");
  // Every frame asks for a frame by the next poll, the frame that polls too: a window at rest wakes
  // for it even when no answer comes to wake it.
  for (int i = 0; i < 64; ++i) {
    SCOPED_TRACE(i);
    loop_.Frames(1);
    // The demand may lie at most one poll interval ahead, with a millisecond allowed for rounding.
    // The 64 frames span one second, so frames that poll are checked along with those that wait.
    EXPECT_LE(engine::FrameDemand::Due(), engine::Time::UnscaledTime() + SensorControl::kPollSeconds + 1e-3);
  }
  // The module goes: no more requests, and the control is greyed with its behaviour off.
  robot_->SetModules(AllMotors() | Bit(ModuleType::Ultrasonic, 1));
  Run(0.5);
  // Counted half a second after the module list changed, so that a request made before the robot's
  // new list arrived is not mistaken for continued polling.
  const int before = Received(0x84, 0);
  Run(2);
  EXPECT_EQ(Received(0x84, 0), before);
  EXPECT_FALSE(first->elementEnabled());
}

// Works by comparing the draw list's revision across two seconds of unchanged answers, then
// changes the distance to show that the revision does move when there is something new.
TEST_F(LiveControlsTest, AnAnswerThatRepeatsTheReadingLeavesNothingToDraw) {
  // The window draws only when the draw list's revision moves: a display answered with the reading
  // it shows must not move it, whatever part of the display (scale, knob, text) the answer sets.
  ZukiComponent* control = Control(ModuleType::Ultrasonic, 0);
  control->gameObject()->AddComponent<engine::Canvas>();
  auto part = [control](const char* name) { return engine::GameObject::CreateWith<engine::RectTransform>(name, control->gameObject()); };
  auto* scale = part("Scale")->AddComponent<engine::Image>();
  auto* knob = part("Knob")->rectTransform<engine::RectTransform>();
  auto* text = part("Value")->AddComponent<engine::Text>();
  // Scale, knob and text are all supplied, unlike in the polling test, so a needless write to any
  // of the three would be noticed.
  auto* sensor = control->gameObject()->AddComponent<SensorControl>(
      *SensorKinds::Find("proximity"),
      SensorView{.indicator = scale->ref<engine::Image>(), .knob = knob->ref<engine::RectTransform>(), .text = text->ref<engine::Text>()});
  control->controls = {sensor->ref<engine::Component>()};
  robot_->SetDistance(0, 42);
  control->EnableControls(true);
  Run(1);
  ASSERT_EQ(text->text(), "42 cm");
  const int polls = Received(0x84, 0);
  // Taken once the first reading is on screen, since showing that reading is itself a change to
  // draw.
  const std::uint64_t revision = engine::UiSystem::DrawListRevision();
  Run(2);
  // Guards the comparison below, which would also hold if polling had simply stopped. About four
  // polls fit into two seconds, and three are enough here.
  EXPECT_GE(Received(0x84, 0), polls + 3);  // asked and answered meanwhile
  EXPECT_EQ(engine::UiSystem::DrawListRevision(), revision);
  robot_->SetDistance(0, 60);
  Run(1);
  EXPECT_EQ(text->text(), "60 cm");
  // Shows that the revision responds to this display at all; without it the equality above would
  // prove little.
  EXPECT_NE(engine::UiSystem::DrawListRevision(), revision);
}

// Inputs change far faster than values may be sent, so the cache must merge them: the number of
// frames is limited, yet the last value set has to arrive.
TEST_F(LiveControlsTest, JoystickAndSlidersReachTheRobotAtMostTwentyTimesASecond) {
  engine::GameObject::Create("Sender", live_.Get())->AddComponent<RemotePlugin>();
  ZukiComponent* joystick = Control(ModuleType::Motor, 0);
  auto* drive = joystick->gameObject()->AddComponent<DriveController>();
  ZukiComponent* servo = Control(ModuleType::Servo, 0);
  auto* slider = servo->gameObject()->AddComponent<MotorSlider>(true, SliderParts(servo->gameObject()));
  // Lets the first flush, which sends each entry, go out before counting starts on the next line.
  Run(0.5);
  from_ = robot_->Received().size();
  // A finger moving every frame for two seconds.
  for (int f = 0; f < 128; ++f) {
    // The values step on every frame, from 0 to 0.95 here and 0 to 0.9 for the slider, so there is
    // something new to send at each flush.
    drive->AxisChanged({0, static_cast<float>(f % 20) / 20.0f});
    slider->UpdateIndicators(static_cast<float>(f % 10) / 10.0f);
    Run(testsupport::kFrameSeconds);
  }
  drive->AxisChanged({0, 1});
  slider->SetRight(false);
  slider->UpdateIndicators(0.375f);
  // Long enough for at least one more flush, so the final positions reach the robot before its
  // frames are examined.
  Run(0.25);
  const int motor0 = Received(0x50, 0);
  EXPECT_GT(motor0, 20);
  // The span is 2.25 seconds, which allows 45 flushes at 20 a second, and one more is granted for
  // where the first falls. The lower limit above rules out a sender that has stalled.
  EXPECT_LE(motor0, 2 * 20 + 6) << "at most 20 flushes a second";
  const auto frames = robot_->Received();
  std::optional<Bytes> lastMotor1, lastServo;
  // Walks the frames in order and overwrites the match each time, which leaves the newest value
  // for motor 1 and servo 0.
  for (const auto& f : frames) {
    if (f.command == 0x50 && f.body.size() == 2 && f.body[0] == 1) lastMotor1 = f.body;
    if (f.command == 0x51 && f.body.size() == 2 && f.body[0] == 0) lastServo = f.body;
  }
  // Motor 1 is wired Right in the standard setup, so full forward is -100 there, sent as a signed
  // byte.
  EXPECT_EQ(lastMotor1, (Bytes{1, static_cast<std::uint8_t>(-100)}));
  // SetRight(false) makes the value negative, and 37.5 rounds to the even 38.
  EXPECT_EQ(lastServo, (Bytes{0, static_cast<std::uint8_t>(-38)}));
  // Leaving play stops what the drive control drove.
  joystick->gameObject()->SetActive(false);
  Run(0.25);
  // Deactivating the object must write zeros to the cache. Otherwise the last joystick value would
  // stay there and the motors would keep running with no control left to stop them.
  EXPECT_EQ(Outputs().motors[0], 0);
  // The panel's first flush sends every entry, present or not (the robot warns); nothing is wrong.
  EXPECT_EQ(ErrorsText().find("E "), std::string::npos) << ErrorsText();
}

// Each byte is one row, lowest row first, and bit 0 is the leftmost column. Every quarter turn
// moves the lit corner on: bottom-left is 1 in the first byte, bottom-right is 128 there,
// top-right is 128 in the last byte, and top-left is 1 there.
TEST(LedScreen, EncodesRowsFromTheBottomWithQuarterTurns) {
  BoolGrid corner(8, 8);
  corner.Set(0, 0, true);  // bottom-left
  const std::vector<std::vector<std::uint8_t>> expected = {
      {1, 0, 0, 0, 0, 0, 0, 0}, {128, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 128}, {0, 0, 0, 0, 0, 0, 0, 1}, {1, 0, 0, 0, 0, 0, 0, 0}};
  // The fifth pass uses 4 turns, which must give the same picture as 0, so callers may keep
  // counting up.
  for (int turns = 0; turns < 5; ++turns) {
    SCOPED_TRACE(turns);
    EXPECT_EQ(LedScreen::Encode(corner, turns), expected[static_cast<std::size_t>(turns)]);
  }
  BoolGrid row(8, 8);
  for (int c = 0; c < 8; c += 2) row.Set(3, c, true);
  // Columns 0, 2, 4 and 6 set the bits 1, 4, 16 and 64, which make 0x55 in the byte of row 3.
  EXPECT_EQ(LedScreen::Encode(row, 0), (std::vector<std::uint8_t>{0, 0, 0, 0x55, 0, 0, 0, 0}));
}

// The LED part follows the difference between what the control remembers and what the cache holds
// for the robot. The sound part checks that one press sends one command.
TEST_F(LiveControlsTest, LightsAndSoundsSendWhatTheChildChose) {
  ZukiComponent* led = Control(ModuleType::LedRgb, 2);
  auto* controller = led->gameObject()->AddComponent<LedController>(
      LedView{.handler = Part(led->gameObject(), "Knob"), .toggleButton = Part(led->gameObject(), "Toggle")});
  led->controls = {controller->ref<engine::Component>()};
  RemoteService& cache = Outputs();
  led->EnableControls(true);
  // The argument is a hue from 0 to 1, so a third is pure green. Choosing a colour stores it
  // without switching the light on.
  controller->ChangeColor(1.0f / 3);  // green, while off
  EXPECT_FALSE(cache.ledsOn[2]);
  EXPECT_EQ(cache.ledsColor[2], (engine::Color{0, 1, 0, 1}));
  controller->ToggleState();
  EXPECT_TRUE(cache.ledsOn[2]);
  led->EnableControls(false);  // end of play: off and black on the robot, the control stays on
  EXPECT_FALSE(cache.ledsOn[2]);
  EXPECT_EQ(cache.ledsColor[2], (engine::Color{0, 0, 0, 0}));
  // The control keeps its own on flag when play ends, and this is what lets the next
  // EnableControls(true) restore the light without another toggle.
  EXPECT_TRUE(controller->on());
  led->EnableControls(true);
  EXPECT_TRUE(cache.ledsOn[2]);

  struct Case {
    bool ir;
    int index;
    std::uint8_t command;
  };
  // Sounds and infrared codes are numbered from 1 on the wire and from 0 in the app, so index 3 is
  // sent as 4 and index 9 as 10.
  for (const Case& c : {Case{false, 3, 0x61}, Case{true, 3, 0x71}, Case{false, 9, 0x61}}) {
    ZukiComponent* button = Control(ModuleType::None, c.index);
    auto* sound = button->gameObject()->AddComponent<PlaySound>(PlaySoundDef{.ir = c.ir}, Part(button->gameObject(), "Body"));
    // Moved forward for each case, because two of the cases use the same command.
    from_ = robot_->Received().size();
    engine::PointerEventData press;
    sound->OnPointerDown(press);
    Run(0.1);
    EXPECT_EQ(Received(c.command, static_cast<std::uint8_t>(c.index + 1)), 1) << int(c.command) << " " << c.index;
  }
}

// Readings are relative to the attitude at switch-on: the inverse of the start cancels its 5 and
// 30 degrees and leaves the later turn. Ten degrees give 0.5, so 20 degrees are full deflection,
// and a longer result is scaled back to length 1.
TEST(TiltController, ReadsTheTurnSinceSwitchingOn) {
  using engine::Quaternion;
  const Quaternion start = Quaternion::Euler(5, 30, 0);
  struct Case {
    Quaternion attitude;
    Vector2 expected;
  };
  const Case cases[] = {
      {start, {0, 0}},
      {start * Quaternion::Euler(0, 10, 0), {0.5f, 0}},
      {start * Quaternion::Euler(0, -10, 0), {-0.5f, 0}},
      {start * Quaternion::Euler(0, 40, 0), {1, 0}},  // 2, scaled to length 1
      {start * Quaternion::Euler(-10, 0, 0), {0, 0.5f}},
  };
  for (const Case& c : cases) {
    const Vector2 v = TiltController::Reading(start.Inverse(), c.attitude);
    EXPECT_NEAR(v.x, c.expected.x, 1e-3f);
    EXPECT_NEAR(v.y, c.expected.y, 1e-3f);
  }
  // This overload takes a plain vector, where 0.17 stands for half deflection. With 0.34 on two
  // axes each part would be 1 and the length about 1.41, so it is scaled down to 1.
  const Vector2 a = TiltController::Reading(engine::Vector3{0.17f, 0, -1});
  EXPECT_NEAR(a.x, 0.5f, 1e-4f);
  EXPECT_NEAR(TiltController::Reading(engine::Vector3{0.34f, 0.34f, 0}).Magnitude(), 1, 1e-4f);
}

// Covers both a joystick and a motor slider, since either would write to the same motors as the
// tilt. The tilt's own control also has a DriveController and must not be greyed along with them.
TEST_F(LiveControlsTest, TiltSteeringGreysTheOtherDriveControls) {
  ZukiComponent* joystick = Control(ModuleType::Motor, 0);
  joystick->gameObject()->AddComponent<DriveController>();
  ZukiComponent* slider = Control(ModuleType::Motor, 1);
  slider->gameObject()->AddComponent<MotorSlider>(false, SliderParts(slider->gameObject()));
  ZukiComponent* tiltControl = Control(ModuleType::Motor, 0);
  tiltControl->gameObject()->AddComponent<DriveController>();
  auto* tilt = tiltControl->gameObject()->AddComponent<TiltController>();
  tilt->ToggleChanged(true);
  EXPECT_FALSE(joystick->elementEnabled());
  EXPECT_FALSE(slider->elementEnabled());
  EXPECT_TRUE(tiltControl->elementEnabled());
  // Switching the tilt off has to undo the greying, or the other controls would stay unusable for
  // the rest of play.
  tilt->ToggleChanged(false);
  EXPECT_TRUE(joystick->elementEnabled());
  EXPECT_TRUE(slider->elementEnabled());
}

// The panel edits the setup held by the DriveController, so each step checks both that setup and
// the buttons showing it, and later the motor values that result.
TEST_F(LiveControlsTest, WiringPanelCyclesRolesFlipsAndDemosOneMotor) {
  auto* control = engine::GameObject::CreateWith<engine::RectTransform>("Joystick", live_.Get());
  auto* drive = control->AddComponent<DriveController>();
  // Set before the panel gets its data, so the first display has a flag to show.
  drive->setup.reverse = true;
  auto* panelObject = engine::GameObject::CreateWith<engine::RectTransform>("Panel");
  auto graphic = [panelObject] {
    return engine::GameObject::CreateWith<engine::RectTransform>("Button", panelObject)->AddComponent<engine::Image>()->ref<engine::Graphic>();
  };
  JoystickSettingsView view;
  for (std::size_t i = 0; i < 6; ++i) view.left[i] = graphic(), view.minus[i] = graphic(), view.right[i] = graphic();
  view.reverse = graphic();
  int changes = 0;
  view.onChanged = [&changes] { ++changes; };
  // The view is moved into the panel below, so a copy of its references is kept for looking at
  // button colours.
  const JoystickSettingsView shown = view;
  auto* panel = panelObject->AddComponent<JoystickSettings>(std::move(view));
  // Which of a row's three buttons is lit: 'L', 'S', 'R', or '?' unless exactly one is.
  auto lit = [&shown](std::size_t i) {
    const bool l = shown.left[i].Get()->color() == JoystickSettings::Active, s = shown.minus[i].Get()->color() == JoystickSettings::Active,
               r = shown.right[i].Get()->color() == JoystickSettings::Active;
    return l + s + r != 1 ? '?' : l ? 'L' : s ? 'S' : 'R';
  };

  panel->SetData(drive);
  EXPECT_EQ(shown.reverse.Get()->color(), JoystickSettings::Active) << "setting the data shows the reverse flag at once";
  for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(lit(i), i % 2 == 0 ? 'L' : 'R') << "row " << i;

  drive->setup.SetRotation(2, Rotation::Ignore);
  // Writing to the setup directly does not tell the panel, so the row has to be refreshed by hand
  // before cycling starts from Ignore.
  panel->RefreshButton(2);
  // From Ignore the role goes to Right, then Left, then back to Ignore, so three presses return
  // the row to where it began.
  const std::pair<Rotation, char> cycle[] = {{Rotation::Right, 'R'}, {Rotation::Left, 'L'}, {Rotation::Ignore, 'S'}};
  for (const auto& [rotation, button] : cycle) {
    panel->ToggleRotation(2);
    EXPECT_EQ(drive->setup.GetRotation(2), rotation);
    EXPECT_EQ(lit(2), button);
  }
  // One notice per toggle; setting the data and refreshing a row do not count as changes.
  EXPECT_EQ(changes, 3);

  // The demo drives the one motor a short way: mask, direction and speed as the wiring says.
  struct Demo {
    Rotation rotation;
    bool reverse;
    int direction, speed;
  };
  // Right gives -100 and sets the motor's bit in the direction mask, even with the reverse flag
  // on, and Left gives 100 with no direction bit. The wiring alone decides the demo.
  for (const Demo& d : {Demo{Rotation::Right, true, 4, -100}, Demo{Rotation::Left, false, 0, 100}}) {
    drive->setup.SetRotation(2, d.rotation);
    drive->setup.reverse = d.reverse;
    from_ = robot_->Received().size();
    panel->PlayDemo(2);
    Run(0.1);
    // Stops the test here if no demo was sent, because the search below is dereferenced without a
    // check.
    ASSERT_EQ(Received(0xA6), 1);
    const auto frames = robot_->Received();
    // Searched from the end, as the frame of the first case is still in the list during the
    // second.
    const auto demo = std::find_if(frames.rbegin(), frames.rend(), [](const auto& f) { return f.command == 0xA6; });
    const auto& body = demo->body;
    ASSERT_GE(body.size(), 7u);
    // Motor 2 is bit 2, hence 4, and no other motor may be named.
    EXPECT_EQ(body[1], 4) << "motor mask";
    EXPECT_EQ(body[2], d.direction) << "direction mask";
    // The speed is two bytes with the high one first. FF 9C joins to 0xFF9C, and the cast to a
    // signed 16-bit number turns that into -100.
    EXPECT_EQ(static_cast<std::int16_t>(body[3] << 8 | body[4]), d.speed);
  }
  drive->setup.SetRotation(2, Rotation::Ignore);
  from_ = robot_->Received().size();
  panel->PlayDemo(2);
  Run(0.1);
  EXPECT_EQ(Received(0xA6), 0) << "an ignored motor has no demo";

  // A flipped forward axis drives backwards.
  drive->setup = MotorSetup{};
  // The flips belong to the drive control, apart from the setup's reverse flag, which the line
  // above has just reset.
  panel->ToggleVertical(true);
  EXPECT_TRUE(drive->flipVertical);
  // Forward 1 becomes -1 before the mix, so the Left motor 0 gets -100 and the Right motor 1 gets
  // 100.
  drive->AxisChanged({0, 1});
  EXPECT_EQ(Outputs().motors[0], -100);
  EXPECT_EQ(Outputs().motors[1], 100);
  panel->ToggleHorizontal(true);
  // With no forward part the vertical flip, still on, changes nothing; sideways 1 becomes -1, and
  // the Left motor gets -100.
  drive->AxisChanged({1, 0});
  EXPECT_EQ(Outputs().motors[0], -100) << "a flipped sideways axis spins the other way";
  drive->AxisChanged({0, 0});
}
