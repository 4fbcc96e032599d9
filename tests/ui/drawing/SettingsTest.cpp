/*
 * Checks a settings panel that points to a data record of varying type, and a hull component that
 * recomputes which of its objects are corners. Records and objects are changed or destroyed
 * between frames, to show what the components notice.
 */
#include <gtest/gtest.h>

#include <typeinfo>

#include "engine/scene/GameObject.h"
#include "engine/SceneFixture.h"
#include "ui/drawing/JarvisMarchConvexHull.h"
#include "ui/drawing/Settings.h"

namespace {
struct LightRecord : ISettingsData {};
struct SoundRecord : ISettingsData {};
// A record that is also a component, so the scene can destroy it while a panel still refers to it.
struct RecordComponent : engine::Component, ISettingsData {};
}  // namespace

using SettingsPanel = enginetest::SceneTest;

TEST_F(SettingsPanel, TypedDataNullWhenUnsetCastErrorForAnotherType) {
  auto* panel = engine::GameObject::Create("Panel")->AddComponent<Settings>();
  EXPECT_EQ(panel->D<LightRecord>(), nullptr);
  LightRecord light;
  panel->SetData(&light);
  // The same address comes back: the panel refers to the caller's record and makes no copy.
  EXPECT_EQ(panel->D<LightRecord>(), &light);
  EXPECT_THROW(panel->D<SoundRecord>(), std::bad_cast);
}

TEST_F(SettingsPanel, ComponentRecordReadsNullOnceDestroyedAndPanelDestroysItself) {
  auto* panel = engine::GameObject::Create("Panel")->AddComponent<Settings>();
  auto* node = engine::GameObject::Create("Node");
  panel->SetData(node->AddComponent<RecordComponent>());
  EXPECT_NE(panel->data(), nullptr);
  engine::Destroy(node);
  Frame();
  EXPECT_EQ(panel->data(), nullptr);
  auto handle = panel->gameObject()->ref();
  panel->DestroySelf();
  Frame();
  EXPECT_FALSE(handle);
}

TEST_F(SettingsPanel, ConvexHullTracksCornersEveryFrame) {
  auto* hull = engine::GameObject::Create("Hull")->AddComponent<JarvisMarchConvexHull>();
  std::vector<engine::GameObject*> pts;
  // Four corners, a centre and a second point at the origin. The hull counts four, so one of the
  // two coincident points is left out.
  for (auto p : {engine::Vector3{0, 0}, {10, 0}, {10, 10}, {0, 10}, {5, 5}, {0, 0}}) {
    auto* o = engine::GameObject::Create("P");
    o->transform().SetPosition(p);
    hull->points.emplace_back(o);
    pts.push_back(o);
  }
  Frame();
  EXPECT_EQ(hull->result.size(), 4u);
  EXPECT_FALSE(hull->result.count(pts[4]->id()));
  // Moves the centre point beyond the right edge at x = 10, which makes it a corner.
  pts[4]->transform().SetPosition({20, 5, 0});
  Frame();
  EXPECT_TRUE(hull->result.count(pts[4]->id()));
}
