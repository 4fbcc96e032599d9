#pragma once
// Dropdown : Selectable — a caption showing the chosen option; a click opens a list of the
// options, one toggle each, on its own canvas sorted at 30000, above a full-screen blocker at
// 29999 under the root canvas that closes it on a click. The list goes below the control, or
// above when it would leave the root canvas; it fades in over 0.15 s. Choosing sets the value and
// closes: the blocker goes at once, the list fades out and is then destroyed.
//
// The list is built by `listTemplate` (a builder: the list root, with a descendant named
// "Content" that holds the items, or the root itself) and each item by `itemTemplate` (an object
// with a DropdownItem). Subclasses wrap the virtual create and destroy steps.
#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Signal.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine {

class Canvas;

// DropdownItem : Component — one row of an open list.
class DropdownItem : public Component {
public:
  Ref<Text> text;
  Ref<Image> image;
  Ref<Toggle> toggle;
};

class Dropdown : public Selectable, public IPointerClickHandler {
public:
  struct OptionData {
    std::string text;
    SpritePtr image;
  };

  std::vector<OptionData> options;
  Ref<Text> captionText;
  Ref<Image> captionImage;
  Template listTemplate;
  Template itemTemplate;
  float alphaFadeSpeed = 0.15f;  // seconds, unscaled
  Signal<int> onValueChanged;

  int value() const { return value_; }
  // Clamped to the options; value-changed only on a change.
  void SetValue(int v) { Set(v, true); }
  void SetValueWithoutNotify(int v) { Set(v, false); }
  void AddOptions(const std::vector<std::string>& texts);
  void ClearOptions();
  void RefreshShownValue();

  void Show();
  void Hide();
  bool IsExpanded() const { return list_.Get() != nullptr; }
  GameObject* list() const { return list_.Get(); }
  GameObject* blocker() const { return blocker_.Get(); }

  void OnPointerClick(PointerEventData& e) override;

protected:
  void Start() override { RefreshShownValue(); }
  void OnDisable() override;
  virtual GameObject* CreateBlocker(Canvas& rootCanvas);
  virtual void DestroyBlocker(GameObject* blocker);
  virtual GameObject* CreateDropdownList(const Template& listTemplate);
  virtual void DestroyDropdownList(GameObject* list);
  virtual DropdownItem* CreateItem(const Template& itemTemplate, GameObject* content);
  virtual void DestroyItem(DropdownItem* item);

private:
  void Set(int v, bool notify);
  void OnSelectItem(Toggle* toggle);
  void FadeList(GameObject* list, float from, float to);
  Routine DelayedDestroy(Ref<GameObject> list, std::vector<Ref<DropdownItem>> items);

  int value_ = 0;
  Ref<GameObject> list_;
  Ref<GameObject> blocker_;
  std::vector<Ref<DropdownItem>> items_;
};

}  // namespace engine
