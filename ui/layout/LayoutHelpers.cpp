/*
 * These components adjust an object's size or visibility from its surroundings, and they differ
 * mainly in when they act. SmallScreenLayout decides once in Awake, the namespaced LayoutRefresher
 * on each enable, and WidthMinusHeight when its dimensions change. The scaler, the global
 * LayoutRefresher and SafeArea work every frame, SafeArea writing anchors only after its rectangle
 * has changed.
 */
#include "ui/layout/LayoutHelpers.h"

#include "engine/core/Log.h"
#include "engine/core/Numeric.h"
#include "engine/device/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/ScreenInfo.h"
#include "ui/layout/DeviceScaler.h"

void SmallScreenLayout::Awake() {
  if (DeviceScaler::SmallScreen()) {
    // Destroying wins over hiding and skips the overrides. A merely hidden object still receives
    // them, so it has the right layout if it is shown later.
    if (destroyOnSmall) {
      engine::Destroy(gameObject());
      return;
    }
    if (hideOnSmall) gameObject()->SetActive(false);
    if (auto* r = gameObject()->rectTransform<engine::RectTransform>()) {
      r->SetAnchorMin(anchorMin);
      r->SetAnchorMax(anchorMax);
      r->SetAnchoredPosition(position);
      r->SetSizeDelta(sizeDelta);
    }
    transform().SetLocalScale(scale);
    return;
  }
  if (destroyOnLarge)
    engine::Destroy(gameObject());
  else if (hideOnLarge)
    gameObject()->SetActive(false);
}

void LayoutElementScaler::Start() {
  if (!element) element = gameObject()->GetComponent<engine::LayoutElement>();
  if (auto* e = element.Get()) {
    // Captured once, before the first scaling, because Update multiplies these stored values and
    // not the element's current ones. A width of 100 at scale 1.5 stays 150 on every frame instead
    // of growing.
    width = e->preferredWidth();
    height = e->preferredHeight();
  }
  Update();
}

void LayoutElementScaler::Update() {
  auto* e = element.Get();
  if (!e) return;
  engine::Vector3 s = transform().localScale();
  e->SetPreferredWidth(width * s.x);
  e->SetPreferredHeight(height * s.y);
}

void LayoutRefresher::Start() {
  if (auto* g = gameObject()->GetComponent<engine::LayoutGroup>()) layout_ = g->ref<engine::Component>();
}

void LayoutRefresher::LateUpdate() {
  if (auto* g = layout_.Get()) {
    // Ends with the group enabled, even if other code had switched it off.
    g->SetEnabled(false);
    g->SetEnabled(true);
  }
}

namespace Zukiworks::Layout {
void LayoutRefresher::OnEnable() {
  if (auto* r = gameObject()->rectTransform<engine::RectTransform>()) engine::LayoutRebuilder::RebuildLayoutDepthFirst(r);
}
}  // namespace Zukiworks::Layout

engine::RectTransform* WidthMinusHeight::rectTransform() const { return gameObject()->rectTransform<engine::RectTransform>(); }

void WidthMinusHeight::OnRectTransformDimensionsChange() {
  auto* r = rectTransform();
  auto* p = r ? r->parentRect() : nullptr;
  if (!p) return;
  // A parent 300 wide and an own height of 40 give a width of 260.
  r->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, p->rect().width - r->rect().height);
}

namespace Zukiworks::UI {

engine::Rect SafeArea::GetSafeArea() { return engine::ScreenInfo::Current().safeArea; }

void SafeArea::SetFullscreen(bool on) { engine::Screen::SetFullScreen(on); }

void SafeArea::Refresh() {
  engine::Rect r = GetSafeArea();
  // Runs every frame, so an unchanged area stops here, before the anchors are written and the line
  // is logged.
  if (r == lastSafeArea_) return;
  lastSafeArea_ = r;
  auto* panel = gameObject()->rectTransform<engine::RectTransform>();
  float w = engine::ScreenInfo::width(), h = engine::ScreenInfo::height();
  if (panel && w > 0 && h > 0) {
    // Anchors are fractions of the full screen: at a height of 2000, an area with y 100 and height
    // 1800 gives 0.05 and 0.95.
    panel->SetAnchorMin({r.x / w, r.y / h});
    panel->SetAnchorMax({(r.x + r.width) / w, (r.y + r.height) / h});
  }
  auto f = [](float v) { return engine::FormatFloat(v); };
  engine::Log::Info("New safe area applied to " + gameObject()->name() + ": x=" + f(r.x) + ", y=" + f(r.y) + ", w=" +
                    f(r.width) + ", h=" + f(r.height) + " on full extents w=" + f(w) + ", h=" + f(h));
}

}  // namespace Zukiworks::UI
