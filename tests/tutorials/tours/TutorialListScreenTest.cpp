// The tutorial list on the hub's code page, as a child uses it: the cards above the child's own
// programs in both layout styles (screenshots), a tap opens the editor with the tutorial chosen (or,
// on a robot too old for the tutorials, leads to the USB update), completed tutorials show their
// badge, and the badge tour greets a first completion.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/HubPages.h"
#include "app/RobotStatusDisplays.h"
#include "app/firmware/FirmwareUSBUpdate.h"
#include "app/HubScreen.h"
#include "app/StartupNotices.h"
#include "engine/device/Screen.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Image.h"
#include "handover/Handover.h"
#include "link/ZukiInterface.h"
#include "link/ZukiPlugin.h"
#include "sim/SimRobot.h"
#include "support/RealTimeRobot.h"
#include "statemachine/editor/ProjectCode.h"
#include "statemachine/editor/ProjectCodeController.h"
#include "support/RequiredHandles.h"
#include "support/ScreenGeometry.h"
#include "support/ScreenTest.h"
#include "support/TapTargets.h"
#include "tutorials/challenges/ChallengeButton.h"
#include "tutorials/help/HelpScreens.h"
#include "tutorials/tours/CodePage.h"
#include "tutorials/tours/CoolSideSettings.h"
#include "tutorials/tours/ForceUpdateScenario.h"
#include "tutorials/tours/TutorialCard.h"
#include "tutorials/tours/TutorialList.h"
#include "tutorials/tours/TutorialProjects.h"
#include "ui/views/Pages.h"

namespace tourtest {
namespace {

using ::testing::IsEmpty;

// The hub with the code page as the app fills it (main does the same), and a stand-in for the
// editor screen.
void RegisterScreens() {
  hub::RegisterAppScreens();
  hub::SetPageContent(handover::kCodeProjectsPage, BuildCodePage);
  engine::Scene::RegisterScreen("code", [] { engine::GameObject::Create("CodeStandIn"); });
}

class TutorialList : public testsupport::ScreenStyleTest {
protected:
  TutorialList() : ScreenStyleTest(RegisterScreens) {}
  void OpenCodePage() {
    // Not the first run: no greeting panels over the page.
    engine::Preferences::SetInt("launched", 1);
    engine::Preferences::SetInt("show_policy", 0);
    NewAppScreen::show = false;
    handover::hubPage = handover::kCodeProjectsPage;
    Open("vu_doziv");
    Seconds(0.6);  // the page has slid in
  }
  // The size and spacing checks for the list's own targets (the programs below it scroll into view).
  static std::vector<std::string> TutorialTargetViolations() {
    std::vector<std::string> out;
    for (const std::string& v : testsupport::TapTargetViolations())
      if (v.find("/Tutorials/") != std::string::npos) out.push_back(v);
    return out;
  }
  static Pages* Pager() { return Find("Pager")->GetComponent<Pages>(); }
  static TutorialCard* Card(const std::string& name) {
    for (TutorialCard* c : engine::Scene::FindObjectsOfType<TutorialCard>(true))
      if (c->name() == name) return c;
    return nullptr;
  }
  // A phone shows the list in a short strip above the challenges: the child scrolls the pager up
  // until it shows whole, dots and all.
  void ScrollListIntoView() {
    if (layout().name != std::string("phone")) return;
    const engine::Vector2 at = CentreOf(Find("Pager"));
    Press(at);
    for (int i = 1; i <= 10; ++i) MoveTo(at + engine::Vector2{0, 14.0f * static_cast<float>(i)});
    Frames(30);  // held still, so the list does not coast on
    Release(at + engine::Vector2{0, 140});
    Seconds(0.5);
  }
  void SwipeToCards() {
    // Most of the pager's width to the left.
    const engine::Vector2 at = CentreOf(Find("Pager"));
    Drag({at.x * 1.7f, at.y}, {at.x * 0.3f, at.y}, 8);
    Seconds(0.6);
  }
};

TEST_P(TutorialList, CardsComeBeforeTheProgramsAndOpenTheEditorWithTheirTutorial) {
  engine::Preferences::SetInt("Tutorial 2", 1);
  OpenCodePage();
  ScrollListIntoView();
  ASSERT_NE(Find("Tutorials"), nullptr);
  // Above the grid of the child's own programs.
  EXPECT_GT(CentreOf(Find("Tutorials")).y, CentreOf(Find("NewProject")).y);
  EXPECT_THAT(testsupport::UnresolvedRequiredHandles(), IsEmpty());
  EXPECT_THAT(TutorialTargetViolations(), IsEmpty());
  Screenshot("tutorials-intro");

  SwipeToCards();
  EXPECT_NE(Find("Tutorial 1"), nullptr);
  EXPECT_THAT(TutorialTargetViolations(), IsEmpty());
  EXPECT_TRUE(Card("Tutorial 1")->view().badgeGrey.Get()->activeSelf());
  EXPECT_TRUE(Card("Tutorial 2")->view().badgeComplete.Get()->activeSelf()) << "completed: the complete badge";
  Screenshot("tutorials-cards");
  SetLanguage(Zukiworks::Localization::Language::German);
  Frames(2);
  Screenshot("tutorials-cards-de");

  handover::workshop = "Light Roller";
  Tap(Find("Tutorial 2"));
  Frames(2);
  EXPECT_EQ(engine::Scene::currentScreen(), "code");
  EXPECT_EQ(handover::tutorial, "Tutorial 2");
  EXPECT_FALSE(handover::workshop.has_value()) << "opening a tutorial clears the other hand-overs";
  EXPECT_FALSE(handover::codeProject.has_value());
}

// The dots' strip is smaller than a finger: the room around it takes the taps (a finger's width for
// each dot), and a sideways drag that starts there turns the pages as one on a page does.
TEST_P(TutorialList, TheDotsTakeATapOrADragAroundTheirSmallStrip) {
  OpenCodePage();
  ScrollListIntoView();
  const auto area = testsupport::VisibleScreenRect(*Find("DotsTapArea"));
  const auto strip = testsupport::VisibleScreenRect(*Pager()->indicatorContainer->gameObject());
  ASSERT_TRUE(area && strip);
  const float mmPerPixel = 25.4f / engine::Screen::dpi();
  EXPECT_GE(area->height * mmPerPixel, 9);
  EXPECT_GE(area->width * mmPerPixel / static_cast<float>(Pager()->dots().size()), 9) << "a finger's width for each dot";
  EXPECT_LT(strip->height * mmPerPixel, 3) << "the dots look as small as before";

  const float pageWidth = Find("Pager")->rectTransform<engine::RectTransform>()->rect().width;
  const float belowStrip = (area->y + strip->y) / 2;
  TapAt({area->x + area->width * 0.8f, belowStrip});
  Seconds(0.6);
  EXPECT_NEAR(Pager()->offset(), pageWidth, 0.5) << "the right dot's page";
  Screenshot("tutorials-dot-tapped");
  TapAt({area->x + area->width * 0.2f, belowStrip});
  Seconds(0.6);
  EXPECT_NEAR(Pager()->offset(), 0, 0.5) << "the left dot's page";

  const engine::Vector2 start{area->center().x, belowStrip};
  Drag(start, start - engine::Vector2{CentreOf(Find("Pager")).x * 1.4f, 0}, 8);
  Seconds(0.6);
  EXPECT_NEAR(Pager()->offset(), pageWidth, 0.5) << "dragged to the cards";
  EXPECT_THAT(TutorialTargetViolations(), IsEmpty());
}

// A child's fling slows as the finger lifts: a quick flick over a quarter of the pager turns the
// page either way, though its last step is short.
TEST_P(TutorialList, AFlingThatSlowsAsTheFingerLiftsTurnsThePage) {
  OpenCodePage();
  ScrollListIntoView();
  const float pageWidth = Find("Pager")->rectTransform<engine::RectTransform>()->rect().width;
  const auto pager = testsupport::VisibleScreenRect(*Find("Pager"));
  ASSERT_TRUE(pager.has_value());
  const auto fling = [this, &pager](float direction) {
    // Ten frames, eased out: most of the way in the first few, a few pixels in the last.
    const engine::Vector2 from{pager->center().x - direction * pager->width * 0.125f, pager->center().y};
    const float span = pager->width * 0.25f * direction;
    Press(from);
    for (int i = 1; i <= 10; ++i) {
      const float t = static_cast<float>(i) / 10;
      MoveTo(from + engine::Vector2{span * (1 - (1 - t) * (1 - t)), 0});
    }
    Release(from + engine::Vector2{span, 0});
    Seconds(0.6);
  };
  fling(-1);
  EXPECT_NEAR(Pager()->offset(), pageWidth, 0.5) << "flung to the cards";
  Screenshot("tutorials-flung-to-the-cards");
  fling(1);
  EXPECT_NEAR(Pager()->offset(), 0, 0.5) << "flung back";
}

// A flick is told from a push by its speed on the screen, in millimetres: the same flick of a
// finger pages on a phone as on a tablet, though a phone's canvas unit is another length.
TEST_P(TutorialList, AFlickPagesByItsSpeedInMillimetresAndAPushDoesNot) {
  struct Case {
    const char* name;
    float mm, seconds;  // leftwards at a steady pace, one step a frame, let go at once
    bool pages;
  };
  const Case cases[] = {
      {"a child's quick flick", 17, 0.6f, true},
      {"a short flick", 8, 0.2f, true},
      {"a slow push", 12, 1.2f, false},
  };
  OpenCodePage();
  ScrollListIntoView();
  const float pageWidth = Find("Pager")->rectTransform<engine::RectTransform>()->rect().width;
  const auto pager = testsupport::VisibleScreenRect(*Find("Pager"));
  ASSERT_TRUE(pager.has_value());
  const float pixelsPerMm = engine::Screen::dpi() / 25.4f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Pager()->SelectPage(0, false);
    Frames(2);
    const int frames = static_cast<int>(std::lround(c.seconds / testsupport::kFrameSeconds));
    const engine::Vector2 from{pager->center().x, pager->center().y};
    Press(from);
    for (int i = 1; i <= frames; ++i) MoveTo(from - engine::Vector2{c.mm * pixelsPerMm * static_cast<float>(i) / static_cast<float>(frames), 0});
    Release(from - engine::Vector2{c.mm * pixelsPerMm, 0});
    Seconds(0.6);
    EXPECT_NEAR(Pager()->offset(), c.pages ? pageWidth : 0, 0.5);
  }
}

TEST_P(TutorialList, TheInvitationOpensTheFirstTutorial) {
  OpenCodePage();
  Tap(Find("StartTutorial"));
  Frames(2);
  EXPECT_EQ(engine::Scene::currentScreen(), "code");
  EXPECT_EQ(handover::tutorial, "Tutorial 1");
}

TEST_P(TutorialList, AFirstCompletionIsGreetedOnceWhenTheListComesBack) {
  engine::Preferences::SetInt("Tutorial 1", 1);
  handover::tutorialToGreet = "Tutorial 1";
  OpenCodePage();
  // The page slid in during 0.6 s of the tour's first second.
  auto* badge = Card("Tutorial 1")->view().badgeComplete.Get()->GetComponent<engine::Image>();
  EXPECT_FLOAT_EQ(Pager()->offset(), 0) << "the first page at once";
  EXPECT_FLOAT_EQ(badge->color().a, 0);
  Seconds(0.5);
  EXPECT_GT(Pager()->offset(), 0) << "after 1 s the pager slides to the cards";
  Seconds(0.6);
  EXPECT_NEAR(Pager()->offset(), Find("Pager")->rectTransform<engine::RectTransform>()->rect().width, 0.5);
  Seconds(1.0);
  EXPECT_GT(badge->color().a, 0);
  Seconds(0.5);
  EXPECT_FLOAT_EQ(badge->color().a, 1);
  EXPECT_FLOAT_EQ(badge->gameObject()->transform().localScale().x, 1);
  EXPECT_FALSE(handover::tutorialToGreet.has_value());
  Screenshot("tutorials-badge");

  // Back to the list later: nothing to greet.
  Open("vu_doziv");
  Seconds(0.6);
  EXPECT_EQ(engine::Scene::FindObjectOfType<TutorialProjects>(true), nullptr);
  EXPECT_FLOAT_EQ(Card("Tutorial 1")->view().badgeComplete.Get()->GetComponent<engine::Image>()->color().a, 1);
}

// A robot on the firmware build that is too old for the tutorials: the card leads the child to the
// USB update instead, and until the robot is plugged in the tour admits no other touch.
TEST_P(TutorialList, OnTooOldFirmwareACardLeadsToTheUsbUpdate) {
  sim::SimConfig config = testsupport::QuickRobot();
  config.version = TutorialCard::kForcedUpdateFirmware;
  sim::SimRobot& robot = MakeRobot(config);
  auto handshake = ZukiPlugin::CharacteristicsDiscoveredEvent.Subscribe(testsupport::SendConnectHandshake);
  ZukiPlugin::ConnectDevice("sim-0001");
  ASSERT_TRUE(RunUntil([] { return ZukiInterface::firmwareVersion() == TutorialCard::kForcedUpdateFirmware; }));
  OpenCodePage();
  // The hub offers its update dialog at once; the child closes it and goes to the tutorials.
  if (engine::GameObject* dialog = Find("FirmwareUpdateCanvas")) {
    Tap(dialog->FindDeep("Close"));
    Seconds(0.5);
  }
  ScrollListIntoView();
  SwipeToCards();
  auto* status = engine::Scene::FindObjectOfType<RobotStatus>();
  auto* side = engine::Scene::FindObjectOfType<CoolSideSettings>();
  ASSERT_NE(status, nullptr);
  ASSERT_NE(side, nullptr);
  EXPECT_FALSE(status->visible);
  EXPECT_LT(CentreOf(status->gameObject()).x, 0) << "hidden past the left edge";

  Tap(Find("Tutorial 1"));
  Seconds(1.6);  // slide in, then the side settings open
  EXPECT_EQ(engine::Scene::currentScreen(), "vu_doziv");
  EXPECT_EQ(handover::tutorial, std::nullopt) << "the tutorial is not opened";
  auto* rect = status->gameObject()->rectTransform<engine::RectTransform>();
  EXPECT_TRUE(status->visible);
  EXPECT_FLOAT_EQ(rect->anchoredPosition().x, rect->rect().width);
  EXPECT_TRUE(side->visible);
  EXPECT_FLOAT_EQ(side->layoutElement()->preferredHeight(), CoolSideSettings::kShownHeight);
  engine::GameObject* usb = Find("UsbUpdate");
  ASSERT_NE(usb, nullptr);
  float largest = 0;
  for (int i = 0; i < 64; ++i, Frames(1)) largest = std::max(largest, usb->transform().localScale().x);
  EXPECT_GT(largest, 1.0f) << "the USB update control pulses";
  std::vector<std::string> small;
  for (const std::string& v : testsupport::TapTargetViolations())
    if (v.find("/RobotStatus/") != std::string::npos) small.push_back(v);
  EXPECT_THAT(small, IsEmpty());
  Screenshot("force-update-tour");
  SetLanguage(Zukiworks::Localization::Language::German);
  Frames(2);
  Screenshot("force-update-tour-de");
  SetLanguage(Zukiworks::Localization::Language::English);

  // Elsewhere nothing answers: not the backdrop that would hide the panel, not the side settings'
  // header, not the hub's navigation.
  ASSERT_NE(Find("StatusBackdrop"), nullptr);
  const engine::Vector2 middle = CentreOf(Find("StatusBackdrop"));
  TapAt({middle.x * 1.8f, middle.y});  // beside the panel
  Tap(Find("SettingsHeader"));
  Tap(Find("BlocksChoice"));
  Seconds(0.6);
  EXPECT_TRUE(status->visible);
  EXPECT_TRUE(side->visible);
  EXPECT_NE(Find("StateMachineSection"), nullptr);
  EXPECT_EQ(engine::Scene::FindObjectOfType<firmware::FirmwareUSBUpdate>(), nullptr);

  Tap(usb);
  Frames(2);
  auto* update = engine::Scene::FindObjectOfType<firmware::FirmwareUSBUpdate>();
  ASSERT_NE(update, nullptr) << "the control opens the USB update";
  Screenshot("force-update-usb");
  Scenario* tour = engine::Scene::FindObjectOfType<ForceUpdateScenario>()->scenario();
  EXPECT_TRUE(tour->launched()) << "until the robot is plugged in";
  EXPECT_FALSE(Find("PluggedAndReady"));

  robot.SetBattery(80, 2);
  ASSERT_TRUE(RunUntil([] { return Find("PluggedAndReady") != nullptr; }));
  Frames(2);
  EXPECT_FALSE(tour->launched());
  EXPECT_TRUE(update->view().mount.Get()->interactable());
  Tap(update->view().mount);
  Seconds(0.6);
  EXPECT_TRUE(update->view().copy.Get()->gameObject()->activeInHierarchy()) << "the update goes on to copying";
  Screenshot("force-update-usb-copy");
}

INSTANTIATE_TEST_SUITE_P(Styles, TutorialList, ::testing::ValuesIn(testsupport::kLayoutStyles), testsupport::LayoutStyleName);

}  // namespace
}  // namespace tourtest
