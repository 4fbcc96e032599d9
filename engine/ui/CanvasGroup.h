#pragma once
// CanvasGroup : Component — alpha, interactivity and hit blocking for a whole subtree.
//
// Alpha multiplies into every graphic below, up to a group that ignores parent groups.
// interactable false disables every selectable below; blocksRaycasts false lets pointers pass
// through everything below (a dragged element lets the drop see beneath it).
#include "engine/scene/Component.h"
#include "engine/ui/RaycastFilter.h"

namespace engine {

class GameObject;

// Components told that a canvas group above them changed (selectables re-evaluate their state).
class ICanvasGroupListener {
public:
  virtual ~ICanvasGroupListener() = default;
  virtual void OnCanvasGroupChanged() = 0;
};

class CanvasGroup : public InheritedComponent, public ICanvasRaycastFilter {
public:
  float alpha() const { return alpha_; }
  void SetAlpha(float a);
  bool interactable() const { return interactable_; }
  void SetInteractable(bool v);
  bool blocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool v);
  bool ignoreParentGroups() const { return ignoreParentGroups_; }
  void SetIgnoreParentGroups(bool v);

  // Product of the enabled groups' alpha at and above `object`, up to one that ignores its parents.
  static float EffectiveAlpha(const GameObject* object);
  // False when an enabled group at or above `object` is not interactable (same cut-off).
  static bool AllowsInteraction(const GameObject* object);

  bool IsRaycastLocationValid(Vector2, const CanvasCamera*) const override { return blocksRaycasts_; }

protected:
  void OnEnable() override { Notify(); }
  void OnDisable() override { Notify(); }

private:
  void Notify();
  float alpha_ = 1;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
  bool ignoreParentGroups_ = false;
};

}  // namespace engine
