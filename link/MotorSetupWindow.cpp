#include "link/MotorSetupWindow.h"

#include "engine/core/Log.h"
#include "link/IMotorSetupPanel.h"

MotorSetupWindow::MotorSetupWindow() : setup_(std::make_shared<::MotorSetup>()) {}

void MotorSetupWindow::Show() {
  if (engine::GameObject* w = window.Get()) w->SetActive(true);
  gameObject()->SetAsLastSibling();
}

void MotorSetupWindow::Refresh() {
  engine::GameObject* w = window.Get();
  // The window may be closed: its panel is looked up among inactive objects too.
  IMotorSetupPanel* panel = w ? w->GetComponentInChildren<IMotorSetupPanel>(true) : nullptr;
  if (!panel) {
    engine::Log::Warning("MotorSetupWindow: no motor-setup panel in the window");
    return;
  }
  panel->SetMotorSetup(setup_);
}

void MotorSetupWindow::Start() { Refresh(); }
