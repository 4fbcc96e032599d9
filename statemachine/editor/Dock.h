#pragma once
// Dock (component, one per code screen): the panel of dock items at the screen's edge and its row
// of category buttons. Choosing a category slides the panel in, shows that category's group of
// items and slides the highlight behind its button; choosing it again hides the panel. Choosing a
// category switches the connect, loop and eraser tools off.
#include <vector>

#include "engine/core/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "ui/kit/RequiredHandles.h"

struct DockView {
  engine::Ref<engine::RectTransform> dock;       // the sliding panel
  engine::Ref<engine::RectTransform> container;  // holds the groups side by side
  engine::Ref<engine::Graphic> hightlight;       // the marker behind the chosen category
  std::vector<engine::Ref<engine::Graphic>> categories{};
  std::vector<engine::Ref<engine::Graphic>> icons{};  // each button's picture: white, the button's colour while chosen
  std::vector<engine::Ref<engine::CanvasGroup>> groups{};
};

class Dock : public engine::Component, public kit::IRequiredHandles {
public:
  // The categories the tutorials name.
  enum Category { Sounds = 0, Lights = 1, Movement = 2, Specials = 3 };

  explicit Dock(DockView view) : view_(std::move(view)) {}

  int SelectedCategory() const { return selectedCategory_; }
  bool dockVisible() const { return dockVisible_; }
  // Chooses `category` (-1: none).
  void HightlightCategory(int category);
  // The chosen category again closes the dock; another one is chosen.
  void ToggleCategory(int category);
  void ShowDock(bool visible);
  void ToggleDock() { ShowDock(!dockVisible_); }
  void ShowGroup(int group, int old);
  const DockView& view() const { return view_; }

  void ListRequiredHandles(std::vector<kit::HandleStatus>& out) const override;

protected:
  // Start: the panel's place now is its hidden place; the buttons' colours are their own.
  void Start() override;
  void OnDestroy() override;

private:
  DockView view_;
  std::vector<engine::Color> colors_;
  engine::Vector2 dockHiddenPosition_;
  bool dockVisible_ = false;
  int selectedCategory_ = -1;
};
