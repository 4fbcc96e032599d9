#pragma once
// Zukiworks::Layout::Element : engine::Component and the style components: each writes its fields
// into the component of the same object when its style ("mobile", "tablet", a name used by an
// ElementStyle, or "always") is applied.
#include <string>
#include <string_view>

#include "engine/core/Vector.h"
#include "engine/scene/Component.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"

namespace Zukiworks::Layout {

class Element : public engine::Component {
public:
  static constexpr std::string_view AlwaysApplied = "always";
  std::string style;

  virtual void Apply() = 0;
  bool IsStyleApplied(std::string_view s) const { return s == style || style == AlwaysApplied; }
};

class ElementAspectRatio : public Element {
public:
  engine::AspectRatioFitter::AspectMode aspectMode = engine::AspectRatioFitter::AspectMode::None;
  float aspectRatio = 1;
  void Apply() override;
};

class ElementGridLayout : public Element {
public:
  engine::RectOffset padding;
  engine::Vector2 cellSize, spacing;
  int constraintCount = 1;
  void Apply() override;
};

class ElementLayout : public Element {
public:
  engine::RectOffset padding;
  float spacing = 0;
  void Apply() override;
};

class ElementText : public Element {
public:
  std::string font;
  int fontSize = 14;
  float lineSpacing = 1;
  void Apply() override;
};

class ElementTransform : public Element {
public:
  engine::Vector2 position;
  engine::Vector2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f}, pivot{0.5f, 0.5f};
  engine::Vector2 sizeDelta;
  engine::Vector3 scale{1, 1, 1};
  void Apply() override;
};

class ElementTransform3D : public Element {
public:
  engine::Vector3 localPosition;
  engine::Quaternion localRotation;
  engine::Vector3 localScale{1, 1, 1};
  void Apply() override;
};

// Rebuilds the layout of its rectangle and then of each ancestor; always applied.
class ElementParentRefresher : public Element {
public:
  ElementParentRefresher() { style = std::string(AlwaysApplied); }
  void Apply() override;
};

// Applies the active elements of its subtree whose style matches `replaceWith`.
class ElementStyle : public Element {
public:
  std::string replaceWith;
  void Apply() override;
};

}  // namespace Zukiworks::Layout
