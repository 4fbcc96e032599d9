#pragma once
// RectTransform: a Transform : a rectangle placed by anchors in its parent's rectangle.
//
// Stored: anchorMin, anchorMax (fractions of the parent rectangle), pivot (fraction of the own
// rectangle), anchoredPosition, sizeDelta, and the Transform's local z, rotation and scale.
// Everything else (size, rect, local x/y, offsets, world corners) is derived on every read, so
// values are consistent right after any write and before any layout pass. y points up.
//
// A real change of the computed size calls OnRectTransformDimensionsChange on the object's
// active listeners (layout groups and fitters mark themselves dirty there), then checks the
// children, whose size may follow.
#include <array>
#include <optional>

#include "engine/core/Vector.h"
#include "engine/scene/Transform.h"

namespace engine {

// Components told when their rectangle's size really changed.
class IRectTransformListener {
public:
  virtual ~IRectTransformListener() = default;
  virtual void OnRectTransformDimensionsChange() = 0;
};

class RectTransform : public Transform {
public:
  enum class Axis { Horizontal = 0, Vertical = 1 };
  enum class Edge { Left, Right, Top, Bottom };

  Vector2 anchorMin() const { return anchorMin_; }
  Vector2 anchorMax() const { return anchorMax_; }
  Vector2 pivot() const { return pivot_; }
  Vector2 anchoredPosition() const { return anchoredPosition_; }
  Vector2 sizeDelta() const { return sizeDelta_; }
  // Setting anchors or the pivot keeps anchoredPosition and sizeDelta (the rectangle moves).
  void SetAnchorMin(Vector2 v);
  void SetAnchorMax(Vector2 v);
  void SetAnchors(Vector2 min, Vector2 max);
  void SetPivot(Vector2 v);
  void SetAnchoredPosition(Vector2 v);
  void SetSizeDelta(Vector2 v);
  // anchoredPosition with the local z.
  Vector3 anchoredPosition3D() const;
  void SetAnchoredPosition3D(Vector3 v);

  // Edges relative to the anchors: offsetMin = anchoredPosition − pivot ⊙ sizeDelta,
  // offsetMax = anchoredPosition + (1 − pivot) ⊙ sizeDelta.
  Vector2 offsetMin() const;
  Vector2 offsetMax() const;
  void SetOffsetMin(Vector2 v);
  void SetOffsetMax(Vector2 v);

  // The rectangle in local space: position = −pivot ⊙ size.
  Rect rect() const;
  Vector2 size() const;
  // sizeDelta[axis] = size − anchor span × parent size (nothing without a parent rectangle).
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  // Anchors both to the edge and places the rectangle `inset` from it with `size` (layout groups).
  void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

  // World corners: bottom-left, top-left, top-right, bottom-right.
  std::array<Vector3, 4> GetWorldCorners() const;
  std::array<Vector3, 4> GetLocalCorners() const;

  // The parent's rectangle transform, or null (a root, or under a plain Transform).
  RectTransform* parentRect() const;

  // Checks the computed size and notifies on a real change (writes call it; so does the canvas
  // when the screen changes).
  void CheckSizeChanged();

protected:
  Vector3 ReadLocalPosition() const override;
  void WriteLocalPosition(Vector3 p) override;
  void Awake() override;
  void OnTransformParentChanged() override;

private:
  // Parent size and P.min (= −parentPivot ⊙ parent size); zero without a parent rectangle.
  void ParentFrame(Vector2& size, Vector2& min) const;
  Vector2 ReferencePoint() const;
  void NotifySizeChange();

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 anchoredPosition_{};
  Vector2 sizeDelta_{100, 100};
  Vector2 lastSize_{100, 100};
};

// The rectangle of an object, or null when its transform is a plain one.
RectTransform* RectOf(const class GameObject* object);

}  // namespace engine
