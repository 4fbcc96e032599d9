#pragma once
// ScrollShadow : engine::Component. Fades a shadow in as the list above it scrolls down.
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollRect.h"
#include "ui/SignalConnection.h"

class ScrollShadow : public engine::Component {
public:
  float fade = 100;  // units of scrolling until the shadow is opaque

protected:
  // Start: its graphic and the scroll view among its parents exist.
  void Start() override;

private:
  void Refresh();
  engine::Ref<engine::Graphic> graphic_;
  engine::Ref<engine::ScrollRect> scrollRect_;
  SignalConnection<engine::Vector2> connection_;
};
