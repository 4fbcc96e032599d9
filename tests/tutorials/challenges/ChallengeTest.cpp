// Challenges on a code workspace with the simulated robot: the comparison of the child's program
// with the hidden reference as a table of small programs, the shipped references, the chain of
// solutions, the preview run, the palette limits and the list buttons.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/Storage.h"
#include "handover/Handover.h"
#include "projects/ProjectFile.h"
#include "statemachine/editor/CodeProgramFixture.h"
#include "statemachine/editor/ProgramLoader.h"
#include "statemachine/editor/ProjectCode.h"
#include "support/TempDataFolder.h"
#include "tutorials/challenges/Challenge.h"
#include "tutorials/challenges/ChallengeSelector.h"

namespace {

using challenges::Challenge;
using challenges::ChallengeSelector;

// A small program as a code project file: states by their tiles ("sound:2", "light:1,0,0,100,1",
// "drive"), arrows as (from, to, triggers) with 1-based state numbers; state 1 is the start.
struct Arrow {
  int from, to;
  // Written out in this order, which the row about two triggers relies on. An empty list gives an
  // empty <triggers>, the table's arrow without a condition; a name other than "clicked" or
  // "timer" writes nothing.
  std::vector<std::string> triggers;
};
// Writes the XML by hand, with no escaping, so tile values must be plain numbers. State i of the
// vector gets the id i + 1, which is what the arrows' numbers and start="1" refer to: the second
// state has id 2 and stands at x = 400.
std::string Program(const std::vector<std::vector<std::string>>& states, const std::vector<Arrow>& arrows) {
  std::ostringstream out;
  out << R"(<project name="P" start="1" id="00000000-0000-0000-0000-000000000001" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance"><states>)";
  for (std::size_t i = 0; i < states.size(); ++i) {
    out << "<state x=\"" << i * 400 << R"(" y="0" loop="false" id=")" << i + 1 << "\"><actions>";
    for (const std::string& tile : states[i]) {
      // "sound:2" splits into "sound" and "2"; "drive" has no colon and is taken whole. The value
      // needs its own test for npos, because npos + 1 wraps to 0 and would return the whole tile
      // as its value.
      const std::string kind = tile.substr(0, tile.find(':'));
      const std::string value = tile.find(':') == std::string::npos ? "" : tile.substr(tile.find(':') + 1);
      if (kind == "sound") out << R"(<action type="sound" index=")" << value << "\" />";
      if (kind == "light") {
        // Channels 0..1, then the brightness in percent and the time in seconds when given.
        std::istringstream fields(value);
        // The defaults survive a short tile: in "1,0,0" the read of blue reaches the end of the
        // stream, and a getline on an ended stream fails before it touches its string, so
        // brightness stays 100 and time 1. A trailing comma would break this, as the next read
        // would then succeed in emptying the field.
        std::string r, g, b, brightness = "100", time = "1";
        std::getline(fields, r, ',');
        std::getline(fields, g, ',');
        std::getline(fields, b, ',');
        std::getline(fields, brightness, ',');
        std::getline(fields, time, ',');
        out << R"(<action xsi:type="LightActionXml" type="light" index="0" red=")" << r << "\" green=\"" << g << "\" blue=\"" << b
            << "\" brightness=\"" << brightness << "\" time=\"" << time << R"(" random="false" />)";
      }
      if (kind == "drive") out << R"(<action xsi:type="DriveActionXml" type="drive" index="0" distance="20" speed="60" steering="0" reverse="false" />)";
    }
    out << "</actions><states /></state>";
  }
  out << "</states><transitions>";
  for (const Arrow& a : arrows) {
    out << "<transition from=\"" << a.from << "\" to=\"" << a.to << R"(" operator="or"><triggers>)";
    for (const std::string& t : a.triggers) {
      if (t == "clicked") out << R"(<trigger xsi:type="ClickedTriggerXml" type="clicked" index="0" times="1" eventType="0" />)";
      if (t == "timer") out << R"(<trigger xsi:type="TimerTriggerXml" type="timer" index="0" value="3000" value2="0" />)";
    }
    out << "</triggers></transition>";
  }
  out << "</transitions></project>";
  return out.str();
}

// The workspace, its code, the content object and the simulated robot come from the base fixture.
// Reference and child's program share that one workspace, so a test that builds several pairs has
// to clear the tiles between them.
class ChallengeTest : public codetest::CodeProgramTest {
protected:
  // Builds a program's tiles in the workspace; its start tile.
  State* Build(const std::string& text) {
    // A bad program is reported with EXPECT and a null start, since gtest's ASSERT macros can't be
    // used in a function that returns a value.
    auto record = ProjectCode::Read(text);
    EXPECT_TRUE(record.has_value()) << text;
    if (!record) return nullptr;
    return ProgramLoader::Load(*record, *workspace, nullptr).start.Get();
  }
  // The reference built, captured and hidden, then the child's program built with its own start.
  Challenge* Set(const std::string& reference, const std::string& child) {
    auto* challenge = content->AddComponent<Challenge>();
    // Capturing comes before the child's program is built: it hides the reference, so that the
    // states still visible afterwards are the child's. An empty child text skips SetStartState and
    // leaves the challenge without a program to compare.
    challenge->Capture(Build(reference));
    if (!child.empty()) code->SetStartState(Build(child));
    return challenge;
  }
  testsupport::TempDataFolder data;
};

// The rows show that the comparison runs from the reference to the child: an extra "drive" in the
// child's start still matches, while an action or arrow that the reference has and the child lacks
// does not. It also keeps the pairs of states it has made: where the reference loops 2 to 1 and
// the child 2 to 2, the child's state 2 is already paired with the reference's state 2, so the
// loop fails.
TEST_F(ChallengeTest, TheChildsProgramIsComparedWithTheReference) {
  // The reference shared by several rows: sound 2, then sound 5, joined by an arrow without
  // triggers.
  const std::string chain = Program({{"sound:2"}, {"sound:5"}}, {{1, 2, {}}});
  // One row of the table: the label named in a failure, the two programs, and whether they should
  // match. Colours are given from 0 to 1, so the wheel's red (255, 2, 3) appears as 1, 0.008,
  // 0.012, since 2 / 255 is about 0.008 and 3 / 255 about 0.012.
  struct Case {
    const char* what;
    std::string reference, child;
    bool matches;
  } cases[] = {
      {"the same program", chain, chain, true},
      {"another sound in the second state", chain, Program({{"sound:2"}, {"sound:4"}}, {{1, 2, {}}}), false},
      {"an extra action in the child's start", chain, Program({{"sound:2", "drive"}, {"sound:5"}}, {{1, 2, {}}}), true},
      {"a missing action", Program({{"sound:2", "sound:5"}}, {}), Program({{"sound:2"}}, {}), false},
      {"a light of another colour", Program({{"light:1,0,0"}}, {}), Program({{"light:0,1,0"}}, {}), false},
      {"the same light", Program({{"light:1,0,0"}}, {}), Program({{"light:1,0,0"}}, {}), true},
      // The wheel gives a child's red as (255, 2, 3): a light is compared by the panel's choices.
      {"the red a child drags to on the wheel", Program({{"light:1,0,0"}}, {}), Program({{"light:1,0.008,0.012"}}, {}), true},
      {"orange is not red", Program({{"light:1,0,0"}}, {}), Program({{"light:1,0.5,0"}}, {}), false},
      {"white is not a pale red", Program({{"light:1,0.6,0.6"}}, {}), Program({{"light:1,1,1"}}, {}), false},
      {"another brightness step", Program({{"light:1,0,0,100,1"}}, {}), Program({{"light:1,0,0,90,1"}}, {}), false},
      {"another time", Program({{"light:1,0,0,100,1"}}, {}), Program({{"light:1,0,0,100,2"}}, {}), false},
      {"two endless times", Program({{"light:1,0,0,100,11"}}, {}), Program({{"light:1,0,0,100,30"}}, {}), true},
      {"a missing arrow", chain, Program({{"sound:2"}, {"sound:5"}}, {}), false},
      {"only the first of two triggers counts", Program({{"sound:2"}, {"sound:5"}}, {{1, 2, {"clicked", "timer"}}}),
       Program({{"sound:2"}, {"sound:5"}}, {{1, 2, {"clicked"}}}), true},
      {"an arrow with triggers is not one without", Program({{"sound:2"}, {"sound:5"}}, {{1, 2, {"clicked"}}}), chain, false},
      {"a loop back to the start", Program({{"sound:2"}, {"sound:5"}}, {{1, 2, {}}, {2, 1, {"timer"}}}),
       Program({{"sound:2"}, {"sound:5"}}, {{1, 2, {}}, {2, 1, {"timer"}}}), true},
      {"a loop to a state already paired with another", Program({{"sound:2"}, {"sound:5"}}, {{1, 2, {}}, {2, 1, {"timer"}}}),
       Program({{"sound:2"}, {"sound:5"}}, {{1, 2, {}}, {2, 2, {"timer"}}}), false},
      // Greedy: the reference's first "clicked" arrow takes the child's first "clicked" arrow and
      // fails deeper; the child's second arrow, which would have matched, is never tried.
      {"arrows matched greedily", Program({{"sound:2"}, {"sound:5"}, {"sound:7"}}, {{1, 2, {"clicked"}}, {1, 3, {"clicked"}}}),
       Program({{"sound:2"}, {"sound:7"}, {"sound:5"}}, {{1, 2, {"clicked"}}, {1, 3, {"clicked"}}}), false},
      {"no program of the child's", chain, "", false},
  };
  // The rows run in one fixture rather than one test each, so every pass must leave the workspace
  // as it found it.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Challenge* challenge = Set(c.reference, c.child);
    EXPECT_EQ(challenge->CompareSolution(), c.matches);
    // Clear the workspace for the next case, the hidden reference too.
    for (State* s : engine::Scene::FindObjectsOfType<State>(true)) engine::Destroy(s->gameObject());
    engine::Destroy(challenge);
    // Lets frames pass before the next row loads into the same workspace, so that the destroyed
    // tiles are not found among the new ones.
    Step(2);
  }
}

// Each reference file is built twice, once as the hidden reference and once as the child's
// program. This catches a shipped program that the comparison could not accept even from a child
// who copied it exactly.
TEST_F(ChallengeTest, EveryShippedReferenceLoadsAndIsItsOwnSolution) {
  for (int n = 0; n < challenges::kChallengeCount; ++n) {
    SCOPED_TRACE(n);
    const std::string path = Challenge::PathForChallenge(n);
    auto record = ProjectCode::ReadFile(path);
    // An ASSERT, because the lines below dereference the record and read the same file again.
    ASSERT_TRUE(record.has_value()) << path;
    // The lower bound is the challenge's number, but at least one state: challenges 0 and 1 need
    // one, challenge 4 needs four. The cast keeps the comparison between unsigned values.
    EXPECT_GE(record->states.size(), static_cast<std::size_t>(n > 0 ? n : 1)) << "the challenges rise in size";
    const std::string text = *engine::Storage::ReadText(path);
    Challenge* challenge = Set(text, text);
    EXPECT_TRUE(challenge->CompareSolution());
    for (State* s : engine::Scene::FindObjectsOfType<State>(true)) engine::Destroy(s->gameObject());
    engine::Destroy(challenge);
    Step(2);
  }
}

TEST_F(ChallengeTest, AChallengeStartsFromThePreviousSolutionAndItsPreviewRunsTheReference) {
  // Challenge 0 starts empty.
  auto* first = content->AddComponent<Challenge>(challenges::ChallengeDefOf(0));
  // Begin is given the workspace and its code, and its result tells whether the reference could be
  // loaded.
  ASSERT_TRUE(first->Begin(*workspace, code));
  // Without an argument the search skips hidden objects, with true it includes them. Zero against
  // one therefore means that the single state in the workspace is the hidden reference and the
  // child has nothing yet.
  EXPECT_TRUE(engine::Scene::FindObjectsOfType<State>().empty()) << "the reference is hidden";
  EXPECT_EQ(engine::Scene::FindObjectsOfType<State>(true).size(), 1u);
  for (State* s : engine::Scene::FindObjectsOfType<State>(true)) engine::Destroy(s->gameObject());
  engine::Destroy(first);
  Step(2);

  // Challenge 3 starts with the saved solution of challenge 2.
  handover::challenge = 2;
  // SaveSolution is passed no number: it goes by handover::challenge, set to 2 just above, and
  // resets it to kNoChallenge afterwards. The shipped reference of challenge 2 plays the part of
  // the child's finished program.
  ASSERT_TRUE(ChallengeSelector::SaveSolution(*ProjectCode::ReadFile(Challenge::PathForChallenge(2))));
  EXPECT_EQ(handover::challenge, handover::kNoChallenge);
  auto* third = content->AddComponent<Challenge>(challenges::ChallengeDefOf(3));
  ASSERT_TRUE(third->Begin(*workspace, code));
  // The three visible states are the saved solution of challenge 2; the reference of challenge 3
  // is hidden and not counted.
  EXPECT_EQ(engine::Scene::FindObjectsOfType<State>().size(), 3u);
  EXPECT_FALSE(third->CompareSolution()) << "the button and the drive are still missing";
  // Kept from before the preview, to show below that the run does not swap the child's start for
  // the reference's.
  State* childStart = third->VisibleStart();
  ASSERT_NE(childStart, nullptr);

  // The preview runs the reference on the robot while the child's program stays on the screen.
  announced.clear();
  third->Run(*code);
  Step(4);
  EXPECT_TRUE(code->stateMachine().running());
  // The list was emptied just before the run, so whatever it holds now came from the preview.
  ASSERT_FALSE(announced.empty());
  EXPECT_EQ(engine::Scene::FindObjectsOfType<State>().size(), 3u);
  EXPECT_EQ(third->VisibleStart(), childStart);
  // Marks the end of the commands sent so far, so that the search below looks just at what Stop
  // sends and an earlier command can't satisfy it.
  const std::size_t before = robot_->Received().size();
  third->Stop(*code);
  Step(2);
  EXPECT_FALSE(code->stateMachine().running());
  bool stopped = false;
  // The stop is a command 0x30 whose body begins with 0. The body is tested for being empty first,
  // because the && then keeps body[0] from being read.
  for (std::size_t i = before; i < robot_->Received().size(); ++i)
    stopped = stopped || (robot_->Received()[i].command == 0x30 && !robot_->Received()[i].body.empty() && robot_->Received()[i].body[0] == 0);
  EXPECT_TRUE(stopped) << "the robot is told to stop";
}

TEST_F(ChallengeTest, AMissingReferenceLeavesNothingToPreviewOrMatch) {
  auto* challenge = content->AddComponent<Challenge>(challenges::ChallengeDef{.challengeIndex = 99});  // no such file
  // The capture has to exist before Begin, which writes the message checked below.
  engine::LogCapture log;
  EXPECT_FALSE(challenge->Begin(*workspace, code));
  EXPECT_TRUE(log.Contains("Challenge 99 has no reference program: nothing to preview or compare"));
  // The child does get a program here, so the failed comparison at the end comes from the missing
  // reference and not from an empty workspace.
  code->SetStartState(Build(Program({{"sound:2"}}, {})));
  challenge->Run(*code);
  Step(2);
  EXPECT_FALSE(code->stateMachine().running());
  EXPECT_FALSE(challenge->CompareSolution());
}

// In both masks bit i stands for index i, counted from the lowest bit.
TEST(ChallengeLimits, CategoriesAndSoundsFollowTheirMasks) {
  std::vector<int> offered;
  for (int i = 0; i < 8; ++i)
    if (challenges::SoundOffered(5, i)) offered.push_back(i);
  // The mask 5 is binary 101, so bits 0 and 2 are set.
  EXPECT_EQ(offered, (std::vector<int>{0, 2}));
  // 34 modulo 32 is 2, a set bit; 33 modulo 32 is 1, a clear one.
  EXPECT_TRUE(challenges::SoundOffered(5, 34)) << "element indices count modulo 32";
  EXPECT_FALSE(challenges::SoundOffered(5, 33));
  // 10011 has bits 0, 1 and 4 set: category 4 is usable and category 2 is not.
  EXPECT_TRUE(challenges::CategoryUsable(0b10011, 4));
  EXPECT_FALSE(challenges::CategoryUsable(0b10011, 2));
  // 31 sets the five lowest bits, so the refusal comes from the negative index, which must be
  // caught before it is used as a shift.
  EXPECT_FALSE(challenges::CategoryUsable(31, -1));
}

TEST(ChallengeList, SolvedChallengesOpenTheNextAndLockTheRest) {
  testsupport::TempDataFolder data;
  // A bare <project /> is enough to count as solved, although it holds no states: the button state
  // depends on the solution file being there, not on a comparison.
  for (int n : {0, 1}) ASSERT_TRUE(engine::Storage::WriteFileAtomic(Challenge::PathForSolution(n), std::string("<project />")));
  using S = challenges::ChallengeButtonState;
  std::vector<S> states;
  for (int n = 0; n < challenges::kChallengeCount; ++n) states.push_back(challenges::ButtonState(n));
  // With 0 and 1 solved, 2 is the first unsolved challenge and opens; 3 and 4 wait for it. The
  // equality also fixes the number of challenges at five.
  EXPECT_EQ(states, (std::vector<S>{S::Complete, S::Complete, S::Open, S::Locked, S::Locked}));
}

TEST(ChallengeSelectorOpen, OpeningAChallengeClearsTheOtherHandOvers) {
  // Each of the other hand-overs is filled first, so that finding them empty afterwards proves
  // Open cleared them.
  handover::codeProject.Set(ProjectCodeXml{});
  handover::workshop = "Light Roller";
  handover::tutorial = "Tutorial 1";
  ChallengeSelector::Open(2);
  EXPECT_EQ(handover::challenge, 2);
  EXPECT_FALSE(handover::codeProject.has_value());
  EXPECT_FALSE(handover::workshop.has_value());
  EXPECT_FALSE(handover::tutorial.has_value());
  engine::LogCapture log;
  // The count is one past the last index: with five challenges the valid numbers are 0 to 4. The
  // refused call logs and leaves the earlier choice of 2 in place.
  ChallengeSelector::Open(challenges::kChallengeCount);
  EXPECT_EQ(handover::challenge, 2);
  EXPECT_TRUE(log.Contains("No challenge 5 to open"));
}

}  // namespace

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "tutorials/challenges/PaletteLimits.h"

namespace {

TEST_F(ChallengeTest, ThePaletteOffersOnlyWhatTheChallengeAllows) {
  // Both masks select the indices 0 and 2: 00101 for the categories, 5 for the sounds.
  challenges::PaletteLimitsDef def{.availableCategories = 0b00101, .availableSounds = 5};
  for (int i = 0; i < 4; ++i) {
    auto* object = engine::GameObject::CreateWith<engine::RectTransform>("Category", content);
    auto* image = object->AddComponent<engine::Image>();
    auto* button = object->AddComponent<engine::Button>();
    // The tint of a held-back category is checked on this graphic further down, so the button must
    // be joined to its image.
    button->targetGraphic = image->ref<engine::Graphic>();
    def.categories.push_back(button->ref<engine::Selectable>());
  }
  for (int i = 0; i < 8; ++i) {
    auto* item = engine::GameObject::CreateWith<engine::RectTransform>("Sound", content)->AddComponent<ObjectCreator>();
    item->elementIndex = i;
    def.soundItems.push_back(item->ref<ObjectCreator>());
  }
  // Copies of the references, taken because def is moved into the component below and its lists
  // can't be relied on afterwards.
  auto items = def.soundItems;
  auto categories = def.categories;
  content->AddComponent<challenges::PaletteLimits>(std::move(def));
  Step(1);
  std::vector<bool> usable;
  for (auto& c : categories) usable.push_back(c.Get()->interactable());
  EXPECT_EQ(usable, (std::vector<bool>{true, false, true, false}));
  // Category 1 is outside the mask, so its image carries the held-back tint; the red channel alone
  // is compared.
  EXPECT_EQ(categories[1].Get()->targetGraphic.Get()->color().r, kit::Tint::CategoryHeldBack.r);

  std::vector<int> atStart;
  for (auto& item : items)
    if (item.Get()->gameObject()->activeSelf()) atStart.push_back(item.Get()->elementIndex);
  EXPECT_EQ(atStart, (std::vector<int>{0, 2})) << "limited before any report of the robot";

  items[1].Get()->gameObject()->SetActive(true);  // as the palette's own reaction to a report does
  // The limits are not applied inside the event: item 1 is still shown right after Raise and
  // hidden after the steps. Applied at once, they could be undone by a palette handler that runs
  // later and shows the item again.
  ZukiInterface::SoundsEvent.Raise(ZukiInterface::Bytes{0xff, 0x00});
  EXPECT_TRUE(items[1].Get()->gameObject()->activeSelf()) << "the palette reacts first";
  Step(2);
  std::vector<int> shown;
  for (auto& item : items)
    if (item.Get()->gameObject()->activeSelf()) shown.push_back(item.Get()->elementIndex);
  EXPECT_EQ(shown, (std::vector<int>{0, 2}));
}

}  // namespace

#include "tutorials/challenges/ChallengePreview.h"
#include "ui/drawing/UiSprites.h"
#include "ui/kit/Theme.h"

namespace {

TEST_F(ChallengeTest, ThePreviewFollowsTheRobotAndGivesWayToTheChildsRun) {
  auto* challenge = content->AddComponent<Challenge>(challenges::ChallengeDefOf(1));
  ASSERT_TRUE(challenge->Begin(*workspace, code));
  // Built after Begin, so it stays visible beside the hidden reference. The child's run further
  // down needs it as its start.
  code->SetStartState(Build(Program({{"sound:2"}}, {})));  // the child's own program
  auto* buttonObject = engine::GameObject::CreateWith<engine::RectTransform>("Preview", content);
  auto* image = buttonObject->AddComponent<engine::Image>();
  // Any two different pictures would do, since the test just compares which of them the button
  // shows.
  const engine::SpritePtr play = UiSprites::Get("arrow_right");
  const engine::SpritePtr pause = UiSprites::Get("lock");
  image->SetSprite(play);
  // Only the pause picture is passed in; the play picture expected back later is the one the
  // button already shows, so it is set before this.
  auto* preview = content->AddComponent<challenges::ChallengePreview>(challenges::ChallengePreviewDef{
      .challenge = challenge->ref<Challenge>(), .workspace = code->ref<WorkspaceCode>(),
      .previewButton = image->ref<engine::Image>(), .previewPause = pause});

  preview->TogglePreview();  // as the challenge's start does
  Step(2);
  EXPECT_TRUE(preview->running());
  EXPECT_TRUE(code->stateMachine().running());
  EXPECT_EQ(image->sprite(), pause);

  // The reports act within Raise: the checks follow with no step in between.
  ZukiInterface::RunProgramEvent.Raise(0);  // the robot says the program ended
  EXPECT_FALSE(preview->running());
  EXPECT_FALSE(code->stateMachine().running());
  EXPECT_EQ(image->sprite(), play);
  ZukiInterface::RunProgramEvent.Raise(1);  // a program runs on the robot: the preview shows it
  EXPECT_TRUE(preview->running());
  EXPECT_TRUE(code->stateMachine().running());

  code->ToggleRun();  // the child runs their own program
  Step(1);
  EXPECT_FALSE(preview->running()) << "the child's run ends the preview";
  EXPECT_EQ(image->sprite(), play);
  // The same report that restarted the preview above must not do so now, because the child's own
  // run is what it describes.
  ZukiInterface::RunProgramEvent.Raise(1);
  EXPECT_FALSE(preview->running()) << "the report is the child's run";
  preview->TogglePreview();
  // Both runs use the one state machine, so it is still running here although the child's run has
  // ended; Running() is what tells the two apart.
  EXPECT_FALSE(code->Running()) << "the preview stops the child's run";
  EXPECT_TRUE(preview->running());
  EXPECT_TRUE(code->stateMachine().running());
}

}  // namespace
