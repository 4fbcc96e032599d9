#pragma once
// PlatformSpecific : engine::Component. Runs `action` when it starts on a platform whose flag is set.
// The desktop build stands in for the Android target, so the `android` flag acts here.
#include "engine/core/Event.h"
#include "engine/scene/Component.h"

class PlatformSpecific : public engine::Component {
public:
  bool ios = false, android = false, uwp = false, windows = false;
  engine::Event<> action;  // bound by the template that adds it

protected:
  // Start: the template has bound `action`.
  void Start() override {
    if (android) action.Raise();
  }
};
