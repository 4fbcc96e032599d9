/*
 * Keeps a chosen index into a list of options, mirrors it in a caption text and image, and builds
 * and tears down the popup that changes it. A left click runs Show, which creates the list, fills
 * and places its rows, starts the fade and adds the blocker last. A row's toggle leads to
 * OnSelectItem, which sets the value and then calls Hide; a click on the blocker calls Hide alone.
 * The weak references to list, blocker and rows are the open state, so an object destroyed
 * elsewhere reads as closed.
 */
#include "engine/ui/Dropdown.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/routine/Tween.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Raycaster.h"

namespace engine {

void Dropdown::Set(int v, bool notify) {
  // With no options the value stays as it is. Otherwise it is clamped: with three options, 7
  // becomes 2. The caption is refreshed before the signal, so listeners already see the new state.
  if (options.empty()) return;
  v = Clamp(v, 0, static_cast<int>(options.size()) - 1);
  if (v == value_) return;
  value_ = v;
  RefreshShownValue();
  if (notify) onValueChanged.Invoke(value_);
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
  for (const auto& t : texts) options.push_back({t, nullptr});
  RefreshShownValue();
}

void Dropdown::ClearOptions() {
  options.clear();
  value_ = 0;
  RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
  // An index outside the options gives null, which blanks the caption text and switches the
  // caption image off. An option without a picture also switches the image off.
  const OptionData* o = value_ >= 0 && value_ < static_cast<int>(options.size()) ? &options[static_cast<std::size_t>(value_)] : nullptr;
  if (Text* t = captionText.Get()) t->SetText(o ? o->text : std::string());
  if (Image* i = captionImage.Get()) {
    i->SetSprite(o ? o->image : nullptr);
    i->SetEnabled(o && o->image);
  }
}

void Dropdown::OnPointerClick(PointerEventData& e) {
  if (e.button != InputButton::Left) return;
  Show();
}

// Teardown here is immediate, with no fade, unlike Hide on an active control.
void Dropdown::OnDisable() {
  // A hidden control leaves no list or blocker behind.
  if (GameObject* b = blocker_.Get()) DestroyBlocker(b);
  blocker_ = nullptr;
  if (GameObject* l = list_.Get()) DestroyDropdownList(l);
  list_ = nullptr;
  items_.clear();
  Selectable::OnDisable();
}

void Dropdown::Show() {
  // A live list blocks a second one. Hide clears the reference when the fade starts, so the
  // control can open again while the old list is still fading.
  if (!isActiveAndEnabled() || !IsInteractable() || list_.Get()) return;
  Canvas* own = Canvas::Of(gameObject());
  if (!own) return;
  Canvas* root = own->rootCanvas();
  if (!listTemplate || !itemTemplate) {
    Log::Error("Dropdown " + gameObject()->name() + " has no list or item template.");
    return;
  }
  GameObject* list = CreateDropdownList(listTemplate);
  if (!list || !RectOf(list)) return;
  list->SetName("Dropdown List");
  list_ = list;
  Canvas* listCanvas = list->GetComponent<Canvas>();
  if (!listCanvas) listCanvas = list->AddComponent<Canvas>();
  listCanvas->SetOverrideSorting(true);
  listCanvas->SetSortingOrder(30000);
  // A nested canvas is hit only through a raycaster of its own.
  if (!list->GetComponent<GraphicRaycaster>()) list->AddComponent<GraphicRaycaster>();
  if (!list->GetComponent<CanvasGroup>()) list->AddComponent<CanvasGroup>();

  GameObject* content = list->FindDeep("Content");
  if (!content) content = list;
  RectTransform* contentRect = RectOf(content);
  items_.clear();
  float itemHeight = 0;
  for (std::size_t i = 0; i < options.size(); ++i) {
    DropdownItem* item = CreateItem(itemTemplate, content);
    if (!item) continue;
    item->gameObject()->SetName("Item " + std::to_string(i) + ": " + options[i].text);
    if (Text* t = item->text.Get()) t->SetText(options[i].text);
    if (Image* im = item->image.Get()) {
      im->SetSprite(options[i].image);
      im->SetEnabled(options[i].image != nullptr);
    }
    if (Toggle* t = item->toggle.Get()) {
      // The state is set before the listener is attached and without notifying, so marking the
      // current option does not count as a choice.
      t->SetIsOnWithoutNotify(value_ == static_cast<int>(i));
      Ref<Toggle> ref = t;
      t->onValueChanged.AddListener([this, ref](bool) { OnSelectItem(ref.Get()); });
      if (t->isOn()) t->Select();
    }
    // The last row that has a rectangle decides the height used for all of them.
    if (RectTransform* r = RectOf(item->gameObject())) itemHeight = r->rect().height;
    items_.emplace_back(item);
  }
  // Items stacked from the content's top; the content as tall as they are, the list no taller.
  float contentHeight = itemHeight * static_cast<float>(items_.size());
  RectTransform* listRect = RectOf(list);
  if (contentRect && contentRect != listRect) {
    // A list 150 high with three rows of 20 has 90 to spare and shrinks to 60. A list shorter than
    // its content keeps its height.
    float extra = listRect->rect().height - contentHeight;
    if (extra > 0) listRect->SetSizeDelta({listRect->sizeDelta().x, listRect->sizeDelta().y - extra});
  }
  if (contentRect) contentRect->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, contentHeight);
  for (std::size_t i = 0; i < items_.size(); ++i) {
    RectTransform* r = RectOf(items_[i].Get()->gameObject());
    if (!r) continue;
    r->SetAnchors({r->anchorMin().x, 1}, {r->anchorMax().x, 1});
    r->SetSizeDelta({r->sizeDelta().x, itemHeight});
    // Anchored to the top edge, the offset runs to the row's pivot. For height 20, pivot 0.5 and
    // row 2 it is -40 - 10 = -50, the middle of the band from -40 to -60.
    r->SetAnchoredPosition({r->anchoredPosition().x, -itemHeight * static_cast<float>(i) - itemHeight * (1 - r->pivot().y)});
  }
  // Above the control when below would leave the root canvas.
  if (RectTransform* rootRect = root->rectTransform()) {
    Rect bounds = rootRect->rect();
    bool outside = false;
    for (const Vector3& c : listRect->GetWorldCorners()) {
      // Corners are compared in the root canvas's own space, and one that just touches an edge
      // within rounding still counts as inside.
      float y = rootRect->InverseTransformPoint(c).y;
      if ((y < bounds.yMin() && !Approximately(y, bounds.yMin())) || (y > bounds.yMax() && !Approximately(y, bounds.yMax()))) outside = true;
    }
    if (outside) {
      // Mirrors the placement vertically about the parent's middle. Anchors at 0, pivot 1 and
      // offset -2 become anchors at 1, pivot 0 and offset 2.
      Vector2 amin = listRect->anchorMin(), amax = listRect->anchorMax(), pivot = listRect->pivot(), pos = listRect->anchoredPosition();
      listRect->SetAnchors({amin.x, 1 - amax.y}, {amax.x, 1 - amin.y});
      listRect->SetPivot({pivot.x, 1 - pivot.y});
      listRect->SetAnchoredPosition({pos.x, -pos.y});
    }
  }
  FadeList(list, 0, 1);
  blocker_ = CreateBlocker(*root);
}

void Dropdown::FadeList(GameObject* list, float from, float to) {
  auto* group = list->GetComponent<CanvasGroup>();
  if (!group) return;
  Ref<CanvasGroup> ref = group;
  TweenDef def;
  def.duration = alphaFadeSpeed;
  def.unscaled = true;
  def.key = TweenKey(list);
  // The weak reference lets the list be destroyed in mid-fade; later updates then do nothing.
  def.onUpdate = [ref](float a) {
    if (CanvasGroup* g = ref.Get()) g->SetAlpha(a);
  };
  Tweens::Value(def, from, to);
}

void Dropdown::Hide() {
  if (GameObject* list = list_.Get()) {
    // Fading from the current alpha avoids a jump when the list closes before its fade-in is done.
    FadeList(list, list->GetComponent<CanvasGroup>() ? list->GetComponent<CanvasGroup>()->alpha() : 1.0f, 0);
    // The rows move out with the closing list, so a late click on one finds no match in
    // OnSelectItem.
    std::vector<Ref<DropdownItem>> items = std::move(items_);
    items_.clear();
    list_ = nullptr;
    // The delayed destruction runs as a routine of this component; when it is inactive, everything
    // is destroyed at once.
    if (isActiveAndEnabled()) {
      StartRoutine(DelayedDestroy(list, std::move(items)));
    } else {
      for (auto& i : items)
        if (DropdownItem* item = i.Get()) DestroyItem(item);
      DestroyDropdownList(list);
    }
  }
  if (GameObject* b = blocker_.Get()) DestroyBlocker(b);
  blocker_ = nullptr;
  Select();
}

// The arguments are taken by value because they must outlive the wait, and each is checked again
// after it. The wait uses the same unscaled duration as the fade.
Routine Dropdown::DelayedDestroy(Ref<GameObject> list, std::vector<Ref<DropdownItem>> items) {
  co_await WaitUnscaledSeconds(alphaFadeSpeed);
  for (auto& i : items)
    if (DropdownItem* item = i.Get()) DestroyItem(item);
  if (GameObject* l = list.Get()) DestroyDropdownList(l);
}

void Dropdown::OnSelectItem(Toggle* toggle) {
  if (!toggle) return;
  // Clicking the row already chosen turns its toggle off. It is put back on silently, and the list
  // still closes although the value does not change.
  if (!toggle->isOn()) toggle->SetIsOnWithoutNotify(true);
  int index = -1;
  for (std::size_t i = 0; i < items_.size(); ++i)
    if (DropdownItem* item = items_[i].Get(); item && item->toggle.Get() == toggle) index = static_cast<int>(i);
  if (index < 0) return;
  SetValue(index);
  Hide();
}

GameObject* Dropdown::CreateBlocker(Canvas& rootCanvas) {
  GameObject* blocker = GameObject::CreateWith<RectTransform>("Blocker", rootCanvas.gameObject());
  RectTransform* r = RectOf(blocker);
  // Full-stretch anchors with no extra size make the blocker cover the root canvas at any size.
  r->SetAnchors({0, 0}, {1, 1});
  r->SetSizeDelta({0, 0});
  r->SetAnchoredPosition({0, 0});
  auto* c = blocker->AddComponent<Canvas>();
  c->SetOverrideSorting(true);
  c->SetSortingOrder(29999);
  blocker->AddComponent<GraphicRaycaster>();
  // A fully transparent image gives the button a graphic to be hit on without hiding what lies
  // beneath.
  blocker->AddComponent<Image>()->SetColor(Color::Clear());
  Ref<Dropdown> self = this;
  blocker->AddComponent<Button>()->onClick.AddListener([self] {
    if (Dropdown* d = self.Get()) d->Hide();
  });
  return blocker;
}

void Dropdown::DestroyBlocker(GameObject* blocker) { Destroy(blocker); }

GameObject* Dropdown::CreateDropdownList(const Template& t) { return Instantiate(t, gameObject()); }

void Dropdown::DestroyDropdownList(GameObject* list) { Destroy(list); }

DropdownItem* Dropdown::CreateItem(const Template& t, GameObject* content) {
  GameObject* o = Instantiate(t, content);
  return o ? o->GetComponentInChildren<DropdownItem>(true) : nullptr;
}

// Nothing to do by default: rows are created under the list's content and go with the list.
void Dropdown::DestroyItem(DropdownItem*) {}

}  // namespace engine
