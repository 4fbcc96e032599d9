// Every kind's panel opened on a holder shows the holder's values, and an edit made as the child
// makes it goes straight into the holder and survives the record being written and read again.
#include <pugixml.hpp>

#include <functional>
#include <sstream>

#include "statemachine/StateMachineFixture.h"
#include "statemachine/editor/WorkspaceCode.h"
#include "statemachine/elements/AngleDataHolders.h"
#include "statemachine/elements/LightDataHolders.h"
#include "statemachine/elements/MotionDataHolders.h"
#include "statemachine/elements/ScreenDataHolders.h"
#include "statemachine/elements/SensorTriggerDataHolders.h"
#include "statemachine/elements/SoundDataHolders.h"
#include "statemachine/elements/TimeTriggerDataHolders.h"
#include "statemachine/settings/PanelHost.h"
#include "ui/kit/Text.h"
#include "ui/widgets/RangeDial.h"

namespace {

using namespace settingstest;
using smtest::ReadRecord;
using smtest::SavedValue;

// The holder's record written to XML and read into a new tile of its kind.
DataHolder* ThroughFile(DataHolder& holder, bool trigger) {
  // The node lives in memory only; nothing touches the disk. One node is written and read, so both
  // directions of the record are tested together: a value lost in either comes back as the new
  // tile's default.
  pugi::xml_document doc;
  auto node = doc.append_child(trigger ? "trigger" : "action");
  if (trigger) {
    holder.CreateTriggerXml()->WriteTo(node);
  } else {
    holder.CreateActionXml()->WriteTo(node);
  }
  // A new tile starts with its kind's defaults, so an edited value can reach it through the XML
  // alone.
  engine::GameObject* tile = trigger ? Catalogue::MakeTriggerTile(holder.kind()) : Catalogue::MakeActionTile(holder.kind());
  auto* loaded = tile->GetComponent<DataHolder>();
  if (trigger) {
    loaded->ReadTriggerXml(*TriggerXml::FromXml(node));
  } else {
    loaded->ReadActionXml(*ActionXml::FromXml(node));
  }
  return loaded;
}

// Slider: the slider set to `value`; Tap: the switch, or option `value`; Dial: handle 0 of the
// row's dial set to `value`; DragBy: the object `target` under the row dragged by `by`.
enum class Edit { Slider, Tap, Dial, DragBy };

// One edit of one row. prepare runs before the panel opens and may be empty, which leaves the new
// tile's values. holds runs twice, on the live holder and on the one read back from XML, so it may
// test just what is saved or worked out again on reading, such as a label or an icon.
struct Case {
  Side side;
  std::string key;
  std::function<void(DataHolder&)> prepare;
  std::string row;
  std::string shown;  // the row's value text on opening ("" where the row has none)
  Edit edit;
  float value;  // the slider's value, or the option tapped (0 for a switch)
  std::function<bool(DataHolder&)> holds;
  std::string target{};  // DragBy: what is dragged; the text `shown` is read from "Value" or "Time" under it
  engine::Vector2 by{};
};

// Lets a table row name the concrete holder class. The cast is to a reference, so a holder of
// another class throws std::bad_cast instead of being read as the wrong type. H has to be written
// out, since the compiler cannot deduce it from a lambda.
template <class H>
std::function<void(DataHolder&)> Prepare(std::function<void(H&)> f) {
  return [f](DataHolder& h) { f(dynamic_cast<H&>(h)); };
}
template <class H>
std::function<bool(DataHolder&)> Holds(std::function<bool(H&)> f) {
  return [f](DataHolder& h) { return f(dynamic_cast<H&>(h)); };
}
// For a kind whose holder class its family's file keeps: values set and read back through its record.
std::function<void(DataHolder&)> Reads(std::string attributes) {
  // The attributes are captured by value, because the table keeps the function long after the
  // argument is gone.
  return [attributes](DataHolder& h) { ReadRecord(h, attributes); };
}
// `expected` is "name=value" pairs, blank-separated, each checked against the saved record.
std::function<bool(DataHolder&)> Saves(std::string expected) {
  // Splits at blanks, then at the first =: "hours=23 minutes=0" gives two checks, and the first
  // mismatch ends them with false. A value with a blank in it cannot be expected this way. An
  // empty list holds for any record.
  return [expected](DataHolder& h) {
    std::istringstream pairs(expected);
    for (std::string pair; pairs >> pair;) {
      const std::size_t eq = pair.find('=');
      // Texts are compared, not numbers, so the expected value must be spelt as the record writes
      // it.
      if (smtest::SavedValue(h, pair.substr(0, eq).c_str()) != pair.substr(eq + 1)) return false;
    }
    return true;
  };
}

// Built on the first call and kept for later ones. Rows with no prepare open on the kind's
// defaults, so their shown text also pins a default: 45 for a turn, 50% for light, 3 times for the
// limiter.
const std::vector<Case>& Cases() {
  // Some values change scale on the way: brightness 50 shows as 5 and slider 7 stores 70; a light
  // time of 11 or a distance of 150 shows as ∞. The timer dial turns 6 degrees a second, so -270
  // is 45 s, saved as 45000. With equal angles handle 0 moves both (30 and 30 become -60 and -60);
  // with a spread range it moves the first only (-60 and -30 become 90 and -30).
  static const std::vector<Case> cases = {
      {Side::Action, "motor", Prepare<MoveDataHolder>([](auto& h) { h.SetDistance(150); }), "distance", "∞", Edit::Slider, -30,
       Holds<MoveDataHolder>([](auto& h) { return h.distance() == -30 && h.label == "-30"; })},
      {Side::Action, "motor", {}, "reverse", "", Edit::Tap, 0, Holds<MoveDataHolder>([](auto& h) { return h.reverse; })},
      {Side::Action, "drive", Prepare<DriveDataHolder>([](auto& h) { h.SetSteering(20); }), "steering", "20", Edit::Slider, -70,
       Holds<DriveDataHolder>([](auto& h) { return h.steering() == -70 && h.icon == DriveDataHolder::Picture::rightFull; })},
      {Side::Action, "linetracker", {}, "speed", "100", Edit::Slider, 40, Saves("speed=40")},
      {Side::Action, "light", Prepare<LightDataHolder>([](auto& h) { h.SetBrightness(50); }), "brightnessSlider", "5", Edit::Slider, 7,
       Holds<LightDataHolder>([](auto& h) { return h.brightness() == 70; })},
      {Side::Action, "light", Prepare<LightDataHolder>([](auto& h) { h.SetTime(11); }), "timeSlider", "∞", Edit::Slider, 10,
       Holds<LightDataHolder>([](auto& h) { return h.time() == 10; })},
      {Side::Action, "blink", Prepare<BlinkDataHolder>([](auto& h) { h.SetTimes(11); }), "slider", "∞", Edit::Slider, 3,
       Holds<BlinkDataHolder>([](auto& h) { return h.times() == 3 && h.timesText == "3"; })},
      {Side::Action, "usersound", {}, "slots", "", Edit::Tap, 3, Holds<DataHolder>([](auto& h) { return h.elementNumber() == 3; })},
      {Side::Action, "standby", Reads("time=\"61\""), "slider", "∞", Edit::Slider, 60, Saves("time=60")},
      {Side::Action, "screentext", Prepare<DataHolder>([](auto& h) { ReadRecord(h, "repeat=\"11\" rate=\"1\" rotation=\"0\""); }), "repeatSlider", "∞", Edit::Slider, 4,
       Holds<DataHolder>([](auto& h) { return SavedValue(h, "repeat") == "4"; })},
      {Side::Action, "turn", {}, "roundSlider", "45", Edit::Dial, -90, Holds<TurnDataHolder>([](auto& h) { return h.angle() == -90 && h.angle2() == -90; })},
      {Side::Action, "turn", {}, "speed", "100", Edit::Slider, 40, Holds<TurnDataHolder>([](auto& h) { return h.speed() == 40; })},
      {Side::Action, "servo", Prepare<AngleDataHolder>([](auto& h) { h.SetAngle(30); h.SetAngle2(30); }), "roundSlider", "30", Edit::Dial, -60,
       Holds<AngleDataHolder>([](auto& h) { return h.angle() == -60 && h.angle2() == -60; })},
      {Side::Action, "motor angle", Prepare<AngleDataHolder>([](auto& h) { h.SetAngle(-60); h.SetAngle2(-30); }), "roundSlider", "-60 - -30",
       Edit::Dial, 90, Holds<AngleDataHolder>([](auto& h) { return h.angle() == 90 && h.angle2() == -30; })},
      {Side::Trigger, "light", {}, "slider", "50%", Edit::Slider, 75, Saves("value=75")},
      {Side::Trigger, "obstacle", {}, "condition", "", Edit::Tap, 1,
       Saves("comparison=1")},
      {Side::Trigger, "temperature", Reads("value=\"20\" comparison=\"0\""), "slider", "20 °C", Edit::Slider, -5, Saves("value=-5")},
      {Side::Trigger, "motion", {}, "motion", "", Edit::Tap, 1, Saves("motion=false")},
      {Side::Trigger, "accelerometer", {}, "condition", "", Edit::Tap, 2,
       Holds<AccelerometerTriggerDataHolder>([](auto& h) { return h.condition() == AccelerometerTriggerDataHolder::Condition::Movement && h.icon == 2; })},
      {Side::Trigger, "clicked", {}, "type", "", Edit::Tap, 2, Saves("eventType=-1")},
      {Side::Trigger, "linetracker_trigger", {}, "motion", "", Edit::Tap, 1,
       Holds<LinetrackerTriggerDataHolder>([](auto& h) { return h.rising() && h.icon == LinetrackerTriggerDataHolder::Icon::noObstacle; })},
      {Side::Trigger, "clock", Reads("hours=\"0\" minutes=\"30\""), "clock", "00:30", Edit::DragBy, 0,
       Saves("hours=23 minutes=0"), "Clock", {0, 90}},
      {Side::Trigger, "timer", {}, "timer", "30 sec", Edit::Dial, -270, Saves("value=45000 value2=45000")},
      {Side::Trigger, "timer", Reads("value=\"500\" value2=\"500\""), "unit", "", Edit::Tap, 1, Saves("value=0 value2=0")},
      {Side::Trigger, "limiter", {}, "slider", "3 times", Edit::Slider, 7,
       Holds<LimiterTriggerDataHolder>([](auto& h) { return h.limit() == 7 && h.label == "7/7"; })},
  };
  return cases;
}

std::string TextOf(const engine::Ref<engine::Text>& text) { return text.Get() ? text->text() : std::string(); }

// The value text of a row: its own, or that of the widget a kind built (a dial's middle, a clock's time).
std::string ShownIn(const FieldView& view) {
  // The row's own text wins; the search by object name is for widgets that bring their own. If
  // nothing is found, the empty result cannot equal a case's shown text, since the caller checks
  // non-empty ones only.
  if (view.value.Get()) return view.value->text();
  engine::GameObject* root = view.root.Get();
  for (const char* name : {"Value", "Time"})
    if (engine::GameObject* o = root ? root->FindDeep(name) : nullptr)
      if (auto* t = o->GetComponent<engine::Text>()) return t->text();
  return {};
}

class PanelValuesTest : public PanelHostTest {};

}  // namespace

// Walks the table without connecting a robot: no row needs a link. An ASSERT ends the whole test,
// so the cases after it are not run, while an EXPECT lets the loop go on; the trace names the
// case.
TEST_P(PanelValuesTest, OpensOnTheHoldersValuesWritesEditsBackAndTheyAreSaved) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.key + " " + c.row);
    engine::GameObject* tile = MakeTile(c.side, c.key, 1);
    auto* holder = tile->GetComponent<DataHolder>();
    // Has to come before OpenPanel, which fills its rows from the holder.
    if (c.prepare) c.prepare(*holder);
    FieldPanel* panel = OpenPanel(tile);
    ASSERT_NE(panel, nullptr);
    const FieldView* view = panel->View(c.row);
    ASSERT_NE(view, nullptr);
    if (!c.shown.empty()) {
      EXPECT_EQ(ShownIn(*view), c.shown);
    }
    // Tap has no branch of its own: it is what remains after the other three, and then a row with
    // a toggle is tapped there, other rows on an option.
    if (c.edit == Edit::Slider) {
      ASSERT_TRUE(view->slider.Get());
      view->slider->SetValue(c.value);
    } else if (c.edit == Edit::Dial) {
      auto* dial = view->root->GetComponent<RangeDial>();
      ASSERT_NE(dial, nullptr);
      dial->slider->Set(c.value, 0, false);
    } else if (c.edit == Edit::DragBy) {
      engine::GameObject* target = view->root->name() == c.target ? view->root.Get() : view->root->FindDeep(c.target);
      ASSERT_NE(target, nullptr) << c.target;
      Drag(target, c.by);
    } else if (view->toggle.Get()) {
      Tap(view->toggle);
    } else {
      ASSERT_LT(static_cast<std::size_t>(c.value), view->options.size());
      Tap(view->options[static_cast<std::size_t>(c.value)]);
    }
    Frames(2);
    EXPECT_TRUE(c.holds(*holder)) << "the edit reached the holder";
    Close();
    // Saved after the panel has closed, so closing must not undo the edit. The tile goes last
    // because the holder written here belongs to it.
    EXPECT_TRUE(c.holds(*ThroughFile(*holder, c.side == Side::Trigger))) << "the edit survives the file";
    engine::Destroy(tile);
  }
}

TEST_P(PanelValuesTest, EveryKindWithSettingsHasItsPanelAndOpensOnANewTile) {
  // Kinds with nothing to set. The list works both ways: a kind outside it must have a form, and
  // one in it must not, so a new kind needs either a panel or a place here.
  const std::vector<std::string> none = {"signal", "photo", "pickup", "putdown", "movement", "irsignal", "hold", "release"};
  for (Side side : {Side::Action, Side::Trigger})
    for (const KindEntry& k : side == Side::Action ? Catalogue::Actions() : Catalogue::Triggers()) {
      const bool without = std::find(none.begin(), none.end(), k.key) != none.end();
      if (without) {
        EXPECT_FALSE(k.form) << k.key;
        continue;
      }
      SCOPED_TRACE(std::string(k.key));
      FieldPanel* panel = Open(side, std::string(k.key));
      ASSERT_NE(panel, nullptr);
      EXPECT_NE(panel->holder(), nullptr);
      EXPECT_TRUE(Session()->changed()) << "opening a panel counts as a change";
      // Without clearing the flag, the first kind's change would pass the check for those after
      // it.
      Session()->ClearChanged();
      Close();
    }
}

TEST_P(PanelValuesTest, TypedValuesFollowTheirLimits) {
  Connect();
  engine::GameObject* tile = MakeTile(Side::Action, "linetracker");
  auto* holder = tile->GetComponent<DataHolder>();
  ASSERT_TRUE(holder->SetSaved("kp", "12"));
  FieldPanel* panel = OpenPanel(tile);
  const FieldView* kp = panel->View("kp");
  EXPECT_EQ(kp->input->text(), "12");
  // Must not be read as 3: the leading digit does not make it a number.
  kp->input->SetText("3x");
  EXPECT_EQ(holder->SavedNumber("kp"), 12) << "a text that is not a whole number leaves the gain";
  kp->input->SetText("42");
  EXPECT_EQ(holder->SavedNumber("kp"), 42);
  Close();

  FieldPanel* text = Open(Side::Action, "screentext");
  const FieldView* field = text->View("text");
  // 40 characters are cut to 28, and the counter beside the field agrees.
  field->input->SetText(std::string(40, 'a'));
  EXPECT_EQ(SavedValue(*text->holder(), "text").size(), 28u) << "the matrix text takes 28 characters";
  EXPECT_EQ(TextOf(field->value), "28/28");
  Close();

  FieldPanel* note = Open(Side::Action, "notification");
  Tap(note->View("input")->input);
  Type("Hi!");
  EXPECT_EQ(note->holder()->Saved("message"), "Hi!");
  Close();
}

TEST_P(PanelValuesTest, RandomModesSpreadAndJoinTheRange) {
  FieldPanel* light = Open(Side::Action, "light");
  auto* lh = light->Holder<LightDataHolder>();
  lh->SetColor({1, 0, 0, 1});
  // The colour was set on the holder directly, so the panel is told to read it again.
  light->Refill();
  Tap(light->View("randomToggle")->toggle);
  EXPECT_TRUE(lh->random);
  EXPECT_FALSE(light->View("colorWheel")->wheel->handle->gameObject()->activeSelf()) << "the wheel rests while random";
  Tap(light->View("randomToggle")->toggle);
  EXPECT_FALSE(lh->random);
  EXPECT_TRUE(lh->color() == (engine::Color{1, 0, 0, 1})) << "the chosen colour stays stored";
  Close();

  FieldPanel* servo = Open(Side::Action, "servo");
  auto* sh = servo->Holder<AngleDataHolder>();
  auto* dial = servo->View("roundSlider")->root->GetComponent<RangeDial>();
  dial->slider->Set(40, 0, false);
  EXPECT_FALSE(dial->secondHandle->activeSelf());
  // Random spreads the one angle by 15 each way: 40 becomes 25 and 55, and the second handle
  // appears.
  Tap(servo->View("random")->toggle);
  EXPECT_EQ(sh->angle(), 25);
  EXPECT_EQ(sh->angle2(), 55);
  EXPECT_TRUE(dial->secondHandle->activeSelf());
  EXPECT_EQ(dial->text->text(), "25 - 55");
  // Handle 1 is pulled past the end: 100 is held at 90.
  dial->slider->Set(100, 1, false);
  EXPECT_EQ(sh->angle2(), 90) << "the spread and the handles stay within the servo's limits";
  // Joining takes the middle: (25 + 90) / 2 is 57.5, which becomes 58 for both angles.
  Tap(servo->View("random")->toggle);
  EXPECT_EQ(sh->angle(), 58);  // the middle of 25 and 90, to even
  EXPECT_EQ(sh->angle2(), 58);
  Close();

  FieldPanel* turn = Open(Side::Action, "turn");
  auto* turnDial = turn->View("roundSlider")->root->GetComponent<RangeDial>();
  // A new turn shows 45, which is stored as -45. Spreading by 15 gives -60 and -30; negated and
  // sorted, that reads 30 - 60.
  Tap(turn->View("random")->toggle);
  EXPECT_EQ(turn->Holder<TurnDataHolder>()->angle(), -60);
  EXPECT_EQ(turn->Holder<TurnDataHolder>()->angle2(), -30);
  EXPECT_EQ(turnDial->text->text(), "30 - 60") << "the turn shows its angles negated, the smaller first";
  Close();

  // The timer: 30 s opens in seconds; random spreads it two steps on either side.
  FieldPanel* timer = Open(Side::Trigger, "timer");
  auto* th = timer->Holder<DataHolder>();
  auto* timerDial = timer->View("timer")->root->GetComponent<RangeDial>();
  EXPECT_FLOAT_EQ(timerDial->first(), -180);
  Tap(timer->View("randomToggle")->toggle);
  // value gets the larger end here and value2 the smaller, so nothing may rely on their order; the
  // text sorts them.
  EXPECT_EQ(SavedValue(*th, "value"), "32000");
  EXPECT_EQ(SavedValue(*th, "value2"), "28000");
  EXPECT_EQ(timerDial->text->text(), "28-32 sec");
  // -300 is 50 s on handle 1, which writes value2. It is now above value, and value keeps its 32
  // s.
  timerDial->slider->Set(-300, 1, false);
  EXPECT_EQ(SavedValue(*th, "value"), "32000");
  EXPECT_EQ(SavedValue(*th, "value2"), "50000");
  Tap(timer->View("unit")->options[2]);  // minutes: the handles step to whole minutes
  // 32 s goes down to 0 and 50 s up to one minute, so the range does not collapse.
  EXPECT_EQ(SavedValue(*th, "value"), "0");
  EXPECT_EQ(SavedValue(*th, "value2"), "60000");
  EXPECT_EQ(timerDial->text->text(), "0-1 min");
  Close();
  FieldPanel* again = Open(Side::Trigger, "timer");
  // One millisecond over a minute, written past the panel. In seconds that is a full turn, 60
  // times 6, so -360 shows the unit did not change.
  ReadRecord(*again->Holder<DataHolder>(), "value=\"60001\" value2=\"60001\"");
  again->Refill();
  EXPECT_FLOAT_EQ(again->View("timer")->root->GetComponent<RangeDial>()->first(), -360) << "a unit once chosen (seconds) stays while the panel is open";
  Close();
}

TEST_P(PanelValuesTest, ChoicesShowWhatTheyChoose) {
  FieldPanel* button = Open(Side::Trigger, "clicked");
  EXPECT_TRUE(button->View("slider")->root->activeSelf());
  // The options do not save their index: option 1 is stored as 0, and option 2 as -1 in the table
  // above.
  Tap(button->View("type")->options[1]);
  EXPECT_EQ(SavedValue(*button->holder(), "eventType"), "0");
  EXPECT_FALSE(button->View("slider")->root->activeSelf()) << "the click count only for clicks";
  Close();

  FieldPanel* temperature = Open(Side::Trigger, "temperature");
  ReadRecord(*temperature->holder(), "value=\"20\" comparison=\"0\"");
  temperature->Refill();
  // 20 x 9 / 5 + 32 = 68. The switch changes the display alone.
  Tap(temperature->View("fahrenheit")->toggle);
  EXPECT_EQ(TextOf(temperature->View("slider")->value), "68 °F");
  EXPECT_EQ(SavedValue(*temperature->holder(), "value"), "20") << "the threshold stays in degrees Celsius";
  // This test connects no robot, so no reading has arrived and a dash takes the number's place.
  EXPECT_EQ(TextOf(temperature->View("current")->value), "Current: –") << "no made-up reading";
  Close();

  // Elements count from 0 and the title from 1, so element 2 is motor 3.
  FieldPanel* motor = Open(Side::Action, "motor angle", 2);
  EXPECT_EQ(motor->title()->text(), "Motor 3") << "the motor-angle panel names its motor";
  Close();
}

// Each test above runs once per layout style and carries its name, so a failure tells which layout
// it belongs to.
INSTANTIATE_TEST_SUITE_P(Styles, PanelValuesTest, ::testing::ValuesIn(testsupport::kLayoutStyles),
                         [](const auto& info) { return std::string(info.param.name); });
