/*
 * Checks how a MotorSetupWindow shares one motor setup with the panel inside its window object.
 * The setup is handed over at start and again on Refresh, and both work while the window is
 * closed. Show opens the window and moves its holder last among its siblings, and a window without
 * a panel gives a log line.
 */
#include "link/MotorSetupWindow.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/StaticState.h"
#include "engine/scene/Scene.h"
#include "link/IMotorSetupPanel.h"

namespace {

// Keeps the pointer it was handed, so a test can check identity, and counts the hand-overs.
class RecordingPanel : public engine::Component, public IMotorSetupPanel {
public:
  void SetMotorSetup(std::shared_ptr<MotorSetup> setup) override {
    data = std::move(setup);
    ++given;
  }
  std::shared_ptr<MotorSetup> data;
  int given = 0;
};

class MotorSetupWindowTest : public ::testing::Test {
protected:
  void SetUp() override {
    root = engine::GameObject::Create("canvas");
    engine::GameObject::Create("panel before", root);
    holder = engine::GameObject::Create("motor setup", root);
    engine::GameObject::Create("panel after", root);
    engine::GameObject* windowObject = engine::GameObject::Create("window", holder);
    panel = engine::GameObject::Create("joystick settings", windowObject)->AddComponent<RecordingPanel>();
    // The panel is inactive along with its parent, so the window must find it among inactive
    // children too.
    windowObject->SetActive(false);  // closed until shown
    window = holder->AddComponent<MotorSetupWindow>();
    window->window = windowObject->ref();
  }
  void TearDown() override { engine::StaticState::ResetAll(); }

  engine::GameObject* root = nullptr;
  engine::GameObject* holder = nullptr;
  RecordingPanel* panel = nullptr;
  MotorSetupWindow* window = nullptr;
};

}  // namespace

TEST_F(MotorSetupWindowTest, SetupIsReadableAndEditableWhileTheWindowIsClosed) {
  engine::Scene::RunStartPoint();
  EXPECT_EQ(panel->given, 1);  // handed over at start, though the window is closed
  EXPECT_EQ(panel->data.get(), &window->MotorSetup());
  // A write through the window must show through the panel's pointer.
  window->MotorSetup().SetRotation(3, MotorController::Rotation::Ignore);
  EXPECT_EQ(panel->data->GetRotation(3), MotorController::Rotation::Ignore);  // one setup, not a copy
  EXPECT_EQ(window->MotorSetup().GetRotation(0), MotorController::Rotation::Left);
  window->Refresh();
  EXPECT_EQ(panel->given, 2);
}

TEST_F(MotorSetupWindowTest, ShowOpensTheWindowInFrontOfItsSiblings) {
  window->Show();
  EXPECT_TRUE(window->window->activeSelf());
  // The holder starts at index 1 of 3, so index 2 proves that it was moved.
  EXPECT_EQ(holder->siblingIndex(), root->childCount() - 1);
}

TEST_F(MotorSetupWindowTest, MissingPanelIsLogged) {
  engine::LogCapture log;
  engine::Destroy(panel->gameObject());
  // Destruction is carried out at this point, so it has to run before Refresh looks for the panel.
  engine::Scene::RunDestroyPoint();
  window->Refresh();
  EXPECT_TRUE(log.Contains("MotorSetupWindow: no motor-setup panel in the window"));
}
