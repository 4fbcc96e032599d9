/*
 * A draw list becomes SDL calls here, item by item in list order, so later items cover earlier
 * ones. Draw clears the target, sets each item's clip, and sends it on as text or as triangles.
 * Both paths fetch a texture from a cache, making it on a miss, and flip y with the height Draw
 * stored. The frame counter that Draw advances stamps the texts in use, and the trim at the end of
 * the frame goes by those stamps.
 */
#include "engine/sdl/SdlDrawer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Numeric.h"
#include "engine/render/DrawnScale.h"
#include "engine/render/Textures.h"
#include "engine/sdl/SdlFonts.h"

namespace engine {

namespace {

// Text textures unused for this many frames may go once the cache is large.
constexpr std::uint64_t kTextIdleFrames = 60;
// Up to this many texts are kept however old they are. Beyond it only idle ones go, so a busy
// screen can hold more.
constexpr std::size_t kTextCacheSoftLimit = 512;
// Vertex coordinates are clamped here: SDL's software rasterizer converts them to fixed point.
constexpr float kMaxCoordinate = 1e5f;

SDL_Color Bytes(Color c) {
  Color32 b = Color32::From(c);
  return {b.r, b.g, b.b, b.a};
}

bool Finite(Vector2 p) { return std::isfinite(p.x) && std::isfinite(p.y); }

}  // namespace

SdlDrawer::SdlDrawer(SDL_Renderer* renderer) : renderer_(renderer) {}

SdlDrawer::~SdlDrawer() { ClearCaches(); }

void SdlDrawer::ClearCaches() {
  for (auto& [name, t] : textures_)
    if (t.texture) SDL_DestroyTexture(t.texture);
  for (auto& [key, t] : texts_)
    if (t.texture) SDL_DestroyTexture(t.texture);
  textures_.clear();
  texts_.clear();
  // Forgotten too, so a picture that was broken gets another try.
  vectorSizes_.clear();
}

void SdlDrawer::Draw(const DrawList& list, Color clear, int width, int height) {
  ++frame_;
  height_ = height;
  (void)width;
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_Color c = Bytes(clear);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  SDL_RenderClear(renderer_);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  for (const DrawItem& item : list.items) {
    if (!ApplyClip(item)) continue;
    if (item.kind == DrawItemKind::Text) DrawText(item);
    else DrawGeometry(item);
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  TrimTexts();
}

bool SdlDrawer::ApplyClip(const DrawItem& item) {
  if (!item.clipped) {
    // The renderer keeps the last item's clip until told otherwise.
    SDL_RenderSetClipRect(renderer_, nullptr);
    return true;
  }
  // Edges round to the nearest pixel, so neighbouring masks share no column.
  int x0 = RoundToInt<int>(item.clip.xMin()), x1 = RoundToInt<int>(item.clip.xMax());
  // The top edge comes from yMax: with a height of 100, a clip from y 10 to 40 covers SDL rows 60
  // up to 90.
  int top = height_ - RoundToInt<int>(item.clip.yMax()), bottom = height_ - RoundToInt<int>(item.clip.yMin());
  if (x1 <= x0 || bottom <= top) return false;  // an empty mask hides everything below it
  SDL_Rect r{x0, top, x1 - x0, bottom - top};
  SDL_RenderSetClipRect(renderer_, &r);
  return true;
}

SDL_Texture* SdlDrawer::TextureFor(const std::string& name, int width, int height) {
  std::uint64_t revision = Textures::Revision(name);
  // Each raster size of a picture has its own entry, such as name@48x32, so one picture drawn at
  // two sizes does not keep replacing itself.
  std::string key = width > 0 ? name + '@' + std::to_string(width) + 'x' + std::to_string(height) : name;
  auto it = textures_.find(key);
  if (it != textures_.end() && it->second.revision == revision) return it->second.texture;
  if (it != textures_.end() && it->second.texture) SDL_DestroyTexture(it->second.texture);
  CachedTexture entry{nullptr, revision};
  if (auto bitmap = Textures::LoadSized(name, width, height)) {
    entry.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, bitmap->width, bitmap->height);
    if (entry.texture) {
      SDL_UpdateTexture(entry.texture, nullptr, bitmap->rgba.data(), bitmap->width * 4);
      SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);
    } else {
      Log::Warning("Cannot make texture " + name + ": " + SDL_GetError());
    }
  }
  // A null texture is stored as well, so a missing picture is not loaded again every frame, only
  // when its revision changes.
  textures_[key] = entry;
  return entry.texture;
}

SDL_Texture* SdlDrawer::VectorTextureFor(const DrawItem& item) {
  // The picture's own size, learnt once from a raster at scale 1 (0 × 0: broken, drawn white).
  auto [it, added] = vectorSizes_.try_emplace(item.texture);
  if (added) {
    if (auto natural = Textures::LoadSized(item.texture, 0, 0)) it->second = {natural->width, natural->height};
  }
  const auto [w, h] = it->second;
  if (w <= 0 || h <= 0) return nullptr;
  float scale = Textures::RasterScale(DrawnScale(item.vertices, item.indices, {static_cast<float>(w), static_cast<float>(h)}));
  // Rounded up so the raster is not smaller than drawn: 25 at scale 1.5 is 37.5 and gives 38. The
  // small subtraction keeps a float error just above a whole number from adding a pixel.
  int rw = std::max(1, static_cast<int>(std::ceil(static_cast<float>(w) * scale - 1e-3f)));
  int rh = std::max(1, static_cast<int>(std::ceil(static_cast<float>(h) * scale - 1e-3f)));
  return TextureFor(item.texture, rw, rh);
}

void SdlDrawer::DrawGeometry(const DrawItem& item) {
  const std::size_t n = item.vertices.size();
  if (n == 0 || item.indices.empty() || n > static_cast<std::size_t>(INT32_MAX)) return;
  vertices_.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    const DrawVertex& v = item.vertices[i];
    if (!Finite(v.position) || !Finite(v.uv)) return;  // a broken mesh draws nothing rather than garbage
    float x = std::clamp(v.position.x, -kMaxCoordinate, kMaxCoordinate);
    float y = std::clamp(static_cast<float>(height_) - v.position.y, -kMaxCoordinate, kMaxCoordinate);
    vertices_[i] = {{x, y}, Bytes(v.color), {v.uv.x, v.uv.y}};
  }
  // Only whole triangles are kept: 7 indices become 6.
  indices_.resize(item.indices.size() - item.indices.size() % 3);
  for (std::size_t i = 0; i < indices_.size(); ++i) {
    // An index past the vertices would make SDL read outside the array, so the whole item is
    // dropped.
    if (item.indices[i] >= n) return;
    indices_[i] = static_cast<int>(item.indices[i]);
  }
  SDL_Texture* texture = item.texture.empty()             ? nullptr
                         : Textures::IsVector(item.texture) ? VectorTextureFor(item)
                                                            : TextureFor(item.texture, 0, 0);
  SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(n), indices_.data(), static_cast<int>(indices_.size()));
}

const SdlDrawer::CachedText* SdlDrawer::TextFor(const DrawTextRun& run, int renderSize) {
  std::string key = run.font;
  // The digit is 0 for plain, 1 for bold, 2 for italic and 3 for both. Colour is not part of the
  // key, since it is applied when drawing.
  key.append(1, '\0').append(std::to_string(renderSize)).append(1, static_cast<char>('0' + (run.bold ? 1 : 0) + (run.italic ? 2 : 0)));
  key.append(run.text);
  auto it = texts_.find(key);
  if (it != texts_.end()) {
    it->second.lastFrame = frame_;
    return &it->second;
  }
  TTF_Font* font = SdlFonts::Get(run.font, run.bold, run.italic, renderSize);
  if (!font) return nullptr;
  // Rendered in white, so the vertex colours tint it and one texture serves a text in any colour.
  SDL_Surface* surface = TTF_RenderUTF8_Blended(font, run.text.c_str(), SDL_Color{255, 255, 255, 255});
  if (!surface) return nullptr;  // nothing visible (only spaces of zero width) or too large
  CachedText entry;
  entry.texture = SDL_CreateTextureFromSurface(renderer_, surface);
  entry.width = surface->w;
  entry.height = surface->h;
  entry.lastFrame = frame_;
  SDL_FreeSurface(surface);
  if (!entry.texture) return nullptr;
  SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
  // The pointer stays good while other texts are added, as the map does not move its elements;
  // TrimTexts may end it after the frame's items are drawn.
  return &texts_.emplace(std::move(key), entry).first->second;
}

void SdlDrawer::DrawText(const DrawItem& item) {
  float rad = item.rotationDegrees * kDeg2Rad;
  float cs = std::cos(rad), sn = std::sin(rad);
  Vector2 pivot = item.rotationPivot;
  auto turn = [&](Vector2 p) {
    Vector2 d = p - pivot;
    // Turns counter-clockwise with y still counting up: at 90 degrees a point 1 to the right of
    // the pivot lands 1 above it. The flip to SDL's rows must therefore come after.
    return Vector2{pivot.x + d.x * cs - d.y * sn, pivot.y + d.x * sn + d.y * cs};
  };
  for (const DrawTextRun& run : item.runs) {
    // Written as a negated comparison so that a size that is not a number is skipped too.
    if (run.text.empty() || !(run.pixelSize >= 0.5f) || !Finite(run.origin)) continue;
    int renderSize = std::clamp(RoundToInt<int>(run.pixelSize), 1, SdlFonts::kMaxSize);
    const CachedText* t = TextFor(run, renderSize);
    if (!t) continue;
    // The texture was made at a whole size; scaling it to the exact size keeps it where layout measured it.
    float scale = run.pixelSize / static_cast<float>(renderSize);
    // A size of 17.5 is rendered at 18, so a texture 90 wide is drawn 87.5 wide. Sizes above
    // kMaxSize are stretched up in the same way.
    float w = static_cast<float>(t->width) * scale, h = static_cast<float>(t->height) * scale;
    Vector2 corners[4] = {turn(run.origin), turn(run.origin + Vector2{w, 0}), turn(run.origin + Vector2{w, -h}),
                          turn(run.origin + Vector2{0, -h})};
    const SDL_FPoint uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    SDL_Color color = Bytes(run.color);
    SDL_Vertex quad[4];
    for (int i = 0; i < 4; ++i) {
      float x = std::clamp(corners[i].x, -kMaxCoordinate, kMaxCoordinate);
      float y = std::clamp(static_cast<float>(height_) - corners[i].y, -kMaxCoordinate, kMaxCoordinate);
      quad[i] = {{x, y}, color, uv[i]};
    }
    // Two triangles that share the diagonal from the top left corner to the bottom right one.
    const int indices[6] = {0, 1, 2, 2, 3, 0};
    SDL_RenderGeometry(renderer_, t->texture, quad, 4, indices, 6);
  }
}

void SdlDrawer::TrimTexts() {
  if (texts_.size() <= kTextCacheSoftLimit) return;
  for (auto it = texts_.begin(); it != texts_.end();) {
    // A text last drawn in frame 100 stays through frame 160 and goes in frame 161.
    if (it->second.lastFrame + kTextIdleFrames < frame_) {
      SDL_DestroyTexture(it->second.texture);
      it = texts_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
