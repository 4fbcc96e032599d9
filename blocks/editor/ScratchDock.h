#pragma once
// ScratchDock : engine::Component. The block editor's palette: nine category buttons and a drawer
// that slides open with the blocks of the chosen category as lifeless pictures; dragging one out
// makes a real block. It keeps one entry per global variable and per user function (newest
// first, edit and delete on a long press), replaces or removes the blocks that use a variable or
// function when it is renamed or deleted, and turns into a bin while a block is dragged.
#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "ui/kit/RequiredHandles.h"

class ScratchElement;

struct ScratchDockView {
  engine::Ref<engine::RectTransform> drawer{};       // its height opens and closes
  engine::Ref<engine::RectTransform> selector{};     // the highlight gliding to the chosen button
  engine::Ref<engine::Image> selectorGraphic{};
  std::array<engine::Ref<engine::Image>, 9> categories{};  // the nine buttons' backgrounds
  engine::Ref<engine::CanvasGroup> content{};        // holds the nine rows
  engine::Ref<engine::ScrollRect> scroll{};          // scrolls the rows sideways
  engine::Ref<engine::GameObject> createVariable{};  // the scene's buttons, moved into their rows
  engine::Ref<engine::GameObject> createFunction{};
  engine::Ref<engine::GameObject> trashBin{};
  // Opens the variable or function dialog for `name` (empty for a new one).
  std::function<void(const std::string&)> editVariable{}, editFunction{};
  // Makes a long-press menu with an edit and a delete button, centred at a world point.
  std::function<void(engine::Vector3 centre, std::function<void()> edit, std::function<void()> remove)> popup{};
  // Canvas units per design unit of the drawer heights (the designs were drawn 1536 units high).
  float unitScale = 1;
  // How much larger than their design units workspace blocks are drawn; palette pictures are
  // drawn so too when their cell has room.
  float blockScale = 1;
  // Canvas units: an open drawer is never lower than its entries need.
  float minOpenHeight = 0;
};

class ScratchDock : public engine::Component, public kit::IRequiredHandles {
public:
  static constexpr int Categories = 9;
  // Drawer heights in design units by category; the flow row holds taller blocks.
  static constexpr std::array<float, Categories> DrawerHeights{260, 260, 260, 260, 260, 260, 360, 260, 260};
  static constexpr float TweenSeconds = 0.2f;
  // A palette entry's cell (millimetres), its row's padding, and the smallest text a picture is
  // drawn with; an empty mouth of a loop or if-else in a picture, in block units.
  static constexpr float CellMm = 11, RowPadMm = 2, MinTextMm = 2.4f;
  static constexpr float CompactArm = 56;

  explicit ScratchDock(ScratchDockView view) : view_(std::move(view)) {}

  // The palette of the screen `c` lies on, null off every block editor screen.
  static ScratchDock* Of(const engine::Component* c);

  int selectedCategory() const { return selected_; }
  // The row of each category (null before the menu is made), its entries made.
  engine::GameObject* row(int category);

  void ToggleCategory(int category);
  void HightlightCategory(int category);
  void ShowBin(bool show);

  void AddVariable(const std::string& name);
  void RemoveVariable(const std::string& name);
  // Every reporter of `oldName` becomes one of `newName` (or goes, for an empty new name), in its
  // slot when the types match; the palette entry follows.
  void ReplaceVariable(const std::string& oldName, const std::string& newName);
  // Replaces reporters named `type` + " " + old name under `root` by `type` + " " + new name (an
  // empty new name only removes them).
  static void ReplaceVariableBlock(engine::GameObject* root, const std::string& type,
                                   const std::map<std::string, std::string>& map);

  void AddFunction(const std::string& name);
  // Removes the function's definitions and calls wherever they are (palette entries too, open
  // drawer or not); blocks below them stay as loose stacks.
  void RemoveFunction(const std::string& name);
  // Rebuilds every definition and call of `oldName` (none for an empty name) as one of `newName`
  // from its registered signature: the stack below, the place above and the reporters of the
  // value slots whose key `map` names (old parameter name -> new) are kept; reporters of other
  // slots are unplugged and stay in the workspace. Then the palette entry follows. An empty
  // `newName` only removes the palette entry.
  void ReplaceFunction(const std::string& oldName, const std::string& newName, const std::map<std::string, std::string>& map);

  // The palette entries (objects with an ObjectCreator) named `name`, in tree order, every row's
  // entries made.
  std::vector<engine::GameObject*> Entries(const std::string& name);

  void ListRequiredHandles(std::vector<kit::HandleStatus>& out) const override;

protected:
  void Awake() override;
  void OnDestroy() override;

private:
  void CreateMenu();
  // Makes the entries of a category's kinds the first time its row is needed (opened, or
  // searched): a screen the child only reads or runs makes none.
  void FillRow(int category);
  engine::GameObject* AddEntry(engine::GameObject* row, const std::string& name, int siblingIndex);
  void AddUserEntry(const std::string& kind, const std::string& name, engine::GameObject* after, bool variable);
  // Sizes an entry's cell to its block's whole picture, and the picture to the cell.
  void FitCell(engine::GameObject* cell);
  // A function definition went: its calls, palette entry and signature go too.
  void DefinitionRemoved(const std::string& name);
  void ShowDock(int category);
  void ShowGroup(int category);
  void LateRebuild();
  float Height(int category) const;

  ScratchDockView view_;
  std::array<engine::Ref<engine::GameObject>, Categories> rows_;
  std::array<float, Categories> rowHeight_{};  // canvas units each row's tallest entry needs
  std::array<bool, Categories> filled_{};
  int selected_ = -1;
  float closedHeight_ = 0;
  bool rebuildPending_ = false;
  std::vector<engine::Subscription> subscriptions_;
};

// Turns a freshly made block into a palette picture: what only draws and lays out stays (graphics,
// layout, canvas groups, masks, colours; controls stop taking input), everything else goes.
void RemoveComponents(engine::GameObject* object);
