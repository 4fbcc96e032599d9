#include "statemachine/editor/SettingsPopup.h"

#include "engine/routine/Tween.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "statemachine/editor/CodeSession.h"
#include "statemachine/editor/FieldPanel.h"
#include "statemachine/editor/SettingsCode.h"
#include "statemachine/elements/Action.h"
#include "statemachine/elements/Catalogue.h"
#include "statemachine/elements/DataHolder.h"
#include "ui/UiMotion.h"
#include "ui/kit/Bind.h"
#include "ui/kit/Build.h"
#include "ui/kit/Theme.h"
#include "ui/popups/Popup.h"

engine::GameObject* PlainSettingsPanel(engine::GameObject* parent, const std::string& nameKey) {
  engine::GameObject* panel = kit::Group(parent, "PlainSettings", {.padMm = kit::Size::PadMm}, {.minWidthMm = 50});
  kit::Label(panel, {.name = "Name", .text = kit::Text::Key(nameKey), .style = kit::TextStyle::Title, .box = {.minHeightMm = kit::Size::TapMm}});
  panel->AddComponent<SettingsCode>();
  return panel;
}

engine::Vector2 SettingsPopup::Overflow(engine::Vector2 min, engine::Vector2 max, engine::Vector2 cmin, engine::Vector2 cmax) {
  engine::Vector2 v{0, 0};
  if (min.x < cmin.x) v.x = cmin.x - min.x;
  if (min.y < cmin.y) v.y = cmin.y - min.y;
  if (max.x > cmax.x) v.x = cmax.x - max.x;
  if (max.y > cmax.y) v.y = cmax.y - max.y;
  return v;
}

void SettingsPopup::OnPointerClick(engine::PointerEventData& e) {
  if (e.dragging) return;  // dragging a tile never opens its panel
  Open();
}

Popup* SettingsPopup::Open() {
  const auto* canvasComponent = gameObject()->GetComponentInParent<engine::Canvas>(true);
  if (!canvasComponent) return nullptr;
  engine::GameObject* canvas = canvasComponent->rootCanvas()->gameObject();
  auto* tileRect = gameObject()->rectTransform<engine::RectTransform>();

  engine::GameObject* root = kit::Node(canvas, "SettingsPopup", {}, {.anchorMin = {0.5f, 0.5f}, .anchorMax = {0.5f, 0.5f}});
  root->AddComponent<engine::CanvasGroup>();
  auto* popup = root->AddComponent<Popup>();
  // The area that closes it: everything around the window, dimmed.
  auto* backdrop = kit::Panel(root, {.name = "Destroy", .colour = kit::Palette::Backdrop(), .sprite = "", .catchesTaps = true});
  auto* backRect = backdrop->gameObject()->rectTransform<engine::RectTransform>();
  backRect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  backRect->SetSizeDelta({20000, 20000});
  auto* close = backdrop->gameObject()->AddComponent<engine::Button>();
  kit::Bind(close->onClick, popup, &Popup::DestroyThis);
  engine::GameObject* window = kit::Card(root, {.name = "Window", .place = {.anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 0}}});
  auto* windowRect = window->rectTransform<engine::RectTransform>();
  windowRect->SetPivot({0.5f, 0});
  kit::Panel(window, {.name = "WindowCatch", .colour = {0, 0, 0, 0}, .sprite = "", .catchesTaps = true,
                      .box = {.ignoreLayout = true}});
  auto* fitter = window->AddComponent<engine::ContentSizeFitter>();
  fitter->SetHorizontalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
  fitter->SetVerticalFit(engine::ContentSizeFitter::FitMode::PreferredSize);

  root->transform().SetPosition(transform().position());
  const float h = tileRect ? tileRect->rect().height : 0;
  engine::Vector3 local = root->transform().localPosition();
  local.y += shift > 0 ? shift + h / 2 : shift - h / 2;
  root->transform().SetLocalPosition(local);

  engine::GameObject* panelObject = nullptr;
  if (panel) {
    panelObject = panel(window);
  } else {
    const KindEntry* entry = trigger ? Catalogue::FindTrigger(key) : Catalogue::FindAction(key);
    panelObject = entry && entry->form ? BuildFieldPanel(*entry->form, window) : PlainSettingsPanel(window, entry ? std::string(entry->textKey) : key);
  }
  SettingsCode* settings = panelObject ? panelObject->GetComponentInChildren<SettingsCode>(true) : nullptr;
  DataHolder* holder = gameObject()->GetComponentInParent<DataHolder>(true);
  if (settings) {
    if (const auto* a = GetComponent<::Action>()) settings->SetElementIndex(a->elementNumber());
    if (holder) settings->SetHolder(holder);
  }
  engine::LayoutRebuilder::ForceRebuildLayoutImmediate(windowRect);

  // Bring the window onto the screen, the workspace with it, a page margin clear of its edges.
  auto* canvasRect = canvas->rectTransform<engine::RectTransform>();
  const engine::Rect c = canvasRect->rect();
  const engine::Rect w = windowRect->rect();
  const engine::Vector3 at = root->transform().localPosition();
  const engine::Vector2 min{at.x + w.xMin(), at.y + w.yMin()}, max{at.x + w.xMax(), at.y + w.yMax()};
  const float margin = kit::Size::MarginMm * kit::UnitsPerMm(window);
  const engine::Vector2 v = Overflow(min, max, {c.xMin() + margin, c.yMin() + margin}, {c.xMax() - margin, c.yMax() - margin});
  engine::GameObject* content = CodeSession::ContentOf(this);
  const engine::Vector3 contentAt = content ? content->transform().localPosition() : engine::Vector3{};
  if (content) popup->SetContentReturn(*content, contentAt);
  if (v.SqrMagnitude() < 1e-6f) return popup;
  engine::TweenDef def = UiMotion::Def(0.2, engine::Ease::QuadInOut, this);
  engine::Tweens::Value(def, engine::Vector3{0, 0, 0}, engine::Vector3{v.x, v.y, 0},
                        [p = root->ref(), cref = content ? content->ref() : engine::Ref<engine::GameObject>(), at, contentAt](engine::Vector3 d) {
                          if (auto* o = p.Get()) o->transform().SetLocalPosition(at + d);
                          if (auto* o = cref.Get()) o->transform().SetLocalPosition(contentAt + d);
                        });
  return popup;
}

void SettingsPopup::OnDestroy() { engine::Tweens::Cancel(engine::TweenKey(this)); }
