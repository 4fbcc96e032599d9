/*
 * Hands drags that land on one object to another by sending it the toolkit's handler messages. The
 * chooser picks its receiver once, when the drag begins, and keeps it to the end, so begin, move
 * and end reach the same object. The other forwarder works out its receiver anew for each message.
 */
#include "ui/drag/DragForwarding.h"

#include <cmath>

#include "engine/core/Numeric.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Messages.h"
#include "ui/UiMessages.h"

using engine::SendMessageOptions;

void DragChooser::OnBeginDrag(engine::PointerEventData& e) {
  engine::Vector2 d = e.position - e.pressPosition;
  // A move from (100, 100) to (112, 95) gives d = (12, -5) and goes to horizontal; equal distances
  // go to vertical.
  target_ = std::fabs(d.x) > std::fabs(d.y) ? horizontal : vertical;
  engine::Log::Info("(" + engine::FormatFloat(d.x) + ", " + engine::FormatFloat(d.y) + ")");
  engine::SendMessage(target_.Get(), UiMessages::BeginDrag, e, SendMessageOptions::DontRequireReceiver);
}

void DragChooser::OnDrag(engine::PointerEventData& e) {
  engine::SendMessage(target_.Get(), UiMessages::Drag, e, SendMessageOptions::DontRequireReceiver);
}

void DragChooser::OnEndDrag(engine::PointerEventData& e) {
  engine::SendMessage(target_.Get(), UiMessages::EndDrag, e, SendMessageOptions::DontRequireReceiver);
  target_ = {};
}

// The search starts at the parent, so a scroll view on this very object is passed over. A hit is
// kept; while there is none, each call searches again.
engine::ScrollRect* PassDrag::scrollRect() {
  if (!scrollRect_)
    if (auto* p = gameObject()->parent()) scrollRect_ = p->GetComponentInParent<engine::ScrollRect>();
  return scrollRect_.Get();
}

void PassDrag::Forward(const char* name, engine::PointerEventData& e) {
  engine::GameObject* to = target.Get();
  if (!to)
    if (auto* s = scrollRect()) to = s->gameObject();
  engine::SendMessage(to, name, e, SendMessageOptions::DontRequireReceiver);
}

void PassDrag::OnBeginDrag(engine::PointerEventData& e) { Forward(UiMessages::BeginDrag, e); }
void PassDrag::OnDrag(engine::PointerEventData& e) { Forward(UiMessages::Drag, e); }
void PassDrag::OnEndDrag(engine::PointerEventData& e) { Forward(UiMessages::EndDrag, e); }
