// The parts around a tutorial's tour: the progress bar's chapters and clips, the two-language
// texts, the resource names the tutorials folder accepts, the selector that builds a tutorial on
// the editor screen, the forced-update tour and its side panel.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "TourScreen.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/storage/Storage.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"
#include "handover/Handover.h"
#include "link/ZukiInterface.h"
#include "link/ZukiPlugin.h"
#include "support/RealTimeRobot.h"
#include "tutorials/tours/CoolSideSettings.h"
#include "tutorials/tours/ForceUpdateScenario.h"
#include "tutorials/tours/Tutorial.h"
#include "tutorials/tours/TutorialCard.h"
#include "tutorials/tours/TutorialChimes.h"
#include "tutorials/tours/TutorialProgressBar.h"
#include "tutorials/tours/TutorialResources.h"
#include "tutorials/tours/TutorialSelector.h"
#include "tutorials/tours/TutorialVocabulary.h"

namespace tourtest {
namespace {

using engine::GameObject;

// Fixture for the parts that sit around a running tour. The tests hang their own nodes under
// "TourScreen" and borrow the buttons and hands of the tour opened here.
class TutorialParts : public TourScreen {
protected:
  void SetUp() override {
    TourScreen::SetUp();
    OpenTour();
  }
  // Each call adds a new bar under the same parent, so a test that loops destroys its bar before
  // asking for the next. The frame after the build gives the rects the sizes that Shown divides
  // by.
  TutorialProgressBar* Bar() {
    auto* bar = BuildTutorialProgressBar(Find("TourScreen"), {}, {.anchorMin = {0.3f, 0.9f}, .anchorMax = {0.7f, 0.95f}});
    Frames(1);  // laid out
    return bar;
  }
  // The indicator's width as a fraction of the track, from its own height (0) to the track (1).
  static float Shown(TutorialProgressBar* bar) {
    auto* indicator = bar->view().indicator.Get();
    const float w = bar->gameObject()->rectTransform<engine::RectTransform>()->rect().width;
    const float h = indicator->rect().height;
    // The indicator's height stands for the empty state and is taken off both widths. With a track
    // 400 wide and an indicator 20 high, a width of 210 gives (210 - 20) / (400 - 20) = 0.5. The
    // track must be wider than the indicator is high, or the division has no meaning.
    return (indicator->rect().width - h) / (w - h);
  }
};

TEST_F(TutorialParts, ProgressBarCountsTheFirstChapterAndPlaysTheFinalClipOnItsLastMark) {
  // One row: the chapters to build, the marks to set and what the bar must then show. The clip is
  // compared only when at least one mark was set.
  struct Case {
    const char* name;
    std::vector<int> totals;  // IncreaseTotal per chapter, Push between them
    int marks;                // IncreaseCurrent calls
    float shown;
    bool full, finalClip;
  };
  // A full bar and the final clip are separate results. With a total of 2, the second mark
  // completes the chapter, so the third leaves the bar full but ends on the step clip. With totals
  // {4, 2}, two marks give 2/4 = 0.5 and not 2/6. A total of 0 must show 0 although there is
  // nothing to divide by.
  const Case cases[] = {
      {"no marks yet", {6}, 0, 0, false, false},
      {"three of six", {6}, 3, 0.5f, false, false},
      {"the last of six", {6}, 6, 1, true, true},
      {"a chapter of no marks shows 0", {0}, 1, 0, false, false},
      {"past the total stays full", {2}, 3, 1, true, false},
      {"only the first chapter counts", {4, 2}, 2, 0.5f, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TutorialProgressBar* bar = Bar();
    for (std::size_t chapter = 0; chapter < c.totals.size(); ++chapter) {
      // The bar starts with its first chapter open, so Push is needed only ahead of the later
      // ones; IncreaseTotal then adds to the chapter pushed last.
      if (chapter > 0) bar->Push();
      for (int i = 0; i < c.totals[chapter]; ++i) bar->IncreaseTotal();
    }
    for (int i = 0; i < c.marks; ++i) bar->IncreaseCurrent();
    Frames(1);
    EXPECT_NEAR(Shown(bar), c.shown, 1e-3);
    EXPECT_EQ(bar->view().full.Get()->activeSelf(), c.full);
    if (c.marks > 0) {
      EXPECT_EQ(bar->audio()->clip(), c.finalClip ? FinalChime() : StepChime());
    }
    engine::Destroy(bar->gameObject());
    Frames(1);
  }
}

// The track narrowed (as the tour fits it beside the dock's drawer) keeps the indicator's share:
// at no marks its own height, never a piece hanging out of the track.
TEST_F(TutorialParts, ProgressBarKeepsItsShareWhenTheTrackIsFittedAnew) {
  for (const int marks : {0, 1}) {
    SCOPED_TRACE(marks);
    TutorialProgressBar* bar = Bar();
    bar->IncreaseTotal();
    bar->IncreaseTotal();
    for (int i = 0; i < marks; ++i) bar->IncreaseCurrent();
    Frames(1);
    auto* track = bar->gameObject()->rectTransform<engine::RectTransform>();
    // Moving the left edge in by a third of the width leaves two thirds: a track of 300 becomes
    // 200. An indicator that kept its old width in units would now show a different share.
    track->SetOffsetMin({track->offsetMin().x + track->rect().width / 3, track->offsetMin().y});
    Frames(1);
    EXPECT_NEAR(Shown(bar), marks / 2.0f, 1e-3);
    const auto inner = bar->view().indicator.Get()->GetWorldCorners(), outer = track->GetWorldCorners();
    EXPECT_GE(inner[0].x, outer[0].x - 0.5f) << "the indicator starts inside the track";
    engine::Destroy(bar->gameObject());
    Frames(1);
  }
}

TEST_F(TutorialParts, PopEndsTheFirstChapterButNeverTheLast) {
  TutorialProgressBar* bar = Bar();
  // Chapter one gets a total of 2 and chapter two a total of 1. The single mark counts for chapter
  // one, so Pop has to drop both that total and the mark: what remains is {1} with 0 marks, and
  // one more mark gives 1/1.
  bar->IncreaseTotal();
  bar->IncreaseTotal();
  bar->Push();
  bar->IncreaseTotal();
  bar->IncreaseCurrent();
  bar->Pop();
  EXPECT_EQ(bar->total(), (std::vector<int>{1}));
  EXPECT_EQ(bar->current(), 0);
  EXPECT_FLOAT_EQ(bar->progress(), 0);
  bar->IncreaseCurrent();
  EXPECT_FLOAT_EQ(bar->progress(), 1);
  bar->Pop();
  EXPECT_EQ(bar->total(), (std::vector<int>{1})) << "a pop past the last chapter does nothing";
  EXPECT_FLOAT_EQ(bar->progress(), 1);
}

TEST_F(TutorialParts, VocabularyKeepsTheFirstEntryAndAnswersEmptyForWhatItLacks) {
  auto* holder = kit::Node(Find("TourScreen"), "Texts");
  auto* vocabulary = holder->AddComponent<TutorialVocabulary>();
  vocabulary->Add("hello", "Hello", "Hallo");
  vocabulary->Add("hello", "Hi", "Servus");
  EXPECT_EQ((*vocabulary)["hello"], "Hello");
  vocabulary->language = TutorialVocabulary::Language::German;
  EXPECT_EQ((*vocabulary)["hello"], "Hallo");
  EXPECT_EQ((*vocabulary)["missing"], "");
  vocabulary->language = static_cast<TutorialVocabulary::Language>(2);
  EXPECT_EQ((*vocabulary)["hello"], "") << "a language other than English and German has no texts";

  // The language is chosen before the text component is added, because the component reads its
  // text only once. The vocabulary sits above "Inner", so the search has to climb past that node.
  vocabulary->language = TutorialVocabulary::Language::German;
  auto* label = kit::Label(kit::Node(holder, "Inner"), {.name = "Greeting", .text = kit::Text::Plain("…")});
  label->gameObject()->AddComponent<TutorialLocalizedText>("hello");
  EXPECT_EQ(label->text(), "Hallo") << "read once from the nearest vocabulary above it";
}

TEST_F(TutorialParts, ResourceNamesStayInsideTheTutorialsFolder) {
  struct Case {
    const char* name;
    bool plain;
  };
  // Spaces and a single dot are accepted. The refused rows cover the empty name, both slash
  // directions, a colon, a tilde, a line break and "..", which is refused even inside a name
  // without a separator, as in "a..b".
  const Case cases[] = {{"Tutorial2.xml", true}, {"Tutorial 1", true}, {"", false},          {"..", false},
                        {"../Settings.xml", false}, {"a/b", false},   {"a\\b", false},     {"/etc/passwd", false},
                        {"C:x", false},           {"~root", false},  {"x\ny", false},     {"a..b", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The check and the path lookup must agree on each row: an accepted "Tutorial2.xml" resolves
    // to the shipped file "Tutorials/Tutorial2.xml", a refused name to no path at all.
    EXPECT_EQ(tutorials::IsResourceName(c.name), c.plain);
    auto path = tutorials::ShippedFile(c.name);
    EXPECT_EQ(path.has_value(), c.plain);
    if (path) {
      EXPECT_EQ(*path, engine::Storage::ShippedFile(std::string("Tutorials/") + c.name));
    }
  }
  EXPECT_EQ(tutorials::FindTemplate("../Tutorial 1"), nullptr);
}

// A tutorial that counts its set-ups. It adds one step on the start button before the base set-up
// runs, so the scenario has something to launch.
class HostedTutorial : public Tutorial {
public:
  using Tutorial::Tutorial;
  static inline int setups = 0;
  bool SetupScenario() override {
    ++setups;
    StartButtonStep(true);
    return Tutorial::SetupScenario();
  }
};

TEST_F(TutorialParts, SelectorBuildsTheChosenTutorialWithTheEditorsObjectsAndHands) {
  tutorials::RegisterTemplate("Hosted", [](GameObject* parent, const TutorialHost& host) {
    return BuildTutorialObject<HostedTutorial>(parent, host, "Hosted");
  });
  HostedTutorial::setups = 0;
  auto* progress = kit::Node(Find("TourScreen"), "Progress");
  progress->SetActive(false);
  // The name goes into handover::tutorial before the selector is added, because the selector takes
  // it from there: callers ask the returned pointer for its tutorial() at once, without running a
  // frame.
  auto build = [&](std::optional<std::string> name) {
    handover::tutorial = std::move(name);
    TutorialSelector::View view;
    view.progressBar = progress->ref();
    view.host.parts.backButton = Find("Back")->ref();
    view.host.parts.startButton = Find("A")->ref();
    view.host.hands = {Tour().animators[0].hand, Tour().animators[1].hand, Tour().animators[2].hand};
    return kit::Node(Find("TourScreen"), "Selector")->AddComponent<TutorialSelector>(std::move(view));
  };

  // The two builds without a tutorial come first, while the progress node is still off, so the
  // check after them proves that neither switched it on.
  EXPECT_EQ(build(std::nullopt)->tutorial(), nullptr);
  EXPECT_EQ(build("Unknown")->tutorial(), nullptr) << "a name without a template opens the editor without a tutorial";
  EXPECT_FALSE(progress->activeSelf());

  TutorialSelector* selector = build("Hosted");
  Tutorial* tutorial = selector->tutorial();
  ASSERT_NE(tutorial, nullptr);
  EXPECT_EQ(tutorial->gameObject()->parent(), selector->gameObject());
  EXPECT_TRUE(progress->activeSelf());
  EXPECT_EQ(tutorial->parts.startButton.Get(), Find("A"));
  EXPECT_EQ(tutorial->scenario()->animators[0].hand.Get(), Tour().animators[0].hand.Get());
  ASSERT_EQ(tutorial->scenario()->alwaysAllow.size(), 1u);
  EXPECT_EQ(tutorial->scenario()->alwaysAllow[0].Get(), Find("Back"));
  ASSERT_EQ(tutorial->scenario()->alwaysAllowSelf.size(), 1u) << "the background itself, not the program on it";
  // The tutorial object exists at once, but its steps are set up and launched in the following
  // frame.
  Frames(1);
  EXPECT_EQ(HostedTutorial::setups, 1);
  EXPECT_TRUE(tutorial->scenario()->launched());
  TapObject("B");
  EXPECT_TRUE(clicks.empty());
}

TEST_F(TutorialParts, InstructionsOpenTheFirstTutorialAndNothingElse) {
  engine::Scene::RegisterScreen("code", [] { engine::GameObject::Create("CodeStandIn"); });
  // Left-over choices of a workshop and a challenge. Next has to clear both, or the editor would
  // receive them together with the tutorial.
  handover::workshop = "Light Roller";
  handover::challenge = 3;
  Instructions::Next();
  Frames(1);
  EXPECT_EQ(engine::Scene::currentScreen(), "code");
  EXPECT_EQ(handover::tutorial, "Tutorial 1");
  EXPECT_FALSE(handover::workshop.has_value());
  EXPECT_EQ(handover::challenge, handover::kNoChallenge);
}

TEST_F(TutorialParts, ACardOnTheForcedUpdateFirmwareStartsTheUpdateTourInstead) {
  auto* side = kit::Node(Find("TourScreen"), "Side");
  auto* element = side->AddComponent<engine::LayoutElement>();
  element->SetPreferredHeight(CoolSideSettings::kHiddenHeight);
  auto* cool = side->AddComponent<CoolSideSettings>();
  auto* ready = kit::Node(Find("TourScreen"), "Ready");
  ready->SetActive(false);
  auto* tourObject = kit::Node(Find("TourScreen"), "UpdateTour");
  // Switched off before the scenario components are added, so the tour waits until the card
  // activates the object. The ready node above is off as well, because its activation is what ends
  // this tour.
  tourObject->SetActive(false);
  tourObject->AddComponent<Scenario>();
  tourObject->AddComponent<ForceUpdateScenario>(ForceUpdateScenario::View{.usbUpdate = Find("C")->ref(), .pluggedAndReady = ready->ref()});
  auto* card = kit::Node(Find("TourScreen"), "Card");
  auto* badges = kit::Node(card, "Badges");
  auto* tutorialCard = card->AddComponent<TutorialCard>(
      "Tutorial 1", TutorialCardView{.badgeGrey = kit::Node(badges, "Grey")->ref(), .badgeComplete = kit::Node(badges, "Done")->ref()});
  EXPECT_TRUE(tutorialCard->view().badgeGrey.Get()->activeSelf());

  // The simulated robot on the one firmware build that must be updated first.
  sim::SimConfig config = testsupport::QuickRobot();
  config.version = TutorialCard::kForcedUpdateFirmware;
  MakeRobot(config);
  // Subscribed before connecting, so that the handshake goes out when the characteristics are
  // found. The card decides by the firmware version, hence the wait below until the simulated
  // robot has reported it.
  auto handshake = ZukiPlugin::CharacteristicsDiscoveredEvent.Subscribe(testsupport::SendConnectHandshake);
  ZukiPlugin::ConnectDevice("sim-0001");
  ASSERT_TRUE(RunUntil([] { return ZukiInterface::firmwareVersion() == TutorialCard::kForcedUpdateFirmware; }));
  tutorialCard->LoadTutorial();
  EXPECT_TRUE(tourObject->activeSelf());
  Frames(1);
  Scenario* tour = tourObject->GetComponent<Scenario>();
  ASSERT_TRUE(tour->launched()) << "the set-up started it a frame later";
  // The side panel opens in two stages: by 1.1 s it counts as visible, and half a second later the
  // tween of its height has reached the full value.
  Seconds(1.1);
  EXPECT_TRUE(cool->visible);
  Seconds(0.5);
  EXPECT_FLOAT_EQ(element->preferredHeight(), CoolSideSettings::kShownHeight);
  cool->Show(true);  // again: no second tween
  EXPECT_FALSE(engine::Tweens::IsTweening(engine::TweenKey(cool)));
  TapObject("A");
  EXPECT_EQ(Clicks("A"), 0) << "only the update control is touchable";
  TapObject("C");
  EXPECT_EQ(Clicks("C"), 1);
  EXPECT_GT(Find("C")->transform().localScale().x, 1.0f);
  // The ready node becoming active ends the tour, which is noticed in the next frame.
  ready->SetActive(true);
  Frames(1);
  EXPECT_FALSE(tour->launched());
  EXPECT_EQ(handover::tutorial, std::nullopt) << "the tutorial was not opened";

  cool->Toggle();
  Seconds(0.55);
  EXPECT_FLOAT_EQ(element->preferredHeight(), CoolSideSettings::kHiddenHeight);
}

}  // namespace
}  // namespace tourtest
