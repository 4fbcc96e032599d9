#pragma once
// ScratchDrag: what dragging a stack block and dragging a reporter share: the object rides under
// the root canvas (drawn above everything) with the pointer, does not block the pointer's ray
// (so the pointer sees what lies under it), snaps within NearestLimit units of the workspace
// content whatever the zoom, and is deleted when let go over the palette's bin.
#include "engine/core/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/EventData.h"

class ScratchBin;

// Marks a drop preview (and everything under it): a shadow of the block being dragged, never part
// of the program, so never saved.
class ScratchDropPreview : public engine::Component {};

class ScratchDrag {
public:
  static constexpr float NearestLimit = 150;

  // Finds the root canvas and the workspace content (the object tagged "Content").
  void Find(const engine::Component& owner);
  engine::GameObject* canvas() const { return canvas_.Get(); }
  engine::GameObject* workspace() const { return workspace_.Get(); }

  // Moves `owner` under the root canvas (keeping its world position, or its local position
  // values when not `keepWorld`), remembers where the pointer holds it, stops it blocking rays.
  void Begin(engine::Component& owner, const engine::PointerEventData& e, bool keepWorld);
  // Follows the pointer, then shows the palette's bin while the pointer is over the palette.
  void Follow(engine::Component& owner, const engine::PointerEventData& e);
  void ShowBin(const engine::PointerEventData& e) const;
  // Hides the bin; true when the pointer is over the palette (the object is to be deleted).
  bool EndOverBin(const engine::PointerEventData& e) const;
  // Back under the workspace content when still under the root canvas; blocks rays again.
  void End(engine::Component& owner) const;

  // A distance between world positions in units of the workspace content is within the limit.
  bool Near(float worldDistance) const;

  // A new, inactive grey preview object under the workspace content, sized like `owner`.
  engine::GameObject* MakePlaceholder(const engine::Component& owner) const;

private:
  engine::Ref<engine::GameObject> canvas_, workspace_;
  engine::Ref<ScratchBin> bin_;
  engine::Vector3 grab_;  // owner's world position minus the pointer's at the start
};
