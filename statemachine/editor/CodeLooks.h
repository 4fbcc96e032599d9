#pragma once
// The looks and the behaviour parts of the editor's tiles: action and trigger tiles (kind colour,
// icon, number, module requirement, drag, settings pop-up, eraser overlay), states, loops and
// arrows. A screen whose session holds TileLooks dresses every tile, state, loop and arrow
// CodeTiles makes on it; without them (headless tests) the tiles are bare.
#include <cstdint>
#include <string_view>

#include "engine/core/Vector.h"
#include "engine/scene/GameObject.h"
#include "link/ModuleType.h"
#include "statemachine/editor/CodeTiles.h"

struct KindEntry;

namespace CodeLooks {

// The workspace background's tints, and a state's light while it runs.
engine::Color DefaultColor();  // (209, 233, 252)
engine::Color ConnectColor();  // (141, 231, 152)
engine::Color EraserColor();   // (255, 147, 167)
engine::Color LoopColor();     // (247, 231, 190)

// An action or trigger tile of `entry`, for element `index` (its module number).
engine::GameObject* ActionTile(const KindEntry& entry, engine::GameObject* parent, int index = 0);
engine::GameObject* TriggerTile(const KindEntry& entry, engine::GameObject* parent, int index = 0);

// The looks of a code screen's states, loops, arrows and start markers (for its session).
CodeTiles::Looks TileLooks();

}  // namespace CodeLooks
