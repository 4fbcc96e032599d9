#pragma once
// ScratchMembership<T>: keeps one component in its screen session's list of T (blocks, stack
// connectors, reporter slots, function definitions), so that a drag or a rename asks the session
// instead of searching the scene. Enter from Awake and again from Start: a copy the palette builds
// at the root wakes off the screen and joins once it has been moved in. Exit from OnDestroy.
// Off every screen it joins nothing. Main thread.
#include "engine/scene/Ref.h"

class ScratchSession;

template <class T>
class ScratchMembership {
public:
  // Joins the session above `self`, unless already in one.
  void Enter(T& self);
  void Exit(const T& self);

private:
  engine::Ref<ScratchSession> session_;
};
