/*
 * Builds the motor dialog and keeps its icons in step with a MotorSetup. BuildDialog creates the
 * buttons and collects their icons in a view; the edit functions change the setup first and then
 * repaint the part that changed. The setup is the sole record of the roles, so painting reads from
 * it and the view holds no state of its own.
 */
#include "ui/widgets/MotorWiring.h"

#include "link/ZukiInterface.h"
#include "ui/kit/Build.h"
#include "ui/kit/Layers.h"

namespace wiring {
namespace {

using Rotation = MotorSetup::Rotation;

// An empty reference is skipped, which lets a view come without the optional reverse graphic.
void Paint(const engine::Ref<engine::Graphic>& g, bool active) {
  if (engine::Graphic* graphic = g.Get()) graphic->SetColor(active ? Active : Inactive);
}

}  // namespace

Rotation Next(Rotation rotation) {
  switch (rotation) {
    case Rotation::Ignore: return Rotation::Right;
    case Rotation::Right: return Rotation::Left;
    case Rotation::Left: return Rotation::Ignore;
  }
  // Reached for a value outside the three roles, which thus falls back to Ignore.
  return Rotation::Ignore;
}

// Guards the array accesses and the shift in PlayDemo; the callers return early when it is false.
bool IsSlot(int index) { return index >= 0 && index < MotorSetup::kSlots; }

void PaintMotor(const MotorWiringView& view, const MotorSetup& setup, int index) {
  if (!IsSlot(index)) return;
  const Rotation r = setup.GetRotation(index);
  const auto i = static_cast<std::size_t>(index);
  Paint(view.left[i], r == Rotation::Left);
  Paint(view.minus[i], r == Rotation::Ignore);
  Paint(view.right[i], r == Rotation::Right);
}

void PaintReverse(const MotorWiringView& view, const MotorSetup& setup) { Paint(view.reverse, setup.reverse); }

void PaintAll(const MotorWiringView& view, const MotorSetup& setup) {
  for (int i = 0; i < MotorSetup::kSlots; ++i) PaintMotor(view, setup, i);
  PaintReverse(view, setup);
}

bool Cycle(const MotorWiringView& view, MotorSetup& setup, int index) {
  if (!IsSlot(index)) return false;
  // The new role is stored before painting, since PaintMotor reads it back from the setup.
  setup.SetRotation(index, Next(setup.GetRotation(index)));
  PaintMotor(view, setup, index);
  return true;
}

void FlipReverse(const MotorWiringView& view, MotorSetup& setup) {
  setup.reverse = !setup.reverse;
  PaintReverse(view, setup);
}

void PlayDemo(const MotorSetup& setup, int index) {
  if (!IsSlot(index)) return;
  const Rotation r = setup.GetRotation(index);
  if (r == Rotation::Ignore) return;
  // One bit per motor: index 2 gives 1 << 2 = 4. A right-turning motor passes 4 again as the third
  // argument, a left-turning one passes 0. Reverse leaves both masks alone and turns 100 into
  // -100.
  const int mask = 1 << index;
  ZukiInterface::Zuki_1_1_SetDrive(0, mask, r == Rotation::Right ? mask : 0, setup.reverse ? -100 : 100, kDemoWheel, kDemoDistance);
}

void NeedHandles(std::vector<kit::HandleStatus>& out, const std::string& owner, const MotorWiringView& view) {
  // The reverse graphic is not listed, because a view may do without it.
  for (std::size_t i = 0; i < MotorSetup::kSlots; ++i) {
    kit::Need(out, owner + ".left", view.left[i]);
    kit::Need(out, owner + ".minus", view.minus[i]);
    kit::Need(out, owner + ".right", view.right[i]);
  }
}

WiringDialog BuildDialog(engine::GameObject* layer, const std::string& name) {
  using engine::GameObject;
  WiringDialog out;
  const kit::DialogView dialog =
      kit::Dialog(layer, {.name = name, .title = kit::Text::Key("wiring.title"), .button = kit::Text::Key("wiring.done"), .widthMm = 140});
  // The card is reached as the title's parent, so this relies on the title being its direct child.
  GameObject* card = dialog.title->gameObject()->transform().parent()->gameObject();
  // The panel is too tall for a phone held sideways with the dialog's own button row: "Done" goes
  // into the side column instead.
  dialog.body->gameObject()->SetActive(false);
  // Switches off the button's parent, the whole row, so that the row goes along with its button.
  dialog.button->gameObject()->transform().parent()->gameObject()->SetActive(false);

  // The motors and the side column share this row; creation order puts the side column after the
  // motors.
  GameObject* content = kit::Group(card, "Content", {.axis = kit::Axis::Row, .spacingMm = 3, .align = engine::TextAnchor::UpperCenter,
                                                     .expandCross = false});
  GameObject* motors = kit::Group(content, "Motors", {.axis = kit::Axis::Row, .spacingMm = kit::Size::GapMm, .expandCross = false});
  // Both tables run left, stop, right. The loop below, the roles array and the choice of view
  // array use the same order, so a change to one must be made in all.
  static constexpr const char* kSprites[3] = {"wiring_left", "wiring_stop", "wiring_right"};
  static constexpr const char* kNames[3] = {"Left", "Stop", "Right"};
  for (int i = 0; i < MotorSetup::kSlots; ++i) {
    const auto slot = static_cast<std::size_t>(i);
    GameObject* column = kit::Group(motors, "Motor " + std::to_string(i + 1), {.spacingMm = kit::Size::GapMm, .expandCross = false});
    out.demo[slot] = kit::Button(column, {.name = "Demo", .text = kit::Text::Plain(std::to_string(i + 1)), .role = kit::Role::Quiet}).button;
    for (std::size_t b = 0; b < 3; ++b) {
      const kit::ButtonView v = kit::Button(column, {.name = kNames[b], .icon = kSprites[b], .tintIcon = false});
      out.roles[slot][b] = v.button;
      // Button 0 goes to left, 1 to minus and 2 to right. It must be a reference, as the next line
      // writes into the chosen array.
      auto& graphics = b == 0 ? out.view.left : b == 1 ? out.view.minus : out.view.right;
      // The view keeps the icon and not the button, so painting changes the icon's colour alone.
      graphics[slot] = v.icon->ref<engine::Graphic>();
    }
  }
  out.side = kit::Group(content, "Side", {.spacingMm = kit::Size::GapMm, .expandCross = true}, {.widthMm = 58});
  const kit::ButtonView reverse = kit::Button(out.side, {.name = "Reverse", .text = kit::Text::Key("wiring.reverse"), .icon = "wiring_reverse",
                                                         .tintIcon = false});
  out.view.reverse = reverse.icon->ref<engine::Graphic>();
  out.reverse = reverse.button;
  out.root = dialog.root;
  return out;
}

engine::Button* AddDone(const WiringDialog& dialog) {
  engine::Button* done = kit::Button(dialog.side, {.name = "Done", .text = kit::Text::Key("wiring.done"), .role = kit::Role::Main,
                                                   .box = {.minWidthMm = kit::Size::TapMm, .minHeightMm = kit::Size::MainTapMm}})
                             .button;
  // Hides the root, not just the card, so the whole dialog closes.
  kit::BindHide(done->onClick, dialog.root);
  return done;
}

}  // namespace wiring
