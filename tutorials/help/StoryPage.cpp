/*
 * Builds a slideshow page whose picture fills it and is clipped to it; the first picture goes
 * through the same Show call that later replaces it.
 */
#include "tutorials/help/StoryPage.h"

#include "engine/ui/RectMask.h"

namespace help {

void StoryPage::Show(const engine::SpritePtr& sprite) const {
  image->SetSprite(sprite);
  image->SetEnabled(sprite != nullptr);
  // A picture without height would divide by zero, so the fitter keeps its former ratio. One of
  // 400 by 300 sets 1.333.
  if (sprite && sprite->rect.height > 0) fitter->SetAspectRatio(sprite->rect.width / sprite->rect.height);
}

StoryPage MakeStoryPage(engine::GameObject* slideshow, const engine::SpritePtr& sprite) {
  auto* page = engine::GameObject::CreateWith<engine::RectTransform>("Page", slideshow);
  auto* rect = page->rectTransform<engine::RectTransform>();
  rect->SetAnchors({0, 0}, {1, 1});
  rect->SetSizeDelta({0, 0});
  page->AddComponent<engine::RectMask>();
  auto* picture = engine::GameObject::CreateWith<engine::RectTransform>("Image", page);
  StoryPage out{.transform = rect, .image = picture->AddComponent<engine::Image>(),
                .fitter = picture->AddComponent<engine::AspectRatioFitter>()};
  out.image->raycastTarget = false;
  out.fitter->SetAspectMode(engine::AspectRatioFitter::AspectMode::EnvelopeParent);
  out.Show(sprite);
  return out;
}

}  // namespace help
