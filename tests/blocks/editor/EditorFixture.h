#pragma once
// The block editor as the app opens it: the hub with its block page and the "scratch" screen,
// the simulated robot connected over the real link.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "app/HubPages.h"
#include "app/HubScreen.h"
#include "app/StartupNotices.h"
#include "blocks/cards/ScratchProjectController.h"
#include "blocks/editor/ScratchDock.h"
#include "blocks/editor/ScratchEditorScreen.h"
#include "blocks/editor/ScratchWorkspace.h"
#include "blocks/elements/ScratchBlock.h"
#include "blocks/elements/ScratchElement.h"
#include "ui/drag/ObjectCreator.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Preferences.h"
#include "handover/Handover.h"
#include "link/ZukiInterface.h"
#include "support/ConnectedRobot.h"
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
  static ScratchWorkspace* Workspace() { return ScratchWorkspace::Instance(); }
  // A block of `kind` made in the workspace content, as the palette's creator makes it.
  static ScratchElement* MakeInContent(const std::string& kind) {
    ScratchFactory& f = ScratchFactory::Instance();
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
  static ScratchDock* Dock() { return ScratchDock::Instance(); }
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
  // Drags a palette entry out and lets it go a little below `target`.
  void DragOut(const std::string& kind, const engine::GameObject* target) {
    engine::GameObject* entry = Entry(kind);
    ASSERT_TRUE(entry && entry->activeInHierarchy()) << kind;
    // Entries beyond the screen's right edge (clipped away: no centre) come into view with a
    // sideways swipe of the drawer.
    const float w = static_cast<float>(layout().width);
    const float y = CentreOf(Dock()->row(Dock()->selectedCategory())).y;
    for (int i = 0; i < 8 && (CentreOf(entry).x <= 0 || CentreOf(entry).x > 0.7f * w); ++i) {
      Drag(engine::Vector2{0.6f * w, y}, engine::Vector2{0.3f * w, y}, 12);
      Seconds(0.5);
    }
    Drag(CentreOf(entry), CentreOf(target) + engine::Vector2{10, -20}, 16);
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
