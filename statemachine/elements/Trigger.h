#pragma once
// Trigger (component): the tile of one trigger on an arrow of the state-machine editor, reduced to
// what the parameter holders and the runtime need; the editor adds drag, drop and the arrow. The
// holder of the kind (a DataHolder) sits on the same object.
#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "statemachine/runtime/Trigger.h"

class Trigger : public engine::Component {
public:
  enum class Comparison : int { Less = 0, More = 1 };

  // The kind key ("clicked", "light", ...), set in the kind's template.
  std::string type;

  // Which sensor module the trigger watches (0-based).
  virtual int elementNumber() const { return elementNumber_; }
  virtual void SetElementNumber(int number) { elementNumber_ = number; }

  // Lit while the runtime trigger counts as fired. The editor draws it; `animated` fades.
  virtual void Highlight(bool on, bool animated) {
    highlighted_ = on;
    ++highlightChanges_;  // a pending delayed "off" sees this and gives way
  }
  bool highlighted() const { return highlighted_; }
  // Switches the highlight off, animated, `seconds` of frame time from now (a routine of the tile,
  // so it ends with the tile), unless the highlight was set meanwhile: a state entered again within
  // the delay keeps what its own run shows.
  void DelayHighlight(float seconds);

  // The link the runtime keeps to this tile: a weak handle, so a deleted tile is not touched.
  std::unique_ptr<StateMachine::TriggerTile> MakeTileLink();

private:
  int elementNumber_ = 0;
  bool highlighted_ = false;
  unsigned highlightChanges_ = 0;
};
