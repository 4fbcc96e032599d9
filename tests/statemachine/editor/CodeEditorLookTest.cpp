// The state-machine editor as a child reads it, in both layout styles and both languages: every
// dock item its own picture (numbered items their own name), one label size per drawer that no
// name outgrows, the movement drawer's own icon; arrows a finger can follow with heads that show,
// the one into the start state too; crowded states whose opposite arrows keep their heads apart,
// whose start flag stays off the state above and whose loop keeps its incoming arrow's head in
// sight; a loop that shows its repeat count and keeps the trigger on its incoming arrow outside
// it; a run that keeps the running state in view and gives the view back at Stop; a settings
// panel clear of the screen's edges that leaves the program in sight and keeps clear of what
// another layer lays over it; a full state whose tiles keep clear of one another; a tile a state
// refuses starting a state clear of it; Start on an empty program that runs nothing; and Back at
// the body size in a challenge's crowded bar.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "handover/Handover.h"
#include "statemachine/editor/ActionContainer.h"
#include "statemachine/editor/CodeDock.h"
#include "statemachine/editor/CodeLooks.h"
#include "statemachine/editor/CodeSession.h"
#include "statemachine/editor/CodeScreenFixture.h"
#include "statemachine/editor/CodeTiles.h"
#include "statemachine/editor/FieldPanel.h"
#include "statemachine/editor/LoopStateContainer.h"
#include "statemachine/editor/ProgramStep.h"
#include "statemachine/editor/StartFlag.h"
#include "statemachine/editor/StateContainer.h"
#include "statemachine/elements/Catalogue.h"
#include "statemachine/StateMachineFixture.h"
#include "statemachine/elements/Trigger.h"
#include "support/ScreenGeometry.h"
#include "ui/drag/ObjectCreator.h"
#include "ui/kit/Build.h"
#include "ui/kit/Density.h"
#include "ui/kit/FitText.h"
#include "ui/kit/Theme.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using Zukiworks::Localization::Language;

float Mm(float pixels) { return pixels / engine::Screen::dpi() * 25.4f; }

std::string SpriteOf(const GameObject* picture) {
  const auto* image = picture ? picture->GetComponent<engine::Image>() : nullptr;
  return image && image->sprite() ? image->sprite()->texture : std::string();
}

class CodeEditorLook : public codetest::CodeScreenFixture {
protected:
  // A point inside the arrow head's triangle: from the head's centre a little toward its tip.
  static Vector2 InsideHead(const Transition* arrow) {
    GameObject* head = arrow->gameObject()->FindDeep("End");
    const engine::Vector3 c = head->transform().position();
    const engine::Vector3 tip = head->transform().TransformPoint({0, -6, 0});  // the sprite points down before its turn
    return {c.x + (tip.x - c.x), c.y + (tip.y - c.y)};
  }
};

TEST_P(CodeEditorLook, EveryDockItemHasItsOwnPictureAndEachDrawerOneLabelSizeThatFitsEveryName) {
  Connect([](sim::SimConfig& c) {
    c.modules |= Module::BitmaskForType(ModuleType::Button, 0) | Module::BitmaskForType(ModuleType::Accelerometer, 0) |
                 Module::BitmaskForType(ModuleType::LedDisplay, 0) | Module::BitmaskForType(ModuleType::LedMatrix, 0);
  });
  for (Language language : {Language::English, Language::German}) {
    SCOPED_TRACE(language == Language::English ? "English" : "German");
    SetLanguage(language);
    OpenNewProgram();
    const std::string suffix = language == Language::English ? "" : "-de";
    for (int category = 0;; ++category) {
      GameObject* button = Find("Category " + std::to_string(category));
      if (!button) break;
      SCOPED_TRACE("drawer " + std::to_string(category));
      Tap(button);
      Seconds(0.4);
      GameObject* group = Find("Group " + std::to_string(category));
      ASSERT_NE(group, nullptr);
      std::set<std::string> pictures, names;
      std::set<int> sizes;
      int items = 0;
      for (ObjectCreator* creator : group->GetComponentsInChildren<ObjectCreator>()) {
        GameObject* item = creator->gameObject();
        GameObject* label = item->FindDeep("Name");
        ASSERT_NE(label, nullptr) << item->name();
        auto* text = label->GetComponent<engine::Text>();
        auto* fit = label->GetComponent<kit::FitText>();
        EXPECT_EQ(text->text(), fit->source()) << item->name() << " is cut";
        EXPECT_FALSE(fit->source().empty()) << item->name() << " has no name";
        sizes.insert(text->fontSize());
        names.insert(fit->source());
        if (!item->FindDeep("Badge")) {
          pictures.insert(SpriteOf(item->FindDeep("Icon")));
        } else {
          EXPECT_NE(fit->source().find_first_of("0123456789"), std::string::npos) << "a numbered item names its number: " << fit->source();
        }
        ++items;
      }
      EXPECT_GT(items, 0);
      EXPECT_EQ(sizes.size(), 1u) << "one label size per drawer";
      EXPECT_EQ(static_cast<int>(names.size()), items) << "every item its own name";
      int plain = 0;
      for (ObjectCreator* creator : group->GetComponentsInChildren<ObjectCreator>()) plain += creator->gameObject()->FindDeep("Badge") ? 0 : 1;
      EXPECT_EQ(static_cast<int>(pictures.size()), plain) << "every kind its own picture";
      Screenshot("dock-" + std::to_string(category) + suffix);
    }
    // The movement drawer's button is no motor's gear.
    GameObject* motor = Find("Dock action motor");
    ASSERT_NE(motor, nullptr);
    EXPECT_NE(SpriteOf(Find("Category " + std::to_string(Dock::Movement))->FindDeep("Icon")), SpriteOf(motor->FindDeep("Icon")));
  }
}

TEST_P(CodeEditorLook, ArrowsAreThickWithHeadsThatShowTheOneIntoTheStartStateToo) {
  Connect();
  OpenNewProgram();
  State* start = StateAt(0.45f, 0.3f, "motor");
  State* right = StateAt(0.8f, 0.3f, "light");
  State* above = StateAt(0.45f, 0.9f, "sound");
  Workspace()->SetStartState(start);
  Transition* out = ArrowBetween(start, right);
  Transition* back = ArrowBetween(right, start);
  Transition* down = ArrowBetween(above, start);  // into the start state from above, past its flag
  Seconds(0.4);
  auto shot = Screenshot("code-arrows");
  ASSERT_TRUE(shot);
  for (Transition* arrow : {out, back, down}) {
    SCOPED_TRACE(arrow == out ? "out" : arrow == back ? "back" : "down");
    const engine::Rect line = WorldRect(arrow->gameObject()->FindDeep("Start"));
    const engine::Rect head = WorldRect(arrow->gameObject()->FindDeep("End"));
    EXPECT_GE(Mm(std::min(line.width, line.height)), 1.0f) << "a hairline";
    EXPECT_GE(Mm(std::min(head.width, head.height)), 3.0f) << "a head too small to see";
    EXPECT_TRUE(Navy(*shot, InsideHead(arrow))) << "the head is covered";
  }
}

// A crowded program as a child draws it: two neighbouring states joined both ways, a third just
// above the start state, a fourth wrapped in a loop after its arrow was drawn.
TEST_P(CodeEditorLook, CrowdedStatesKeepEveryArrowHeadAndTheStartFlagInSight) {
  Connect();
  OpenNewProgram();
  State* start = StateAt(0.35f, 0.35f, "motor");
  State* right = StateAt(0.4f, 0.35f, "light");
  State* above = StateAt(0.35f, 0.6f, "sound");
  State* looped = StateAt(0.6f, 0.35f, "standby");
  const engine::Vector3 at = start->transform().localPosition();
  right->transform().SetLocalPosition(at + engine::Vector3{300, 0, 0});  // rims 140 apart
  above->transform().SetLocalPosition(at + engine::Vector3{0, 175, 0});  // rims 15 apart
  looped->transform().SetLocalPosition(at + engine::Vector3{650, 0, 0});
  Workspace()->SetStartState(start);
  Frames(2);
  Tap("Connect");
  Drag(Screen(start), Screen(right), 12);
  Drag(Screen(right), Screen(start), 12);
  Drag(Screen(right), Screen(looped), 12);
  Tap("Connect");
  Tap("Loop");
  TapAt(Screen(looped) + Vector2{0, 30});
  Frames(2);
  ASSERT_NE(looped->gameObject()->parent()->GetComponent<LoopStateContainer>(), nullptr) << "wrapped in a loop";
  Seconds(0.5);
  Transition *out = nullptr, *back = nullptr, *in = nullptr;
  for (Transition* t : Arrows()) (t->to() == right ? out : t->to() == start ? back : in) = t;
  ASSERT_TRUE(out && back && in);
  ASSERT_EQ(in->to(), looped) << "the wrapped state keeps its arrow";
  auto shot = Screenshot("code-crowded");
  ASSERT_TRUE(shot);

  // Opposite arrows run apart: neither head covers the other, both show.
  const engine::Rect outHead = WorldRect(out->gameObject()->FindDeep("End"));
  const engine::Rect backHead = WorldRect(back->gameObject()->FindDeep("End"));
  EXPECT_FALSE(outHead.Overlaps(backHead)) << "the heads of the two opposite arrows overlap";
  EXPECT_FALSE(outHead.Overlaps(WorldRect(back->gameObject()->FindDeep("Start")))) << "a head lies on the other arrow";
  for (Transition* arrow : {out, back, in}) {
    SCOPED_TRACE(arrow == out ? "out" : arrow == back ? "back" : "into the loop");
    EXPECT_TRUE(Navy(*shot, InsideHead(arrow))) << "the head is covered";
  }
  // The arrow into the wrapped state ends at its loop's box, its head outside it.
  const engine::Rect box = WorldRect(looped->gameObject()->parent()->GetComponentInParent<State>()->gameObject());
  EXPECT_LE(WorldRect(in->gameObject()->FindDeep("End")).center().x, box.x) << "the head lies under the loop";

  // The start flag stands on its state's rim, clear of the state just above.
  GameObject* flag = Find("Flag");
  ASSERT_NE(flag, nullptr);
  EXPECT_TRUE(flag->IsChildOf(start->gameObject()));
  const engine::Rect f = WorldRect(flag), a = WorldRect(above->gameObject()), s = WorldRect(start->gameObject());
  const float apart = std::hypot(f.center().x - a.center().x, f.center().y - a.center().y);
  EXPECT_GE(apart, f.width / 2 + a.width / 2) << "the flag covers the state above";
  const float fromStart = std::hypot(f.center().x - s.center().x, f.center().y - s.center().y);
  EXPECT_NEAR(fromStart, s.width / 2 + f.width / 2, f.width * 0.2f) << "standing on the start state's rim";
  // Moved away, the state above gives the top back to the flag.
  above->transform().SetLocalPosition(at + engine::Vector3{-600, 400, 0});
  Frames(3);
  EXPECT_EQ(start->gameObject()->GetComponentInChildren<StartFlag>()->side(), (Vector2{0, 1}));
}

TEST_P(CodeEditorLook, ALoopShowsItsCountAndTheTriggerOnItsArrowStaysOutsideIt) {
  Connect();
  OpenNewProgram();
  State* before = StateAt(0.25f, 0.5f, "motor");
  GameObject* parent = Top()->container();
  const Vector2 p = At(0.65f, 0.5f);
  State* loop = CodeTiles::MakeLoop(parent, parent->transform().InverseTransformPoint({p.x, p.y, 0}), 3);
  auto* members = loop->GetComponent<LoopStateContainer>();
  for (float x : {0.0f, 200.0f}) {
    State* m = CodeTiles::MakeState(members->container(), {x, 0, 0});
    m->GetComponent<ActionContainer>()->AddAction(ActionTile("light", m->gameObject())->GetComponent<::Action>());
  }
  Transition* in = ArrowBetween(before, loop, "timer");
  Seconds(0.5);
  GameObject* count = loop->gameObject()->FindDeep("Count");
  ASSERT_NE(count, nullptr) << "the loop shows its repeat count";
  EXPECT_EQ(count->GetComponentInChildren<engine::Text>()->text(), "3×");
  members->SetCount(0);
  Frames(2);
  EXPECT_EQ(count->GetComponentInChildren<engine::Text>()->text(), "∞");
  const engine::Rect tile = WorldRect(in->Triggers()[0]->gameObject());
  const engine::Rect box = WorldRect(loop->gameObject());
  EXPECT_LE(tile.x + tile.width, box.x + 1) << "the timer tile lies on the loop";
  Screenshot("code-loop");
}

// The count badge is the loop's settings: the child taps it and slides the count past 10.
TEST_P(CodeEditorLook, TappingALoopsCountOpensItsPanelAndTheEndOfTheSliderRepeatsForever) {
  Connect();
  OpenNewProgram();
  GameObject* parent = Top()->container();
  const Vector2 p = At(0.5f, 0.4f);
  State* loop = CodeTiles::MakeLoop(parent, parent->transform().InverseTransformPoint({p.x, p.y, 0}), 2);
  auto* members = loop->GetComponent<LoopStateContainer>();
  State* m = CodeTiles::MakeState(members->container(), {0, 0, 0});
  m->GetComponent<ActionContainer>()->AddAction(ActionTile("light", m->gameObject())->GetComponent<::Action>());
  Seconds(0.5);
  GameObject* count = loop->gameObject()->FindDeep("Count");
  ASSERT_NE(count, nullptr);
  Tap(count);
  Seconds(0.5);  // the pop-up grows in
  auto* panel = engine::Scene::FindObjectOfType<FieldPanel>();
  ASSERT_NE(panel, nullptr) << "the badge opens the loop's panel";
  const FieldView* row = panel->View("slider");
  ASSERT_TRUE(row && row->slider.Get());
  EXPECT_EQ(row->slider->value(), 2) << "the panel shows the loop's count";
  Drag(CentreOf(row->slider->handleRect->gameObject()), CentreOf(row->slider->handleRect->gameObject()) + Vector2{2000, 0});
  Frames(2);
  EXPECT_EQ(row->value->text(), "∞");
  EXPECT_LE(members->count(), 0) << "past 10 the loop repeats without end";
  EXPECT_EQ(count->GetComponentInChildren<engine::Text>()->text(), "∞");
  Screenshot("code-loop-panel");
}

TEST_P(CodeEditorLook, ARunKeepsTheRunningStateInViewAndGivesTheViewBackAtStop) {
  Connect();
  OpenNewProgram();
  State* near = StateAt(0.4f, 0.5f, "motor");
  State* far = StateAt(0.6f, 0.5f, "light");
  // The second state far beyond the right edge, where a child may have put it before panning back.
  far->transform().SetLocalPosition(far->transform().localPosition() + engine::Vector3{3000, 0, 0});
  Transition* arrow = ArrowBetween(near, far, "timer");
  smtest::ReadRecord(*arrow->Triggers()[0]->GetComponent<DataHolder>(), "value=\"500\" value2=\"500\"");
  ArrowBetween(far, near, "timer");  // back after 30 s: the run goes on while the test looks
  Workspace()->SetStartState(near);
  Seconds(0.3);
  GameObject* content = Find("Content");
  const engine::Vector3 before = content->transform().localPosition();
  const engine::Rect view = WorldRect(Find("Workspace"));
  Tap("StartButton");
  Seconds(0.3);
  ASSERT_TRUE(Workspace()->Running());
  EXPECT_EQ(content->transform().localPosition(), before) << "the running state is in view: nothing moves";
  ASSERT_TRUE(RunUntil([&] { return far->GetComponent<ProgramStep>()->lit(); }, 3));
  Seconds(1.5);
  const engine::Rect shown = WorldRect(far->gameObject());
  EXPECT_GE(shown.x, view.x) << "the running state is brought into view";
  EXPECT_LE(shown.x + shown.width, view.x + view.width);
  Screenshot("code-run-follow");
  Tap("StartButton");
  Seconds(0.6);
  EXPECT_FALSE(Workspace()->Running());
  const engine::Vector3 after = content->transform().localPosition();
  EXPECT_NEAR(after.x, before.x, 0.5f) << "the view comes back after Stop";
  EXPECT_NEAR(after.y, before.y, 0.5f);
}

// The light's panel is the widest: opened from a tile near either side, it stays a page margin
// clear of every screen edge.
// The light's panel, and the widest: the turn's dial with its robot beside it.
TEST_P(CodeEditorLook, ASettingsPanelKeepsAMarginFromEveryScreenEdge) {
  Connect();
  OpenNewProgram();
  for (const auto& [kind, fx] : {std::pair{"light", 0.9f}, std::pair{"light", 0.25f}, std::pair{"turn", 0.9f}, std::pair{"turn", 0.25f}}) {
    SCOPED_TRACE(std::string(kind) + " tile at " + std::to_string(fx) + " of the workspace");
    State* state = StateAt(fx, 0.8f, kind);
    Frames(2);
    Tap(state->gameObject()->GetComponentInChildren<::Action>()->gameObject());
    Seconds(0.5);  // the pop-up and the workspace slide into place
    GameObject* window = Find("SettingsPopup") ? Find("SettingsPopup")->FindDeep("Window") : nullptr;
    ASSERT_NE(window, nullptr) << "the tap opens the tile's panel";
    const engine::Rect w = WorldRect(window);
    const float least = kit::Size::MarginMm - 0.5f;
    EXPECT_GE(Mm(w.x), least) << "left edge";
    EXPECT_GE(Mm(w.y), least) << "bottom edge";
    EXPECT_GE(Mm(static_cast<float>(engine::Screen::width()) - (w.x + w.width)), least) << "right edge";
    EXPECT_GE(Mm(static_cast<float>(engine::Screen::height()) - (w.y + w.height)), least) << "top edge";
    Screenshot(std::string("code-") + kind + (fx > 0.5f ? "-panel-right" : "-panel-left"));
    TapAt({5, 5});  // beside the window: the dimmed backdrop closes it
    Seconds(0.5);
    EXPECT_EQ(Find("SettingsPopup"), nullptr);
    engine::Destroy(state->gameObject());
    Frames(2);
  }
}

// A tall panel opened from a tile leaves the rest of the program in sight: a column of three
// states, the panel opened from the lowest and the highest, motor and wait alike.
TEST_P(CodeEditorLook, ASettingsPanelLeavesTheProgramInSight) {
  Connect();
  struct Case {
    const char* kind;
    int tapped;  // 0 the lowest state, 2 the highest
  };
  for (const Case& c : {Case{"motor", 0}, Case{"motor", 2}, Case{"standby", 0}, Case{"standby", 2}}) {
    SCOPED_TRACE(std::string(c.kind) + " panel from state " + std::to_string(c.tapped));
    OpenNewProgram();
    std::vector<State*> column;
    for (float fy : {0.2f, 0.5f, 0.8f}) column.push_back(StateAt(0.55f, fy, c.kind));
    Frames(2);
    Tap(column[static_cast<std::size_t>(c.tapped)]->gameObject()->GetComponentInChildren<::Action>()->gameObject());
    Seconds(0.5);
    GameObject* window = Find("SettingsPopup") ? Find("SettingsPopup")->FindDeep("Window") : nullptr;
    ASSERT_NE(window, nullptr);
    const engine::Rect w = WorldRect(window);
    const engine::Rect view = WorldRect(Find("Workspace"));
    for (std::size_t i = 0; i < column.size(); ++i) {
      const engine::Rect s = WorldRect(column[i]->gameObject());
      EXPECT_FALSE(s.Overlaps(w)) << "state " << i << " lies under the panel";
      EXPECT_TRUE(s.x >= view.x && s.y >= view.y && s.xMax() <= view.xMax() && s.yMax() <= view.yMax()) << "state " << i << " is out of sight";
    }
    const float least = kit::Size::MarginMm - 0.5f;
    EXPECT_GE(Mm(w.x), least);
    EXPECT_GE(Mm(w.y), least);
    EXPECT_GE(Mm(static_cast<float>(engine::Screen::width()) - w.xMax()), least);
    EXPECT_GE(Mm(static_cast<float>(engine::Screen::height()) - w.yMax()), least);
    Screenshot(std::string("code-panel-beside-") + c.kind + (c.tapped == 0 ? "-low" : "-high"));
    TapAt({5, 5});
    Seconds(0.5);
    EXPECT_EQ(Find("SettingsPopup"), nullptr);
  }
}

// What another layer lays over the workspace (a tour's band, joined to the session's covers) is
// counted as hiding: with a band over the upper half of where the panel stood before, the panel
// opens on another side of its state, clear of the band with its state. A band switched off
// covers nothing.
TEST_P(CodeEditorLook, ASettingsPanelKeepsClearOfWhatCoversTheProgram) {
  Connect();
  // The panel's window where a tap on the tile of `tapped` opens it, closed again.
  const auto openedAt = [this](State* tapped) {
    Tap(tapped->gameObject()->GetComponentInChildren<::Action>()->gameObject());
    Seconds(0.5);
    GameObject* window = Find("SettingsPopup") ? Find("SettingsPopup")->FindDeep("Window") : nullptr;
    EXPECT_NE(window, nullptr);
    const engine::Rect at = window ? WorldRect(window) : engine::Rect{};
    return at;
  };
  const auto close = [this] {
    TapAt({5, 5});
    Seconds(0.5);
    EXPECT_EQ(Find("SettingsPopup"), nullptr);
  };
  OpenNewProgram();
  State* tapped = StateAt(0.55f, 0.3f, "standby");
  Frames(2);
  const engine::Rect first = openedAt(tapped);
  close();
  // The band lies on the canvas, as a tour's bands do, over the upper half of the window's place.
  GameObject* canvas = tapped->gameObject()->GetComponentInParent<engine::Canvas>()->rootCanvas()->gameObject();
  const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
  GameObject* band = kit::Panel(canvas, {.name = "Band", .colour = kit::Palette::Card(),
                                         .place = {.anchorMin = {first.x / w, first.center().y / h}, .anchorMax = {first.xMax() / w, first.yMax() / h}}})
                         ->gameObject();
  CodeSession::Of(tapped->gameObject())->covers().Join(*band);
  for (const bool shown : {true, false}) {
    SCOPED_TRACE(shown ? "the band shows" : "the band is off");
    band->SetActive(shown);
    Frames(1);
    const engine::Rect bandRect = WorldRect(band);
    const engine::Rect panel = openedAt(tapped);
    if (shown) {
      EXPECT_FALSE(panel.Overlaps(bandRect)) << "the panel stands clear of the band";
      EXPECT_FALSE(WorldRect(tapped->gameObject()).Overlaps(bandRect)) << "its state lies under the band";
      Screenshot("code-panel-clear-of-band");
    } else {
      EXPECT_NEAR(panel.x, first.x, 1) << "with nothing over the program the panel stands where it stood";
      EXPECT_NEAR(panel.y, first.y, 1);
    }
    close();
  }
  engine::Destroy(band);
}

// A tour lays its line along the workspace's foot and its progress bar just above it, both joined
// to the session's covers. A two-tile state between the bar and the top, beside a sound state
// where the first tour puts them, or at the left: the tile's panel leaves its state whole in the
// workspace, clear of the bands and of the panel, and opens clear of both bands wherever it fits
// between the bar and the screen's top (a tablet; a phone's panel is taller than that room).
TEST_P(CodeEditorLook, ASettingsPanelAndItsStateStayClearOfTheTourBands) {
  Connect();
  struct Band {
    const char* name;
    float from, to, footMm, topMm;
  };
  const Band line{"line", 0.22f, 0.8f, 3, 17}, bar{"bar", 0.3f, 0.72f, 22, 26};
  const float barTop = bar.topMm * engine::Screen::dpi() / 25.4f;
  for (const float fx : {0.62f, 0.3f}) {
    SCOPED_TRACE(fx > 0.5f ? "beside the sound" : "at the left");
    OpenNewProgram();
    GameObject* canvas = Find("Workspace")->GetComponentInParent<engine::Canvas>()->rootCanvas()->gameObject();
    std::vector<GameObject*> bands;
    for (const Band& b : {line, bar}) {
      bands.push_back(kit::Panel(canvas, {.name = b.name, .colour = kit::Palette::Card(),
                                          .place = {.anchorMin = {b.from, 0}, .anchorMax = {b.to, 0}, .offsetMinMm = {0, b.footMm}, .offsetMaxMm = {0, b.topMm}}})
                          ->gameObject());
      Session()->covers().Join(*bands.back());
    }
    const engine::Rect view = WorldRect(Find("Workspace"));
    const float fy = ((barTop + view.yMax()) / 2 - view.y) / view.height;  // midway between the bar and the top
    StateAt(fx > 0.5f ? 0.28f : 0.7f, fy, "sound");
    State* tapped = StateAt(fx, fy, "light");
    GameObject* motor = CodeLooks::ActionTile(*Catalogue::FindAction("motor"), Top()->container(), 0);
    tapped->GetComponent<ActionContainer>()->PinAction(motor->GetComponent<::Action>(), false);
    Seconds(0.5);
    for (GameObject* band : bands) ASSERT_FALSE(WorldRect(tapped->gameObject()).Overlaps(WorldRect(band))) << "the state starts clear of the " << band->name();
    Tap(motor);
    Seconds(0.5);
    GameObject* window = Find("SettingsPopup") ? Find("SettingsPopup")->FindDeep("Window") : nullptr;
    ASSERT_NE(window, nullptr);
    const engine::Rect w = WorldRect(window);
    const engine::Rect s = WorldRect(tapped->gameObject());
    const float margin = kit::Size::MarginMm * engine::Screen::dpi() / 25.4f;
    const bool fits = w.height + 2 * margin <= static_cast<float>(engine::Screen::height()) - barTop;
    for (GameObject* band : bands) {
      if (fits) {
        EXPECT_FALSE(w.Overlaps(WorldRect(band))) << "the panel lies under the " << band->name();
      }
      EXPECT_FALSE(s.Overlaps(WorldRect(band))) << "the tile's state lies under the " << band->name();
    }
    EXPECT_FALSE(s.Overlaps(w)) << "the tile's state lies under its panel";
    EXPECT_TRUE(s.x >= view.x && s.y >= view.y && s.xMax() <= view.xMax() && s.yMax() <= view.yMax()) << "the tile's state is out of sight";
    Screenshot(std::string("code-panel-clear-of-tour-") + (fx > 0.5f ? "beside" : "left"));
    TapAt({5, 5});
    Seconds(0.5);
    EXPECT_EQ(Find("SettingsPopup"), nullptr);
  }
}

// A light state that takes two motors and a sound, then a fifth tile, one at a time as drops
// pin them, keeps every tile clear of the others once they have glided to their places.
TEST_P(CodeEditorLook, TheTilesOfOneStateNeverOverlap) {
  Connect();
  OpenNewProgram();
  State* state = StateAt(0.6f, 0.5f, "light");
  struct Tile {
    const char* key;
    int module;
  };
  for (const Tile& t : {Tile{"motor", 0}, Tile{"motor", 1}, Tile{"sound", 0}, Tile{"standby", 0}}) {
    SCOPED_TRACE(std::string("after pinning ") + t.key + " " + std::to_string(t.module));
    GameObject* tile = CodeLooks::ActionTile(*Catalogue::FindAction(t.key), Top()->container(), t.module);
    auto* container = state->GetComponent<ActionContainer>();
    container->PinAction(tile->GetComponent<::Action>(), true);
    Seconds(0.5);
    // Tiles and their number badges are discs: what each draws, as circles.
    struct Disc {
      Vector2 centre;
      float radius;
    };
    const auto discs = [](const GameObject* tile) {
      std::vector<Disc> out;
      for (const engine::Image* g : tile->GetComponentsInChildren<engine::Image>())
        if (g->isActiveAndEnabled() && g->color().a > 0 && g->gameObject()->transform().lossyScale().x > 0) {
          const engine::Rect r = WorldRect(g->gameObject());
          out.push_back({r.center(), std::max(r.width, r.height) / 2});
        }
      return out;
    };
    const std::vector<::Action*> tiles = container->Actions();
    for (std::size_t i = 0; i < tiles.size(); ++i)
      for (std::size_t j = i + 1; j < tiles.size(); ++j)
        for (const Disc& a : discs(tiles[i]->gameObject()))
          for (const Disc& b : discs(tiles[j]->gameObject()))
            EXPECT_GE((a.centre - b.centre).Magnitude(), a.radius + b.radius - 0.5f)
                << tiles[i]->type << " " << i << " overlaps " << tiles[j]->type << " " << j;
  }
  EXPECT_EQ(state->GetComponent<ActionContainer>()->Count(), 5);
  Screenshot("code-state-five-tiles");
}

// A second tile for the same motor, dropped by the child right onto the state that holds the
// first, is refused there: its new state moves out from over that state, so neither hides the
// other's tiles; a tile the state takes stays in it.
TEST_P(CodeEditorLook, ATileAStateRefusesStartsAStateClearOfItNotOverIt) {
  Connect();
  OpenNewProgram();
  DragFromDock(Dock::Lights, "Dock action light", At(0.6f, 0.5f));
  ASSERT_EQ(States().size(), 1u);
  State* light = States().front();
  DragFromDock(Dock::Movement, "Dock action motor", Screen(light));
  ASSERT_EQ(States().size(), 1u) << "the light's state takes the motor";
  ASSERT_EQ(light->GetComponent<ActionContainer>()->Count(), 2);
  for (const Vector2 offset : {Vector2{0, 0}, Vector2{-20, 15}}) {
    SCOPED_TRACE("dropped " + std::to_string(offset.x) + ", " + std::to_string(offset.y) + " px from its centre");
    DragFromDock(Dock::Movement, "Dock action motor", Screen(light) + offset);
    Seconds(0.4);
    ASSERT_EQ(States().size(), 2u) << "the same motor twice is refused: a state of its own";
    EXPECT_EQ(light->GetComponent<ActionContainer>()->Count(), 2);
    State* own = States()[0] == light ? States()[1] : States()[0];
    const engine::Rect a = WorldRect(light->gameObject()), b = WorldRect(own->gameObject());
    const float apart = Vector2::Distance(Screen(light), Screen(own));
    EXPECT_GE(apart, (a.width + b.width) / 2) << "the new state lies over the state that refused its tile";
    if (offset.x != 0) {
      EXPECT_LT(Screen(own).x, Screen(light).x) << "it moves out on the side it was dropped";
    }
    EXPECT_GE(b.x, WorldRect(Find("Workspace")).x) << "and stays in the workspace";
    if (offset.x == 0) Screenshot("code-refused-tile");
    engine::Destroy(own->gameObject());
    Seconds(0.3);
  }
}

// A full state (five tiles) takes no sixth: a tile dropped on it, fresh from the dock or carried
// from a state of two, starts a state of its own clear of the full one instead of lying over its
// ring; the only tile of a state goes back to its state, and that state stays clear of it too.
TEST_P(CodeEditorLook, ATileDroppedOnAFullStateStartsAStateClearOfIt) {
  Connect();
  struct Case {
    const char* what;
    const char* besideTiles[2];  // the tiles of a second state, the first the one carried; none: a dock item
  } cases[] = {
      {"from the dock", {nullptr, nullptr}},
      {"from a state of two", {"standby", "light"}},
      {"the only tile of its state", {"standby", nullptr}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OpenNewProgram();
    State* full = StateAt(0.6f, 0.5f, "light");
    for (const auto& [key, module] : {std::pair{"motor", 0}, std::pair{"motor", 1}, std::pair{"sound", 0}, std::pair{"notification", 0}})
      full->GetComponent<ActionContainer>()->PinAction(CodeLooks::ActionTile(*Catalogue::FindAction(key), Top()->container(), module)->GetComponent<::Action>(), false);
    ASSERT_EQ(full->GetComponent<ActionContainer>()->Count(), ActionContainer::kMaxTiles);
    State* beside = nullptr;
    if (c.besideTiles[0]) {
      beside = StateAt(0.25f, 0.3f, c.besideTiles[0]);
      if (c.besideTiles[1]) beside->GetComponent<ActionContainer>()->PinAction(ActionTile(c.besideTiles[1], Top()->container())->GetComponent<::Action>(), false);
    }
    Seconds(0.5);
    const std::size_t before = States().size();
    if (beside)
      Drag(Screen(beside->GetComponent<ActionContainer>()->Actions().front()), Screen(full), 10);
    else
      DragFromDock(Dock::Specials, "Dock action standby", Screen(full));
    Seconds(0.5);
    EXPECT_EQ(full->GetComponent<ActionContainer>()->Count(), ActionContainer::kMaxTiles) << "the full state takes no sixth tile";
    const bool own = !beside || c.besideTiles[1];
    ASSERT_EQ(States().size(), before + own) << (own ? "the tile starts a state of its own" : "the tile goes back to its state");
    for (const State* s : States()) {
      if (s == full) continue;
      const engine::Rect a = WorldRect(full->gameObject()), b = WorldRect(s->gameObject());
      EXPECT_GE(Vector2::Distance(Screen(full), Screen(s)), (a.width + b.width) / 2) << "a state lies over the full state's ring";
      EXPECT_GE(b.x, WorldRect(Find("Workspace")).x) << "and stays in the workspace";
    }
    if (!own) {
      EXPECT_EQ(beside->GetComponent<ActionContainer>()->Count(), 1) << "the tile is back in its state";
    }
    Screenshot(std::string("code-full-state-refuses-") + (beside ? (own ? "carried" : "only") : "dock"));
  }
}

TEST_P(CodeEditorLook, StartOnAnEmptyProgramRunsNothing) {
  Connect();
  OpenNewProgram();
  const std::size_t sent = robot()->Received().size();
  GameObject* start = Find("StartButton");
  const std::string label = start->GetComponentInChildren<engine::Text>()->text();
  Tap(start);
  Frames(3);
  EXPECT_FALSE(Workspace()->Running());
  EXPECT_EQ(start->GetComponentInChildren<engine::Text>()->text(), label) << "Start did not turn into Stop";
  Frames(10);
  for (std::size_t i = sent; i < robot()->Received().size(); ++i)
    EXPECT_NE(robot()->Received()[i].command, 0x30) << "no run command is sent";
}

TEST_P(CodeEditorLook, BackKeepsTheBodySizeInAChallengesFullBar) {
  Connect();
  for (Language language : {Language::English, Language::German}) {
    SetLanguage(language);
    OpenNewProgram();
    auto* back = Find("Back")->GetComponentInChildren<engine::Text>();
    const int plain = back->fontSize();
    EXPECT_GE(static_cast<float>(plain), kit::Type::BodyMm * kit::UnitsPerMm(back->gameObject()) - 1) << "Back below the body size";
    // A challenge adds its preview control to the same bar.
    kit::Button(Find("TopBar"), {.name = "Preview", .text = kit::Text::Key("challenge.preview"), .icon = "play",
                                 .box = {.minWidthMm = 30, .minHeightMm = kit::Size::TapMm}});
    Frames(3);
    EXPECT_EQ(back->fontSize(), plain) << "Back shrinks in a fuller bar";
    EXPECT_EQ(back->text(), back->GetComponent<kit::FitText>()->source());
  }
}

INSTANTIATE_TEST_SUITE_P(Layouts, CodeEditorLook, ::testing::ValuesIn(testsupport::kLayoutStyles),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
