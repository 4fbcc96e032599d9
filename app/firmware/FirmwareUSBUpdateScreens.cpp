// The USB update's template: one card over a dimmed backdrop with a stack of three views (power
// and mount, copy and install, finish), the top one shown.
#include "app/firmware/FirmwareUSBUpdate.h"

#include "engine/scene/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "ui/kit/Bind.h"
#include "ui/kit/Build.h"
#include "ui/kit/Layers.h"
#include "ui/kit/Screen.h"

namespace firmware {

namespace {

using engine::GameObject;

// The parts of a finished view that the builder still needs: the root for the flow, the label for
// later text changes and the row that takes the button.
struct Step {
  GameObject* root;
  engine::Text* body;
  GameObject* buttons;
};

// Makes one view of the stack, with a wrapping message that takes the spare height above a button
// row of fixed height. It is activated or hidden last, once its content is in place.
Step View(GameObject* stack, const char* name, const char* key, bool shown) {
  auto* root = kit::Node(stack, name);
  root->AddComponent<engine::CanvasGroup>();
  kit::AddGroup(root, {.spacingMm = kit::Size::GapMm});
  auto* body = kit::Label(root, {.name = "Message", .text = kit::Text::Key(key), .wrap = true, .box = {.heightMm = 12, .flexibleHeight = 1}});
  auto* buttons = kit::Group(root, "Buttons", {.axis = kit::Axis::Row, .expandMain = true},
                             {.heightMm = kit::Size::MainTapMm, .minHeightMm = kit::Size::MainTapMm});
  root->SetActive(shown);
  return {root, body, buttons};
}

engine::Button* Add(GameObject* row, const char* name, const char* key) {
  return kit::Button(row, {.name = name, .text = kit::Text::Key(key), .role = kit::Role::Main,
                           .box = {.minWidthMm = 24, .minHeightMm = kit::Size::MainTapMm, .flexibleWidth = 1}}).button;
}

}  // namespace

// Creates the views, hands them to the flow and the component as handles, then binds the buttons.
FirmwareUSBUpdate* BuildFirmwareUSBUpdate() {
  FirmwareUSBUpdate::View v;
  auto* holder = kit::ScreenCanvas({.name = "UsbUpdateCanvas", .sortingOrder = 15});
  auto* layer = kit::DialogLayer(holder);
  // The anchors leave 12% of the width and 8% of the height free on each side, so the card covers
  // 76% by 84% of the layer.
  auto* root = kit::Node(layer, "UsbUpdate", {}, {.anchorMin = {0.12f, 0.08f}, .anchorMax = {0.88f, 0.92f}});
  auto* card = kit::Card(root, {.name = "Card", .group = {.padMm = kit::Size::PadMm}});
  auto* stack = kit::Node(card, "Views", kit::Grow());
  stack->AddComponent<engine::RectMask>();  // views slide in and out of sight

  auto power = View(stack, "Power", "firmware.power", true);
  auto* mount = Add(power.buttons, "Mount", "firmware.next");
  v.mount = mount->ref<engine::Button>();
  auto copy = View(stack, "Copy", "firmware.usb_page1", false);
  auto* install = Add(copy.buttons, "Install", "firmware.install");
  v.copy = engine::Ref<engine::RectTransform>(engine::RectOf(copy.root));
  auto finish = View(stack, "Finish", "firmware.success", false);
  auto* done = Add(finish.buttons, "Done", "firmware.done");
  v.finish = engine::Ref<engine::RectTransform>(engine::RectOf(finish.root));
  // The finish view is built with the success text; UpdateFinished sets this label again once the
  // outcome is known.
  v.finishText = finish.body->ref<engine::Text>();

  auto* flow = stack->AddComponent<FlowLayout>();
  // The power view is the flow's base and the one built active, so the two choices must stay in
  // agreement.
  flow->main = engine::Ref<engine::RectTransform>(engine::RectOf(power.root));
  v.flow = flow->ref<FlowLayout>();

  auto* component = holder->AddComponent<FirmwareUSBUpdate>(std::move(v));
  kit::Bind(mount->onClick, component, &FirmwareUSBUpdate::Mount);
  kit::Bind(install->onClick, component, &FirmwareUSBUpdate::Unmount);
  // Destroying the holder removes the canvas together with the component on it, whose OnDestroy
  // then drops the subscriptions. The handle is checked because the holder may already be gone.
  done->onClick.AddListener([ref = holder->ref()] {
    if (auto* h = ref.Get()) engine::Destroy(h);
  });
  return component;
}

}  // namespace firmware
