#pragma once
// StatePlugin (component): the compiled side of one state tile. It owns the state's byte id for as
// long as the tile lives; ProgramCompiler turns the tile into a runtime state when a program is built.
// StateIds: the ids the state tiles of one screen hold, kept by the screen's session.
#include <array>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class State;
class ActionContainer;
class StatePlugin;
class CodeSession;

// The plain record of a plugin: the id, chosen when the plugin is made.
struct StateService {
  int id = 0;  // 1 to 255; 0 when the screen already held 255 states (the tile must not stay)
};

// The plugins by the id they took, so that a free id is found without scanning the screen (a scan
// per new tile made loading a large program quadratic). An id is held by one plugin, or for the
// rest of a frame by two: one waiting for its destroy point, which no longer counts, and the one
// that took the id over.
class StateIds {
public:
  // The smallest id from 1 up that no plugin holds; 0 when all 255 are taken.
  int Free();
  void Take(int id, StatePlugin& plugin);
  void Give(int id, const StatePlugin& plugin);

private:
  bool Held(int id);
  std::array<std::vector<engine::Ref<StatePlugin>>, 256> holders_;
};

class StatePlugin : public engine::Component {
public:
  // Awake: takes a free id of its screen, so a tile gets it before anything can ask (loader, drop,
  // compiler). A plugin off every code screen takes 1: it has no other states to differ from.
  void Awake() override;
  // Destroy: the id is free again.
  void OnDestroy() override;

  const StateService& Service() const { return service_; }
  int Id() const { return service_.id; }

private:
  StateService service_;
  engine::Ref<CodeSession> session_;
};
