#pragma once
// ZukiPluginHelper : engine::Component. Keeps the plug-in helper's object for the whole run:
// when it starts, its object survives screen changes. (The engine has no hidden objects; the
// object simply stays out of every screen's tree.)
#include "engine/scene/Component.h"

class ZukiPluginHelper : public engine::Component {
protected:
  // Start: the object exists and is active.
  void Start() override;
};

// FakeZukiDevice : engine::Component. A marker with no state and no behaviour.
class FakeZukiDevice : public engine::Component {};
