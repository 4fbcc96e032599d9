#include "blocks/elements/ScratchDrag.h"

#include <cmath>

#include "blocks/elements/ScratchBin.h"
#include "blocks/elements/ScratchContent.h"
#include "blocks/elements/ScratchSession.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "ui/kit/Theme.h"

namespace {

engine::CanvasGroup& GroupOf(engine::Component& owner) {
  auto* group = owner.GetComponent<engine::CanvasGroup>();
  return group ? *group : *owner.gameObject()->AddComponent<engine::CanvasGroup>();
}

std::optional<engine::Vector3> PointerWorld(const engine::GameObject* canvas, engine::Vector2 screen,
                                            const engine::PointerEventData& e) {
  auto* rect = canvas ? canvas->rectTransform<engine::RectTransform>() : nullptr;
  if (!rect) return std::nullopt;
  return engine::RectTransformUtility::ScreenPointToWorldPointInRectangle(*rect, screen, e.pressEventCamera());
}

}  // namespace

void ScratchBin::Awake() {
  if (ScratchSession* session = ScratchSession::Of(this)) session->SetBin(ref<ScratchBin>());
}

void ScratchDrag::Find(const engine::Component& owner) {
  if (auto* canvas = owner.gameObject()->GetComponentInParent<engine::Canvas>(true))
    if (engine::Canvas* root = canvas->rootCanvas()) canvas_ = root->gameObject()->ref();
  if (!workspace_.Get())
    if (engine::GameObject* content = ScratchContentOf(owner.gameObject())) workspace_ = content->ref();
}

void ScratchDrag::Begin(engine::Component& owner, const engine::PointerEventData& e, bool keepWorld) {
  Find(owner);
  // The screen's bin while it shows; none on a screen without one.
  const ScratchSession* session = ScratchSession::Of(&owner);
  ScratchBin* bin = session ? session->bin() : nullptr;
  bin_ = engine::Ref<ScratchBin>(bin && bin->gameObject()->activeInHierarchy() ? bin : nullptr);
  // Held where it was pressed (taken before the move, and from the press, so that it neither
  // jumps with the move nor lags behind by the drag threshold).
  const auto pointer = PointerWorld(canvas_.Get(), e.pressPosition, e);
  grab_ = pointer ? owner.transform().position() - *pointer : engine::Vector3{};
  if (engine::GameObject* canvas = canvas_.Get()) {
    const float before = std::abs(owner.transform().lossyScale().x);
    owner.gameObject()->SetParent(canvas, keepWorld);
    // Drawn as large as in the workspace, wherever it was picked up (a slot, the watch panel, the
    // palette's picture), grown or shrunk about the finger so that the point taken stays under it.
    const float c = std::abs(canvas->transform().lossyScale().x);
    if (engine::GameObject* content = workspace_.Get(); content && c > 0) {
      const float s = std::abs(content->transform().lossyScale().x) / c;
      owner.transform().SetLocalScale({s, s, 1});
      if (before > 0) grab_ = grab_ * (s * c / before);
    }
    if (pointer) owner.transform().SetPosition(*pointer + grab_);
  }
  GroupOf(owner).SetBlocksRaycasts(false);
}

void ScratchDrag::Follow(engine::Component& owner, const engine::PointerEventData& e) {
  if (const auto pointer = PointerWorld(canvas_.Get(), e.position, e)) owner.transform().SetPosition(*pointer + grab_);
}

void ScratchDrag::ShowBin(const engine::PointerEventData& e) const {
  if (ScratchBin* bin = bin_.Get()) bin->Show(bin->Over(e));
}

bool ScratchDrag::EndOverBin(const engine::PointerEventData& e) const {
  ScratchBin* bin = bin_.Get();
  if (!bin) return false;
  bin->Show(false);
  return bin->Over(e);
}

void ScratchDrag::End(engine::Component& owner) const {
  engine::GameObject* o = owner.gameObject();
  if (o->parent() == canvas_.Get() && workspace_.Get()) {
    o->SetParent(workspace_.Get(), true);
    o->transform().SetLocalScale({1, 1, 1});  // a block of the workspace is never scaled of its own
  }
  GroupOf(owner).SetBlocksRaycasts(true);
}

bool ScratchDrag::Near(float worldDistance) const {
  engine::GameObject* content = workspace_.Get();
  const float scale = content ? std::abs(content->transform().lossyScale().x) : 1.0f;
  return scale > 0 && worldDistance / scale <= NearestLimit;
}

engine::GameObject* ScratchDrag::MakePlaceholder(const engine::Component& owner) const {
  engine::GameObject* o = engine::GameObject::CreateWith<engine::RectTransform>("placeholder", workspace_.Get());
  o->SetActive(false);
  o->AddComponent<ScratchDropPreview>();
  o->transform().SetLocalScale({1, 1, 1});
  auto* rect = o->rectTransform<engine::RectTransform>();
  if (auto* source = owner.gameObject()->rectTransform<engine::RectTransform>()) {
    rect->SetPivot(source->pivot());
    rect->SetSizeDelta(source->rect().size());
  }
  auto* image = o->AddComponent<engine::Image>();
  // The shape of what it previews, in grey.
  if (auto* body = owner.GetComponent<engine::Image>()) {
    image->SetSprite(body->sprite());
    image->SetType(body->type());
  }
  image->SetColor(kit::Tint::DropPlace);
  image->raycastTarget = false;
  return o;
}
