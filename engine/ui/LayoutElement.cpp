/*
 * Queues a layout rebuild for the element's own rectangle, if it has one.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/LayoutRebuilder.h"

namespace engine {

void LayoutElement::SetDirty() {
  if (RectTransform* r = RectOf(gameObject())) LayoutRebuilder::MarkLayoutForRebuild(r);
}

}  // namespace engine
