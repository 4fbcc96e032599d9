/*
 * Builds the demo canvas, runs it for a moment and inspects the resulting draw list instead of
 * pixels: finite vertices, the expected textures and enough items. The captured log then shows
 * whether a sprite lookup failed along the way.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/UiSystem.h"
#include "ui/DemoCanvas.h"
#include "ui/WidgetKit.h"

using DemoCanvasTest = uitest::WidgetTest;

TEST_F(DemoCanvasTest, EveryWidgetDrawsWithTheAppsOwnSprites) {
  // Capturing starts before the build, since that is when DemoNode looks up the sprites.
  engine::LogCapture log;
  engine::GameObject* root = uitest::BuildDemoCanvas(canvasObject);
  Step();
  root->transform().Find("Banner")->GetComponent<Notification>()->Show(true, false);
  root->transform().Find("Graph")->GetComponent<FlowGraph>()->AddValue(0.7f);
  Seconds(0.6);
  engine::DrawList list;
  engine::UiSystem::BuildDrawList(list);
  std::set<std::string> textures;
  for (const auto& item : list.items) {
    textures.insert(item.texture);
    for (const auto& v : item.vertices) {
      ASSERT_TRUE(std::isfinite(v.position.x) && std::isfinite(v.position.y));
      ASSERT_TRUE(std::isfinite(v.uv.x) && std::isfinite(v.uv.y));
    }
  }
  for (const char* t : {"sprites/slider_track.svg", "sprites/color_wheel.svg", "sprites/pixel_off.svg", "sprites/dot.svg",
                        "sprites/module_servo.svg", "sprites/toggle_background.svg", "sprites/knob.svg"})
    EXPECT_TRUE(textures.count(t)) << t;
  EXPECT_GT(list.items.size(), 80u);  // 60 painter pixels among them
  // This has to come before the deliberate bad lookup below, which logs a line with the same
  // prefix.
  EXPECT_FALSE(log.ContainsPrefix("UiSprites:"));
  EXPECT_EQ(UiSprites::Get("no_such_sprite"), nullptr);
  EXPECT_TRUE(log.Contains("UiSprites: no sprite \"no_such_sprite\""));
}
