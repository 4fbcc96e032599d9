#pragma once
// FlowMatrixSelector : FlowControl. A strip of LED-image thumbnails after an "add" tile: tap to
// select, long press to offer deletion. FlowMatrixSelectorItem : engine::Component sits on each
// thumbnail and owns its delete cross.
#include <functional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "ui/SignalConnection.h"
#include "ui/flow/ColorInheritor.h"
#include "ui/matrix/LedScreenCode.h"

class FlowMatrixSelectorItem : public engine::Component {
public:
  engine::Ref<engine::RectTransform> cross;
  bool canKill = false;
  // Set by the selector: removes the thumbnail from the strip; false when it may not go.
  std::function<bool()> onKill;

  // Shows or hides the delete cross with a 0.2 s scale tween (nothing when it cannot be deleted).
  void Show(bool show);
  // Bound to the cross: removes the thumbnail, then shrinks it and destroys it. A second press
  // while it shrinks does nothing.
  void Kill();
  bool killing() const { return killing_; }

private:
  bool killing_ = false;
};

class FlowMatrixSelector : public FlowControl {
public:
  engine::Ref<engine::ScrollRect> scrollRect;
  engine::Ref<engine::RectTransform> container;
  engine::Ref<engine::RectTransform> add;  // the "add" tile, kept first in the container
  engine::Template screenTemplate;         // builds a thumbnail: painter, button, long press, item
  // The first `pinned` thumbnails (by index: the robot's own animations) stay right after the
  // "add" tile, in index order; the others come after them, newest first.
  int pinned = 0;
  static inline const engine::Color grey = engine::Color::FromBytes(215, 215, 215, 255);

  engine::Event<> onScreenAdded;
  engine::Event<int> onScreenSelected, onScreenKilled;

  int Selected() const { return selected_; }
  int screenCount() const { return static_cast<int>(screens_.size()); }
  LedScreenCode* Screen(int index) const;

  // Adds a thumbnail showing `value` (null: blank) right after the "add" tile (and the pinned
  // ones); raises nothing and keeps the selection.
  void AddScreen(const BoolGrid* value, bool canKill);
  // Bound to the "add" tile: a blank deletable thumbnail, onScreenAdded, and it becomes selected.
  void UserAddScreen();
  // Greys the previous thumbnail, colours `index`, raises onScreenSelected. An index outside the
  // strip is ignored with a log line.
  void SelectScreen(int index);
  void SetScreen(int index, const BoolGrid& value);
  // The crosses of every thumbnail; the only thumbnail left is never offered for deletion, so a
  // selection always exists once the strip has one.
  void ShowCross(bool show);

  void SetColor(engine::Color c) override;

private:
  struct Thumbnail {
    engine::Ref<LedScreenCode> screen;
    SignalConnection<> click;
    engine::Subscription longPress;
  };
  int IndexOf(const LedScreenCode* screen) const;
  bool Remove(const engine::Ref<LedScreenCode>& screen);
  void SetFrameColor(int index, engine::Color c);

  std::vector<Thumbnail> screens_;
  int selected_ = 0;
};
