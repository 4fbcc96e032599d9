/*
 * Starts playback on press and only restores the colour on release, so letting go does not stop
 * the sound.
 */
#include "live/PlaySound.h"

#include "engine/scene/GameObject.h"
#include "link/ZukiInterface.h"
#include "live/ZukiComponent.h"
#include "ui/kit/Bind.h"

void PlaySound::Awake() {
  component_ = ZukiComponent::Of(gameObject());
}

void PlaySound::OnPointerDown(engine::PointerEventData&) {
  if (auto* t = kit::Ref(target_, "PlaySound.target")) t->SetColor(def_.pressed);
  const ZukiComponent* c = component_.Get();
  // Numbers start at 1 while indexes start at 0: index 4 plays number 5, and without a
  // ZukiComponent number 1 is played.
  const int number = (c ? c->componentIndex : 0) + 1;
  if (def_.ir) ZukiInterface::PlayIr(number);
  else ZukiInterface::PlaySound(number);
}

void PlaySound::OnPointerUp(engine::PointerEventData&) {
  if (auto* t = kit::Ref(target_, "PlaySound.target")) t->SetColor(def_.normal);
}
