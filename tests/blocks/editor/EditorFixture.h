#pragma once
// The block editor as the app opens it: the hub with its block page and the "scratch" screen,
// the simulated robot connected over the real link.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "app/HubPages.h"
#include "app/HubScreen.h"
#include "app/StartupNotices.h"
#include "blocks/cards/ScratchProjectController.h"
#include "blocks/editor/ScratchDock.h"
#include "blocks/editor/ScratchEditorScreen.h"
#include "blocks/editor/ScratchWatch.h"
#include "blocks/editor/ScratchWorkspace.h"
#include "blocks/elements/ScratchBlock.h"
#include "blocks/elements/ScratchElement.h"
#include "blocks/elements/ScratchSession.h"
#include "ui/drag/ObjectCreator.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Preferences.h"
#include "handover/Handover.h"
#include "link/ZukiInterface.h"
#include "support/ConnectedRobot.h"
#include "support/ScreenGeometry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransformUtility.h"
#include "tutorials/tours/CodePage.h"

namespace blocks_test {

inline void RegisterEditorScreens() {
  hub::RegisterAppScreens();
  hub::SetPageContent(handover::kCodeProjectsPage, BuildCodePage);  // as the app composes it
  scratch::RegisterScratchScreen();
}

class EditorTest : public testsupport::WithConnectedRobot<testsupport::ScreenStyleTest> {
protected:
  EditorTest() : WithConnectedRobot(RegisterEditorScreens) {}
  void SetUp() override {
    ScreenStyleTest::SetUp();
    // The hub without its one-time panels over it.
    engine::Preferences::SetInt("show_policy", 0);
    NewAppScreen::show = false;
  }

  void Connect(std::uint64_t modules) { ConnectRobot(modules); }
  // The open editor's session and the parts it keeps (null without an editor on the screen).
  static ScratchSession* Session() { return engine::Scene::FindObjectOfType<ScratchSession>(); }
  static ScratchWorkspace* Workspace() { return Session() ? Session()->workspace() : nullptr; }
  static ScratchWatch* Watch() { return Session() ? Session()->watch() : nullptr; }
  // A block of `kind` made in the workspace content, as the palette's creator makes it.
  static ScratchElement* MakeInContent(const std::string& kind) {
    ScratchFactory& f = ScratchFactory::Of(*Workspace()->content());
    f.parent = Workspace()->content();
    ScratchElement* e = f.Create(kind);
    f.parent = nullptr;
    return e;
  }
  // The blocks and reporters called `name` anywhere on the screen, palette pictures excepted.
  static std::vector<engine::GameObject*> Named(const std::string& name) {
    std::vector<engine::GameObject*> out;
    for (ScratchElement* e : engine::Scene::FindObjectsOfType<ScratchElement>())
      if (e->gameObject()->name() == name && !e->gameObject()->IsDestroying() && !e->gameObject()->GetComponentInParent<ObjectCreator>(true)) out.push_back(e->gameObject());
    return out;
  }
  static ScratchDock* Dock() { return Session() ? Session()->dock() : nullptr; }
  static ScratchBlock* StartBlock() {
    for (ScratchBlock* b : Workspace()->content()->GetComponentsInChildren<ScratchBlock>())
      if (b->startBlock) return b;
    return nullptr;
  }
  // The palette entry of a kind (in the open drawer or not).
  static engine::GameObject* Entry(const std::string& kind) {
    auto entries = Dock()->Entries(kind);
    return entries.empty() ? nullptr : entries.front();
  }
  void OpenCategory(int category) {
    Tap("Category" + std::to_string(category));
    Seconds(0.3);
  }
  // Drags a palette entry out by its left end, as a child takes a block to hang it under another,
  // and lets it go a little below `target`'s left end.
  void DragOut(const std::string& kind, const engine::GameObject* target) {
    const auto picture = PictureInView(kind);
    const auto under = testsupport::VisibleScreenRect(*target);
    ASSERT_TRUE(picture && under) << kind;
    const float inset = std::min(20.0f, 0.3f * picture->height);
    // Its corner a little right of the target's bottom-left corner.
    Carry({picture->x + inset, picture->y + picture->height - inset}, {under->x + inset + 10, under->y - inset}, picture->height);
  }
  // Carries the reporter `kind` out of the open drawer and lets it go with its left end on the
  // left end of `slot`, as the child plugs it in.
  void PlugOut(const std::string& kind, const engine::GameObject* slot) {
    const auto picture = PictureInView(kind);
    const auto into = testsupport::VisibleScreenRect(*slot);
    ASSERT_TRUE(picture && into) << kind;
    const float inset = std::min(20.0f, 0.3f * picture->height);
    Carry({picture->x + inset, picture->y + 0.5f * picture->height}, {into->x + inset, into->y + 0.5f * into->height}, picture->height);
  }
  // The picture of `kind`'s block in its entry's cell; one whose left end is off the screen comes
  // into view with a sideways swipe of the drawer.
  std::optional<engine::Rect> PictureInView(const std::string& kind) {
    engine::GameObject* entry = Entry(kind);
    engine::GameObject* shown = nullptr;
    if (entry && entry->activeInHierarchy())
      for (int i = 0; i < entry->transform().childCount(); ++i)
        if (engine::GameObject* c = entry->transform().GetChild(i)->gameObject(); c->name() == kind) shown = c;
    if (!shown) {
      ADD_FAILURE() << "no picture of " << kind << " in the open drawer";
      return std::nullopt;
    }
    const float w = static_cast<float>(layout().width);
    const float y = CentreOf(Dock()->row(Dock()->selectedCategory())).y;
    const auto left = [&] {
      engine::Canvas* canvas = engine::Canvas::Of(shown);
      return engine::RectTransformUtility::ScreenBounds(*shown->rectTransform<engine::RectTransform>(), canvas ? canvas->eventCamera() : nullptr).x;
    };
    for (int i = 0; i < 8 && (left() < 0.02f * w || left() > 0.6f * w); ++i) {
      if (left() < 0.02f * w)
        Drag(engine::Vector2{0.3f * w, y}, engine::Vector2{0.6f * w, y}, 12);
      else
        Drag(engine::Vector2{0.6f * w, y}, engine::Vector2{0.3f * w, y}, 12);
      Seconds(0.5);
    }
    return testsupport::VisibleScreenRect(*shown);
  }
  // Up out of the drawer first (a sideways drag scrolls it), then across to the place; three
  // frames after the release.
  void Carry(engine::Vector2 from, engine::Vector2 to, float lift) {
    Press(from);
    const engine::Vector2 lifted = from + engine::Vector2{0, lift};
    for (int i = 1; i <= 4; ++i) MoveTo(from + (lifted - from) * (static_cast<float>(i) / 4));
    for (int i = 1; i <= 12; ++i) MoveTo(lifted + (to - lifted) * (static_cast<float>(i) / 12));
    Release(to);
    Frames(3);
  }
  // Frames the robot received since `from` with this command number.
  std::vector<std::vector<std::uint8_t>> Bodies(std::uint8_t command, std::size_t from = 0) const {
    std::vector<std::vector<std::uint8_t>> out;
    const auto& frames = robot()->Received();
    for (std::size_t i = from; i < frames.size(); ++i)
      if (frames[i].command == command) out.push_back(frames[i].body);
    return out;
  }
  std::size_t Sent() const { return robot()->Received().size(); }
};

}  // namespace blocks_test
