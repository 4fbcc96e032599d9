#pragma once
// Small layout keepers: SmallScreenLayout : engine::Component (small-screen overrides),
// LayoutElementScaler : engine::Component (a scaled object takes scaled room), LayoutRefresher :
// engine::Component (its group lays out every frame), Zukiworks::Layout::LayoutRefresher :
// engine::Component (rebuilds its subtree when it becomes active), WidthMinusHeight :
// engine::Component and Zukiworks::UI::SafeArea : engine::Component.
#include "engine/core/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

class SmallScreenLayout : public engine::Component {
public:
  bool hideOnSmall = false, hideOnLarge = false, destroyOnSmall = false, destroyOnLarge = false;
  engine::Vector2 position, anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f}, sizeDelta;
  engine::Vector3 scale{1, 1, 1};

protected:
  void Awake() override;
};

class LayoutElementScaler : public engine::Component {
public:
  engine::Ref<engine::LayoutElement> element;
  float width = 0, height = 0;  // the preferred size when it started

protected:
  void Start() override;
  void Update() override;
};

class LayoutRefresher : public engine::Component {
protected:
  void Start() override;
  void LateUpdate() override;

private:
  engine::Ref<engine::Component> layout_;
};

namespace Zukiworks::Layout {
class LayoutRefresher : public engine::Component {
protected:
  void OnEnable() override;
};
}  // namespace Zukiworks::Layout

class WidthMinusHeight : public engine::Component, public engine::IRectTransformListener {
public:
  engine::RectTransform* rectTransform() const;
  // Width (with the current anchors) = the parent's width minus the own height.
  void OnRectTransformDimensionsChange() override;
};

namespace Zukiworks::UI {
class SafeArea : public engine::Component {
public:
  // The display's current safe area, pixels from the bottom-left.
  static engine::Rect GetSafeArea();
  // Switches the app's full-screen mode (bound to a control of the screen).
  static void SetFullscreen(bool on);
  engine::Rect lastSafeArea() const { return lastSafeArea_; }

protected:
  void Awake() override { Refresh(); }
  void Update() override { Refresh(); }

private:
  void Refresh();
  engine::Rect lastSafeArea_{0, 0, 0, 0};
};
}  // namespace Zukiworks::UI
