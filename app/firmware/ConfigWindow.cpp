/*
 * Slides a service panel by a tween and forwards two commands to the robot, keeping the last
 * requested panel and mount states as plain flags.
 */
#include "app/firmware/ConfigWindow.h"

#include "engine/routine/Ease.h"
#include "link/ZukiInterface.h"
#include "ui/kit/Theme.h"

namespace firmware {

void ConfigWindow::Show(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  if (auto* t = view_.tapToHide.Get()) t->SetActive(visible);
  auto* rect = gameObject()->GetComponent<engine::RectTransform>();
  if (!rect) return;
  // The slide starts wherever the panel is now, so a reversal halfway does not jump: from y 150
  // back to 0, f = 0.5 gives 75.
  const engine::Vector2 from = rect->anchoredPosition();
  const float to = visible ? rect->rect().height : 0;
  auto self = ref<ConfigWindow>();
  ++tweens_;
  engine::Tweens::Value({.duration = 0.5, .ease = engine::Ease::QuadInOut, .key = engine::TweenKey(gameObject(), 7102),
                         .onUpdate = [self, from, to](float f) {
                           auto* w = self.Get();
                           auto* r = w ? w->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
                           if (r) r->SetAnchoredPosition({from.x, from.y + (to - from.y) * f});
                         }},
                        0.f, 1.f);
}

void ConfigWindow::UpdateCommand() { ZukiInterface::FirmwareUpdate(true, true); }

// The flag and the colour show what was last asked for; no answer from the robot is awaited.
void ConfigWindow::ToggleMountCommand() {
  mount_ = !mount_;
  if (auto* u = view_.usb.Get()) u->SetColor(mount_ ? kit::Palette::Green() : kit::Palette::InkSoft());
  ZukiInterface::MountUSB(mount_);
}

}  // namespace firmware
