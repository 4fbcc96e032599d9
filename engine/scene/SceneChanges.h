#pragma once
// SceneChanges: how caches kept above the scene (the toolkit's draw lists) hear that an object's pose
// or the switch of one of its components changed. Changes of structure (objects made, moved, ordered,
// activated; components added or removed) count in Scene::ShapeRevision() instead.
//
// Writes that store the value already there are not changes: a step that sets the same pose every
// frame (a canvas placed on the screen) tells nobody.
#include <cstdint>

namespace engine {

class GameObject;

class SceneChanges {
public:
  // `pose`: only the object's pose or rectangle changed (not a switch).
  using Listener = void (*)(const GameObject& object, bool pose);
  // One listener (the toolkit installs it); null removes it.
  static void SetListener(Listener listener) { listener_ = listener; }
  static void ObjectChanged(const GameObject* object) { Tell(object, false); }
  static void PoseChanged(const GameObject* object) { Tell(object, true); }
  // Counts every change told: while it and Scene::ShapeRevision() stay the same, every world pose
  // and component switch is as it was.
  static std::uint64_t Revision() { return revision_; }

private:
  static void Tell(const GameObject* object, bool pose) {
    ++revision_;
    if (listener_ && object) listener_(*object, pose);
  }
  static inline Listener listener_ = nullptr;
  static inline std::uint64_t revision_ = 0;
};

}  // namespace engine
