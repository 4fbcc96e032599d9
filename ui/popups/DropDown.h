#pragma once
// DropDown : engine::Component. A collapsible panel: its layout element's preferred height tweens
// between the open height and 0.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/LayoutElement.h"

class DropDown : public engine::Component {
public:
  float height = 0;  // the open height, taken when it starts
  bool visible = true;

  void Show(bool show);
  void Toggle() { Show(!visible); }

protected:
  void Start() override;

private:
  engine::Ref<engine::LayoutElement> layoutElement_;
};
