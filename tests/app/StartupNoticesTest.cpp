/*
 * Exercises what the app shows or decides as it starts: first-launch objects, the policy panel,
 * the new-app notice, the splash screen's way to the hub and the tab an editor returns to.
 * Components are added to a scene, and the tests check what stays, shows or opens. Some decisions
 * rest on stored preferences and some on static state that lasts for the process, so a later run
 * is imitated by resetting that state or reloading the preferences.
 */
#include "app/StartupNotices.h"

#include <gtest/gtest.h>

#include "app/HubScreen.h"
#include "app/VuDoziv.h"
#include "engine/SceneFixture.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/Preferences.h"
#include "support/TempDataFolder.h"

using engine::GameObject;
using engine::Preferences;

namespace {

class StartupNoticesTest : public enginetest::SceneTest {
protected:
  // A screen holding a first-launch object guarded by FirstLaunch; returns a handle to the object.
  engine::Ref<GameObject> BuildFirstLaunchScreen() {
    GameObject* welcome = GameObject::Create("welcome");
    GameObject* holder = GameObject::Create("holder");
    engine::Ref<GameObject> handle = welcome->ref();
    // The guard sits on a separate object and holds only a reference, so the returned handle tells
    // whether the guarded object outlived the frame.
    holder->AddComponent<FirstLaunch>(std::vector<engine::Ref<GameObject>>{handle});
    Frame();
    return handle;
  }
  testsupport::TempDataFolder folder_;
};

TEST_F(StartupNoticesTest, FirstLaunchObjectsStayForTheWholeFirstRunOnly) {
  EXPECT_TRUE(BuildFirstLaunchScreen()) << "first run keeps its objects";
  EXPECT_EQ(Preferences::GetInt("launched"), 1);
  // The stored "launched" is already 1 here, so the objects stay only because the run itself is
  // remembered as the first. ResetRun forgets that, and the stored 1 then decides.
  EXPECT_TRUE(BuildFirstLaunchScreen()) << "a second screen of the first run keeps them too";
  FirstLaunch::ResetRun();  // next run
  EXPECT_FALSE(BuildFirstLaunchScreen());
  EXPECT_TRUE(engine::Scene::FindObjectsOfType<FirstLaunch>(true).empty()) << "it removes itself";
}

TEST_F(StartupNoticesTest, PolicyPanelShowsUntilAccepted) {
  GameObject* panel = GameObject::Create("policy");
  auto* policy = panel->AddComponent<PolicyOnce>();
  Frame();
  EXPECT_TRUE(panel->activeSelf());
  policy->Accept();
  Preferences::Reload();  // later run
  GameObject* again = GameObject::Create("policy2");
  again->AddComponent<PolicyOnce>();
  Frame();
  EXPECT_FALSE(again->activeSelf());
}

TEST_F(StartupNoticesTest, NewAppNoticeOncePerRunAndNeverAfterAnOldRobot) {
  GameObject* first = GameObject::Create("notice");
  first->AddComponent<NewAppScreen>();
  EXPECT_TRUE(first->activeSelf());
  // The first notice uses up the static show flag, so this one hides as it is added, without a
  // frame.
  GameObject* back = GameObject::Create("notice-again");
  back->AddComponent<NewAppScreen>();
  EXPECT_FALSE(back->activeSelf()) << "coming back to the hub does not show it";

  NewAppScreen::show = true;  // new run, but an old main block was connected once
  // With show set again, this stored mark alone keeps the notice hidden.
  Preferences::SetInt("old_zuki", 1);
  GameObject* old = GameObject::Create("notice-old");
  old->AddComponent<NewAppScreen>();
  EXPECT_FALSE(old->activeSelf());
}

TEST_F(StartupNoticesTest, SplashSetsSixtyFramesAndOpensTheHub) {
  // A different rate beforehand, so that the 60 below can only come from the splash screen.
  engine::Time::SetTargetFrameRate(30);
  bool hubBuilt = false;
  engine::Scene::RegisterScreen("vu_doziv", [&] { hubBuilt = true; });
  GameObject::Create("splash")->AddComponent<SplashScreen>()->Load();
  Frame(2);
  EXPECT_EQ(engine::Time::TargetFrameRate(), 60);
  EXPECT_TRUE(hubBuilt);
  EXPECT_EQ(engine::Scene::currentScreen(), "vu_doziv");
}

TEST(VuDoziv, EditorsReturnToTheirTabOrToTheWorkshops) {
  EXPECT_EQ(VuDoziv::TabAfterEditor(4, false), 4);
  // From a workshop the given tab is ignored: 2 becomes 1, the workshop page.
  EXPECT_EQ(VuDoziv::TabAfterEditor(2, true), 1);
}

}  // namespace


TEST_F(StartupNoticesTest, TheAppsFirstScreenOpensTheHub) {
  hub::RegisterAppScreens();
  engine::Scene::LoadScreen("splash");
  Frame(4);
  EXPECT_EQ(engine::Scene::currentScreen(), "vu_doziv");
  EXPECT_NE(engine::Scene::FindObjectOfType<VuDoziv>(), nullptr);
}
