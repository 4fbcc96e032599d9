#pragma once
// Walking canvases in draw order. A canvas unit is a root canvas or a nested canvas that
// overrides sorting; units draw camera canvases first, then overlay ones, each by sort order,
// then hierarchy order. Within a unit: depth-first pre-order, parents under children, later
// siblings over earlier ones. Hit order is exactly the reverse.
#include <functional>
#include <vector>

#include "engine/ui/Graphic.h"

namespace engine {

class Canvas;
class GameObject;

// Lets a walk take whole subtrees from an earlier one. `reuse` is asked before an object below the
// unit's root is entered, with the context its parent passes down; true means it appended the
// subtree's output itself and the walk goes on to the next sibling. `done` follows each subtree the
// walk went through, with the same context.
struct SubtreeHooks {
  std::function<bool(GameObject&, const DrawContext&)> reuse;
  std::function<void(GameObject&, const DrawContext&)> done;
};

// Every active unit, in draw order.
std::vector<Canvas*> SortedCanvasUnits();
// Visits the enabled graphics of one unit in draw order with their context (canvas-group alpha,
// mask clip), skipping inactive objects and nested units.
void WalkCanvasUnit(Canvas& unit, const std::function<void(Graphic&, const DrawContext&)>& visit, const SubtreeHooks* hooks = nullptr);

}  // namespace engine
