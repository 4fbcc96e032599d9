#pragma once
// The state, loop and arrow objects of the code editor with the components their behaviour
// needs. The screen's templates dress them (art, markers, tools); the loader, the drop rules and
// the tests make them here, so every maker gets the same parts in the same order.
#include <string>

#include "engine/core/Vector.h"
#include "statemachine/editor/TileLooks.h"

namespace engine {
class GameObject;
}
class State;
class Transition;

namespace CodeTiles {

// An action or trigger tile of kind `key` in the look of the screen `parent` lies on, or the bare
// tile where the screen has no looks; null, logged, for an unknown key.
engine::GameObject* MakeActionTile(const std::string& key, engine::GameObject* parent);
engine::GameObject* MakeTriggerTile(const std::string& key, engine::GameObject* parent);

// Canvas units: a state of one tile is a circle of this diameter.
inline constexpr float kStateSize = 160;

// A state (State, ActionContainer, StatePlugin) under `parent` at `localPosition`; null, with a log
// line, when the screen holds 255 states already (no id is free).
State* MakeState(engine::GameObject* parent, engine::Vector3 localPosition);
// A loop (State, LoopStateContainer, LoopDataHolder with `count`) without members.
State* MakeLoop(engine::GameObject* parent, engine::Vector3 localPosition, int count);
// An arrow under `parent` from `from` to `to`, after the arrows there (all behind the states).
Transition* MakeArrow(engine::GameObject* parent, State* from, State* to, bool orOperator);

}  // namespace CodeTiles
