#pragma once
// The workshop page on a screen of its own, laid out as the hub lays out its pages (below a
// 15 mm navigation bar), against the simulated robot connected through the hub's connection page.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "../HubFixture.h"
#include "app/StartupNotices.h"
#include "app/workshops/RobotPart.h"
#include "app/workshops/RobotWorkshop.h"
#include "app/workshops/WorkshopBuild.h"
#include "app/workshops/WorkshopList.h"
#include "app/workshops/WorkshopPage.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/RectMask.h"
#include "link/ZukiInterface.h"
#include "ui/kit/Build.h"
#include "support/ScreenGeometry.h"
#include "ui/kit/Screen.h"

namespace apptest {

// The list the test screen shows; empty: the shipped one.
inline std::optional<workshops::WorkshopList> workshopTestList;

inline void RegisterWorkshopTestScreens() {
  hub::RegisterAppScreens();
  engine::Scene::RegisterScreen("workshop_test", [] {
    auto* root = kit::ScreenCanvas({.name = "Workshop"});
    kit::Panel(root, {.name = "Background", .colour = kit::Palette::Background(), .sprite = ""});
    auto* nav = kit::Panel(root, {.name = "Navigation", .colour = kit::Palette::Navy(), .sprite = "",
                                  .place = {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .offsetMinMm = {0, -15}}});
    auto* page = kit::Node(root, "Page", {}, {.offsetMaxMm = {0, -15}});
    page->AddComponent<engine::RectMask>();
    if (workshopTestList) workshops::BuildWorkshopPage(page, nav->gameObject(), *workshopTestList);
    else workshops::BuildWorkshopPage(page, nav->gameObject());
  });
}

class WorkshopTest : public HubTest {
protected:
  WorkshopTest() { }
  void SetUp() override {
    HubTest::SetUp();
    engine::Preferences::SetInt("show_policy", 0);
    NewAppScreen::show = false;
  }
  void TearDown() override {
    workshopTestList.reset();
    HubTest::TearDown();
  }
  // Connects a robot of `generation` with `modules` through the hub, then opens the workshop page.
  RobotWorkshop& OpenGallery(int generation, std::uint64_t modules) {
    auto config = QuickRobot(generation);
    config.modules = modules;
    ConnectedHub(config);
    RegisterWorkshopTestScreens();
    engine::Scene::LoadScreen("workshop_test");
    Frames(3);
    auto* w = engine::Scene::FindObjectOfType<RobotWorkshop>(true);
    EXPECT_NE(w, nullptr);
    return *w;
  }
  // Scrolls the gallery as a finger would until the build is on the screen, then taps it.
  void TapBuild(const std::string& id) {
    auto* build = Find("Build_" + id);
    ASSERT_NE(build, nullptr);
    for (int i = 0; i < 8 && !MostlyShown(*build); ++i) {
      const auto view = testsupport::VisibleScreenRect(*Find("Viewport"));
      ASSERT_TRUE(view.has_value());
      const bool below = build->transform().position().y < view->center().y;  // overlay canvas: world is pixels
      const engine::Vector2 from = view->center();
      Drag(from, from + engine::Vector2{0, below ? view->height * 0.3f : -view->height * 0.3f}, 12);
      Seconds(1.5);
    }
    Tap(build);
  }
  static bool MostlyShown(const engine::GameObject& build) {
    const auto shown = testsupport::VisibleScreenRect(build);
    const auto* rect = build.rectTransform<engine::RectTransform>();
    const float full = rect->rect().height * rect->lossyScale().y;
    return shown && shown->height > full * 0.6f;
  }
  static WorkshopBuild* Build(const std::string& id) {
    auto* o = Find("Build_" + id);
    return o ? o->GetComponent<WorkshopBuild>() : nullptr;
  }
  static RobotPart* Part(WorkshopBuild* build, const std::string& name) {
    for (auto& p : build->parts())
      if (p.Get() && p.Get()->gameObject()->name() == name) return p.Get();
    return nullptr;
  }
  static std::string TextOf(const engine::Ref<engine::Text>& t) { return t.Get() ? t.Get()->text() : "<none>"; }
  static std::string EntryText(RobotWorkshop& w, PartsEntry e) {
    auto* o = w.view().entries[static_cast<std::size_t>(e)].Get();
    if (!o || !o->activeSelf()) return "";
    auto* t = o->GetComponentInChildren<engine::Text>(true);
    return t ? t->text() : "";
  }
};

}  // namespace apptest
