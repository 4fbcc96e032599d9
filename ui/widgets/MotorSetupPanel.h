#pragma once
// MotorSetupPanel : engine::Component, IMotorSetupPanel. The panel of a code editor's motor-setup
// window: it shows the setup the window hands it and edits that same setup, so drive commands and
// saving see every tap at once.
#include <memory>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "link/IMotorSetupPanel.h"
#include "link/MotorSetupWindow.h"
#include "ui/kit/RequiredHandles.h"
#include "ui/widgets/MotorWiring.h"

class MotorSetupPanel : public engine::Component, public IMotorSetupPanel, public kit::IRequiredHandles {
public:
  explicit MotorSetupPanel(MotorWiringView view) : view_(std::move(view)) {}

  // Every motor's buttons and the reverse button show it at once.
  void SetMotorSetup(std::shared_ptr<MotorSetup> setup) override;

  void ToggleRotation(int index);
  void ToggleReverse();
  void PlayDemo(int index);

  void ListRequiredHandles(std::vector<kit::HandleStatus>& out) const override;

protected:
  void Awake() override { kit::CheckRequired(*this); }

private:
  MotorWiringView view_;
  std::shared_ptr<MotorSetup> setup_;
};

// The screen's motor-setup window: the wiring dialog, closed, under the screen's dialog layer,
// whose MotorSetupWindow (on the layer, so that it is found while the dialog is closed and Show
// lifts the whole layer above the panels opened later) owns the setup.
MotorSetupWindow* BuildMotorSetupWindow(engine::GameObject* dialogLayer);
