#pragma once
// UiSprites: the app's own sprites (assets/sprites, drawn by its generator) by name, with their
// pixel sizes and nine-slice borders read once from "sprites/index.json" of the shipped files.
#include <string_view>

#include "engine/ui/Sprite.h"

struct UiSprites {
  // The sprite "name" (file "sprites/" + name + ".png"); null with one log line when the index lacks it.
  static engine::SpritePtr Get(std::string_view name);
  // Forgets the loaded index (tests that change the shipped folder).
  static void Reload();
};
