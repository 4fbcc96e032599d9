#pragma once
// MotorSetupWindow : engine::Component. The screen's motor-setup window and the owner of the
// screen's motor setup. The setup lives here rather than on an object inside the window, so
// drive commands and saving read it while the window is closed; the window's panel edits the
// same setup.
#include <memory>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "link/MotorSetup.h"

class MotorSetupWindow : public engine::Component {
public:
  MotorSetupWindow();

  // The screen's setup: defaults until a project is loaded into it.
  ::MotorSetup& MotorSetup() { return *setup_; }
  const std::shared_ptr<::MotorSetup>& SharedMotorSetup() const { return setup_; }

  // Opens the window and brings this component's object above its siblings.
  void Show();
  // Hands the setup to the window's panel, which shows it and edits it from then on. Call it
  // after loading a project's setup.
  void Refresh();

  engine::Ref<engine::GameObject> window;

protected:
  // Start: the panel exists; it is given the setup.
  void Start() override;

private:
  std::shared_ptr<::MotorSetup> setup_;
};
