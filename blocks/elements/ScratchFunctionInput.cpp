/*
 * Gives an argument row its text access, its removal request and two delayed steps. The text goes
 * through the input field found below the row at each call; without one it reads empty and writes
 * are dropped. Remove only raises the session's event and leaves the row itself untouched.
 */
#include "blocks/elements/ScratchFunctionInput.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutRebuilder.h"
#include "blocks/elements/ScratchSession.h"

void ScratchFunctionInput::Remove() {
  if (ScratchSession* session = ScratchSession::Of(this)) session->functionInputRemoveRequested().Raise(*this);
}

engine::InputField* ScratchFunctionInput::field() const { return gameObject()->GetComponentInChildren<engine::InputField>(true); }

std::string ScratchFunctionInput::text() const {
  engine::InputField* f = field();
  return f ? f->text() : std::string();
}

void ScratchFunctionInput::SetText(const std::string& value) {
  if (engine::InputField* f = field()) f->SetText(value);
}

void ScratchFunctionInput::Hide(engine::GameObject* go) {
  // The wait is a routine of this row, so it is started only while the row is active in the scene.
  if (go != nullptr && gameObject()->activeInHierarchy()) StartRoutine(HideLater(go->ref()));
}

engine::Routine ScratchFunctionInput::HideLater(engine::Ref<engine::GameObject> go) {
  co_await engine::WaitSeconds(0.2);
  // The object may have been destroyed during the wait, so the Ref is asked again.
  if (engine::GameObject* o = go.Get()) o->SetActive(false);
}

void ScratchFunctionInput::RebuildRect() {
  if (auto* rect = gameObject()->rectTransform<engine::RectTransform>()) engine::LayoutRebuilder::RebuildLayout(rect);
}

void ScratchFunctionInput::OnEnable() { StartRoutine(SendBackgroundBack()); }

engine::Routine ScratchFunctionInput::SendBackgroundBack() {
  co_await engine::NextFrame();
  co_await engine::NextFrame();
  if (engine::RectTransform* b = background.Get()) b->gameObject()->SetAsFirstSibling();
}
