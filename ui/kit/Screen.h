#pragma once
// Root canvases of the app's screens and the layers above them.
#include <string>

#include "engine/scene/GameObject.h"

namespace kit {

struct CanvasDef {
  std::string name = "Screen";
  int sortingOrder = 0;            // layers: screens 0, banners 10, dialogs 20
  float smallScreenHeight = 720;   // canvas units: a small screen draws everything larger
};
// A root canvas scaled like every screen of the app (a 1920 x 1080 reference matched half by width
// and half by height), with its raycaster and its kit::Density for millimetre sizes.
engine::GameObject* ScreenCanvas(const CanvasDef& def);

}  // namespace kit
