/*
 * Implements a component's enable switch, its routine ownership and the default message hooks,
 * handing each state change to SceneAccess, which shares the lifecycle flags with the rest of the
 * scene code.
 */
#include "engine/scene/Component.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Messages.h"
#include "engine/scene/SceneChanges.h"
#include "engine/scene/SceneInternal.h"

namespace engine {

// Routines are keyed by owner id, so they are stopped here before that id's component is gone.
Component::~Component() { Routines::StopOwner(id()); }

Transform& Component::transform() const { return gameObject_->transform(); }

void Component::SetEnabled(bool enabled) {
  // A transform ignores the call, so it keeps the enabled state it has.
  if (enabled_ == enabled || isTransform_) return;
  enabled_ = enabled;
  if (gameObject_) detail::SceneAccess::Sync({this}, gameObject_);
  SceneChanges::ObjectChanged(gameObject_);
}

// Reached only when a type has no override; the call itself takes the component out of the phase.
void Component::Update() { detail::SceneAccess::NoUpdate(this); }
void Component::LateUpdate() { detail::SceneAccess::NoLateUpdate(this); }

bool Component::isActiveAndEnabled() const { return gameObject_ && detail::SceneAccess::ShouldBeEnabled(this); }

bool Component::IsDestroying() const {
  // The object's own check climbs its ancestors, so a dying grandparent counts too.
  return destroyRequested_ || destroyed_ || (gameObject_ && gameObject_->IsDestroying());
}

RoutineHandle Component::StartRoutine(Routine routine) {
  if (!gameObject_ || !gameObject_->activeInHierarchy()) {
    Log::Warning("Routine couldn't be started because the game object '" + (gameObject_ ? gameObject_->name() : std::string()) +
                 "' is inactive!");
    return {};
  }
  return Routines::Start(id(), std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) { Routines::Stop(handle); }
void Component::StopAllRoutines() { Routines::StopOwner(id()); }

void Component::DeclareMessages(MessageTable&) {}

}  // namespace engine
