/*
 * Swaps the area's picture while the pointer is over it; Start stores the original sprite, which
 * pointer exit and disabling put back.
 */
#include "ui/drag/DeleteArea.h"

#include "engine/scene/GameObject.h"

void DeleteArea::Start() {
  if (auto* own = GetComponent<engine::Image>()) {
    image_ = own->ref<engine::Image>();
    normal_ = own->sprite();
  }
  started_ = true;
}

void DeleteArea::OnPointerEnter(engine::PointerEventData&) {
  // Without an image or a highlight sprite nothing changes.
  if (engine::Image* i = image_.Get(); i && highlighted) i->SetSprite(highlighted);
}

void DeleteArea::ShowNormal() {
  if (!started_) return;  // nothing was swapped yet
  if (engine::Image* i = image_.Get()) i->SetSprite(normal_);
}
