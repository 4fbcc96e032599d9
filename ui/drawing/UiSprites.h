#pragma once
// UiSprites: the app's own pictures (assets/sprites, SVG files drawn by its generator) by name.
// "sprites/index.json" of the shipped files gives each one's file, nominal size (pixels at scale 1)
// and nine-slice borders; it is read once. The renderer rasterizes the SVG at the device's scale.
#include <string_view>

#include "engine/ui/Sprite.h"

struct UiSprites {
  // The sprite "name": texture "sprites/<file>", rect and textureSize its nominal size, borders
  // (left, bottom, right, top) in nominal pixels. Null with one log line when the index lacks it.
  static engine::SpritePtr Get(std::string_view name);
  // Forgets the loaded index (tests that change the shipped folder).
  static void Reload();
};
