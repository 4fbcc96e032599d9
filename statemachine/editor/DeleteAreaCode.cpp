/*
 * Swings the bin's lid and body between closed and open with one number, the opening, which a
 * tween drives through Apply. Awake joins the session's list of bins, AnimateAll walks that list,
 * and OnDestroy leaves it.
 */
#include "statemachine/editor/DeleteAreaCode.h"

#include "engine/routine/Tween.h"
#include "engine/scene/GameObject.h"
#include "statemachine/editor/CodeSession.h"
#include "ui/UiMotion.h"
#include "ui/kit/Bind.h"

void DeleteAreaCode::Animate(bool open) {
  // Starting from the present opening keeps a reversal smooth: a bin caught at 0.4 closes from
  // 0.4, not from 1.
  const float from = animation_;
  const float to = open ? 1.0f : 0.0f;
  engine::TweenDef def = UiMotion::Def(0.2, engine::Ease::QuadOut, this);
  def.onUpdate = [ref = ref<DeleteAreaCode>(), from, to](float t) {
    if (DeleteAreaCode* bin = ref.Get()) bin->Apply(from + (to - from) * t);
  };
  engine::Tweens::Value(def, 0.0f, 1.0f);
}

void DeleteAreaCode::AnimateAll(const engine::Component* onScreen, bool open) {
  if (CodeSession* session = CodeSession::Of(onScreen))
    for (DeleteAreaCode* bin : session->bins().Live()) bin->Animate(open);
}

void DeleteAreaCode::Awake() {
  session_ = CodeSession::Of(this);
  if (CodeSession* session = session_.Get()) session->bins().Join(*this);
}

void DeleteAreaCode::Apply(float a) {
  animation_ = a;
  // At an opening of 0.5 the lid stands at -17.5 degrees and the body at 7.5.
  if (engine::GameObject* l = kit::Ref(lid, "DeleteAreaCode.lid")) l->transform().SetLocalEulerAngles({0, 0, -35 * a});
  if (engine::GameObject* b = kit::Ref(body, "DeleteAreaCode.body")) b->transform().SetLocalEulerAngles({0, 0, 15 * a});
}

void DeleteAreaCode::OnDestroy() {
  engine::Tweens::Cancel(engine::TweenKey(this));
  if (CodeSession* session = session_.Get()) session->bins().Leave(*this);
}
