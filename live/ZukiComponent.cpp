/*
 * Keeps a control's cell position, its look and its drag state in step with the grid and the
 * robot's reported modules. A press frees the control's cells and lifts it, drag events move it
 * and search for an empty place, and the release either destroys the object or glides it to x, y
 * and takes cells again. Independently of that, a configuration event recomputes elementEnabled_,
 * which decides the greying and, together with the requested mode, whether the behaviours run.
 * Both scale and position run as tweens keyed on the object, so a new press has to cancel a glide
 * that is still under way.
 */
#include "live/ZukiComponent.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/routine/Tween.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Messages.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "link/Module.h"
#include "link/ZukiInterface.h"
#include "ui/drag/DeleteArea.h"
#include "live/Grid.h"
#include "ui/drawing/UiSprites.h"

namespace {

engine::RectTransform* RectOf(const engine::Component& c) { return dynamic_cast<engine::RectTransform*>(&c.transform()); }

// The pointer is over the menu when the object under it has a DeleteArea among its parents.
bool OverDeleteArea(const engine::PointerEventData& e) {
  engine::GameObject* hit = e.pointerCurrentRaycast.object();
  return hit && hit->GetComponentInParent<DeleteArea>(true);
}

}  // namespace

ZukiComponent::ZukiComponent(ZukiComponentDef def, int componentIndex_)
    : width(def.width), height(def.height), componentIndex(componentIndex_), index(componentIndex_), def_(def) {}

engine::Ref<ZukiComponent> ZukiComponent::Of(engine::GameObject* object) {
  auto* c = object ? object->GetComponentInParent<ZukiComponent>(true) : nullptr;
  return c ? c->ref<ZukiComponent>() : engine::Ref<ZukiComponent>{};
}

std::uint64_t ZukiComponent::RequiredMask() const {
  return def_.requirement ? def_.requirement : Module::BitmaskForType(def_.type, index);
}

engine::Vector2 ZukiComponent::rectSize() const {
  if (auto* r = RectOf(*this)) return r->size();
  return {Grid::kCellSize * static_cast<float>(width), Grid::kCellSize * static_cast<float>(height)};
}

Grid* ZukiComponent::grid() const { return gameObject()->GetComponentInParent<Grid>(true); }

// The default cell size set here is what rectSize later reads back from the rectangle. The
// subscription holds a Ref instead of this, so an event that reaches it after the control is gone
// finds nothing to refresh.
void ZukiComponent::Awake() {
  if (auto* r = RectOf(*this))
    r->SetSizeDelta({Grid::kCellSize * static_cast<float>(width), Grid::kCellSize * static_cast<float>(height)});
  if (!gameObject()->GetComponent<engine::CanvasGroup>()) gameObject()->AddComponent<engine::CanvasGroup>();
  config_ = ZukiInterface::ZukiConfigurationEvent.Subscribe([self = ref<ZukiComponent>()](const ZukiInterface::Bytes&) {
    if (ZukiComponent* c = self.Get()) c->RefreshConfig();
  });
}

void ZukiComponent::OnDestroy() {
  // A control can be destroyed while it is held, for instance when the scene is reset, and the
  // grid must then leave its drag state. After a drop on the menu drag_ is already false, so this
  // step is skipped.
  if (drag_)
    if (Grid* g = grid()) g->EndDrag();
  if (Grid* g = grid()) g->FreeCells(*this);
  // The menu entry that made (or adopted) it shows again.
  if (auto* entry = dynamic_cast<IComponentCreator*>(creator.Get())) entry->ComponentDestroyed(*this, entry->creatorIndex());
  config_.Reset();
  engine::Tweens::Cancel(engine::TweenKey(gameObject(), engine::TweenProperty::LocalScale));
  engine::Tweens::Cancel(engine::TweenKey(gameObject(), engine::TweenProperty::LocalPosition));
}

// The place is stored before the grid and rectangle are looked up, so x and y are kept even when
// there is nothing to move yet. Cells are neither freed nor taken here; that is left to the
// caller, as OnPointerUp does.
void ZukiComponent::Set(int x_, int y_, bool animated) {
  x = x_;
  y = y_;
  Grid* g = grid();
  auto* r = RectOf(*this);
  if (!g || !r) return;
  const engine::Vector2 at = g->GridToComponent(*this, x, y);
  const engine::Vector3 target{at.x, at.y, r->localPosition().z};
  if (animated) engine::Tweens::MoveLocal(gameObject(), target, {.duration = kMoveSeconds, .ease = engine::Ease::QuadInOut});
  else r->SetLocalPosition(target);
}

void ZukiComponent::SetEnabledSelf(bool enabled) {
  enabledSelf_ = enabled;
  RefreshConfig();
}

void ZukiComponent::RefreshConfig() {
  const std::uint64_t mask = RequiredMask();
  const auto config = static_cast<std::uint64_t>(ZukiInterface::configInt());
  engine::Log::Info("RefreshConfig " + std::to_string(mask) + " config " + std::to_string(ZukiInterface::configInt()));
  // Every required bit must be reported. With mask 6 and config 4 the result is 4, not 6, so the
  // control counts as missing; config 7 gives 6 and it is present. A mask of 0 passes with any
  // configuration.
  elementEnabled_ = enabledSelf_ && (config & mask) == mask;
  ApplyGreyscale(!elementEnabled_);
  // Passing the stored request back in applies the new module state without changing the mode, so
  // a control whose module returns during play starts working again.
  EnableControls(controlsEnabled_);
}

void ZukiComponent::ApplyGreyscale(bool grey) {
  // Colours are recorded only on the change to grey. Configuration events repeat, and a second
  // pass would otherwise store the greys as the control's own colours.
  if (grey && ownColours_.empty()) {
    // Graphics take their grey at once; their own colours come back with the module.
    for (engine::Graphic* g : gameObject()->GetComponentsInChildren<engine::Graphic>(true)) {
      const engine::Color c = g->color();
      ownColours_.emplace_back(g->ref<engine::Graphic>(), c);
      // Weighted brightness with alpha kept: pure red (1, 0, 0) becomes a grey of 0.299.
      const float luma = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
      g->SetColor({luma, luma, luma, c.a});
    }
  } else if (!grey) {
    for (auto& [graphic, colour] : ownColours_)
      if (engine::Graphic* g = graphic.Get()) g->SetColor(colour);
    ownColours_.clear();
  }
}

void ZukiComponent::EnableControls(bool enabled) {
  controlsEnabled_ = enabled;
  // controlsEnabled_ remembers what was asked for, while play also needs the module, so a control
  // without it gets "EditMode" even during play.
  const bool play = enabled && elementEnabled_;
  for (auto& handle : controls) {
    engine::Component* behaviour = handle.Get();
    if (!behaviour) continue;
    behaviour->SetEnabled(play);
    engine::SendMessage(behaviour->gameObject(), play ? "PlayMode" : "EditMode", {},
                        engine::SendMessageOptions::DontRequireReceiver);
  }
}

std::optional<engine::Vector2> ZukiComponent::PointerInParent(const engine::PointerEventData& e) const {
  auto* parent = dynamic_cast<engine::RectTransform*>(transform().parent());
  if (!parent) return std::nullopt;
  return engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*parent, e.position, e.pressEventCamera());
}

void ZukiComponent::OnPointerDown(engine::PointerEventData& e) {
  Grid* g = grid();
  // The order of the tests matters: the grid is asked to start a drag only when this control is
  // not already held, and a refusal leaves everything as it was.
  if (drag_ || !g || !g->StartDrag()) return;
  auto pointer = PointerInParent(e);
  const engine::Vector3 p = transform().localPosition();
  drag_ = true;
  // Keeps the grabbed point under the pointer. Pressed at (130, 70) on a control at (100, 50) the
  // offset is (30, 20), so a pointer at (200, 70) puts the control at (170, 50).
  offset_ = pointer ? engine::Vector2{pointer->x - p.x, pointer->y - p.y} : engine::Vector2{};
  g->FreeCells(*this);
  g->HightlightComponent(*this, x, y);
  gameObject()->SetAsLastSibling();
  // The held control lies under the pointer and would be hit first; with its raycasts off,
  // OverDeleteArea sees what is beneath it.
  if (auto* group = gameObject()->GetComponent<engine::CanvasGroup>()) group->SetBlocksRaycasts(false);
  Lift(true, false);
  engine::Tweens::Cancel(engine::TweenKey(gameObject(), engine::TweenProperty::LocalPosition));
}

void ZukiComponent::OnDrag(engine::PointerEventData& e) {
  Grid* g = grid();
  if (!drag_ || !g) return;
  if (auto pointer = PointerInParent(e)) {
    auto* r = RectOf(*this);
    r->SetLocalPosition({pointer->x - offset_.x, pointer->y - offset_.y, r->localPosition().z});
  }
  // Read after the move above, so the search starts from where the control is now.
  const CellPos under = g->ComponentToGrid(*this);
  g->FindNearestEmpty(under.x, under.y, *this);
  g->HightlightComponent(*this, x, y);
  const bool overMenu = OverDeleteArea(e);
  if (auto* entry = dynamic_cast<IComponentCreator*>(creator.Get())) entry->ShowWhileDragged(overMenu);
  // Over the menu the grid's drag state ends while drag_ stays true, so moving back over the grid
  // can start it again within the same press.
  if (overMenu) g->EndDrag();
  else g->StartDrag();
}

void ZukiComponent::OnPointerUp(engine::PointerEventData& e) {
  if (!drag_) return;
  // Cleared before a possible Destroy, so OnDestroy does not end the drag a second time.
  drag_ = false;
  Grid* g = grid();
  if (g) {
    g->EndDrag();
    g->projectChanged = true;
  }
  engine::GameObject* hit = e.pointerCurrentRaycast.object();
  engine::Log::Info(std::string("Dropped over ") + (hit ? hit->name() : std::string("nothing")));
  if (OverDeleteArea(e)) {
    // Returning here keeps a control that is about to go from taking cells again.
    engine::Destroy(gameObject());
    return;
  }
  Set(x, y, true);
  if (g) g->TakeCells(*this);
  if (auto* group = gameObject()->GetComponent<engine::CanvasGroup>()) group->SetBlocksRaycasts(true);
  Lift(false, false);
}

void ZukiComponent::PlayDropAnimation() { Lift(false, true); }

void ZukiComponent::Lift(bool up, bool forced) {
  const engine::Vector3 one{1, 1, 1};
  const engine::Vector3 to = up ? def_.dragScale : one;
  std::optional<engine::Vector3> from;
  // A forced animation names its starting scale. PlayDropAnimation uses this to shrink from
  // dragScale, 1.1 by default, to 1 without a lift before it.
  if (forced) from = up ? one : def_.dragScale;
  auto self = ref<ZukiComponent>();
  engine::Tweens::Scale(gameObject(), to,
                        {.duration = kMoveSeconds, .ease = engine::Ease::QuadInOut,
                         .onUpdate = [self, up](float progress) {
                           // Setting down runs the shadow backwards: a progress of 0.25 shows it
                           // at 0.75, and the end of the tween hides it.
                           if (ZukiComponent* c = self.Get()) c->ShowShadow(up ? progress : 1 - progress);
                         }},
                        from);
}

void ZukiComponent::ShowShadow(float progress) {
  engine::GameObject* shadow = shadow_.Get();
  if (!shadow) {
    shadow = engine::GameObject::CreateWith<engine::RectTransform>("Shadow", gameObject());
    shadow->transform().SetSiblingIndex(0);  // behind every other child
    auto* image = shadow->AddComponent<engine::Image>();
    image->SetSprite(UiSprites::Get(def_.shadowSprite));
    image->SetType(engine::ImageType::Tiled);
    image->raycastTarget = false;
    shadow_ = shadow->ref();
  }
  shadow->SetActive(progress > 0);  // only a lifted control casts one
  auto* r = dynamic_cast<engine::RectTransform*>(&shadow->transform());
  const engine::Vector2 size = rectSize();
  // At progress 0.5 the shadow is 45 units wider and higher than the control.
  r->SetSizeDelta({size.x + kShadowGrowth * progress, size.y + kShadowGrowth * progress});
}
