#pragma once
// WheelList : engine::Component. A snapping column of two-digit numbers 0 to count - 1 (hours,
// minutes, seconds) that comes to rest on one of them in its middle; it may run downwards, the
// largest number at the top. Setting the value from code moves the list silently; a drag that comes
// to rest on another number raises onValueChanged.
#include <string>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "ui/views/ScrollSnap.h"

class WheelList : public engine::Component {
public:
  engine::Ref<ScrollSnap> snap;
  int count = 0;
  bool downward = false;

  engine::Event<int> onValueChanged;

  int value() const;
  void SetValue(int v);

  struct Def {
    std::string name = "Wheel";
    int count = 60;
    bool downward = false;
    float widthMm = 14;
    float rowMm = 8;
    int rowsShown = 3;
  };
  static WheelList* Build(engine::GameObject* parent, const Def& def);

protected:
  void OnDestroy() override { subscription_.Reset(); }

private:
  engine::Subscription subscription_;
};
