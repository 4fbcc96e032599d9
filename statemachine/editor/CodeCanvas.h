#pragma once
// Small helpers the editor's tiles share: canvas units, the object under a pointer, the trash bin.
#include "engine/core/Vector.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/EventData.h"

namespace CodeCanvas {

// World units per canvas unit of the root canvas above `object` (1 without a canvas).
float Scale(const engine::GameObject* object);
// The object the pointer of `e` is over now (this frame's raycast), or null.
engine::GameObject* Under(const engine::PointerEventData& e);
// The pointer's point on the canvas plane (world units).
engine::Vector3 WorldPoint(const engine::PointerEventData& e);
// `object` is the trash bin or lies inside it.
bool InTrash(const engine::GameObject* object);
// Some user-interface hit at the screen point `screen` is tagged "Dock".
bool OverDock(engine::Vector2 screen);
// Whether `object` and its children catch pointer hits (a dragged tile lets the drop see beneath).
void SetCatchesHits(engine::GameObject* object, bool on);
// Every hit at the pointer's place, topmost first.
bool AnyHit(engine::Vector2 screen, bool (*test)(const engine::GameObject*));

}  // namespace CodeCanvas
