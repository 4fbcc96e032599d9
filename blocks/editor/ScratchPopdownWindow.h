#pragma once
// ScratchPopdownWindow : engine::Component. The list a block's drop-down opens: one line per
// entry (the selected one checked), hidden entries left out, scrolled so the selected line sits in
// the middle of a view at most MaxHeight units high. ScratchPopdownWindowLine : engine::Component
// is one line: a tap selects its entry and closes the list.
#include <string>
#include <vector>

#include "blocks/elements/ScratchFields.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/SignalConnection.h"
#include "ui/kit/RequiredHandles.h"

class ScratchPopdownWindow;

// Where the list's content stands: the view's height and the content's offset (0 = top line at
// the top), for content `contentHeight` high whose selected line's centre is at `lineY` below the
// content's top (negative, the content's local y).
struct PopdownScroll {
  float viewHeight = 0;
  float offset = 0;
};
PopdownScroll PopdownScrollFor(float contentHeight, float lineY, float maxHeight);

class ScratchPopdownWindowLine : public engine::Component {
public:
  engine::Ref<engine::GameObject> checkmark;
  engine::Ref<engine::Text> label;
  // The line's button (its click selects the entry).
  engine::Ref<engine::Button> button;

  int index() const { return index_; }
  void Setup(const std::string& text, bool selected, int index, engine::Ref<ScratchPopdown> popdown,
             engine::Ref<ScratchPopdownWindow> window);
  void Click();

private:
  int index_ = -1;
  engine::Ref<ScratchPopdown> popdown_;
  engine::Ref<ScratchPopdownWindow> window_;
  SignalConnection<> click_;
};

struct ScratchPopdownWindowView {
  engine::Ref<engine::Image> arrow{}, body{};
  engine::Ref<engine::RectTransform> scrollView{};  // the clipped view
  engine::Ref<engine::RectTransform> content{};     // the lines, top pivot
  engine::Template lineTemplate{};                  // builds a line with its ScratchPopdownWindowLine
  float maxHeight = 352;                            // the tallest view, canvas units
};

class ScratchPopdownWindow : public engine::Component, public kit::IRequiredHandles {
public:
  ScratchPopdownWindow(ScratchPopdownWindowView view, engine::Ref<ScratchPopdown> popdown);

  ScratchPopdown* popdown() const { return popdown_.Get(); }
  const std::vector<engine::Ref<ScratchPopdownWindowLine>>& lines() const { return lines_; }
  // Position of the selected line in `lines`, -1 when none.
  int selected() const { return selected_; }

  void AddLine(const std::string& text, bool selected, int index);
  // Shows or hides the line of entry `index`; the list closes when no line is left.
  void SetVisible(int index, bool visible);
  void RefreshScroll();
  void SetColor(engine::Color c);
  // Closes the list: the drop-down's background returns, the window goes.
  void Kill();

  void ListRequiredHandles(std::vector<kit::HandleStatus>& out) const override;

protected:
  // Awake: follows the drop-down's visibility changes while open.
  void Awake() override;
  // Update: a drop-down that went (its block was deleted) closes the list.
  void Update() override;
  // However the list goes (a tap outside, another window), the field's background returns.
  void OnDestroy() override;

private:
  ScratchPopdownWindowView view_;
  engine::Ref<ScratchPopdown> popdown_;
  std::vector<engine::Ref<ScratchPopdownWindowLine>> lines_;
  int selected_ = -1;
  bool killed_ = false;
  engine::Subscription visibility_;
};
