#pragma once
// Transform: the pose of a GameObject relative to its parent (every object has exactly one, as its
// first component). World values are derived from the parent chain on every read.
//
// Subclasses (the UI toolkit's rectangles) may derive the local position from their own fields:
// override ReadLocalPosition / WriteLocalPosition; every position read and write goes through them.
// Rotations: quaternions; Euler angles in degrees apply about z, then x, then y.
#include <string_view>

#include "engine/core/Vector.h"
#include "engine/scene/Component.h"

namespace engine {

class Transform : public Component {
public:
  Transform();

  // Local pose (relative to the parent).
  Vector3 localPosition() const { return ReadLocalPosition(); }
  void SetLocalPosition(Vector3 p) { WriteLocalPosition(p); }
  Quaternion localRotation() const { return localRotation_; }
  void SetLocalRotation(Quaternion q);
  Vector3 localEulerAngles() const { return localRotation_.EulerAngles(); }
  void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }
  // Rotation about z in degrees, [0, 360) (flat UI turns).
  float localEulerZ() const { return localEulerAngles().z; }
  void SetLocalEulerZ(float degrees) { SetLocalRotation(Quaternion::Euler(0, 0, degrees)); }
  Vector3 localScale() const { return localScale_; }
  void SetLocalScale(Vector3 s);

  // World pose.
  Vector3 position() const;
  void SetPosition(Vector3 world);
  Quaternion rotation() const;
  void SetRotation(Quaternion world);
  Vector3 eulerAngles() const { return rotation().EulerAngles(); }
  float eulerZ() const { return eulerAngles().z; }
  void SetEulerZ(float degrees) { SetRotation(Quaternion::Euler(0, 0, degrees)); }
  // Turns the object by `degrees` about the world `axis` through the world `point`: its position
  // swings round the point and its rotation turns with it (models turned by gestures).
  void RotateAround(Vector3 point, Vector3 axis, float degrees);
  // The product of the scales up the tree, per axis.
  Vector3 lossyScale() const;

  // Local point -> world point (translation, rotation, scale) and back.
  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  // Vectors: rotation and scale, no translation.
  Vector3 TransformVector(Vector3 local) const;
  Vector3 InverseTransformVector(Vector3 world) const;
  // Directions: rotation only.
  Vector3 TransformDirection(Vector3 local) const;
  Vector3 InverseTransformDirection(Vector3 world) const;

  // Hierarchy, forwarded to the object.
  Transform* parent() const;
  // keepWorld: the world pose stays and local values are recomputed; otherwise the local values stay.
  void SetParent(Transform* parent, bool keepWorld = true);
  int childCount() const;
  Transform* GetChild(int index) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling();
  void SetAsLastSibling();
  Transform* root() const;
  bool IsChildOf(const Transform* ancestor) const;  // true for itself too
  // Child by name or "a/b" path (inactive included); null when missing.
  Transform* Find(std::string_view path) const;

protected:
  // The stored local position; overridden by transforms that derive it (anchors and pivots).
  virtual Vector3 ReadLocalPosition() const { return localPosition_; }
  virtual void WriteLocalPosition(Vector3 p);
  // A stored value of the pose really changed (subclasses call it for their own fields).
  void PoseChanged();
  // Direct access to the stored field for subclasses.
  Vector3 storedLocalPosition() const { return localPosition_; }
  void SetStoredLocalPosition(Vector3 p) { localPosition_ = p; }

private:
  Vector3 localPosition_{};
  Quaternion localRotation_ = Quaternion::Identity();
  Vector3 localScale_ = Vector3::One();
};

}  // namespace engine
