#pragma once
// FlowLayout : engine::Component. A stack of views: a pushed view slides in from the right, a
// popped one slides back out; only the top view is on and takes input.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"

class FlowLayout : public engine::Component {
public:
  engine::Ref<engine::RectTransform> main;  // the first view

  void Push(engine::RectTransform* view);
  // Nothing with fewer than two views.
  void Pop();
  // Back to the bottom view in one slide; nothing with fewer than two views.
  void PopAll();
  int count() const { return static_cast<int>(views_.size()); }
  engine::RectTransform* top() const { return views_.empty() ? nullptr : views_.back().Get(); }

protected:
  void Start() override { Push(main.Get()); }

private:
  void Slide(engine::RectTransform* in, engine::RectTransform* out, float from, bool outOff);
  static void TakeInput(engine::RectTransform* view, bool on);
  float Width() const;

  std::vector<engine::Ref<engine::RectTransform>> views_;
};
