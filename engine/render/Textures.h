#pragma once
// Textures: what a texture name in the draw list stands for.
//
// A name is, in this order: a picture registered in memory (renders, previews read back from
// disk), an absolute file path, or a path relative to the shipped-files folder
// ("sprites/knob.png"). Renderers cache decoded textures by name and reload one whose
// revision changed. Main thread.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/Bitmap.h"
#include "engine/ui/Sprite.h"

namespace engine {

class Textures {
public:
  // Registers (or replaces) a picture under `name`; its revision goes up.
  static void Register(const std::string& name, Bitmap bitmap);
  static void Unregister(const std::string& name);
  // The file a name reads from when it is not registered.
  static std::string PathOf(const std::string& name);
  // The picture for a name: registered, else decoded from its file (not cached here); null when
  // missing or broken (logged).
  static std::shared_ptr<const Bitmap> Load(const std::string& name);
  // Changes whenever `name` is registered or unregistered; 0 for names never registered.
  static std::uint64_t Revision(const std::string& name);

  // A sprite over the whole picture, with nine-slice borders in pixels (left, bottom, right, top).
  // Null when the picture cannot be read (logged).
  static SpritePtr LoadSprite(const std::string& name, Vector4 border = {}, float pixelsPerUnit = 100);

  // Forgets every registered picture (tests).
  static void Reset();
};

}  // namespace engine
