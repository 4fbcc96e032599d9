#pragma once
// The tool surfaces on a state, shown only while their tool is on, over the state's tiles:
// ConnectSurface (connect mode) draws arrows by a stroke from state to state; LoopSurface (loop
// mode) wraps the tapped state in a loop. ToolSurfaces::Apply shows exactly the surfaces (and
// eraser overlays) of the session's tool on its screen, the inactive ones included, and opens the
// trash bin while the eraser is on; the screen's looks hand it to the session, which calls it
// whenever its tool is chosen.
#include "engine/scene/Component.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventHandlers.h"

class CodeSession;
class State;

class ConnectSurface : public engine::Component,
                       public engine::IPointerDownHandler,
                       public engine::IInitializePotentialDragHandler,
                       public engine::IDragHandler,
                       public engine::IPointerUpHandler {
public:
  void OnPointerDown(engine::PointerEventData& e) override;
  void OnInitializePotentialDrag(engine::PointerEventData& e) override { e.useDragThreshold = false; }
  void OnDrag(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;

private:
  void Follow(engine::PointerEventData& e);
};

class LoopSurface : public engine::Component, public engine::IPointerDownHandler {
public:
  void OnPointerDown(engine::PointerEventData& e) override;
};

namespace ToolSurfaces {
// The State a pointer is over (the loop, for a state inside one, is the tool's business).
State* StateUnder(const engine::PointerEventData& e);
void Apply(const CodeSession& session);
}  // namespace ToolSurfaces
