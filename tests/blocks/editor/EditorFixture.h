#pragma once
// The block editor as the app opens it: the hub with its block page and the "scratch" screen,
// the simulated robot connected over the real link.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "app/ConnectionManager.h"
#include "app/HubPages.h"
#include "app/HubScreen.h"
#include "app/StartupNotices.h"
#include "blocks/cards/ScratchProjectController.h"
#include "blocks/editor/ScratchDock.h"
#include "blocks/editor/ScratchEditorScreen.h"
#include "blocks/editor/ScratchWorkspace.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Preferences.h"
#include "handover/Handover.h"
#include "link/ZukiInterface.h"
#include "link/ZukiPlugin.h"
#include "support/ScreenTest.h"
#include "tutorials/tours/CodePage.h"

namespace blocks_test {

inline void RegisterEditorScreens() {
  hub::RegisterAppScreens();
  hub::SetPageContent(handover::kCodeProjectsPage, BuildCodePage);  // as the app composes it
  scratch::RegisterScratchScreen();
}

class EditorTest : public testsupport::ScreenStyleTest {
protected:
  EditorTest() : ScreenStyleTest(RegisterEditorScreens) {}
  void SetUp() override {
    ScreenStyleTest::SetUp();
    // The hub without its one-time panels over it.
    engine::Preferences::SetInt("show_policy", 0);
    NewAppScreen::show = false;
  }

  void Connect(std::uint64_t modules) {
    auto config = testsupport::QuickRobot();
    config.modules = modules;
    MakeRobot(config);
    ZukiPlugin::ConnectDevice("sim-0001");
    ASSERT_TRUE(RunUntil([this] { return robot()->Ready(); }));
    ConnectionManager::SendHandshake();
    ASSERT_TRUE(RunUntil([] { return ZukiInterface::configInt() != 0; }));
  }
  static ScratchWorkspace* Workspace() { return ScratchWorkspace::Instance(); }
  static ScratchDock* Dock() { return ScratchDock::Instance(); }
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
