// Saved records of every kind: written, read back into a new tile, the same values; files with
// bad values.
#include <functional>
#include <sstream>

#include "engine/core/Time.h"

#include "statemachine/StateMachineFixture.h"
#include "statemachine/elements/AngleDataHolders.h"
#include "statemachine/elements/ControlDataHolders.h"
#include "statemachine/elements/DisplayDataHolders.h"
#include "statemachine/elements/LightDataHolders.h"
#include "statemachine/elements/MotionDataHolders.h"
#include "statemachine/elements/ScreenDataHolders.h"
#include "statemachine/elements/SensorTriggerDataHolders.h"
#include "statemachine/elements/SoundDataHolders.h"
#include "statemachine/elements/TimeTriggerDataHolders.h"
#include "link/ModuleRequirement.h"

using namespace smtest;

namespace {

// Puts holders through their saved form: written to record text, read back into a new tile and
// compared, then read from records with values out of range, left out or unreadable. Saved and
// Loaded are the two directions; both take a trigger flag, since actions and triggers have
// separate records and share keys such as "light" and "sound". Two tables of cases feed the round
// trip and the bad values, and the smaller tests pin single rules of reading. Text prints a node
// without indentation or line breaks, so that two records can be compared as strings.
std::string Text(const pugi::xml_node& node) {
  std::ostringstream out;
  node.print(out, "", pugi::format_raw);
  return out.str();
}

// The holder's record as the file holds it.
std::string Saved(DataHolder& holder, bool trigger) {
  pugi::xml_document doc;
  auto node = doc.append_child(trigger ? "trigger" : "action");
  if (trigger)
    holder.CreateTriggerXml()->WriteTo(node);
  else
    holder.CreateActionXml()->WriteTo(node);
  return Text(node);
}

// Reads `xml` into a new tile of its kind and returns the holder.
DataHolder* Loaded(const std::string& xml, bool trigger) {
  pugi::xml_document doc;
  EXPECT_TRUE(doc.load_string(xml.c_str()));
  const pugi::xml_node node = doc.first_child();
  // The type attribute holds the kind's key and picks the tile, while FromXml goes by xsi:type for
  // the record class. The new tile starts with its kind's own values, which the record then
  // replaces.
  const std::string key = node.attribute("type").value();
  engine::GameObject* tile = trigger ? Catalogue::MakeTriggerTile(key) : Catalogue::MakeActionTile(key);
  auto* holder = tile->GetComponent<DataHolder>();
  if (trigger)
    holder->ReadTriggerXml(*TriggerXml::FromXml(node));
  else
    holder->ReadActionXml(*ActionXml::FromXml(node));
  return holder;
}

using Set = std::function<void(DataHolder&)>;
// Wraps a setter for one holder class as a setter for the base. The cast to a reference throws
// std::bad_cast when a row names the wrong class for its key, so the mistake fails the test.
template <class H>
Set With(std::function<void(H&)> f) {
  return [f](DataHolder& h) { f(dynamic_cast<H&>(h)); };
}
// For a kind whose holder class its family's file keeps: the values come from a record.
Set Reads(std::string attributes) {
  return [attributes](DataHolder& h) { ReadRecord(h, attributes); };
}

// One kind with the change to make before saving. The values should differ from a new tile's: one
// lost on the way would otherwise come back as the default and go unnoticed. The key alone does
// not name a kind, as "light" is both an action and a trigger.
struct RoundTrip {
  const char* key;
  bool trigger;
  Set set;  // values away from the defaults
};

const RoundTrip kRoundTrips[] = {
    {"motor", false, With<MoveDataHolder>([](auto& h) { h.SetDistance(-120), h.SetSpeed(40), h.reverse = true; })},
    {"drive", false, With<DriveDataHolder>([](auto& h) { h.SetDistance(30), h.SetSpeed(70), h.SetSteering(-40), h.reverse = true; })},
    {"turn", false, With<TurnDataHolder>([](auto& h) { h.SetAngle(-60), h.SetAngle2(-30), h.SetSpeed(50); })},
    {"motor angle", false, With<AngleDataHolder>([](auto& h) { h.SetAngle(15), h.SetAngle2(270), h.SetSpeed(20); })},
    {"servo", false, With<AngleDataHolder>([](auto& h) { h.SetAngle(-90), h.SetAngle2(-90); })},
    {"linetracker", false, Reads("speed=\"60\" reverse=\"true\" kp=\"12\" kd=\"-3\"")},
    {"light", false, With<LightDataHolder>([](auto& h) { h.SetColor({0.25f, 0.1f, 1, 1}), h.SetBrightness(70), h.SetTime(11), h.random = true; })},
    {"blink", false, With<BlinkDataHolder>([](auto& h) { h.SetColor({0, 1.0f / 3, 0.5f, 1}), h.SetTimes(4), h.SetFrequency(2); })},
    {"sound", false, [](DataHolder&) {}},
    {"usersound", false, [](DataHolder&) {}},
    {"standby", false, Reads("time=\"61\"")},
    {"notification", false, Reads("message=\"Hi &lt;there&gt; &amp; &quot;you&quot;\"")},
    {"signal", false, [](DataHolder&) {}},
    {"photo", false, [](DataHolder&) {}},
    {"screen", false, With<ScreenDataHolder>([](auto& h) { h.matrix()->Set(0, 7, true), h.matrix()->Set(5, 2, true), h.time = 9; })},
    {"screentext", false, Reads("repeat=\"11\" rate=\"3\" rotation=\"2\" text=\"Go!\"")},
    {"display", false, With<DisplayDataHolder>([](auto& h) { h.matrix()->Set(15, 15, true), h.matrix()->Set(0, 3, true), h.time = 4; })},
    {"displaytext", false, Reads("rate=\"7\" rotation=\"1\" text=\"Robot\"")},
    {"displayanimation", false, With<DisplayAnimationDataHolder>([](auto& h) {
       h.fps = 5, h.repeats = 2, h.rotation = 3, h.reverse = true;
       h.animation->frames[1]->values->Set(8, 8, true);
       h.animation->frames[4]->values->Set(0, 15, true);
     })},
    {"clicked", true, Reads("times=\"3\" eventType=\"-1\"")},
    {"light", true, Reads("value=\"75\" comparison=\"1\"")},
    {"obstacle", true, Reads("value=\"12\" comparison=\"0\"")},
    {"sound", true, Reads("value=\"60\" comparison=\"0\"")},
    {"motion", true, Reads("motion=\"false\"")},
    {"accelerometer", true, With<AccelerometerTriggerDataHolder>([](auto& h) { h.SetCondition(AccelerometerTriggerDataHolder::Condition::PutDown); })},
    {"pickup", true, [](DataHolder&) {}},
    {"putdown", true, [](DataHolder&) {}},
    {"movement", true, [](DataHolder&) {}},
    {"linetracker_trigger", true, With<LinetrackerTriggerDataHolder>([](auto& h) { h.SetRising(true); })},
    {"temperature", true, Reads("value=\"-12\" comparison=\"1\"")},
    {"irsignal", true, [](DataHolder&) {}},
    {"clock", true, Reads("hours=\"7\" minutes=\"5\"")},
    {"timer", true, Reads("value=\"1500\" value2=\"90000\"")},
    {"limiter", true, With<LimiterTriggerDataHolder>([](auto& h) { h.SetLimit(7); })},
    {"hold", true, [](DataHolder&) {}},
    {"release", true, [](DataHolder&) {}},
};

class Records : public StateMachineTest {};

TEST_F(Records, EveryKindComesBackWithItsValues) {
  // A kind added to the catalogue stops the test here until it has a row of its own.
  ASSERT_EQ(Catalogue::Actions().size() + Catalogue::Triggers().size(), std::size(kRoundTrips));
  for (const RoundTrip& c : kRoundTrips) {
    SCOPED_TRACE(std::string(c.key) + (c.trigger ? " trigger" : " action"));
    const KindEntry* kind = c.trigger ? Catalogue::FindTrigger(c.key) : Catalogue::FindAction(c.key);
    ASSERT_NE(kind, nullptr);
    engine::GameObject* tile = c.trigger ? Catalogue::MakeTriggerTile(c.key) : Catalogue::MakeActionTile(c.key);
    auto* holder = tile->GetComponent<DataHolder>();
    holder->SetElementNumber(3);
    c.set(*holder);
    const std::string saved = Saved(*holder, c.trigger);

    pugi::xml_document doc;
    doc.load_string(saved.c_str());
    const std::string recordType(RecordTypeOf(doc.first_child()));
    // A kind without values of its own uses the base record, written without an xsi:type, so "" is
    // expected: a sound is saved as just its type and index. The other kinds must name the class
    // given in the catalogue.
    const bool base = kind->recordClass == "ActionXml" || kind->recordClass == "TriggerXml";
    EXPECT_EQ(recordType, base ? "" : std::string(kind->recordClass));

    DataHolder* loaded = Loaded(saved, c.trigger);
    // Saving the loaded tile again has to give the same text to the last character, also for
    // fractions such as the blink's colour value of 1/3, which has no finite decimal form.
    EXPECT_EQ(Saved(*loaded, c.trigger), saved);
    EXPECT_TRUE(loaded->Equals(holder));
  }
}

TEST_F(Records, TheFileFormOfARecord) {
  // The element number asked for is 4, yet the drive's record below has index 0.
  auto* drive = ActionHolder<DriveDataHolder>("drive", 4);
  drive->SetDistance(-30);
  EXPECT_EQ(Saved(*drive, false),
            "<action xsi:type=\"DriveActionXml\" type=\"drive\" index=\"0\" distance=\"-30\" speed=\"100\" steering=\"0\" "
            "reverse=\"false\"/>");
  auto* screen = ActionHolder<ScreenDataHolder>("screen", 1);
  // A saved row is a number in which column c counts 2 to the power c, so column 0 gives 1 and
  // column 15 of a display row gives 32768. The display's command bytes differ: there column 0 is
  // the top bit.
  screen->matrix()->Set(0, 0, true);
  screen->rotation = 2;  // not saved: the picture comes back unturned
  EXPECT_EQ(Saved(*screen, false),
            "<action xsi:type=\"ScreenActionXml\" type=\"screen\" index=\"1\" time=\"1\"><rows><row>1</row><row>0</row>"
            "<row>0</row><row>0</row><row>0</row><row>0</row><row>0</row><row>0</row></rows></action>");
  EXPECT_EQ(Saved(*ActionHolder<SoundDataHolder>("sound", 3), false), "<action type=\"sound\" index=\"3\"/>");
}

TEST_F(Records, ReadingMovesTheElementNumberAndKeepsAHint) {
  DataHolder* sound = Loaded(
      "<action type=\"sound\" index=\"6\"><hint text=\"Tap me\" width=\"420\" height=\"250\" x=\"1\" y=\"0.7\" "
      "offsetx=\"-120\" offsety=\"-55\" /></action>",
      false);
  EXPECT_EQ(sound->elementNumber(), 6);
  pugi::xml_document doc;
  // Reads the record without a tile, to look at the hint directly. Height, x and the offsets are
  // left out here, and the hint is still read.
  doc.load_string("<action type=\"sound\" index=\"6\"><hint text=\"Tap me\" width=\"420\" y=\"0.7\" /></action>");
  auto record = ActionXml::FromXml(doc.first_child());
  ASSERT_TRUE(record->hint.has_value());
  EXPECT_EQ(record->hint->text, "Tap me");
  EXPECT_FLOAT_EQ(record->hint->y, 0.7f);
}

TEST_F(Records, ReadingMovesTheModuleRequirementsIndex) {
  auto* tile = Catalogue::MakeActionTile("light");
  auto* requirement = tile->AddComponent<ModuleRequirement>();
  requirement->type = ModuleType::LedRgb;
  pugi::xml_document doc;
  doc.load_string("<action xsi:type=\"LightActionXml\" type=\"light\" index=\"2\" />");
  tile->GetComponent<DataHolder>()->ReadActionXml(*ActionXml::FromXml(doc.first_child()));
  // The one index in the record has to reach both the requirement and the tile's own action;
  // otherwise the tile would require one module and address another.
  EXPECT_EQ(requirement->index, 2);
  EXPECT_EQ(tile->GetComponent<::Action>()->elementNumber(), 2);
}

TEST_F(Records, AClockReadBeforeItWakesKeepsTheRecordsTime) {
  // The clock says 13:20, that is 800 minutes times 60000 ms. The record says 7:05, so a holder
  // that took the current time on waking would show 13 and 20.
  engine::WallClock::SetSource([] { return engine::WallTime{(13 * 60 + 20) * 60000LL, 0}; });
  auto* tile = engine::GameObject::Create("template");
  // Inactive before any component is added, so that the holder does not wake until the record has
  // been read.
  tile->SetActive(false);
  tile->AddComponent<::Trigger>()->type = "clock";
  DataHolder* clock = Catalogue::FindTrigger("clock")->addHolder(tile);
  pugi::xml_document doc;
  doc.load_string("<trigger xsi:type=\"ClockTriggerXml\" type=\"clock\" index=\"0\" hours=\"7\" minutes=\"5\" />");
  clock->ReadTriggerXml(*TriggerXml::FromXml(doc.first_child()));
  tile->SetActive(true);  // wakes now
  EXPECT_EQ(SavedValue(*clock, "hours"), "7");
  EXPECT_EQ(SavedValue(*clock, "minutes"), "5");
  // The source outlives the test, so it is taken out here; later tests would otherwise run at
  // 13:20.
  engine::WallClock::SetSource(nullptr);
}

TEST_F(Records, LineTrackerGainsSurviveAndOlderFilesKeepTheTemplates) {
  auto* old = Catalogue::MakeActionTile("linetracker")->GetComponent<DataHolder>();
  ASSERT_TRUE(old->SetSaved("kp", "9") && old->SetSaved("kd", "4"));  // the template's gains
  pugi::xml_document doc;
  // This record has no kp or kd. For these an attribute left out leaves the tile's value alone,
  // while reverse, which is given, replaces it.
  doc.load_string("<action xsi:type=\"LinetrackerXml\" type=\"linetracker\" index=\"2\" speed=\"50\" reverse=\"true\" />");
  old->ReadActionXml(*ActionXml::FromXml(doc.first_child()));
  EXPECT_EQ(old->elementNumber(), 2);
  EXPECT_EQ(SavedValue(*old, "kp"), "9");
  EXPECT_EQ(SavedValue(*old, "kd"), "4");
  EXPECT_EQ(SavedValue(*old, "reverse"), "true");
}

// A kind's value by its name in the record, read and set without the holder's class (as the
// tutorials do): a value set goes through the reading a file gets; a name the record does not hold
// reads as none and changes nothing.
TEST_F(Records, ValuesByNameGoThroughTheRecord) {
  struct Case {
    const char* key;
    bool trigger;
    const char* name;
    const char* set;
    const char* saved;
  };
  // The message goes in and out by name with plain characters; escaping is left to the record. The
  // threshold of 150 comes back as 100, so SetSaved can store another value than the one given and
  // still return true.
  const Case cases[] = {
      {"standby", false, "time", "7", "7"},
      {"notification", false, "message", "Hi <you> & \"me\"", "Hi <you> & \"me\""},
      {"light", true, "value", "150", "100"},  // clamped as a file's threshold is
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    engine::GameObject* tile = c.trigger ? Catalogue::MakeTriggerTile(c.key) : Catalogue::MakeActionTile(c.key);
    auto* h = tile->GetComponent<DataHolder>();
    EXPECT_TRUE(h->SetSaved(c.name, c.set));
    EXPECT_EQ(h->Saved(c.name), c.saved);
    EXPECT_EQ(SavedValue(*h, c.name), c.saved);
    const std::string before = Saved(*h, c.trigger);
    EXPECT_FALSE(h->SetSaved("nosuch", "1"));
    EXPECT_EQ(h->Saved("nosuch"), std::nullopt);
    EXPECT_EQ(h->SavedNumber("nosuch"), std::nullopt);
    EXPECT_EQ(Saved(*h, c.trigger), before);
  }
  auto* wait = Catalogue::MakeActionTile("standby")->GetComponent<DataHolder>();
  EXPECT_EQ(wait->SavedNumber("time"), 30) << "a new standby waits 30 s";
}

// Values the files may hold that the robot or the tiles cannot take.
struct BadValue {
  const char* name;
  const char* xml;
  bool trigger;
  std::function<void(DataHolder&)> check;
  const char* log;  // the correction's log line, or ""
};

// Rotations are brought into 0 to 3 by whole turns of four: 5 becomes 5 - 4 = 1 and -1 becomes -1
// + 4 = 3. Thresholds are held at the nearer end of 0 to 100, and a matrix text of 40 characters
// keeps its first 28. An unknown animation falls back to -1, the painted frames, and an unknown
// accelerometer condition to pick-up.
const BadValue kBadValues[] = {
    {"LightThresholdAbove100", "<trigger xsi:type=\"LightTriggerXml\" type=\"light\" index=\"0\" value=\"150\" comparison=\"1\" />", true,
     [](DataHolder& h) { EXPECT_EQ(SavedValue(h, "value"), "100"); },
     "Light threshold 150 is outside 0 to 100: taken as 100"},
    {"LightThresholdNegative", "<trigger xsi:type=\"LightTriggerXml\" type=\"light\" index=\"0\" value=\"-5\" comparison=\"0\" />", true,
     [](DataHolder& h) {  // the robot is armed with the raw level of 0 %
       // Goes through CompileTrigger to show that the corrected 0 reaches the compiled trigger.
       // The optional and the variant are both checked first, as std::get throws on another
       // alternative.
       const auto compiled = h.CompileTrigger();
       ASSERT_TRUE(compiled && std::holds_alternative<StateMachine::when::Sensor>(*compiled));
       EXPECT_EQ(std::get<StateMachine::when::Sensor>(*compiled).value, 0);
     },
     "Light threshold -5 is outside 0 to 100: taken as 0"},
    {"MatrixTextRotation", "<action xsi:type=\"ScreenTextActionXml\" type=\"screentext\" index=\"0\" repeat=\"1\" rate=\"1\" rotation=\"5\" text=\"a\" />",
     false, [](DataHolder& h) { EXPECT_EQ(SavedValue(h, "rotation"), "1"); },
     "Rotation 5 of \"screentext\" taken as 1"},
    {"MatrixTextTooLong",
     "<action xsi:type=\"ScreenTextActionXml\" type=\"screentext\" index=\"0\" repeat=\"1\" rate=\"1\" rotation=\"0\" "
     "text=\"0123456789012345678901234567890123456789\" />",
     false, [](DataHolder& h) { EXPECT_EQ(SavedValue(h, "text"), "0123456789012345678901234567"); },
     "Text of \"screentext\" cut to 28 characters"},
    {"MatrixTextAbsent", "<action xsi:type=\"ScreenTextActionXml\" type=\"screentext\" index=\"0\" repeat=\"1\" rate=\"1\" rotation=\"0\" />",
     false, [](DataHolder& h) { EXPECT_EQ(SavedValue(h, "text"), ""); }, ""},
    {"DisplayTextRotationNegative", "<action xsi:type=\"DisplayTextActionXml\" type=\"displaytext\" index=\"0\" rate=\"1\" rotation=\"-1\" />",
     false, [](DataHolder& h) { EXPECT_EQ(SavedValue(h, "rotation"), "3"); },
     "Rotation -1 of \"displaytext\" taken as 3"},
    {"AnimationUnknown", "<action xsi:type=\"DisplayAnimationActionXml\" type=\"displayanimation\" index=\"0\" animation=\"7\" />", false,
     [](DataHolder& h) { EXPECT_EQ(dynamic_cast<DisplayAnimationDataHolder&>(h).index, -1); },
     "Animation 7 of \"displayanimation\" is unknown: the painted frames play"},
    {"AccelerometerCondition", "<trigger xsi:type=\"AccelerometerTriggerXml\" type=\"accelerometer\" index=\"1\" condition=\"9\" />", true,
     [](DataHolder& h) { EXPECT_EQ(dynamic_cast<AccelerometerTriggerDataHolder&>(h).icon, 1); },
     "Accelerometer condition 9 is unknown: taken as pick-up"},
    {"PictureWithoutRowsOrTime", "<action xsi:type=\"ScreenActionXml\" type=\"screen\" index=\"2\" />", false,
     [](DataHolder& h) {
       auto& s = dynamic_cast<ScreenDataHolder&>(h);
       EXPECT_FALSE(s.matrix()->Any());
       // A missing time reads as 0, not as the 1 of a new screen tile; the line tracker's gains,
       // in contrast, keep the tile's value when left out.
       EXPECT_EQ(s.time, 0);
     },
     ""},
    {"PictureExtraRowsIgnored",
     "<action xsi:type=\"DisplayActionXml\" type=\"display\" index=\"0\" time=\"2\"><rows>" 
     "<row>1</row><row>0</row><row>0</row><row>0</row><row>0</row><row>0</row><row>0</row><row>0</row>"
     "<row>0</row><row>0</row><row>0</row><row>0</row><row>0</row><row>0</row><row>0</row><row>32768</row><row>5</row>"
     "</rows></action>",
     false,
     [](DataHolder& h) {
       auto& d = dynamic_cast<DisplayDataHolder&>(h);
       EXPECT_TRUE(d.matrix()->Get(0, 0));
       // Row 15 holds 32768, 2 to the power 15, which is column 15. The record has 17 rows for 16
       // places and the last one, 5, is dropped; too few rows are refused instead.
       EXPECT_TRUE(d.matrix()->Get(15, 15));
     },
     ""},
    {"MotorFromABaseRecord", "<action type=\"motor\" index=\"4\" />", false,
     [](DataHolder& h) {
       // Without an xsi:type there is no distance to read, so the motor keeps the 20 it was made
       // with; the index belongs to the base record and is still taken.
       EXPECT_EQ(dynamic_cast<MoveDataHolder&>(h).distance(), 20);
       EXPECT_EQ(h.elementNumber(), 4);
     },
     "The record of \"motor\" holds no values of its kind: the tile keeps its own"},
};

class BadValues : public StateMachineTest, public ::testing::WithParamInterface<BadValue> {};

TEST_P(BadValues, AreCorrectedAndLogged) {
  // Must exist before the record is read, because the correction is logged during the reading.
  engine::LogCapture log;
  DataHolder* holder = Loaded(GetParam().xml, GetParam().trigger);
  GetParam().check(*holder);
  if (*GetParam().log) {
    EXPECT_TRUE(log.Contains(GetParam().log));
  }
}

INSTANTIATE_TEST_SUITE_P(Files, BadValues, ::testing::ValuesIn(kBadValues),
                         [](const auto& info) { return std::string(info.param.name); });

// Records that cannot be read at all: the loader logs the error and leaves the record out.
TEST_F(Records, UnreadableRecordsThrowWithTheReason) {
  struct Case {
    const char* xml;
    const char* what;
  };
  // The index 99999999999 does not fit a 32-bit int and is refused, not wrapped. Rows are read
  // before they are counted: a single row of "x" is reported as a bad value and not as one row out
  // of 8.
  const Case cases[] = {
      {"<action xsi:type=\"MoveActionXml\" type=\"motor\" index=\"0\" distance=\"far\" />", "Bad value \"far\" for \"distance\""},
      {"<action xsi:type=\"MoveActionXml\" type=\"motor\" index=\"99999999999\" />", "Bad value \"99999999999\" for \"index\""},
      {"<action xsi:type=\"MoveActionXml\" type=\"motor\" index=\"0\" reverse=\"yes\" />", "Bad value \"yes\" for \"reverse\""},
      {"<action xsi:type=\"BogusXml\" type=\"motor\" index=\"0\" />", "Unknown action record \"BogusXml\""},
      {"<action xsi:type=\"ScreenActionXml\" type=\"screen\" index=\"0\"><rows><row>1</row></rows></action>",
       "A picture needs 8 rows, the record has 1"},
      {"<action xsi:type=\"ScreenActionXml\" type=\"screen\" index=\"0\"><rows><row>x</row></rows></action>", "Bad value \"x\" for \"row\""},
      {"<action xsi:type=\"DisplayAnimationActionXml\" type=\"displayanimation\" index=\"0\"><frame><row>1</row></frame></action>",
       "A picture needs 16 rows, the record has 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xml);
    pugi::xml_document doc;
    doc.load_string(c.xml);
    // Caught by hand instead of with EXPECT_THROW, because the message is compared too; the
    // failure line is reached only if nothing was thrown.
    try {
      ActionXml::FromXml(doc.first_child());
      ADD_FAILURE() << "read";
    } catch (const RecordError& e) {
      EXPECT_STREQ(e.what(), c.what);
    }
  }
  // Each frame gets its full 16 rows, so the number of frames is what gets the record refused.
  std::string sixFrames = "<action xsi:type=\"DisplayAnimationActionXml\" type=\"displayanimation\" index=\"0\">";
  for (int f = 0; f < 6; ++f) {
    sixFrames += "<frame>";
    for (int r = 0; r < 16; ++r) sixFrames += "<row>0</row>";
    sixFrames += "</frame>";
  }
  sixFrames += "</action>";
  pugi::xml_document doc;
  doc.load_string(sixFrames.c_str());
  EXPECT_THROW(ActionXml::FromXml(doc.first_child()), RecordError);
  pugi::xml_document t;
  // MoveActionXml is a record class for actions; under a trigger element the same name is refused.
  t.load_string("<trigger xsi:type=\"MoveActionXml\" type=\"light\" index=\"0\" />");
  EXPECT_THROW(TriggerXml::FromXml(t.first_child()), RecordError);
}

TEST_F(Records, HoldersAreEqualWhenKindAndValuesAre) {
  // Two separate holders, so equality is a matter of kind, element number and values, not of
  // identity. Further down another number, another kind and a null pointer each make it false.
  auto* a = ActionHolder<SoundDataHolder>("sound", 3);
  auto* b = ActionHolder<SoundDataHolder>("sound", 3);
  EXPECT_TRUE(a->Equals(b));
  EXPECT_FALSE(a->Equals(ActionHolder<SoundDataHolder>("sound", 4)));
  EXPECT_FALSE(a->Equals(ActionHolder<DataHolder>("usersound", 3)));
  EXPECT_FALSE(a->Equals(nullptr));
  auto* m1 = ActionHolder<MoveDataHolder>("motor", 1);
  auto* m2 = ActionHolder<MoveDataHolder>("motor", 1);
  EXPECT_TRUE(m1->Equals(m2));
  m2->SetDistance(30);
  EXPECT_FALSE(m1->Equals(m2));
}

TEST_F(Records, TileTextsFollowTheValues) {
  auto* move = ActionHolder<MoveDataHolder>("motor");
  // Beyond 100 either way is endless. The motor keeps the minus sign on its label; the drive
  // below, at the same distance, shows none.
  move->SetDistance(-150);
  EXPECT_EQ(move->label, "-∞");
  auto* drive = ActionHolder<DriveDataHolder>("drive");
  drive->SetDistance(-150);
  EXPECT_EQ(drive->label, "∞");
  drive->SetSteering(10);
  EXPECT_EQ(drive->icon, DriveDataHolder::Picture::forward);
  drive->SetSteering(11);
  EXPECT_EQ(drive->icon, DriveDataHolder::Picture::rightHalf);
  // Steering to the other side uses the right-hand picture with a scale of -1 in x. The distance
  // is still -150 from above, so the checks below are for a drive going backwards.
  drive->SetSteering(-61);
  EXPECT_EQ(drive->icon, DriveDataHolder::Picture::rightFull);
  EXPECT_EQ(drive->iconScale.x, -1);
  EXPECT_EQ(drive->iconScale.y, -1);
  EXPECT_EQ(drive->labelPosition.x, 18);
  EXPECT_EQ(drive->labelPosition.y, 10);
  auto* turn = ActionHolder<TurnDataHolder>("turn");
  EXPECT_EQ(turn->label, "45");
  // The two angles are shown smaller one first whatever order they were set in: -30 and then -60
  // give "-60:-30". Two equal angles, as for the servo below, show as one number.
  turn->SetAngle(-30);
  turn->SetAngle2(-60);
  EXPECT_EQ(turn->label, "-60:-30");
  auto* servo = ActionHolder<AngleDataHolder>("servo");
  servo->SetAngle(-20);
  servo->SetAngle2(-20);
  EXPECT_EQ(servo->label, "-20");
  auto* blink = ActionHolder<BlinkDataHolder>("blink");
  // 11 stands for endless, as 10 is the last count that is sent as a number.
  blink->SetTimes(11);
  EXPECT_EQ(blink->timesText, "∞");
  auto* light = ActionHolder<LightDataHolder>("light");
  light->SetBrightness(0);
  EXPECT_EQ(light->tileColor.r, 0);
  auto* limiter = TriggerHolder<LimiterTriggerDataHolder>("limiter");
  EXPECT_EQ(limiter->label, "3/3");
  auto* loop = engine::GameObject::Create("loop")->AddComponent<LoopDataHolder>();
  EXPECT_EQ(loop->counter, "1");
  // For a loop -1 is endless, unlike the blink, where it is 11.
  loop->SetCount(-1);
  EXPECT_EQ(loop->counter, "∞");
}

}  // namespace
