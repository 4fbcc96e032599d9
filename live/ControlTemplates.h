#pragma once
// The control templates of the live panel: BuildControl makes the control of one kind and module
// index under a parent (the grid), with its ZukiComponent, its record writer and its behaviours.
#include "engine/scene/GameObject.h"
#include "live/ControlKinds.h"

class ZukiComponent;

// The made control, not yet placed (its x, y are 0); null for a kind without a template.
ZukiComponent* BuildControl(const ControlKind& kind, int index, engine::GameObject* parent);
// The same by kind text; null (and a log line) for an unknown kind.
ZukiComponent* CreateComponent(const std::string& type, int index, engine::GameObject* parent);
