#pragma once
// TileNumber (component, on tiles of kinds with a module number): shows the tile's element
// number + 1 as its module's number.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"

class DataHolder;

class TileNumber : public engine::Component {
public:
  engine::Ref<engine::Text> label;
  // Update: follows the element number (a panel may change it).
  void Update() override;

private:
  int shown_ = -1;
  engine::Ref<DataHolder> holder_;  // the tile's, once found (looked up once, not every frame)
};
