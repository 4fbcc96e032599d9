#pragma once
// The layout roles a component can play. The layout pass asks elements for their sizes
// (bottom-up) and lets controllers place and size (top-down), width first, then height.
namespace engine {

// Supplies min, preferred and flexible sizes (−1 = unset); higher priority wins per property.
class ILayoutElement {
public:
  virtual ~ILayoutElement() = default;
  virtual void CalculateLayoutInputHorizontal() {}
  virtual void CalculateLayoutInputVertical() {}
  virtual float minWidth() const { return -1; }
  virtual float preferredWidth() const { return -1; }
  virtual float flexibleWidth() const { return -1; }
  virtual float minHeight() const { return -1; }
  virtual float preferredHeight() const { return -1; }
  virtual float flexibleHeight() const { return -1; }
  virtual int layoutPriority() const { return 0; }
};

// Drives rectangles in its own step of the pass: children (groups, custom controllers) or itself (fitters).
class ILayoutController {
public:
  virtual ~ILayoutController() = default;
  virtual void SetLayoutHorizontal() = 0;
  virtual void SetLayoutVertical() = 0;
};

// A controller of its children; a chain of parents with groups forms one layout root.
class ILayoutGroup : public ILayoutController {};
// A controller of its own rectangle; runs before the other controllers of the same rectangle.
class ILayoutSelfController : public ILayoutController {};

// A child that layout groups skip.
class ILayoutIgnorer {
public:
  virtual ~ILayoutIgnorer() = default;
  virtual bool ignoreLayout() const = 0;
};

}  // namespace engine
