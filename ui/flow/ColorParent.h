#pragma once
// ColorParent : engine::Component and FlowLayoutColor : engine::Component. A colour set once on a
// panel's root flows down to the active colour-taking controls (or flow controls) below it.
#include "engine/core/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "ui/flow/ColorInheritor.h"

// Stores a colour and sets it on every active T on its object and below (active: enabled, on an
// active object).
template <class T>
class ColorPusher : public engine::Component {
public:
  engine::Color color() const { return color_; }
  void SetColor(engine::Color c) {
    color_ = c;
    for (T* t : gameObject()->template GetComponentsInChildren<T>())
      if (t->enabled()) t->SetColor(c);
  }
  // The colour its builder gives, applied when the pusher is created or starts.
  void SetInitial(engine::Color c) { color_ = c; }

protected:
  engine::Color color_ = engine::Color::Black();
};

class ColorParent : public ColorPusher<ColorInheritor> {
protected:
  void Awake() override { SetColor(color_); }
};

class FlowLayoutColor : public ColorPusher<FlowControl> {
protected:
  void Start() override { SetColor(color_); }
};

// ColorDictionary : engine::Component. Gives its own graphic a named colour of the app's palette.
class ColorDictionary : public engine::Component {
public:
  enum class Item { BackgroundLightBlue = 0 };
  Item color = Item::BackgroundLightBlue;
  static engine::Color ColorOf(Item item);

protected:
  void Start() override;
};
