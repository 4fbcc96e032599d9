#pragma once
// DeleteArea : engine::Component. A region where a dragged element is deleted when it is let go
// (the live screen's component menu): the droppers ask whether the object under the pointer has
// one among its parents. While the pointer is over it the area's image shows `highlighted`,
// otherwise (and once the area is disabled) the picture it had when it started.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"

class DeleteArea : public engine::Component, public engine::IPointerEnterHandler, public engine::IPointerExitHandler {
public:
  engine::SpritePtr highlighted;  // null: the picture stays

  engine::Image* image() const { return image_.Get(); }
  engine::SpritePtr normal() const { return normal_; }

  void OnPointerEnter(engine::PointerEventData&) override;
  void OnPointerExit(engine::PointerEventData&) override { ShowNormal(); }

protected:
  // Start: the area's own image and its picture then are taken.
  void Start() override;
  void OnDisable() override { ShowNormal(); }

private:
  void ShowNormal();

  engine::Ref<engine::Image> image_;
  engine::SpritePtr normal_;
  bool started_ = false;
};
