/*
 * Creates three hidden hand pictures under a parent and then hands their references to a
 * scenario's animators by index, so picture 0 becomes the hand of animator 0.
 */
#include "tutorials/tours/TourHands.h"

#include <string>

#include "engine/ui/RectTransform.h"
#include "tutorials/tours/Scenario.h"
#include "ui/kit/Build.h"
#include "ui/kit/Density.h"

namespace {
constexpr float kHandMm = 20;
// The fingertip in the sprite (128 x 128, y down): (48, 6).
constexpr engine::Vector2 kFingertip{48.f / 128, 1 - 6.f / 128};
}  // namespace

std::array<engine::Ref<engine::GameObject>, 3> BuildTourHands(engine::GameObject* parent) {
  std::array<engine::Ref<engine::GameObject>, 3> hands;
  const float side = kit::Mm(parent, kHandMm);
  for (int i = 0; i < 3; ++i) {
    auto* image = kit::Picture(parent, {.name = "Hand" + std::to_string(i), .sprite = "tour_hand", .box = {.ignoreLayout = true},
                                        .place = {.anchorMin = {0.5f, 0.5f}, .anchorMax = {0.5f, 0.5f}}});
    auto* rect = image->gameObject()->rectTransform<engine::RectTransform>();
    // The pivot works out at (0.375, 0.953): 48/128 across, and 6/128 from the top turned into a
    // height from the bottom. Positioning or scaling a hand therefore acts about its fingertip,
    // not its middle.
    rect->SetPivot(kFingertip);
    rect->SetSizeDelta({side, side});
    rect->SetAnchoredPosition({0, 0});
    image->gameObject()->SetActive(false);
    hands[static_cast<std::size_t>(i)] = image->gameObject()->ref();
  }
  return hands;
}

void GiveHands(Scenario& scenario, const std::array<engine::Ref<engine::GameObject>, 3>& hands) {
  for (std::size_t i = 0; i < hands.size(); ++i) scenario.animators[i].hand = hands[i];
}
