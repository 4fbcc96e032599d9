#pragma once
// Between RectTransform and LayoutRebuilder only: what a layout pass learns of the sizes it changes.
//
// A pass in which a parent's group sets a child's size and the child's own fitter sets it back
// (a reporter's fitted height in a row that controls heights) changes sizes on every run, and
// each change marks the layout again for the next pass, so a screen at rest would lay out every
// frame. The pass therefore notes each size it changes, and the marks that its own size changes
// made; when every such size ends the pass as it began, a next pass would start from the same
// sizes and end the same way, so those marks are dropped.
#include "engine/core/Vector.h"

namespace engine {

class RectTransform;

namespace layoutpass {

// `rect` changed size from `before` to `after`.
void SizeChanged(RectTransform& rect, Vector2 before, Vector2 after);

// Held while a size change is told to the rectangle's listeners.
class Notice {
public:
  Notice();
  ~Notice();
  Notice(const Notice&) = delete;
  Notice& operator=(const Notice&) = delete;
};

}  // namespace layoutpass
}  // namespace engine
