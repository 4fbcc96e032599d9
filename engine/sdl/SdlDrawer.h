#pragma once
// SdlDrawer: draws the toolkit's draw list with an SDL_Renderer (a window's or a software one).
//
// Geometry items go through SDL_RenderGeometry with their texture (white when none), clip
// rectangles through the renderer's clip rectangle, text runs as textures rendered by SDL_ttf and
// placed (and turned) as quads. The draw list counts y up from the bottom; SDL counts down from
// the top: the flip happens here, once. Textures are cached by name and reloaded when their
// revision changes; vector pictures (".svg") are rasterized once per drawn size step; text textures
// are dropped when unused for a while.
#include <SDL.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Vector.h"
#include "engine/ui/DrawList.h"

namespace engine {

class SdlDrawer {
public:
  // `renderer` stays owned by the caller and must outlive the drawer.
  explicit SdlDrawer(SDL_Renderer* renderer);
  ~SdlDrawer();
  SdlDrawer(const SdlDrawer&) = delete;
  SdlDrawer& operator=(const SdlDrawer&) = delete;

  // Clears the `width` × `height` target to `clear` and draws the list.
  void Draw(const DrawList& list, Color clear, int width, int height);
  // Drops every cached texture (the renderer is about to go).
  void ClearCaches();
  std::size_t cachedTextures() const { return textures_.size(); }
  std::size_t cachedTexts() const { return texts_.size(); }

private:
  struct CachedTexture {
    SDL_Texture* texture = nullptr;  // null: the picture is missing (drawn white, not retried)
    std::uint64_t revision = 0;
  };
  struct CachedText {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    std::uint64_t lastFrame = 0;
  };

  // `width` 0: the picture's own size; vector pictures are rasterized at width × height.
  SDL_Texture* TextureFor(const std::string& name, int width, int height);
  // A vector picture rasterized at the scale the item draws it at (rounded up to a raster step).
  SDL_Texture* VectorTextureFor(const DrawItem& item);
  const CachedText* TextFor(const DrawTextRun& run, int renderSize);
  void DrawGeometry(const DrawItem& item);
  void DrawText(const DrawItem& item);
  bool ApplyClip(const DrawItem& item);
  void TrimTexts();

  SDL_Renderer* renderer_;
  int height_ = 0;
  std::uint64_t frame_ = 0;
  std::unordered_map<std::string, CachedTexture> textures_;
  std::unordered_map<std::string, CachedText> texts_;
  std::unordered_map<std::string, std::pair<int, int>> vectorSizes_;
  std::vector<SDL_Vertex> vertices_;  // reused between items
  std::vector<int> indices_;
};

}  // namespace engine
