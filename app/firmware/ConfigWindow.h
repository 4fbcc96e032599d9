#pragma once
// ConfigWindow : engine::Component. A factory service panel that slides down from the top: it
// tells the block to install from its own storage and switches its USB drive on and off.
#include "engine/routine/Tween.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace firmware {

class ConfigWindow : public engine::Component {
public:
  struct View {
    engine::Ref<engine::GameObject> tapToHide;  // shown exactly while the panel is down
    engine::Ref<engine::Image> usb;             // the mount indicator
  };
  explicit ConfigWindow(View view) : view_(std::move(view)) {}

  // Slides the panel down (true) or back up over 0.5 s; nothing when it is there already.
  void Show(bool visible);
  void UpdateCommand();
  void ToggleMountCommand();
  void BugReport() {}
  bool visible() const { return visible_; }
  bool mounted() const { return mount_; }
  int tweensStarted() const { return tweens_; }

private:
  View view_;
  bool visible_ = false;
  bool mount_ = false;
  int tweens_ = 0;
};

}  // namespace firmware
