/*
 * Runs one build of the gallery through its two states: a tile that opens something when tapped,
 * and the chosen build whose model is taken apart. Start puts the model in its gallery pose and
 * records the parts, the rectangle's size and the material colours, which the later calls rely on.
 * SetInteractable switches between the states, and its flag decides whether drags are passed on to
 * the surrounding scroll view. Sign-in changes run Lock again and firmware events recompute the
 * needed modules, until OnDestroy drops both subscriptions.
 */
#include "app/workshops/WorkshopBuild.h"

#include <array>

#include "app/workshops/ModelEffects.h"
#include "app/workshops/RobotPart.h"
#include "app/workshops/WorkshopServices.h"
#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/routine/Tween.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Messages.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollRect.h"
#include "link/Module.h"
#include "link/ZukiInterface.h"
#include "ui/UiMessages.h"
#include "ui/kit/Bind.h"
#include "ui/kit/Theme.h"

using engine::Quaternion;
using engine::Vector3;

// Quaternion products do not commute: the right factor acts first, so the model turns about its
// own upright axis and is then tilted. Swapped, the turn would be about a tilted axis.
Quaternion WorkshopBuild::NativeRotation() { return Quaternion::Euler(-30, 0, 0) * Quaternion::Euler(0, -60, 0); }

WorkshopBuild::WorkshopBuild(const workshops::BuildRecord& r, const WorkshopBuildView& view) : view_(view) {
  titleKey = r.title;
  file = r.file;
  file3 = r.file3;
  tutorial = r.tutorial;
  guid = r.guid;
  url = r.url;
  zw2 = r.zw2;
  zw3 = r.zw3;
  authorizedOnly = r.authorizedOnly;
  app = r.app;
  nativeScale = r.nativeScale;
  ignore = r.ignore;
  connectorBlock = r.connectorBlock;
  connectorFlat = r.connectorFlat;
  connectorFlat3 = r.connectorFlat3;
  connectorLego = r.connectorLego;
  wheelLarge = r.wheelLarge;
  wheelSmall = r.wheelSmall;
}

// The generation 3 file is used only when such a robot is connected and the record has one;
// otherwise the common file serves both.
const std::string& WorkshopBuild::File() const { return ZukiInterface::Zuki_3() && !file3.empty() ? file3 : file; }

void WorkshopBuild::Awake() { kit::CheckRequired(*this); }

void WorkshopBuild::ListRequiredHandles(std::vector<kit::HandleStatus>& out) const {
  kit::Need(out, "WorkshopBuild.model", view_.model);
  kit::Need(out, "WorkshopBuild.shadow", view_.shadow);
  kit::Need(out, "WorkshopBuild.title", view_.title);
  kit::Need(out, "WorkshopBuild.checkmarks", view_.checkmarks);
}

void WorkshopBuild::Start() {
  if (auto* model = kit::Ref(view_.model, "WorkshopBuild.model")) model->SetLocalPosition({});
  SetScale(nativeScale, false);
  SetRotation(NativeRotation(), false);
  workshop_ = engine::Ref<BuildGallery>(gameObject()->GetComponentInParent<BuildGallery>(true));
  parts_.clear();
  // Passing true takes in inactive parts too, so SetAssembly also moves parts that are hidden at
  // this moment.
  for (RobotPart* p : gameObject()->GetComponentsInChildren<RobotPart>(true)) parts_.emplace_back(p);
  if (auto* rect = gameObject()->rectTransform<engine::RectTransform>()) defaultSizeDelta_ = rect->sizeDelta();
  if (auto* model = kit::Ref(view_.model, "WorkshopBuild.model"))
    for (auto* r : model->gameObject()->GetComponentsInChildren<engine::MeshRenderer>(true))
      for (const auto& m : r->materials)
        if (m && materials_.emplace(m.get(), m->color()).second) keptMaterials_.push_back(m);
  // Has to follow the loop above, because Lock overwrites the material colours and the originals
  // could not be read afterwards.
  Lock();
  userChanged_ = workshops::WorkshopUser::userChanged.Subscribe([this] { Lock(); });
  firmware_ = ZukiInterface::FirmwareVersionEvent.Subscribe([this](const std::string&) { CalculateRequirement(); });
}

void WorkshopBuild::OnDestroy() {
  // Both callbacks capture this, so they must not outlive the build. The list below names every
  // value of Key; a new key has to be added to it, or its animation would not be cancelled here.
  userChanged_.Reset();
  firmware_.Reset();
  for (Key k : {ModelPosition, ModelScale, ModelRotation, ShadowScale, OwnPosition}) engine::Tweens::Cancel(KeyOf(k));
}

void WorkshopBuild::SetPosition(Vector3 position, bool animated) {
  if (!animated) {
    // A glide still running would overwrite the position set here on its next step, so it is
    // cancelled first. SetScale and SetRotation do the same with their own keys.
    engine::Tweens::Cancel(KeyOf(OwnPosition));
    transform().SetLocalPosition(position);
    return;
  }
  engine::Tweens::MoveLocal(gameObject(), position, {.duration = AnimationSeconds, .ease = engine::Ease::QuartOut, .key = KeyOf(OwnPosition)});
}

void WorkshopBuild::SetScale(float scale, bool animated) {
  auto* model = view_.model.Get();
  if (!model) return;
  if (!animated) {
    engine::Tweens::Cancel(KeyOf(ModelScale));
    model->SetLocalScale({scale, scale, scale});
    return;
  }
  engine::Tweens::Scale(model->gameObject(), {scale, scale, scale},
                        {.duration = AnimationSeconds, .ease = engine::Ease::QuartOut, .key = KeyOf(ModelScale)});
}

void WorkshopBuild::SetRotation(Quaternion rotation, bool animated) {
  auto* model = view_.model.Get();
  if (!model) return;
  if (!animated) {
    engine::Tweens::Cancel(KeyOf(ModelRotation));
    model->SetLocalRotation(rotation);
    return;
  }
  engine::Tweens::RotateLocal(model->gameObject(), rotation,
                              {.duration = AnimationSeconds, .ease = engine::Ease::QuartOut, .key = KeyOf(ModelRotation)});
}

// Does nothing before Start has filled parts_; parts destroyed since then are skipped.
void WorkshopBuild::SetAssembly(float factor) {
  for (const auto& p : parts_)
    if (auto* part = p.Get()) part->Apply(factor);
}

// Counts the active parts that have a check mark, by module type, and turns the counts into slot
// bits. Two motors and one servo give motor slots 0 and 1 and servo slot 0. Without a model the
// result is 0.
void WorkshopBuild::CalculateRequirement() {
  std::array<int, static_cast<int>(ModuleType::Count)> counts{};
  auto* model = view_.model.Get();
  if (model)
    for (RobotPart* p : model->gameObject()->GetComponentsInChildren<RobotPart>(false)) {
      const auto t = static_cast<std::size_t>(p->Type());
      // The bound check keeps a type outside the module range, including a negative one turned
      // huge by the cast, from writing past the array.
      if (p->checkmark.Get() && t < counts.size()) ++counts[t];
    }
  // The first slots of each kind, whatever the parts' own indices: any motor can drive any wheel.
  requirement = 0;
  for (std::size_t t = 0; t < counts.size(); ++t)
    for (int i = 0; i < counts[t]; ++i) requirement |= Module::BitmaskForType(static_cast<ModuleType>(t), i);
}

bool WorkshopBuild::locked() const { return authorizedOnly && !workshops::WorkshopUser::SignedIn(); }

void WorkshopBuild::Lock() {
  if (!authorizedOnly) return;
  const bool dark = locked();
  // Unlocking restores the colours recorded in Start, so changing a material's colour elsewhere
  // does not survive a sign-in change.
  for (auto& [material, colour] : materials_) material->SetColor(dark ? kit::Tint::WorkshopLocked : colour);
  // A locked model's light stays dark too.
  if (auto* model = kit::Ref(view_.model, "WorkshopBuild.model"))
    for (auto* led : model->gameObject()->GetComponentsInChildren<MainBlockLed>(true)) led->SetEnabled(!dark);
  // The same condition as in SetInteractable, so the title comes out right whichever of the two
  // runs last.
  if (auto* title = kit::Ref(view_.title, "WorkshopBuild.title")) title->gameObject()->SetActive(!dark && !interactable_);
}

// Needs Start to have run, since defaultSizeDelta_ is read there. Going back to the gallery
// returns the model to its parent's origin but leaves scale and rotation alone; those are set
// through SetScale and SetRotation.
void WorkshopBuild::SetInteractable(bool value) {
  interactable_ = value;
  if (auto* title = kit::Ref(view_.title, "WorkshopBuild.title")) title->gameObject()->SetActive(!value && !locked());
  // The enlarged rectangle lets the chosen build receive pointer events far beyond its tile.
  if (auto* rect = gameObject()->rectTransform<engine::RectTransform>()) rect->SetSizeDelta(value ? engine::Vector2{5000, 5000} : defaultSizeDelta_);
  if (auto* marks = kit::Ref(view_.checkmarks, "WorkshopBuild.checkmarks")) marks->SetActive(value);
  const engine::TweenDef glide{.duration = AnimationSeconds, .ease = engine::Ease::QuartOut};
  if (!value)
    if (auto* model = kit::Ref(view_.model, "WorkshopBuild.model")) {
      auto def = glide;
      def.key = KeyOf(ModelPosition);
      engine::Tweens::MoveLocal(model->gameObject(), {}, def);
    }
  if (auto* shadow = kit::Ref(view_.shadow, "WorkshopBuild.shadow")) {
    auto def = glide;
    def.key = KeyOf(ShadowScale);
    engine::Tweens::Scale(shadow->gameObject(), value ? Vector3{0, 0, 0} : Vector3{0.8f, 0.8f, 1}, def);
  }
  // Touch points remembered from the previous state must not become the starting point of the next
  // gesture.
  prev_.reset();
}

void WorkshopBuild::SetTappable(bool value) {
  if (auto* hit = gameObject()->GetComponent<engine::Graphic>()) hit->raycastTarget = value;
}

void WorkshopBuild::OnPointerClick(engine::PointerEventData& e) {
  // Checked before the link and the gallery, so a locked build leads to the profile even when it
  // has a url.
  if (locked()) {
    if (!e.dragging && !drag) workshops::WorkshopUser::ShowProfile();
    return;
  }
  // The release that ends a drag must not count as a tap.
  if (e.dragging || drag) return;
  if (!url.empty()) {
    workshops::OpenLinkThroughGate(url);
    return;
  }
  if (auto* w = workshop_.Get()) w->Open(this);
}

// In the gallery a drag on a build scrolls the gallery, as a drag anywhere else on it would; only
// the chosen build keeps the drag for turning its model.
void WorkshopBuild::ForwardToScroll(const char* message, engine::PointerEventData& e) {
  if (interactable_) return;
  // The search starts at the parent, and a build without a parent or a scroll view above it simply
  // forwards nothing.
  auto* scroll = gameObject()->parent() ? gameObject()->parent()->GetComponentInParent<engine::ScrollRect>() : nullptr;
  if (scroll) engine::SendMessage(scroll->gameObject(), message, e, engine::SendMessageOptions::DontRequireReceiver);
}

void WorkshopBuild::OnInitializePotentialDrag(engine::PointerEventData& e) {
  // The chosen model follows the finger from the first movement; in the gallery the threshold
  // stays, so a slightly shaky tap still opens the build.
  if (interactable_) e.useDragThreshold = false;
  ForwardToScroll("OnInitializePotentialDrag", e);
}

void WorkshopBuild::OnBeginDrag(engine::PointerEventData& e) {
  // Set in both states, because OnPointerClick reads it whether or not the drag is forwarded.
  drag = true;
  ForwardToScroll(UiMessages::BeginDrag, e);
}

void WorkshopBuild::OnDrag(engine::PointerEventData& e) { ForwardToScroll(UiMessages::Drag, e); }

void WorkshopBuild::OnEndDrag(engine::PointerEventData& e) {
  drag = false;
  ForwardToScroll(UiMessages::EndDrag, e);
}
