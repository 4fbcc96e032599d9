#pragma once
// ScrollEdgeFade : engine::Component. Fades a list's rows out at one edge of its view while rows lie
// beyond that edge, so a row scrolled almost out of view leaves no thin clipped band behind.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollRect.h"
#include "ui/SignalConnection.h"

class ScrollEdgeFade : public engine::Component {
public:
  enum class Edge { Top, Bottom };
  Edge edge = Edge::Top;
  float fade = 40;  // units of content beyond the edge at which the fade is opaque

  // The graphic's opacity now (0 with nothing beyond its edge).
  float opacity() const;

protected:
  // Start: its graphic and the vertical scroll view among its parents exist; the content is at
  // the top of the view, pivot at its top.
  void Start() override;

private:
  void Refresh();
  engine::Ref<engine::Graphic> graphic_;
  engine::Ref<engine::ScrollRect> scrollRect_;
  SignalConnection<engine::Vector2> connection_;
};
