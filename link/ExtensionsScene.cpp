// The scene-tree helpers of Extensions.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "link/Extensions.h"

void Extensions::BroadcastMessageAll(engine::Component* component, std::string_view name,
                                     const engine::MessageArg& value, engine::SendMessageOptions options) {
  // Returning here means even RequireReceiver has no effect without an object.
  if (!component || !component->gameObject()) return;
  engine::BroadcastMessageAll(component->gameObject(), name, value, options);
}

engine::GameObject* Extensions::FindInChildren(engine::GameObject* object, std::string_view name) {
  if (!object) return nullptr;
  // Tried first, since a depth-first search could meet a deeper namesake under an earlier sibling.
  if (engine::GameObject* direct = object->Find(name)) return direct;
  return object->FindDeep(name);
}

bool Extensions::IsInHierarchy(const engine::GameObject* object, const engine::GameObject* other) {
  // The question is put to the possible descendant; two nulls give false, not a match.
  return object && other && other->IsChildOf(object);
}
