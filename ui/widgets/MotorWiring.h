#pragma once
// The motor columns of a wiring dialog and what their buttons do to a MotorSetup, shared by the
// live panel's wiring panel and the code editors' motor-setup window. Per motor: its number (a
// tap drives it a short way) over its left, stop and right buttons; a tap on any of the three
// moves the motor's role on (ignore, right, left) and only the button of its role is lit. Beside
// them a column with the reverse button, the caller's own controls and "Done".
#include <array>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "link/MotorSetup.h"
#include "ui/kit/Bind.h"
#include "ui/kit/RequiredHandles.h"

// The graphics a wiring panel lights.
struct MotorWiringView {
  std::array<engine::Ref<engine::Graphic>, MotorSetup::kSlots> left{}, minus{}, right{};  // required
  engine::Ref<engine::Graphic> reverse{};                                                // optional
};

namespace wiring {

inline constexpr engine::Color Active{1, 1, 1, 1};
inline constexpr engine::Color Inactive{1, 1, 1, 0.5f};
// The demo's drive: wheel size and distance as the robot's drive command takes them.
inline constexpr int kDemoWheel = 89, kDemoDistance = 100;

// Ignore, then right, then left, then ignore again.
MotorSetup::Rotation Next(MotorSetup::Rotation rotation);
bool IsSlot(int index);

// Lights the button of motor `index`'s role and dims its other two; nothing outside the slots.
void PaintMotor(const MotorWiringView& view, const MotorSetup& setup, int index);
void PaintReverse(const MotorWiringView& view, const MotorSetup& setup);
// Every motor and the reverse button.
void PaintAll(const MotorWiringView& view, const MotorSetup& setup);
// Moves motor `index`'s role on and repaints it; false (and nothing changed) outside the slots.
bool Cycle(const MotorWiringView& view, MotorSetup& setup, int index);
void FlipReverse(const MotorWiringView& view, MotorSetup& setup);
// Drives motor `index` a short way as a drive would; nothing for a motor that is ignored.
void PlayDemo(const MotorSetup& setup, int index);
// The view's required handles, named "<owner>.left" and so on.
void NeedHandles(std::vector<kit::HandleStatus>& out, const std::string& owner, const MotorWiringView& view);

struct WiringDialog {
  engine::GameObject* root = nullptr;  // the dialog under its layer
  engine::GameObject* side = nullptr;  // beside the motors: the reverse button, then the caller's controls
  MotorWiringView view;
  std::array<engine::Button*, MotorSetup::kSlots> demo{};
  std::array<std::array<engine::Button*, 3>, MotorSetup::kSlots> roles{};  // left, stop, right
  engine::Button* reverse = nullptr;
};
// The dialog `name` under a dialog layer: its title, the six motor columns and the side column
// with the reverse button.
WiringDialog BuildDialog(engine::GameObject* layer, const std::string& name);
// "Done" at the foot of the side column; it closes the dialog.
engine::Button* AddDone(const WiringDialog& dialog);

// Wires the motors' and the reverse buttons to `panel`, which has PlayDemo(int),
// ToggleRotation(int) and ToggleReverse().
template <class Panel>
void BindButtons(const WiringDialog& dialog, Panel* panel) {
  for (int i = 0; i < MotorSetup::kSlots; ++i) {
    const auto slot = static_cast<std::size_t>(i);
    kit::Bind(dialog.demo[slot]->onClick, panel, &Panel::PlayDemo, i);
    for (engine::Button* b : dialog.roles[slot]) kit::Bind(b->onClick, panel, &Panel::ToggleRotation, i);
  }
  kit::Bind(dialog.reverse->onClick, panel, &Panel::ToggleReverse);
}

}  // namespace wiring
