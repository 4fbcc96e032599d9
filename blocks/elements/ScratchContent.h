#pragma once
// The workspace content (tagged "Content") an object of the block editor belongs to: the nearest
// active ancestor so tagged, else the content of its screen's session (a block held in the hand
// rides above it); null off every screen. A program being loaded makes thousands of connectors
// and slots: none of them searches the scene.
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

engine::GameObject* ScratchContentOf(engine::GameObject* object);

// The workspace content of one slot or connector: found when it wakes, or when first needed by one
// that woke off the screen (a palette's copy is built at the root, then moved in).
class ScratchContentRef {
public:
  engine::GameObject* Get(engine::GameObject* owner) const {
    if (!content_.Get()) content_ = engine::Ref<engine::GameObject>(ScratchContentOf(owner));
    return content_.Get();
  }

private:
  mutable engine::Ref<engine::GameObject> content_;
};
