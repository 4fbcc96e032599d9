#pragma once
// A small host for one settings panel at a time, as the editor's pop-up opens it: a kit canvas, a
// tile made by the catalogue with its holder, a pop-up under the canvas and the kind's panel
// template built into it, given the tile's element number and its holder. The simulated robot is
// connected over the real link.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "link/ZukiInterface.h"
#include "link/ZukiPlugin.h"
#include "statemachine/editor/CodeSession.h"
#include "statemachine/elements/Action.h"
#include "statemachine/elements/Catalogue.h"
#include "statemachine/editor/FieldPanel.h"
#include "support/RealTimeRobot.h"
#include "support/ScreenTest.h"
#include "ui/kit/Build.h"
#include "ui/kit/Screen.h"
#include "ui/popups/Popup.h"

namespace settingstest {

enum class Side { Action, Trigger };

inline engine::Ref<engine::GameObject>& HostCanvas() {
  static engine::Ref<engine::GameObject> canvas;
  return canvas;
}

inline void RegisterHost() {
  engine::Scene::RegisterScreen("panel_host", [] {
    engine::GameObject* canvas = kit::ScreenCanvas({.name = "PanelHost"});
    canvas->AddComponent<CodeSession>();  // the editor's session: opening a panel marks a change
    kit::Panel(canvas, {.name = "Background", .colour = kit::Palette::Background(), .sprite = ""});
    HostCanvas() = canvas->ref();
  });
}

class PanelHostTest : public testsupport::ScreenStyleTest {
protected:
  PanelHostTest() : ScreenStyleTest(RegisterHost) {}

  // The host's session (the editor's changed flag); null before the host is open.
  static CodeSession* Session() { return HostCanvas().Get() ? HostCanvas().Get()->GetComponent<CodeSession>() : nullptr; }

  void Connect(std::uint64_t modules = testsupport::QuickRobot().modules) {
    auto config = testsupport::QuickRobot();
    config.modules = modules;
    MakeRobot(config);
    ZukiPlugin::ConnectDevice("sim-0001");
    ASSERT_TRUE(RunUntil([this] { return robot()->Ready(); }));
    testsupport::SendConnectHandshake();
    ASSERT_TRUE(RunUntil([] { return ZukiInterface::configInt() != 0; }));
  }

  // A tile of the kind on the host canvas, with its element number.
  engine::GameObject* MakeTile(Side side, const std::string& key, int element = 0) {
    if (!HostCanvas().Get()) Open("panel_host");
    engine::GameObject* tile = side == Side::Action ? Catalogue::MakeActionTile(key, HostCanvas().Get())
                                                    : Catalogue::MakeTriggerTile(key, HostCanvas().Get());
    EXPECT_NE(tile, nullptr) << key;
    if (tile) tile->GetComponent<DataHolder>()->SetElementNumber(element);
    Frames(1);
    return tile;
  }

  // Opens the kind's panel on a tile as the pop-up does and lets the pop-up grow in.
  FieldPanel* OpenPanel(engine::GameObject* tile) {
    auto* holder = tile->GetComponent<DataHolder>();
    const bool action = tile->GetComponent<::Action>() != nullptr;
    const KindEntry* entry = action ? Catalogue::FindAction(holder->kind()) : Catalogue::FindTrigger(holder->kind());
    EXPECT_TRUE(entry && entry->form) << holder->kind();
    if (!entry || !entry->form) return nullptr;
    engine::GameObject* popup = kit::Node(HostCanvas().Get(), "Popup", {}, {.anchorMin = {0.5f, 0.5f}, .anchorMax = {0.5f, 0.5f}});
    popup->AddComponent<engine::CanvasGroup>();
    popup->AddComponent<Popup>();
    popup_ = popup->ref();
    engine::GameObject* panelObject = BuildFieldPanel(*entry->form, popup);
    auto* panel = panelObject->GetComponent<FieldPanel>();
    if (action) panel->SetElementIndex(holder->elementNumber());
    panel->SetHolder(holder);
    Seconds(0.5);  // the pop-up takes no touch while it grows in
    return panel;
  }

  FieldPanel* Open(Side side, const std::string& key, int element = 0) { return OpenPanel(MakeTile(side, key, element)); }
  using ScreenStyleTest::Open;

  // Closes the pop-up (the panel goes with it) and lets it shrink away.
  void Close() {
    if (auto* p = popup_.Get()) p->GetComponent<Popup>()->DestroyThis();
    Seconds(0.3);
  }

  // The frames of one command the robot received since `from` (an index into Received()).
  std::vector<sim::ReceivedFrame> Sent(std::uint8_t command, std::size_t from = 0) const {
    std::vector<sim::ReceivedFrame> out;
    auto all = robot()->Received();
    for (std::size_t i = from; i < all.size(); ++i)
      if (all[i].command == command) out.push_back(all[i]);
    return out;
  }
  std::size_t ReceivedCount() const { return robot()->Received().size(); }

private:
  engine::Ref<engine::GameObject> popup_;
};

}  // namespace settingstest
