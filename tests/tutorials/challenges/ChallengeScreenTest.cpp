// A child solves the first challenge on the code screen with the simulated robot: opened from the
// hub's code page, the hidden reference previews on the robot, a sound tile dragged from the dock,
// the program run, the success and reward panels, and back on the hub the solution is saved and
// the second challenge is open.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "app/HubPages.h"
#include "app/HubScreen.h"
#include "engine/storage/Storage.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "handover/Handover.h"
#include "link/Module.h"
#include "link/ZukiInterface.h"
#include "statemachine/editor/ActionContainer.h"
#include "statemachine/editor/Dock.h"
#include "statemachine/editor/ProjectCode.h"
#include "statemachine/editor/ProjectCodeController.h"
#include "statemachine/editor/State.h"
#include "statemachine/editor/Transition.h"
#include "statemachine/editor/WorkspaceCode.h"
#include "support/ConnectedRobot.h"
#include "support/TapTargets.h"
#include "tutorials/challenges/ChallengeButton.h"
#include "tutorials/challenges/ChallengePreview.h"
#include "tutorials/challenges/ChallengeScreen.h"
#include "tutorials/challenges/ChallengeSelector.h"
#include "tutorials/help/HelpScreens.h"
#include "tutorials/tours/CodePage.h"
#include "tutorials/tours/TutorialList.h"
#include "ui/drawing/UiSprites.h"

namespace {

using challenges::Challenge;
using challenges::ChallengeButtonState;
using challenges::ChallengeSelector;
using engine::GameObject;
using engine::Vector2;

void RegisterScreens() {
  hub::RegisterAppScreens();
  // The code page as the app builds it.
  hub::SetPageContent(handover::kCodeProjectsPage, BuildCodePage);
  challenges::RegisterCodeScreen();
}

class ChallengeScreenTest : public testsupport::WithConnectedRobot<testsupport::ScreenStyleTest> {
protected:
  ChallengeScreenTest() : WithConnectedRobot(RegisterScreens) {}

  void Connect() { ConnectRobot(testsupport::QuickRobot()); }
  // The robot with what the five challenges use: motors, an RGB LED and a button.
  void ConnectForEveryChallenge() {
    auto config = testsupport::QuickRobot();
    config.modules |= Module::BitmaskForType(ModuleType::Motor, 0) | Module::BitmaskForType(ModuleType::Motor, 1) |
                      Module::BitmaskForType(ModuleType::LedRgb, 0) | Module::BitmaskForType(ModuleType::Button, 0);
    ConnectRobot(config);
  }
  void OpenHub() {
    handover::hubPage = handover::kCodeProjectsPage;
    Open("vu_doziv");
    ShowChallengeList();
  }
  void AnswerNotices() {
    for (const char* notice : {"NewAppNotice", "Policy"})
      if (GameObject* n = Find(notice)) Tap(n->FindDeep("Button"));
    if (GameObject* offer = Find("OnboardingOffer")) Tap(offer->FindDeep("Secondary"));  // not now
    Frames(4);
  }
  // Whether the object's centre lies inside the view of the page's scrolling column.
  static bool InColumnView(const GameObject* object) {
    auto* scroll = object ? object->GetComponentInParent<engine::ScrollRect>() : nullptr;
    if (!scroll) return false;
    const auto* view = scroll->viewport.Get() ? scroll->viewport.Get() : scroll->gameObject()->rectTransform<engine::RectTransform>();
    const auto c = view->GetWorldCorners();
    const Vector2 at = CentreOf(object);
    return at.y > c[0].y && at.y < c[2].y && at.x > c[0].x && at.x < c[2].x;
  }
  // The hub's notices answered, then the challenge list scrolled into view as the child does.
  void ShowChallengeList() {
    AnswerNotices();
    // The row sits below the tutorials in the page's scrolling column: on a phone the child scrolls.
    const GameObject* list = Find("ChallengeList");
    for (int i = 0; i < 12 && list && CentreOf(list).y < layout().height * 0.15f; ++i) {
      const engine::Vector2 at = CentreOf(Find("StateMachineSection"));
      Drag(at, at + engine::Vector2{0, layout().height * 0.06f}, 8);
      Seconds(0.5);
    }
  }
  static std::vector<State*> States() {
    std::vector<State*> out;
    for (State* s : engine::Scene::FindObjectsOfType<State>())
      if (!s->gameObject()->IsDestroying()) out.push_back(s);
    return out;
  }
  static Vector2 At(float fx, float fy) {
    auto* rect = dynamic_cast<const engine::RectTransform*>(&Find("Workspace")->transform());
    auto c = rect->GetWorldCorners();
    return {c[0].x + (c[2].x - c[0].x) * fx, c[0].y + (c[2].y - c[0].y) * fy};
  }
  // A part of the code screen, shown or hidden.
  static GameObject* Part(const std::string& name) {
    GameObject* found = Find("CodeScreen")->FindDeep(name);
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  void OpenSounds() {
    if (engine::Scene::FindObjectOfType<Dock>()->SelectedCategory() != Dock::Sounds) Tap("Category 0");
    Seconds(0.4);
  }
  // The robot's built-in sound `sound` played (0xA4 [id, sound]).
  int SoundsPlayed(int sound) const {
    int n = 0;
    for (const auto& f : robot()->Received()) n += f.command == 0xA4 && f.body.size() >= 2 && f.body[1] == sound;
    return n;
  }
  // The first state holding a tile of `kind`; null when none.
  static State* StateWith(const char* kind) {
    for (State* s : States())
      if (auto* c = s->GetComponent<ActionContainer>(); c && c->ContainsType(kind)) return s;
    return nullptr;
  }
  static Vector2 Screen(const engine::Component* c) {
    const engine::Vector3 p = c->transform().position();
    return {p.x, p.y};
  }
  // The state playing the built-in sound `sound`; null when none.
  static State* SoundState(int sound) {
    for (State* s : States())
      for (::Action* tile : s->GetComponent<ActionContainer>()->Actions())
        if (tile->type == "sound" && tile->elementNumber() == sound) return s;
    return nullptr;
  }
  static ::Action* TileOf(State* state) { return state->GetComponent<ActionContainer>()->Actions()[0]; }
  // Opens a dock category, drags one of its items to `to` and closes the category again.
  void DropFromDock(int category, const std::string& item, Vector2 to) {
    if (engine::Scene::FindObjectOfType<Dock>()->SelectedCategory() != category) Tap("Category " + std::to_string(category));
    Seconds(0.4);
    ASSERT_NE(Find(item), nullptr) << item;
    Drag(CentreOf(Find(item)), to, 10);
    Seconds(0.4);
    if (engine::Scene::FindObjectOfType<Dock>()->SelectedCategory() == category) Tap("Category " + std::to_string(category));
    Seconds(0.4);
  }
  // An arrow drawn with the connect tool, which is switched off again.
  void Connect(State* from, State* to) {
    Tap("Connect");
    Drag(Screen(from), Screen(to), 12);
    Frames(2);
    Tap("Connect");
    Frames(2);
  }
  // A trigger dragged from the dock onto the middle of the arrow between two states.
  void DropOnArrow(int category, const std::string& item, State* from, State* to) {
    const Vector2 a = Screen(from), b = Screen(to);
    DropFromDock(category, item, Vector2{(a.x + b.x) / 2, (a.y + b.y) / 2 + 20});
  }
  // Opens a tile's settings, lets `edit` work on the panel, and closes it by the dimmed area.
  template <class F>
  void InSettings(::Action* tile, F&& edit) {
    TapAt(Screen(tile));
    Seconds(0.5);
    ASSERT_NE(Find("SettingsPopup"), nullptr);
    edit();
    TapAt(At(0.98f, 0.02f));
    Seconds(0.4);
    ASSERT_EQ(Find("SettingsPopup"), nullptr);
  }
  // The child drags the wheel's knob up to its rim, a little right of the top: a red, never exactly.
  void DragWheelToRed() {
    GameObject* wheel = Find("colorWheelWheel");
    ASSERT_NE(wheel, nullptr);
    auto* rect = wheel->rectTransform<engine::RectTransform>();
    auto c = rect->GetWorldCorners();
    const Vector2 centre{(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
    Drag(CentreOf(wheel->FindDeep("Handle")), centre + Vector2{(c[2].x - c[0].x) * 0.02f, (c[2].y - c[0].y) * 0.49f}, 10);
  }
  // The child holds a slider's handle and moves it a pixel at a time until it shows `value`.
  void SlideTo(const std::string& name, int value) {
    auto* slider = Find(name)->GetComponent<engine::Slider>();
    ASSERT_NE(slider, nullptr) << name;
    Vector2 at = CentreOf(slider->handleRect.Get()->gameObject());
    Press(at);
    for (int i = 0; i < 600 && static_cast<int>(slider->value()) != value; ++i) {
      at.x += slider->value() > static_cast<float>(value) ? -1.0f : 1.0f;
      MoveTo(at);
    }
    Release(at);
    Frames(2);
    ASSERT_EQ(static_cast<int>(slider->value()), value) << name;
  }
  static std::vector<ChallengeButtonState> ListStates() {
    std::vector<ChallengeButtonState> states;
    for (auto* b : engine::Scene::FindObjectsOfType<challenges::ChallengeButton>()) states.push_back(b->state());
    return states;
  }
};

TEST_P(ChallengeScreenTest, AChildSolvesTheFirstChallengeAndTheSecondOpens) {
  Connect();
  OpenHub();
  using S = ChallengeButtonState;
  ASSERT_EQ(ListStates(), (std::vector<S>{S::Open, S::Locked, S::Locked, S::Locked, S::Locked}));
  Tap("Challenge 1");
  Frames(3);
  auto* selector = engine::Scene::FindObjectOfType<ChallengeSelector>();
  ASSERT_NE(selector, nullptr) << "the code screen opened with the challenge";
  ASSERT_NE(selector->challenge(), nullptr);
  EXPECT_TRUE(selector->challenge()->referenceLoaded());
  EXPECT_TRUE(States().empty()) << "the reference is hidden and challenge 1 starts empty";
  ASSERT_NE(selector->preview(), nullptr);
  EXPECT_TRUE(selector->preview()->running()) << "the preview starts by itself";
  EXPECT_TRUE(RunUntil([this] { return SoundsPlayed(2) > 0; }, 3)) << "the reference plays its sound on the robot";
  // Only the sounds category is open to this challenge, and only its first four sounds.
  EXPECT_TRUE(Find("Category 0")->GetComponent<engine::Button>()->interactable());
  EXPECT_FALSE(Find("Category 2")->GetComponent<engine::Button>()->interactable());
  OpenSounds();
  EXPECT_TRUE(Part("Dock action sound 3")->activeInHierarchy());
  EXPECT_FALSE(Part("Dock action sound 6")->activeSelf()) << "a sound the challenge does not offer";
  // The preview control shows what a tap does: stop while the preview plays, play once it stopped.
  const auto previewIcon = [] {
    for (auto* image : Find("Preview")->GetComponentsInChildren<engine::Image>())
      for (const char* name : {"play", "stop"})
        if (image->sprite() == UiSprites::Get(name)) return std::string(name);
    return std::string("(neither)");
  };
  EXPECT_EQ(previewIcon(), "stop");
  Screenshot("challenge-preview");
  EXPECT_THAT(testsupport::TapTargetViolations(), ::testing::IsEmpty());

  // The stop of the preview, then a wrong sound first: running it shows nothing.
  Tap("Preview");
  Frames(2);
  EXPECT_FALSE(selector->preview()->running());
  EXPECT_EQ(previewIcon(), "play");
  Screenshot("challenge-preview-stopped");
  Drag(CentreOf(Find("Dock action sound 1")), At(0.6f, 0.5f), 10);
  Seconds(0.4);
  ASSERT_EQ(States().size(), 1u);
  ASSERT_TRUE(Find("StartButton")->GetComponent<engine::Button>()->interactable());
  Tap("StartButton");
  Frames(3);
  EXPECT_FALSE(Part("ChallengeSuccess")->activeSelf()) << "sound 1 is not the reference's sound";
  Tap("StartButton");
  Frames(2);

  // The wrong state erased, sound 3 in its place: the run is a success.
  State* wrong = States()[0];
  Tap("Eraser");
  TapAt(CentreOf(wrong->gameObject()));
  Frames(2);
  Tap("Eraser");
  Seconds(0.4);
  ASSERT_TRUE(States().empty());
  OpenSounds();
  Drag(CentreOf(Find("Dock action sound 3")), At(0.6f, 0.5f), 10);
  Seconds(0.4);
  ASSERT_EQ(States().size(), 1u);
  ASSERT_EQ(States()[0]->GetComponent<ActionContainer>()->Actions()[0]->elementNumber(), 2) << "sound 3 plays the built-in sound 2";
  EXPECT_EQ(engine::Scene::FindObjectOfType<WorkspaceCode>()->startState(), States()[0]) << "the child's state has a marker of its own";
  Tap("StartButton");
  Frames(3);
  ASSERT_TRUE(Part("ChallengeSuccess")->activeSelf()) << "the child's program does what the reference does";
  Screenshot("challenge-success");
  Tap(Part("ChallengeSuccess")->FindDeep("Button"));
  Frames(2);
  ASSERT_TRUE(Part("ChallengeReward")->activeSelf());
  EXPECT_TRUE(Part("Star 1")->activeSelf());
  EXPECT_FALSE(Part("Star 2")->activeSelf()) << "the first challenge awards one star";
  Screenshot("challenge-reward");

  // A solution that cannot be written keeps the challenge and the program; the banner says so.
  const std::string solution = Challenge::PathForSolution(0);
  std::filesystem::create_directories(solution);  // a folder where the file goes
  Tap(Part("ChallengeReward")->FindDeep("Button"));
  Frames(3);
  EXPECT_EQ(handover::challenge, 0);
  EXPECT_TRUE(Part("SaveFailed")->activeSelf());
  EXPECT_FALSE(Part("ChallengeReward")->activeSelf());
  ASSERT_EQ(States().size(), 1u);
  std::filesystem::remove(solution);
  Tap("StartButton");  // the child runs the program again
  Frames(3);
  ASSERT_TRUE(Part("ChallengeSuccess")->activeSelf());
  Tap(Part("ChallengeSuccess")->FindDeep("Button"));
  Frames(2);

  // Leaving saves the solution, without a picture, and the second challenge opens.
  Tap(Part("ChallengeReward")->FindDeep("Button"));
  Frames(4);
  EXPECT_EQ(handover::challenge, handover::kNoChallenge);
  ASSERT_TRUE(engine::Storage::Exists(solution));
  EXPECT_FALSE(engine::Storage::Exists(ProjectCode::PreviewPath(solution))) << "a solution has no preview picture";
  auto saved = ProjectCode::ReadFile(solution);
  ASSERT_TRUE(saved.has_value());
  EXPECT_EQ(saved->states.size(), 1u) << "the hidden reference is not saved with it";
  for (const char* notice : {"NewAppNotice", "Policy"})
    if (GameObject* n = Find(notice)) Tap(n->FindDeep("Button"));
  if (GameObject* offer = Find("OnboardingOffer")) Tap(offer->FindDeep("Secondary"));  // not now
  Frames(4);
  EXPECT_EQ(ListStates(), (std::vector<S>{S::Complete, S::Open, S::Locked, S::Locked, S::Locked}));
  Screenshot("challenge-unlocked");
}

// The five challenges in turn, each built on the solution of the one before as a child builds it:
// dock items dropped on the workspace, arrows drawn with the connect tool, the light's colour
// dragged on the wheel, the drive's speed slid to its number, triggers dropped on arrows.
TEST_P(ChallengeScreenTest, AChildSolvesEveryChallengeInTurn) {
  ConnectForEveryChallenge();
  OpenHub();
  // Where the child puts the states on the workspace: a square, so the arrows run round it.
  const auto first = [] { return At(0.6f, 0.75f); };
  const auto second = [] { return At(0.83f, 0.75f); };
  const auto third = [] { return At(0.83f, 0.42f); };
  const auto fourth = [] { return At(0.6f, 0.42f); };
  const std::function<void()> builds[] = {
      [&] { DropFromDock(Dock::Sounds, "Dock action sound 3", first()); },
      [&] {
        DropFromDock(Dock::Sounds, "Dock action sound 6", second());
        Connect(SoundState(2), SoundState(5));
      },
      [&] {
        DropFromDock(Dock::Lights, "Dock action light", third());
        ASSERT_NE(StateWith("light"), nullptr);
        InSettings(TileOf(StateWith("light")), [&] { DragWheelToRed(); });
        Connect(SoundState(5), StateWith("light"));
      },
      [&] {
        DropFromDock(Dock::Movement, "Dock action drive", fourth());
        ASSERT_NE(StateWith("drive"), nullptr);
        InSettings(TileOf(StateWith("drive")), [&] { SlideTo("speedSlider", 60); });
        Connect(StateWith("light"), StateWith("drive"));
        DropOnArrow(4, "Dock trigger clicked", StateWith("light"), StateWith("drive"));
      },
      [&] {
        State* start = engine::Scene::FindObjectOfType<WorkspaceCode>()->startState();
        Connect(StateWith("drive"), start);
        DropOnArrow(6, "Dock trigger timer", StateWith("drive"), start);
      },
  };
  for (int n = 1; n <= 5; ++n) {
    SCOPED_TRACE("challenge " + std::to_string(n));
    Tap("Challenge " + std::to_string(n));
    Frames(3);
    auto* selector = engine::Scene::FindObjectOfType<ChallengeSelector>();
    ASSERT_TRUE(selector && selector->challenge() && selector->challenge()->referenceLoaded());
    ASSERT_EQ(States().size(), static_cast<std::size_t>(n - 1)) << "the solution of the challenge before";
    Tap("Preview");  // the child has watched it
    Frames(2);
    builds[n - 1]();
    if (HasFatalFailure()) return;
    ASSERT_EQ(States().size(), static_cast<std::size_t>(std::min(n, 4))) << "the last challenge adds only an arrow";
    Screenshot("challenge-" + std::to_string(n) + "-built");
    Tap("StartButton");
    Frames(3);
    ASSERT_TRUE(Part("ChallengeSuccess")->activeSelf()) << "the child's program does what the reference does";
    Tap(Part("ChallengeSuccess")->FindDeep("Button"));
    Frames(2);
    Tap(Part("ChallengeReward")->FindDeep("Button"));
    Frames(4);
    ASSERT_TRUE(engine::Storage::Exists(Challenge::PathForSolution(n - 1)));
    // Back on the hub, the challenge just opened is in view: the child taps it without scrolling.
    AnswerNotices();
    if (n < 5) {
      EXPECT_TRUE(InColumnView(Find("Challenge " + std::to_string(n + 1))));
      Screenshot("challenge-" + std::to_string(n + 1) + "-in-view");
    }
  }
  using S = ChallengeButtonState;
  EXPECT_EQ(ListStates(), (std::vector<S>(5, S::Complete)));
}

INSTANTIATE_TEST_SUITE_P(Styles, ChallengeScreenTest, ::testing::ValuesIn(testsupport::kLayoutStyles),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
