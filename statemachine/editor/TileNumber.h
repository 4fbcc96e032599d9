#pragma once
// TileNumber (component, on tiles of kinds with a module number): shows the tile's element
// number + 1 as its module's number.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"

class Action;
class Trigger;

class TileNumber : public engine::Component {
public:
  engine::Ref<engine::Text> label;
  // Update: follows the element number (a panel may change it).
  void Update() override;

private:
  int shown_ = -1;
  // The tile's element, once found: looked up again only when it went, not every frame (a state
  // machine of fifty states has a hundred and fifty tiles to follow).
  engine::Ref<Action> action_;
  engine::Ref<Trigger> trigger_;
};
