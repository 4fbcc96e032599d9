#pragma once
// CoolSideSettings : engine::Component. A side panel that opens by growing its layout element's
// preferred height to 350 (120 closed) over 0.5 s.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/LayoutElement.h"

class CoolSideSettings : public engine::Component {
public:
  static constexpr float kShownHeight = 350, kHiddenHeight = 120;

  bool visible = false;
  // Nothing when already so; else tweens the height.
  void Show(bool visible);
  void Toggle() { Show(!visible); }
  engine::LayoutElement* layoutElement() const { return layoutElement_.Get(); }

protected:
  // Awake: takes the layout element beside it.
  void Awake() override;

private:
  engine::Ref<engine::LayoutElement> layoutElement_;
};
