#pragma once
// ElementRemover : engine::Component. Lets the child remove a dock entry it made (a recorded sound,
// a recorded infrared code) from its scroll list: the entry grows in when it starts; a gesture of
// the screen shows the delete crosses of every such entry in the list (built-in entries, those
// whose item index is below `preinstalledNumber`, never show one), an entry with its cross shown
// cannot be dragged out, a press anywhere but on a cross hides them all again, and the cross
// removes its entry: it shrinks away and is destroyed. Telling the robot is the container's
// business (ElementContainer::ElementRemoved), called by the screen beside RemoveElement.
#include <functional>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"

class ObjectCreator;
namespace engine {
class ScrollRect;
}

class ElementRemover : public engine::Component {
public:
  static constexpr double kSeconds = 0.2;

  engine::Ref<engine::GameObject> element;  // the entry's object, destroyed on removal
  engine::Ref<engine::RectTransform> cross;  // the entry's delete cross, scale 0 while hidden
  int preinstalledNumber = 0;
  engine::Subscription gesture;  // the screen's gesture that shows the crosses, kept with the entry

  // The entry's dock item index is below `preinstalledNumber` (no dock item counts as built in).
  bool preinstalled() const;
  ObjectCreator* creator() const { return creator_.Get(); }
  bool crossShown() const { return crossShown_; }

  // Every remover of the scroll list, except the built-in ones, shows or hides its cross.
  void ShowCrosses(bool show);
  // The cross's scale to 1 or 0 over 0.2 s from where it is; the dock item is enabled exactly
  // while the cross is hidden.
  void ShowCross(bool show);
  // Hides all crosses, shrinks the entry away over 0.2 s, then destroys `element`.
  void RemoveElement();
  // The remover's own scale from `start` to `end` over 0.2 s, quadratic ease-in-out; then `onDone`.
  void Animate(float start, float end, std::function<void()> onDone = {});

protected:
  // Start: the dock item beside it and the scroll list above it are found; the entry grows in.
  void Start() override;
  // Update (while the cross is shown): a press outside this entry's cross hides every cross.
  void Update() override;
  void OnDestroy() override;

private:
  engine::Ref<ObjectCreator> creator_;
  engine::Ref<engine::ScrollRect> scrollRect_;
  bool crossShown_ = false;
};
