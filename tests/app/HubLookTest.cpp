// The hub as a child meets it, in both layout styles and both languages: every target big enough
// and apart, every required handle bound, no English left in German, and the pictures written for
// a look (ROBOKIT_SCREENSHOT_DIR): first launch, disconnected, connected, loudness open, a banner.
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include "HubFixture.h"
#include "app/StartupNotices.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "support/RequiredHandles.h"
#include "support/TapTargets.h"
#include "ui/kit/FitText.h"
#include "ui/kit/Theme.h"
#include "support/StyleLanguage.h"

namespace apptest {
namespace {

using Zukiworks::Localization::Language;

using testsupport::Look;

class HubLook : public testsupport::LookTest<HubTest> {
protected:
  std::string Name(const std::string& what) const { return std::string(GetParam().name).substr(std::string(GetParam().name).find('-') + 1) + "-" + what; }
  void Check(const std::string& what) {
    SCOPED_TRACE(what);
    Frames(2);
    EXPECT_THAT(testsupport::TapTargetViolations(), ::testing::IsEmpty());
    EXPECT_THAT(testsupport::UnresolvedRequiredHandles(), ::testing::IsEmpty());
    // No text is cut unless it is a name too long for its box, and none is below the smallest size.
    for (auto* fit : engine::Scene::FindObjectsOfType<kit::FitText>()) {
      auto* text = fit->gameObject()->GetComponent<engine::Text>();
      const auto box = engine::RectOf(fit->gameObject())->rect();
      const std::string what = fit->gameObject()->name() + " \"" + fit->source() + "\"";
      EXPECT_EQ(text->text(), fit->source()) << what << " is cut";
      EXPECT_GE(text->fontSize(), fit->def().smallestSize) << what;
      if (!fit->source().empty()) {
        EXPECT_GE(box.height, engine::PreferredTextHeight("X", text->settings(), 1e6f)) << what << " has no room";
      }
    }
    Screenshot(Name(what));
  }
};

TEST_P(HubLook, EveryFaceOfTheHubPassesTheScreenChecks) {
  MakeRobot();
  OpenHub();
  Check("first-launch");
  // The one-time panels go one after another.
  Tap(Find("NewAppNotice")->FindDeep("Button"));
  Check("policy");
  Tap(Find("Policy")->FindDeep("Button"));
  Check("onboarding-offer");
  Tap(Find("OnboardingOffer")->FindDeep("Secondary"));
  ASSERT_TRUE(RunUntil([] { return Row("sim-0001") != nullptr; }));
  Check("disconnected");

  Tap(Row("sim-0001")->gameObject());  // the whole row connects
  ASSERT_TRUE(RunUntil([] { return !Manager()->enabled(); }));
  Frames(8);
  Check("connected");

  Tap("Loudness");
  Seconds(0.6);
  Check("loudness");
  Tap("Loudness");
  Seconds(0.6);

  Tap("Disconnect");
  Seconds(0.3);
  Check("confirm-disconnect");
  Tap("Secondary");  // "Cancel"

  robot()->DropLink(2.0);
  Seconds(0.6);
  Check("banner");
  ASSERT_TRUE(RunUntil([] { return !Reconnection()->reconnecting(); }, 10));
  Seconds(0.6);
  Check("connected-again");

  for (int page = 1; page < 5; ++page) {
    Tap(engine::Scene::FindObjectOfType<VuDoziv>()->view().navigationButtons[static_cast<std::size_t>(page)]);
    Seconds(0.6);
    Check("page" + std::to_string(page));
  }
}

// A first-generation robot's page has the home Wi-Fi button beside the name; the module update
// and disconnect buttons beside it still show their labels whole.
TEST_P(HubLook, AFirstGenerationRobotsPageCutsNoLabel) {
  engine::Preferences::SetInt("show_policy", 0);
  NewAppScreen::show = false;
  ConnectedHub(testsupport::QuickRobot(1));
  ASSERT_NE(Find("HomeWiFi"), nullptr);
  Check("connected-first-generation");
}

// The module-update switch says each of its states whole beside its icon ("Wird aktualisiert" is
// the longest).
TEST_P(HubLook, TheModuleUpdateSwitchSaysEachStateWhole) {
  engine::Preferences::SetInt("show_policy", 0);
  NewAppScreen::show = false;
  auto& hub = ConnectedHub();
  Tap("ModuleUpdate");
  Check("module-updates-updating");
  Seconds(VuDoziv::ModuleCheckSeconds + 0.5);
  EXPECT_EQ(hub.view().moduleUpdateText->text(), GetParam().language == Language::German ? "Aktuell" : "Up to date");
  Check("module-updates-up-to-date");
  Tap("ModuleUpdate");
  Check("module-updates-off");
}

// Main actions (a device row, a dialog's button) are at least 12 mm on their short side.
TEST_P(HubLook, MainActionsAreTwelveMillimetres) {
  MakeRobot();
  OpenHub();
  ASSERT_TRUE(RunUntil([] { return Row("sim-0001") != nullptr; }));
  Frames(2);
  EXPECT_THAT(testsupport::TapTargetViolations({.minimumMm = 12}),
              ::testing::Each(::testing::Not(::testing::AnyOf(::testing::HasSubstr("Row "), ::testing::HasSubstr("Dialogs/NewAppNotice/Card/Buttons/Button ")))));
}

// A robot name of 16 characters, all wide, keeps left of the pencil and inside its box, whole.
TEST_P(HubLook, ALongNameStaysInItsBoxBesideThePencil) {
  auto& hub = ConnectedHub();
  hub.view().name->SetTextWithoutNotify("WWWWWWWWWWWWWWWW");
  Frames(3);
  auto* text = hub.view().name->textComponent.Get();
  auto* fit = text->gameObject()->GetComponent<kit::FitText>();
  const auto box = engine::RectOf(text->gameObject())->rect();
  EXPECT_EQ(text->text(), "WWWWWWWWWWWWWWWW");
  EXPECT_LE(engine::PreferredTextWidth(text->text(), text->settings()), box.width + 0.5f);
  EXPECT_GE(text->fontSize(), fit->def().smallestSize);
  auto* pencil = hub.view().name->gameObject()->Find("Pencil");
  EXPECT_LE(CentreOf(text->gameObject()).x + box.width / 2 * text->canvas()->scaleFactor(),
            CentreOf(pencil).x - engine::RectOf(pencil)->rect().width / 2 * text->canvas()->scaleFactor() + 1);
}

class HubGerman : public HubTest, public ::testing::WithParamInterface<testsupport::LayoutStyle> {};

TEST_P(HubGerman, LeavesNoEnglishWordOnScreen) {
  UseLayout(GetParam());
  SetLanguage(Language::German);
  MakeRobot();
  OpenHub();
  std::vector<std::string> shown;
  for (auto* text : engine::Scene::FindObjectsOfType<engine::Text>()) shown.push_back(text->text());
  for (const char* english : {"Find your robot", "Workshops", "Show all devices", "Play without a robot", "Welcome!", "Battery", "Loudness"})
    EXPECT_THAT(shown, ::testing::Not(::testing::Contains(english)));
  EXPECT_THAT(shown, ::testing::Contains("Finde deinen Roboter"));
}

INSTANTIATE_TEST_SUITE_P(Styles, HubGerman, ::testing::ValuesIn(testsupport::kLayoutStyles),
                         testsupport::LayoutStyleName);

INSTANTIATE_TEST_SUITE_P(Looks, HubLook,
                         ::testing::Values(Look{testsupport::kTablet, Language::English, "tablet-en"},
                                           Look{testsupport::kPhone, Language::English, "phone-en"},
                                           Look{testsupport::kTablet, Language::German, "tablet-de"},
                                           Look{testsupport::kPhone, Language::German, "phone-de"}),
                         [](const auto& info) { return std::string(info.param.name == std::string("tablet-en") ? "TabletEnglish"
                                                                   : info.param.name == std::string("phone-en")  ? "PhoneEnglish"
                                                                   : info.param.name == std::string("tablet-de") ? "TabletGerman"
                                                                                                                 : "PhoneGerman"); });

}  // namespace
}  // namespace apptest
