#pragma once
// StatePlugin (component): the compiled side of one state tile. It owns the state's byte id for as
// long as the tile lives and turns the tile into a runtime state when a program is built.
#include "engine/scene/Component.h"

namespace StateMachine {
class StateMachine;
}
class State;
class ActionContainer;

// The plain record of a plugin: the id, chosen when the plugin is made.
struct StateService {
  int id = 0;  // 1 to 255; 0 when the screen already held 255 states (the tile must not stay)

  // The smallest id from 1 up that no plugin on the screen holds (one waiting for its destroy point
  // holds none); 0 when all 255 are taken. Constant time: the plugins keep a table of their ids.
  static int FindFreeId();
};

class StatePlugin : public engine::Component {
public:
  // Awake: takes a free id, so a tile gets it before anything can ask (loader, drop, compiler).
  void Awake() override;
  // Destroy: the id is free again.
  void OnDestroy() override;

  const StateService& Service() const { return service_; }
  int Id() const { return service_.id; }

  // Registers this state in `machine`: its actions in container order, its default arrow (the last
  // one without trigger tiles) and its trigger arrows. A member of a loop registers its actions
  // only; the loop's arrows and repeat count are registered by RefreshLoop.
  void RefreshService(StateMachine::StateMachine& machine);

private:
  StateService service_;
};
