// The live panel's layout on the screen, with the simulated robot: the grid inside the visible
// area, and every control kind's tappable parts large enough and apart, in both layout styles.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "handover/Handover.h"
#include "engine/input/MotionSensors.h"
#include "engine/render/ImageCodec.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "ui/kit/Screen.h"
#include "ui/kit/Theme.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "link/Module.h"
#include "live/ControlKinds.h"
#include "live/Grid.h"
#include "live/LiveScreen.h"
#include "live/ProjectLive.h"
#include "live/ProjectLiveXml.h"
#include "live/WorkspaceLive.h"
#include "live/ZukiComponent.h"
#include "support/ConnectedRobot.h"
#include "support/ScreenGeometry.h"
#include "support/TapTargets.h"

namespace {

using engine::GameObject;

void RegisterScreens() {
  live::RegisterLiveScreen();
  engine::Scene::RegisterScreen("vu_doziv", [] { engine::GameObject::Create("Hub"); });
}

// Every module a control kind may need, index 0 (motors 0 and 1 for the drive controls).
std::uint64_t AllModules() {
  std::uint64_t mask = Module::BitmaskForType(ModuleType::Motor, 1);
  for (const ControlKind& kind : ControlKinds::All())
    if (kind.module != ModuleType::None) mask |= Module::BitmaskForType(kind.module, 0);
  return mask;
}

ControlXml Saved(const ControlKind& kind, int x, int y) {
  ControlXml c{.type = std::string(kind.key), .index = 0, .x = x, .y = y};
  c.record = kind.record;
  if (c.record == ControlXml::Record::Motor) c.rotation = ControlXml::Rotation::Right;
  if (c.record == ControlXml::Record::Drive) c.setup = {ControlXml::Rotation::Left, ControlXml::Rotation::Right};
  return c;
}

// A layout saved on a tablet: motor, LED, screen, servo, joystick, sound and distance side by side,
// eight columns wide.
const std::vector<std::pair<const char*, CellPos>> kTabletLayout = {{"motor", {0, 0}}, {"led", {1, 0}},      {"screen", {2, 0}},
                                                                    {"servo", {4, 0}}, {"joystick", {5, 0}}, {"sound", {7, 0}},
                                                                    {"proximity", {7, 1}}};
std::vector<ControlXml> TabletLayout() {
  std::vector<ControlXml> layout;
  for (const auto& [kind, at] : kTabletLayout) layout.push_back(Saved(*ControlKinds::Find(kind), at.x, at.y));
  return layout;
}

class LiveLayoutStyleTest : public testsupport::WithConnectedRobot<testsupport::ScreenStyleTest> {
protected:
  LiveLayoutStyleTest() : WithConnectedRobot(RegisterScreens) {}
  void SetUp() override {
    WithConnectedRobot::SetUp();
    engine::MotionSensors::SetSupport(true, true);  // the tilt control's entry and behaviour
  }
  static WorkspaceLive* Workspace() { return engine::Scene::FindObjectOfType<WorkspaceLive>(); }
  static Grid* TheGrid() { return engine::Scene::FindObjectOfType<Grid>(); }
  void OpenWith(std::vector<ControlXml> controls) {
    ProjectLiveXml xml;
    xml.controls = std::move(controls);
    handover::liveProject.Set(xml);
    Open(live::kScreenName);
    Seconds(WorkspaceLive::kMenuSeconds + 0.1);
  }
  void TogglePlay() {
    Tap("Play");
    Seconds(WorkspaceLive::kMenuSeconds + 0.1);
  }
  // The rectangle of `object` on the screen, in pixels.
  static engine::Rect OnScreen(const GameObject* object) {
    auto* rect = dynamic_cast<const engine::RectTransform*>(&object->transform());
    const auto c = rect->GetWorldCorners();
    return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
  }
  // The part of the screen the live screen's workspace takes (below its bar).
  static engine::Rect Visible() { return OnScreen(Find("Workspace")); }
};

// `inner` lies inside `outer`, at least `margin` pixels in from each edge.
void ExpectInside(const engine::Rect& inner, const engine::Rect& outer, const std::string& what, float margin = 0) {
  EXPECT_GE(inner.xMin(), outer.xMin() + margin - 0.5f) << what;
  EXPECT_GE(inner.yMin(), outer.yMin() + margin - 0.5f) << what;
  EXPECT_LE(inner.xMax(), outer.xMax() - margin + 0.5f) << what;
  EXPECT_LE(inner.yMax(), outer.yMax() - margin + 0.5f) << what;
}

// A page margin in pixels on the test's screen.
float MarginPixels() { return kit::Size::MarginMm / 25.4f * engine::Screen::dpi(); }

}  // namespace

// A control in the grid's right-most column and top row lies wholly on the screen, a page margin
// clear of its edges, in edit mode, in play mode and after the layout is opened again.
TEST_P(LiveLayoutStyleTest, TheGridFitsTheVisibleArea) {
  ConnectRobot(AllModules());
  OpenWith({});
  const int columns = TheGrid()->width(), rows = TheGrid()->height();
  ASSERT_GT(columns, 1);
  ASSERT_GT(rows, 1);
  const ControlKind* sound = ControlKinds::Find("sound");
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round == 0 ? "first opening" : "opened again");
    OpenWith({Saved(*sound, columns - 1, rows - 1)});
    GameObject* control = Find("Control sound");
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->GetComponent<ZukiComponent>()->x, columns - 1);
    ExpectInside(OnScreen(TheGrid()->gameObject()), Visible(), "the grid, editing");
    // Editing, the menu beside it draws the whole grid smaller, its margin too.
    ExpectInside(OnScreen(control), Visible(), "the corner control, editing", MarginPixels() * Find("Slide")->transform().localScale().x);
    Screenshot("live-grid-edit");
    TogglePlay();
    ExpectInside(OnScreen(TheGrid()->gameObject()), Visible(), "the grid, playing");
    ExpectInside(OnScreen(control), Visible(), "the corner control, playing", MarginPixels());
    Screenshot("live-grid-play");
  }
}

// A layout saved on a tablet (motor, LED, screen, servo, joystick, sound and distance side by side)
// opened in each layout style: every control keeps a place of its own and its order from left to
// right, in edit and in play mode, the grid scrolls to the ones past the screen's edge, and what
// the screen would save next opens again with all of them.
TEST_P(LiveLayoutStyleTest, ALayoutFromALargerScreenKeepsEveryControl) {
  ConnectRobot(AllModules());
  const auto& saved = kTabletLayout;
  // Each control's cells are its own and lie on the grid; on the screen no two overlap.
  auto expectApart = [&](const std::string& when) {
    SCOPED_TRACE(when);
    const auto controls = engine::Scene::FindObjectsOfType<ZukiComponent>();
    ASSERT_EQ(controls.size(), saved.size());
    std::vector<int> owner(static_cast<std::size_t>(TheGrid()->width() * TheGrid()->height()), -1);
    for (std::size_t i = 0; i < controls.size(); ++i) {
      const ZukiComponent* c = controls[i];
      SCOPED_TRACE(c->gameObject()->name());
      EXPECT_TRUE(c->holdsCells);
      for (int y = c->y; y < c->y + c->height; ++y)
        for (int x = c->x; x < c->x + c->width; ++x) {
          ASSERT_TRUE(x >= 0 && y >= 0 && x < TheGrid()->width() && y < TheGrid()->height()) << "cell " << x << "," << y;
          int& cell = owner[static_cast<std::size_t>(y * TheGrid()->width() + x)];
          EXPECT_EQ(cell, -1) << "cell " << x << "," << y << " is also " << controls[static_cast<std::size_t>(cell)]->gameObject()->name();
          cell = static_cast<int>(i);
        }
      for (std::size_t j = 0; j < i; ++j) {
        const engine::Rect a = OnScreen(c->gameObject()), b = OnScreen(controls[j]->gameObject());
        const float overlapX = std::min(a.xMax(), b.xMax()) - std::max(a.xMin(), b.xMin());
        const float overlapY = std::min(a.yMax(), b.yMax()) - std::max(a.yMin(), b.yMin());
        EXPECT_FALSE(overlapX > 0.5f && overlapY > 0.5f) << "over " << controls[j]->gameObject()->name();
      }
    }
  };
  // Drags the grid's empty cells (or, playing, a sensor's face) in its view, or taps the arrow when
  // neither is in view, until its right end is in view.
  auto scrollToTheEnd = [&] {
    const engine::Rect view = Visible();
    const engine::Rect shown = OnScreen(Find("Zoom"));  // the grid's view: what it clips to
    GameObject* face = Find("Control proximity");
    for (int i = 0; i < 4 && OnScreen(TheGrid()->gameObject()).xMax() > view.xMax() + 0.5f; ++i) {
      std::optional<engine::Vector2> from;
      const engine::Rect grid = OnScreen(TheGrid()->gameObject());
      const float cell = grid.width / static_cast<float>(TheGrid()->width());
      for (int y = 0; y < TheGrid()->height() && !from; ++y)
        for (int x = 0; x < TheGrid()->width() && !from; ++x) {
          const engine::Vector2 p{grid.xMin() + cell * (static_cast<float>(x) + 0.5f), grid.yMin() + cell * (static_cast<float>(y) + 0.5f)};
          if (!TheGrid()->cells().Taken(x, y) && shown.Contains(p)) from = p;
        }
      if (!from && Workspace()->playing() && face && shown.Contains(CentreOf(face))) from = CentreOf(face);
      if (!from && Find("MoreRight")) {  // a grid covered with controls: the child taps its arrow
        Tap("MoreRight");
        Seconds(1);
        continue;
      }
      if (!from) return;
      Drag(*from, {*from - engine::Vector2{view.width / 2, 0}});
      Seconds(1);
    }
  };
  // In the tablet's lowest rows, and two rows up (past the rows a phone has) with the file listing
  // the controls from right to left.
  for (int lift : {0, 2}) {
    SCOPED_TRACE("lifted by " + std::to_string(lift) + " rows");
    std::vector<ControlXml> layout = TabletLayout();
    for (ControlXml& c : layout) c.y += lift;
    if (lift > 0) std::reverse(layout.begin(), layout.end());
    for (int round = 0; round < 2; ++round) {
      SCOPED_TRACE(round == 0 ? "the tablet's file" : "saved again here");
      OpenWith(layout);
      EXPECT_GE(TheGrid()->width(), TheGrid()->visible().columns);
      expectApart("editing");
      // A control saved wholly left of another stays left of it.
      for (const auto& [a, at] : saved)
        for (const auto& [b, bt] : saved)
          if (at.x + ControlKinds::Find(a)->width <= bt.x) {
            const auto* ca = Find(std::string("Control ") + a)->GetComponent<ZukiComponent>();
            const auto* cb = Find(std::string("Control ") + b)->GetComponent<ZukiComponent>();
            EXPECT_LT(ca->x, cb->x) << a << " left of " << b;
          }
      Screenshot("live-kept-edit-" + std::to_string(lift));
      TogglePlay();
      expectApart("playing");
      scrollToTheEnd();
      for (ZukiComponent* c : engine::Scene::FindObjectsOfType<ZukiComponent>())
        if (c->x + c->width == TheGrid()->width()) ExpectInside(OnScreen(c->gameObject()), Visible(), c->gameObject()->name() + " scrolled to");
      Screenshot("live-kept-play-scrolled-" + std::to_string(lift));
      TogglePlay();
      layout = Workspace()->Controls();
      ASSERT_EQ(layout.size(), saved.size()) << "the next save keeps every control";
    }
  }
}

// The same layout where it scrolls (a phone): the child taps the edge arrows to its right end and
// back, editing and playing. A shown arrow lies beside the view's cells, in the room the view keeps
// clear, and a finger on it reaches no control scrolled past the view's edge (the view clips them),
// so no control's button lies under an arrow.
TEST_P(LiveLayoutStyleTest, TheScrollArrowsLieOverNoControl) {
  ConnectRobot(AllModules());
  OpenWith(TabletLayout());
  const auto arrowsClear = [&](const std::string& when) {
    SCOPED_TRACE(when);
    const engine::Rect view = OnScreen(Find("Zoom"));
    int shown = 0;
    for (const char* name : {"MoreLeft", "MoreRight", "MoreDown", "MoreUp"}) {
      GameObject* arrow = Find(name);
      if (!arrow) continue;
      ++shown;
      const engine::Rect a = OnScreen(arrow);
      const float overlapX = std::min(a.xMax(), view.xMax()) - std::max(a.xMin(), view.xMin());
      const float overlapY = std::min(a.yMax(), view.yMax()) - std::max(a.yMin(), view.yMin());
      EXPECT_FALSE(overlapX > 0.5f && overlapY > 0.5f) << name << " lies over the view's cells";
      for (const engine::Vector2 at : {a.center(), engine::Vector2{a.xMin() + 1, a.yMin() + 1}, engine::Vector2{a.xMax() - 1, a.yMax() - 1}}) {
        engine::PointerEventData e;
        e.position = at;
        std::vector<engine::RaycastResult> hits;
        engine::EventSystem::current().RaycastAll(e, hits);
        for (const auto& hit : hits)
          EXPECT_FALSE(hit.object() && hit.object()->IsChildOf(TheGrid()->gameObject())) << name << " over " << hit.object()->name();
      }
    }
    return shown;
  };
  const bool scrolls = TheGrid()->width() > TheGrid()->visible().columns;
  for (bool play : {false, true}) {
    SCOPED_TRACE(play ? "playing" : "editing");
    if (play) TogglePlay();
    int rests = 0, withArrows = 0;
    for (const char* towards : {"MoreRight", "MoreLeft"}) {
      for (int i = 0; i < 6; ++i) {
        withArrows += arrowsClear(std::string(towards) + " tapped " + std::to_string(i) + " times") > 0;
        ++rests;
        if (!Find(towards)) break;
        Tap(towards);
        Seconds(0.5);
      }
      Screenshot(std::string("live-arrows-") + (play ? "play-" : "edit-") + (towards == std::string("MoreRight") ? "end" : "start"));
    }
    EXPECT_EQ(withArrows > 0, scrolls) << "arrows show where the grid scrolls, at " << rests << " rests";
    EXPECT_EQ(Workspace()->Controls().size(), kTabletLayout.size());
  }
  // Editing again, a control the child carries over the menu (to delete it) is not clipped away.
  TogglePlay();
  const auto* clip = Find("Zoom")->GetComponent<engine::RectMask>();
  ASSERT_NE(clip, nullptr);
  EXPECT_TRUE(clip->enabled());
  const engine::Vector2 from = CentreOf(Find("Control servo")), menu = CentreOf(Find("MenuPanel"));
  Press(from);
  for (int i = 1; i <= 8; ++i) MoveTo(from + (menu - from) * (static_cast<float>(i) / 8));
  Frames(2);
  EXPECT_FALSE(clip->enabled()) << "the carried control shows over the menu";
  MoveTo(from);
  Release(from);
  Frames(2);
  EXPECT_TRUE(clip->enabled());
  EXPECT_EQ(Workspace()->Controls().size(), kTabletLayout.size());
}

// The layout where it scrolls, changed and saved by the child (a control picked up and put back,
// then Back): its card's picture shows the whole grid, not the part scrolled into view.
TEST_P(LiveLayoutStyleTest, ASavedLayoutIsPicturedWhole) {
  ConnectRobot(AllModules());
  OpenWith(TabletLayout());
  const float cells = static_cast<float>(TheGrid()->width()) / static_cast<float>(TheGrid()->height());
  const engine::Vector2 servo = CentreOf(Find("Control servo"));
  Press(servo);
  Release(servo);
  Frames(2);
  Tap("Back");
  Frames(3);
  const ProjectLiveXml* saved = handover::liveProject.Get<ProjectLiveXml>();
  ASSERT_TRUE(saved && !saved->path.empty()) << "the layout was saved";
  const auto picture = engine::ImageCodec::Load(ProjectLiveXml::Format().PreviewPath(saved->path));
  ASSERT_TRUE(picture.has_value());
  EXPECT_NEAR(static_cast<float>(picture->width) / static_cast<float>(picture->height), cells, cells * 0.03f)
      << "the picture has the whole grid's proportions";
}

// A layout whose controls cover every cell in view and one column more: in edit mode no free cell
// is left to drag the grid by, so the child taps the arrow at the view's edge until the last
// column is in view, and back.
TEST_P(LiveLayoutStyleTest, AGridCoveredWithControlsScrollsByItsEdgeArrowsInEditMode) {
  ConnectRobot(AllModules());
  OpenWith({});
  const int columns = TheGrid()->visible().columns, rows = TheGrid()->visible().rows;
  ASSERT_GT(columns, 1);
  std::vector<ControlXml> layout;
  const char* kinds[] = {"playSound", "button", "proximity", "light", "sound", "motion", "temperature"};
  for (int x = 0; x <= columns; ++x)
    for (int y = 0; y < rows; ++y) {
      ControlXml c = Saved(*ControlKinds::Find(kinds[(x * rows + y) % std::size(kinds)]), x, y);
      c.index = (x * rows + y) / static_cast<int>(std::size(kinds)) % 4;
      layout.push_back(c);
    }
  OpenWith(layout);
  ASSERT_FALSE(Workspace()->playing());
  ASSERT_EQ(TheGrid()->width(), columns + 1) << "the column that did not fit widens the grid";
  for (int y = 0; y < TheGrid()->height(); ++y)
    for (int x = 0; x < TheGrid()->width(); ++x) ASSERT_TRUE(TheGrid()->cells().Taken(x, y)) << x << "," << y;
  auto lastColumnInView = [&] {
    for (ZukiComponent* c : engine::Scene::FindObjectsOfType<ZukiComponent>())
      if (c->x == columns) {
        const engine::Rect r = OnScreen(c->gameObject());
        if (r.xMax() > Visible().xMax() + 0.5f) return false;
      }
    return true;
  };
  EXPECT_FALSE(lastColumnInView());
  EXPECT_EQ(Find("MoreLeft"), nullptr) << "nothing lies left of the grid's start";
  ASSERT_NE(Find("MoreRight"), nullptr);
  ExpectInside(OnScreen(Find("MoreRight")), Visible(), "the arrow");
  Screenshot("live-covered-edit");
  for (int i = 0; i < 4 && !lastColumnInView(); ++i) {
    Tap("MoreRight");
    Seconds(0.5);
  }
  EXPECT_TRUE(lastColumnInView());
  EXPECT_EQ(Find("MoreRight"), nullptr) << "at the grid's end its arrow goes";
  ASSERT_NE(Find("MoreLeft"), nullptr);
  Screenshot("live-covered-edit-scrolled");
  for (int i = 0; i < 4 && Find("MoreLeft"); ++i) {
    Tap("MoreLeft");
    Seconds(0.5);
  }
  EXPECT_EQ(Find("MoreLeft"), nullptr) << "back at the start";
  EXPECT_EQ(Workspace()->Controls().size(), layout.size()) << "the taps moved and dropped nothing";
}

// Every control kind, playing: each tappable part at least 9 mm and apart from the others.
TEST_P(LiveLayoutStyleTest, EveryControlKindHasFullSizedTargetsApart) {
  ConnectRobot(AllModules());
  for (const ControlKind& kind : ControlKinds::All()) {
    SCOPED_TRACE(kind.key);
    OpenWith({Saved(kind, 1, 0)});
    ASSERT_NE(Find("Control " + std::string(kind.key)), nullptr);
    TogglePlay();
    ASSERT_TRUE(Workspace()->playing());
    EXPECT_THAT(testsupport::TapTargetViolations(), ::testing::IsEmpty());
    Screenshot("live-kind-" + std::string(kind.key));
  }
}

// A live card says the day its layout was saved ("dd MMMMM yyyy", the month in the app's language)
// and shows its picture in the picture's own proportions.
TEST_P(LiveLayoutStyleTest, ACardShowsItsDateAndItsPictureUnsquashed) {
  engine::Scene::RegisterScreen("live_cards", [] {
    live::BuildLiveProjectsPage(kit::ScreenCanvas({.name = "Page"}));
  });
  auto saved = ProjectLive::Save("Project", std::nullopt, {{.type = "led", .index = 0}});
  ASSERT_TRUE(saved.has_value());
  engine::Bitmap wide;
  wide.width = 200;
  wide.height = 50;
  wide.rgba.assign(200 * 50 * 4, 200);
  ASSERT_TRUE(engine::ImageCodec::SaveImage(saved->path + ".png", wide));
  // 5 March 2026 at noon, on this machine's clock.
  std::tm noon{};
  noon.tm_year = 2026 - 1900;
  noon.tm_mon = 2;
  noon.tm_mday = 5;
  noon.tm_hour = 12;
  noon.tm_isdst = -1;
  const auto when = std::chrono::system_clock::from_time_t(std::mktime(&noon));
  std::filesystem::last_write_time(saved->path, std::filesystem::file_time_type::clock::now() +
                                                    std::chrono::duration_cast<std::filesystem::file_time_type::duration>(
                                                        when - std::chrono::system_clock::now()));
  for (auto [language, text] : {std::pair{Zukiworks::Localization::Language::English, "05 March 2026"},
                                std::pair{Zukiworks::Localization::Language::German, "05 März 2026"}}) {
    SCOPED_TRACE(text);
    SetLanguage(language);
    Open("live_cards");
    ASSERT_TRUE(RunUntil([] { return Find("Preview") != nullptr; })) << "the picture is decoded off the frame loop";
    Frames(3);
    GameObject* date = Find("Date");
    ASSERT_NE(date, nullptr);
    EXPECT_EQ(date->GetComponent<engine::Text>()->text(), text);
    const engine::Rect picture = OnScreen(Find("Preview"));
    EXPECT_NEAR(picture.width / picture.height, 4.0f, 0.05f) << "the picture keeps its 4 : 1";
    ExpectInside(picture, OnScreen(Find("Open")), "the picture inside the card's face");
    const GameObject* card = date->transform().parent()->gameObject();
    ExpectInside(OnScreen(Find("NameRow")), OnScreen(card), "the name and its pencil on the card");
    Screenshot(std::string("live-card-") + (language == Zukiworks::Localization::Language::German ? "de" : "en"));
  }
}

INSTANTIATE_TEST_SUITE_P(Styles, LiveLayoutStyleTest, ::testing::ValuesIn(testsupport::kLayoutStyles),
                         [](const auto& info) { return std::string(info.param.name); });
