#pragma once
// FlowDock : engine::Component, the flow screen's dock: five category buttons (sounds, lights,
// motion, control, triggers) that open a row of items, each an ObjectCreator that makes a new
// action or trigger node when dragged out; while an action is dragged the open row turns into a
// trash bin. FlowDockElement : engine::Component is the node being dragged out of the dock.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "flow/FlowActionData.h"
#include "flow/FlowTriggerData.h"
#include "ui/drag/ObjectCreator.h"

namespace flow {

class FlowWorkspace;

struct FlowDockItem {
  bool action = true;
  int kind = 0;  // ActionKind or TriggerKind
  int index = 0;
};
inline constexpr int kDockCategories = 5;
// The items of a category in row order.
const std::vector<FlowDockItem>& DockItems(int category);

struct FlowDockView {
  std::vector<engine::Ref<engine::Image>> categories{};  // the category buttons' backgrounds
  std::vector<engine::Color> colours{};                  // the highlight's colour per category
  engine::Ref<engine::Image> selector{};                 // the highlight behind the open category's button
  std::vector<engine::Ref<engine::GameObject>> rows{};   // one per category
  engine::Ref<engine::GameObject> trash{};
  engine::Ref<engine::RectTransform> rowArea{};          // where the rows and the trash show; grows from 0 when opening
};

class FlowDock : public engine::Component {
public:
  static constexpr double kTweenSeconds = 0.2;

  explicit FlowDock(FlowDockView view) : view_(std::move(view)) {}
  int selectedCategory() const { return selected_; }
  bool dockVisible() const { return selected_ >= 0; }
  // The open rows' area over the workspace (it grows from nothing as a category opens).
  const engine::RectTransform* rowArea() const { return view_.rowArea.Get(); }
  // Opens a category, or closes the dock when it is open already.
  void ToggleCategory(int category);
  void HighlightCategory(int category);
  // Shown only while an action is dragged and a category is open.
  void ShowTrashBin(bool show);
  void HoverTrash(bool over);
  bool OverTrash(engine::Vector2 screen) const;
  // A disc for a trigger lifted off its arrow, under the root canvas at a screen point.
  engine::GameObject* MakeFloating(const FlowTriggerData& trigger, engine::Vector2 screen) const;

protected:
  void Start() override;

private:
  void OpenDock(int category);
  void SetRowsAlpha(float alpha);
  FlowDockView view_;
  int selected_ = -1;
  bool trashShown_ = false;
  float openHeight_ = 0;  // the row area's height when open (from the screen's layout)
};

// The node that a dock item makes: follows the finger, hands itself to the workspace when dropped.
class FlowDockElement : public engine::Component,
                        public IDockElement,
                        public engine::IBeginDragHandler,
                        public engine::IDragHandler,
                        public engine::IEndDragHandler {
public:
  explicit FlowDockElement(FlowDockItem item) : item_(item) {}
  std::string_view dockRole() const override { return item_.action ? "flow action" : "flow trigger"; }
  void TakeElementIndex(int index) override { item_.index = index; }
  const FlowDockItem& item() const { return item_; }

  void OnBeginDrag(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;
  void OnEndDrag(engine::PointerEventData& e) override;

protected:
  // Builds the disc with the index handed over by the dock item.
  void Awake() override;

private:
  void Follow(engine::Vector2 screen);
  FlowDockItem item_;
};

}  // namespace flow
