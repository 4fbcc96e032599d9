/*
 * Scrolls the page once so that a handed-over challenge's button comes into view. LateUpdate takes
 * the index, finds the button and the enclosing scroll view, measures both on the screen and
 * shifts the content by the difference.
 */
#include "tutorials/challenges/ChallengeInView.h"

#include <algorithm>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "handover/Handover.h"
#include "tutorials/challenges/ChallengeSelector.h"
#include "ui/kit/Build.h"
#include "ui/kit/Density.h"

namespace challenges {
namespace {

// Bottom and top of a rectangle on the screen (y up).
std::pair<float, float> Span(const engine::RectTransform& rect) {
  const auto c = rect.GetWorldCorners();
  return {c[0].y, c[2].y};
}

}  // namespace

void ChallengeInView::LateUpdate() {
  // Cleared and disabled before any check, so an early return below also uses up the request.
  const int index = handover::challengeToShow;
  handover::challengeToShow = handover::kNoChallenge;
  SetEnabled(false);
  if (!ChallengeSelector::Valid(index)) return;
  engine::GameObject* button = gameObject()->FindDeep("Challenge " + std::to_string(index + 1));
  auto* scroll = gameObject()->GetComponentInParent<engine::ScrollRect>();
  engine::RectTransform* content = scroll ? scroll->content.Get() : nullptr;
  engine::RectTransform* view = scroll ? (scroll->viewport.Get() ? scroll->viewport.Get() : scroll->gameObject()->rectTransform<engine::RectTransform>()) : nullptr;
  auto* target = button ? button->rectTransform<engine::RectTransform>() : nullptr;
  if (!content || !view || !target) return;
  const auto [viewBottom, viewTop] = Span(*view);
  const auto [bottom, top] = Span(*target);
  const float margin = kit::Mm(gameObject(), kit::Size::MarginMm) * target->lossyScale().y;
  // Moving the content up by d moves the button up by d.
  float d = 0;
  // With the view's bottom at 100, a margin of 10 and the button's bottom at 80, d is 30 and the
  // button ends at 110. A button too tall for both margins is aligned by its bottom.
  if (bottom - margin < viewBottom) d = viewBottom + margin - bottom;
  else if (top + margin > viewTop) d = viewTop - margin - top;
  if (d == 0) return;
  // d is in world units, the anchored position in the parent's, so scale is taken out first.
  const engine::Vector3 local = content->parent() ? content->parent()->transform().InverseTransformVector({0, d, 0}) : engine::Vector3{0, d, 0};
  content->SetAnchoredPosition(content->anchoredPosition() + engine::Vector2{0, local.y});
  // Never past the column's ends.
  const engine::Vector2 p = scroll->normalizedPosition();
  scroll->SetNormalizedPosition({p.x, std::clamp(p.y, 0.0f, 1.0f)});
}

}  // namespace challenges
