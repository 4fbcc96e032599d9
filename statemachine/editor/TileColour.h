#pragma once
// TileColour (component, on tiles of kinds whose setting is a colour): a disc inside the tile's
// kind-coloured rim shows the holder's colour as the robot will shine it, and the icon over it
// turns dark on a light colour so that it stays readable.
#include <optional>

#include "engine/core/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Graphic.h"

class DataHolder;

class TileColour : public engine::Component {
public:
  engine::Ref<engine::Graphic> disc;
  engine::Ref<engine::Graphic> icon;
  // Update: follows the holder's colour (a panel, a file or a tutorial may change it).
  void Update() override;

  // The icon's colour over `colour`: white, or the ink where white would stand out less.
  static engine::Color IconOver(engine::Color colour);

private:
  std::optional<engine::Color> shown_;
  engine::Ref<DataHolder> holder_;
};
