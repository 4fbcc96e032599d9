// Where a tile's settings panel stands, as the child meets it in both layout styles: the state
// being edited, the state beside it and a tour's waiting placeholder stay whole in sight, clear of
// the panel, of the tour's bands and of the trash bin, also where no side of the state has room for the panel (the
// program then glides and zooms out, and comes back as the panel closes); and every kind of panel,
// opened from a state near each edge of the workspace, leaves its state and the state beside it in
// sight.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/Canvas.h"
#include "statemachine/editor/CodeScreenFixture.h"
#include "statemachine/elements/Action.h"
#include "statemachine/elements/Trigger.h"
#include "ui/kit/Build.h"
#include "ui/kit/Density.h"
#include "ui/kit/Theme.h"
#include "ui/workspace/WorkspaceScaler.h"

namespace {

using engine::GameObject;
using engine::Vector2;

class CodePanelPlace : public codetest::CodeScreenFixture {
protected:
  // What shows of the program: the workspace right of the dock's strip.
  static engine::Rect Sight() {
    const engine::Rect view = WorldRect(Find("Workspace"));
    return engine::Rect::MinMax(std::max(view.xMin(), WorldRect(Find("DockClip")).xMin()), view.yMin(), view.xMax(), view.yMax());
  }
  static bool Whole(const engine::Rect& r, const engine::Rect& in) {
    return r.xMin() >= in.xMin() - 0.5f && r.yMin() >= in.yMin() - 0.5f && r.xMax() <= in.xMax() + 0.5f && r.yMax() <= in.yMax() + 0.5f;
  }
  static GameObject* Window() { return Find("SettingsPopup") ? Find("SettingsPopup")->FindDeep("Window") : nullptr; }
  // Each of `shown` whole in sight, clear of the open panel's window, of every band and of the
  // trash bin in the corner; the window a page margin inside the screen and clear of the bands.
  static void ExpectInSight(const std::vector<std::pair<std::string, const GameObject*>>& shown, const std::vector<GameObject*>& bands = {}) {
    const GameObject* window = Window();
    ASSERT_NE(window, nullptr) << "the tap opens the tile's panel";
    const engine::Rect w = WorldRect(window);
    for (const auto& [what, object] : shown) {
      const engine::Rect r = WorldRect(object);
      EXPECT_TRUE(Whole(r, Sight())) << what << " is out of sight";
      EXPECT_FALSE(r.Overlaps(w)) << what << " lies under the panel";
      for (const GameObject* band : bands) EXPECT_FALSE(r.Overlaps(WorldRect(band))) << what << " lies under the " << band->name();
      EXPECT_FALSE(r.Overlaps(WorldRect(Find("Trash")))) << what << " lies under the trash bin";
    }
    for (const GameObject* band : bands) EXPECT_FALSE(w.Overlaps(WorldRect(band))) << "the panel lies under the " << band->name();
    const float margin = (kit::Size::MarginMm - 0.5f) * engine::Screen::dpi() / 25.4f;
    EXPECT_TRUE(Whole(w, engine::Rect::MinMax(margin, margin, static_cast<float>(engine::Screen::width()) - margin,
                                              static_cast<float>(engine::Screen::height()) - margin)))
        << "the panel keeps a page margin from the screen's edges";
  }
  // Closes the panel from the dimmed backdrop; the program comes back where it was, at its size.
  void CloseAndExpectTheProgramBack(const engine::Vector3 at, const engine::Vector3 size) {
    TapAt({5, 5});
    Seconds(0.5);
    EXPECT_EQ(Find("SettingsPopup"), nullptr);
    const GameObject* content = CodeSession::ContentOf(Find("Workspace"));
    EXPECT_NEAR(content->transform().localPosition().x, at.x, 0.5f);
    EXPECT_NEAR(content->transform().localPosition().y, at.y, 0.5f);
    EXPECT_NEAR(content->transform().localScale().x, size.x, 1e-4f);
  }
  // A state the editor's way at a point of the program (its local units).
  State* StateIn(Vector2 local, const char* action) {
    const engine::Vector3 p = Top()->container()->transform().TransformPoint({local.x, local.y, 0});
    const engine::Rect view = WorldRect(Find("Workspace"));
    return StateAt((p.x - view.x) / view.width, (p.y - view.y) / view.height, action);
  }
};

// A course's first chapter: the sound state on its placeholder, the light state just dropped on
// its own, the motor's placeholder waiting below it, the tour's progress bar and red badge along
// the foot. The light's panel is wider than the room beside the light state on either side.
TEST_P(CodePanelPlace, TheEditedStateItsNeighbourAndTheWaitingPlaceholderStayInSightWithTheTourBands) {
  Connect();
  OpenNewProgram();
  GameObject* canvas = Find("Workspace")->GetComponentInParent<engine::Canvas>()->rootCanvas()->gameObject();
  struct Band {
    const char* name;
    float from, to, footMm, topMm;
  };
  std::vector<GameObject*> bands;
  for (const Band& b : {Band{"progress bar", 0.46f, 0.87f, 2.5f, 5.5f}, Band{"badge", 0.88f, 0.97f, 2, 11}}) {
    bands.push_back(kit::Panel(canvas, {.name = b.name, .colour = kit::Palette::Card(),
                                        .place = {.anchorMin = {b.from, 0}, .anchorMax = {b.to, 0}, .offsetMinMm = {0, b.footMm}, .offsetMaxMm = {0, b.topMm}}})
                        ->gameObject());
    Session()->covers().Join(*bands.back());
  }
  GameObject* content = CodeSession::ContentOf(Find("Workspace"));
  GameObject* placeholder = kit::Panel(content, {.name = "Placeholder", .colour = kit::Palette::Card(), .place = {.anchorMin = {0.5f, 0.5f}, .anchorMax = {0.5f, 0.5f}}})->gameObject();
  placeholder->rectTransform<engine::RectTransform>()->SetSizeDelta({256, 256});
  placeholder->transform().SetLocalPosition({300, -200, 0});
  Session()->marks().Join(*placeholder);
  State* sound = StateIn({-300, 200}, "sound");
  State* light = StateIn({300, 200}, "light");
  Seconds(0.5);
  const engine::Vector3 at = content->transform().localPosition(), size = content->transform().localScale();
  Tap(light->gameObject()->GetComponentInChildren<::Action>()->gameObject());
  Seconds(0.5);  // the pop-up opens and the program glides into the room beside it
  // A phone's panel leaves a column beside it, narrower than the program at the farthest zoom.
  std::vector<std::pair<std::string, const GameObject*>> shown{{"the light state", light->gameObject()}, {"the placeholder", placeholder}};
  if (std::string(GetParam().name) != "phone") shown.emplace_back("the sound state", sound->gameObject());
  ASSERT_NO_FATAL_FAILURE(ExpectInSight(shown, bands));
  EXPECT_GE(content->transform().localScale().x, workspace::WorkspaceScaler::MaxScale - 1e-4f) << "no further out than the workspace zooms";
  Screenshot("code-panel-course-light");
  CloseAndExpectTheProgramBack(at, size);
}

// Every kind of panel, opened from a state hard by each edge of what shows of the program (the
// dock's strip on the left), with a second state beside it towards the middle: both stay whole in
// sight and clear of the panel, and the program comes back as the panel closes. A trigger's panel
// opens from its tile on the arrow between the two.
TEST_P(CodePanelPlace, EveryKindOfPanelFromAStateByEachEdgeLeavesItAndItsNeighbourInSight) {
  Connect();
  OpenNewProgram();
  struct Edge {
    const char* name;
    Vector2 at, inward;  // fractions of the sight; the neighbour's way, in state widths
  };
  const Edge edges[] = {{"left", {0, 0.5f}, {1.8f, 0}}, {"right", {1, 0.5f}, {-1.8f, 0}}, {"top", {0.5f, 1}, {0, -1.8f}}, {"bottom", {0.5f, 0}, {0, 1.8f}}};
  const char* kinds[] = {"light", "blink", "sound", "motor", "servo", "turn", "standby", "timer"};
  GameObject* content = CodeSession::ContentOf(Find("Workspace"));
  for (const char* kind : kinds)
    for (const Edge& edge : edges) {
      const std::string what = std::string(kind) + " panel by the " + edge.name + " edge";
      SCOPED_TRACE(what);
      const bool trigger = std::string(kind) == "timer";
      // A state's size on the screen, then the two states a little inside the edge.
      State* probe = StateAt(0.5f, 0.5f, "sound");
      Frames(2);
      const engine::Rect size = WorldRect(probe->gameObject());
      engine::Destroy(probe->gameObject());
      const engine::Rect sight = Sight();
      const engine::Rect view = WorldRect(Find("Workspace"));
      const float air = 0.15f * size.width;
      const Vector2 p{std::clamp(sight.x + edge.at.x * sight.width, sight.xMin() + size.width / 2 + air, sight.xMax() - size.width / 2 - air),
                      std::clamp(sight.y + edge.at.y * sight.height, sight.yMin() + size.height / 2 + air, sight.yMax() - size.height / 2 - air)};
      const Vector2 q{p.x + edge.inward.x * size.width, p.y + edge.inward.y * size.height};
      const auto fraction = [&view](Vector2 at) { return Vector2{(at.x - view.x) / view.width, (at.y - view.y) / view.height}; };
      State* edged = StateAt(fraction(p).x, fraction(p).y, trigger ? "sound" : kind);
      State* neighbour = StateAt(fraction(q).x, fraction(q).y, "sound");
      GameObject* tile = trigger ? ArrowBetween(edged, neighbour, kind)->gameObject()->GetComponentInChildren<::Trigger>()->gameObject()
                                 : edged->gameObject()->GetComponentInChildren<::Action>()->gameObject();
      Seconds(0.5);
      const engine::Vector3 at = content->transform().localPosition(), scale = content->transform().localScale();
      Tap(tile);
      Seconds(0.5);
      std::vector<std::pair<std::string, const GameObject*>> shown{{"the edited state", edged->gameObject()}, {"its neighbour", neighbour->gameObject()}};
      if (trigger) shown.emplace_back("the trigger", tile);
      ASSERT_NO_FATAL_FAILURE(ExpectInSight(shown));
      if (std::string(kind) == "light" || trigger) Screenshot(std::string("code-panel-") + kind + "-by-the-" + edge.name);
      CloseAndExpectTheProgramBack(at, scale);
      engine::Destroy(edged->gameObject());
      engine::Destroy(neighbour->gameObject());
      Frames(2);
    }
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Layouts, CodePanelPlace, ::testing::ValuesIn(testsupport::kLayoutStyles),
                         [](const auto& info) { return std::string(info.param.name); });
