#pragma once
// The page of a slideshow: a rectangle "Page" stretched over the slideshow and clipped to itself,
// holding an "Image" that covers it (an aspect fitter enveloping its parent with the picture's
// width ÷ height), so the picture fills the page and is cropped by the clip.
#include "engine/scene/GameObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"

namespace help {

struct StoryPage {
  engine::RectTransform* transform = nullptr;
  engine::Image* image = nullptr;
  engine::AspectRatioFitter* fitter = nullptr;

  // Shows `sprite` (none: an empty page) with its aspect ratio.
  void Show(const engine::SpritePtr& sprite) const;
};

StoryPage MakeStoryPage(engine::GameObject* slideshow, const engine::SpritePtr& sprite);

}  // namespace help
