#include "ui/drag/ObjectCreator.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Messages.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "link/ModuleRequirement.h"
#include "link/ModuleVisible.h"
#include "ui/UiGeometry.h"
#include "ui/drag/DragForwarding.h"

namespace {

engine::GameObject* RootCanvasObject() {
  auto* canvas = engine::Scene::FindObjectOfType<engine::Canvas>();
  if (!canvas) return nullptr;
  engine::Canvas* root = canvas->rootCanvas();
  return (root ? root : canvas)->gameObject();
}

// Puts `element` (under `canvas`) over `shown`: as large, its top-left corner on the picture's.
void StandOver(engine::GameObject* element, const engine::GameObject* shown, const engine::GameObject* canvas) {
  auto* to = shown->rectTransform<engine::RectTransform>();
  auto* rect = element->rectTransform<engine::RectTransform>();
  if (!to || !rect) return;
  const float c = canvas ? std::fabs(canvas->transform().lossyScale().x) : 1.0f;
  const float s = std::fabs(shown->transform().lossyScale().x);
  if (c > 0 && s > 0) element->transform().SetLocalScale({s / c, s / c, 1});
  const auto want = to->GetWorldCorners();
  const auto have = rect->GetWorldCorners();
  // Corners run from the bottom left clockwise: 1 is the top left.
  element->transform().SetPosition(element->transform().position() + (want[1] - have[1]));
}

void Send(engine::GameObject* to, const char* name, engine::PointerEventData& e) {
  engine::SendMessage(to, name, e, engine::SendMessageOptions::DontRequireReceiver);
}

}  // namespace

engine::Event<>& ObjectCreator::ElementDropped() {
  static engine::Event<> event;
  return event;
}

void ObjectCreator::SetLastCreated(engine::GameObject* value) {
  if (!value) lastCreated_ = {};
}

void ObjectCreator::Awake() {
  if (auto* visible = gameObject()->GetComponent<ModuleVisible>()) {
    requirement = visible->requirement;
    moduleType = visible->type;
    elementIndex = visible->index;
  }
}

PassDrag* ObjectCreator::passDrag() const { return gameObject()->GetComponent<PassDrag>(); }

void ObjectCreator::OnInitializePotentialDrag(engine::PointerEventData& e) { e.useDragThreshold = false; }

void ObjectCreator::OnBeginDrag(engine::PointerEventData& e) {
  if (verticalDragEvent)
    neverCreate_ = false;
  else
    PointerDown(e);
}

void ObjectCreator::OnDrag(engine::PointerEventData& e) {
  if (verticalDragEvent) {
    // Both distances from the press, the vertical test first within one event.
    if (!inHand_ && !neverCreate_ && std::fabs(e.position.y - e.pressPosition.y) >= CreateDistance / 5) {
      PointerDown(e);
      if (auto* pass = passDrag()) {
        // The list's drag ends here: once the forwarding is off it would never hear the release,
        // and a list that thinks it is held moves on every frame.
        pass->OnEndDrag(e);
        pass->SetEnabled(false);
      }
    }
    if (!neverCreate_ && std::fabs(e.position.x - e.pressPosition.x) >= CreateDistance) neverCreate_ = true;
  }
  if (auto* element = inHand_.Get()) Send(element, "OnDrag", e);
}

void ObjectCreator::OnEndDrag(engine::PointerEventData& e) {
  PointerUp(e);
  if (auto* pass = passDrag()) pass->SetEnabled(true);
}

void ObjectCreator::HandDataTo(engine::GameObject* root) const {
  std::vector<std::string_view> served;
  for (IDockElement* part : root->GetComponentsInChildren<IDockElement>(true)) {
    std::string_view role = part->dockRole();
    bool seen = false;
    for (auto r : served) seen = seen || r == role;
    if (seen) continue;
    served.push_back(role);
    part->TakeElementIndex(elementIndex);
  }
  if (auto* req = root->GetComponentInChildren<ModuleRequirement>(true)) {
    req->req = requirement;
    req->type = moduleType;
    req->index = elementIndex;
  }
}

engine::GameObject* ObjectCreator::Make() {
  if (instantiateFunc) return instantiateFunc();
  if (!templ) {
    engine::Log::Warning("Dock item \"" + gameObject()->name() + "\" has nothing to make");
    return nullptr;
  }
  // The item's data goes into the tree after it is built and before it wakes.
  return engine::Instantiate([this](engine::GameObject* parent) {
    engine::GameObject* root = templ(parent);
    if (root) HandDataTo(root);
    return root;
  });
}

void ObjectCreator::PointerDown(engine::PointerEventData& e) {
  if (inHand_) return;
  engine::GameObject* element = Make();
  if (!element) return;
  engine::GameObject* canvas = RootCanvasObject();
  if (canvas) element->SetParent(canvas, false);
  element->transform().SetPosition(gameObject()->transform().position());
  // A drop lands where the element is: it rides under the finger from its first frame, not
  // beside it by as far as the finger had moved from the item's middle when the drag began.
  if (engine::GameObject* shown = picture.Get())
    StandOver(element, shown, canvas);
  else if (auto* rect = element->rectTransform<engine::RectTransform>())
    UiGeometry::CentreUnderPointer(*rect, e);
  inHand_ = element;
  lastCreated_ = element;
  Send(element, "OnPointerDown", e);
  Send(element, "OnBeginDrag", e);
}

void ObjectCreator::PointerUp(engine::PointerEventData& e) {
  engine::GameObject* element = inHand_.Get();
  if (!element) return;
  Send(element, "OnPointerUp", e);
  Send(element, "OnEndDrag", e);
  inHand_ = {};
  ElementDropped().Raise();
}
