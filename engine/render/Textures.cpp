/*
 * Resolves a texture name to pixels, a size or a sprite, looking first in a table of registered
 * bitmaps and then at a file, which is rasterized when the name ends in .svg and goes to
 * ImageCodec otherwise. The table and the installed functions are shared statics used without a
 * lock, so calls must stay on one thread. Pictures read from files are not kept here, so each such
 * load reads its file again. Registering, unregistering and resetting stamp entries from one
 * rising counter, by which a cache keyed on names can tell that its copy is stale.
 */
#include "engine/render/Textures.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/render/ImageCodec.h"
#include "engine/storage/Storage.h"
#include "engine/core/StaticState.h"


namespace engine {

namespace {

// A null bitmap marks a name that was registered once; the entry stays so that its revision never
// falls back to 0.
struct Registered {
  std::shared_ptr<const Bitmap> bitmap;
  std::uint64_t revision = 0;
};

// One counter for every name, never reset, so a cached texture can't alias a later registration.
std::uint64_t lastRevision = 0;

// Built on the first call, so it can be used even while other files' statics are still being
// initialised.
std::unordered_map<std::string, Registered>& Table() {
  static std::unordered_map<std::string, Registered> table;
  return table;
}

// Empty until SetRasterizer runs; an empty std::function tests false, which is how callers detect
// that none is installed.
Textures::Rasterizer& TheRasterizer() {
  static Textures::Rasterizer rasterizer;
  return rasterizer;
}

Textures::TextureRasterizer& TheTextureRasterizer() {
  static Textures::TextureRasterizer rasterizer;
  return rasterizer;
}

Textures::VectorSizer& TheSizer() {
  static Textures::VectorSizer sizer;
  return sizer;
}

std::optional<Bitmap> Rasterize(const std::string& name, int width, int height) {
  if (!TheRasterizer()) {
    Log::Warning("Cannot draw vector picture " + name + ": no rasterizer installed");
    return std::nullopt;
  }
  std::string path = Textures::PathOf(name);
  auto bytes = Storage::ReadBytes(path);
  if (!bytes) {
    Log::Warning("Cannot load vector picture " + name + ": missing file " + path);
    return std::nullopt;
  }
  // A negative side becomes 0, which asks for the aspect or the picture's own size.
  return TheRasterizer()(*bytes, std::max(width, 0), std::max(height, 0), name);
}

}  // namespace

// Both are replaced together: a call without `texture` empties the second one, and
// LoadSizedTexture then returns false for every name.
void Textures::SetRasterizer(Rasterizer rasterizer, TextureRasterizer texture) {
  TheRasterizer() = std::move(rasterizer);
  TheTextureRasterizer() = std::move(texture);
}

// The result says who handles the name: false sends the caller to LoadSized, while true with an
// empty `out` means the drawing was tried and failed.
bool Textures::LoadSizedTexture(const std::string& name, int width, int height, std::optional<SoftTexture>& out) {
  out.reset();
  if (!TheTextureRasterizer() || !IsVector(name)) return false;
  // A registered bitmap wins even when its name ends in .svg.
  if (auto it = Table().find(name); it != Table().end() && it->second.bitmap) return false;
  std::string path = PathOf(name);
  auto bytes = Storage::ReadBytes(path);
  if (!bytes) {
    Log::Warning("Cannot load vector picture " + name + ": missing file " + path);
    return true;
  }
  out = TheTextureRasterizer()(*bytes, std::max(width, 0), std::max(height, 0), name);
  // A picture without area counts as a failure, so a filled `out` has both sides above 0.
  if (out && (out->width <= 0 || out->height <= 0)) out.reset();
  return true;
}
void Textures::SetVectorSizer(VectorSizer sizer) { TheSizer() = std::move(sizer); }
bool Textures::HasRasterizer() { return static_cast<bool>(TheRasterizer()); }

bool Textures::IsVector(std::string_view name) {
  constexpr std::string_view kExt = ".svg";
  if (name.size() < kExt.size()) return false;
  auto tail = name.substr(name.size() - kExt.size());
  // Setting bit 0x20 lowers ASCII capitals and leaves the dot as it is, so ".SVG" matches too.
  return std::equal(tail.begin(), tail.end(), kExt.begin(), [](char a, char b) { return (a | 0x20) == b; });
}

float Textures::RasterScale(float drawnScale) {
  if (!std::isfinite(drawnScale) || drawnScale <= 0) return 1;
  // A hair of slack so that 2.0000001 from float maths stays at 2.
  float steps = std::ceil(drawnScale / kRasterStep - 1e-3f);
  // For 1.3 the steps are ceil(5.2 - 0.001) = 6, giving 1.5. A tiny scale can round to 0 steps,
  // which the lower bound lifts to 0.25; 100 is cut to 16.
  return std::clamp(steps * kRasterStep, kRasterStep, kMaxRasterScale);
}

void Textures::Register(const std::string& name, Bitmap bitmap) {
  Registered& r = Table()[name];
  // Replacing swaps the pointer only, so whoever still holds the earlier bitmap keeps its pixels
  // intact.
  r.bitmap = std::make_shared<const Bitmap>(std::move(bitmap));
  r.revision = ++lastRevision;
}

void Textures::Unregister(const std::string& name) {
  auto it = Table().find(name);
  // A name never registered gets no entry and does not move the counter.
  if (it == Table().end()) return;
  it->second.bitmap.reset();
  it->second.revision = ++lastRevision;
}

std::string Textures::PathOf(const std::string& name) {
  if (!name.empty() && name.front() == '/') return name;
  return Storage::ShippedFile(name);
}

std::shared_ptr<const Bitmap> Textures::Load(const std::string& name) {
  auto it = Table().find(name);
  if (it != Table().end() && it->second.bitmap) return it->second.bitmap;
  return LoadSized(name, 0, 0);
}

std::shared_ptr<const Bitmap> Textures::LoadSized(const std::string& name, int width, int height) {
  auto it = Table().find(name);
  if (it != Table().end() && it->second.bitmap) return it->second.bitmap;
  auto bitmap = IsVector(name) ? Rasterize(name, width, height) : ImageCodec::Load(PathOf(name));
  // An empty bitmap from a file is reported as null, like a failed read.
  if (!bitmap || bitmap->empty()) return nullptr;
  return std::make_shared<const Bitmap>(std::move(*bitmap));
}

std::optional<std::pair<int, int>> Textures::OwnSize(const std::string& name) {
  auto it = Table().find(name);
  if (it != Table().end() && it->second.bitmap) return std::make_pair(it->second.bitmap->width, it->second.bitmap->height);
  // Without a rasterizer the sizer is skipped, so no size is reported for a vector picture that
  // cannot be drawn. A failed read or an unstated size falls through to the full load below.
  if (IsVector(name) && TheSizer() && TheRasterizer())
    if (auto bytes = Storage::ReadBytes(PathOf(name)))
      if (auto size = TheSizer()(*bytes)) return size;
  auto picture = LoadSized(name, 0, 0);
  if (!picture || picture->empty()) return std::nullopt;
  return std::make_pair(picture->width, picture->height);
}

bool Textures::IsRegistered(const std::string& name) {
  auto it = Table().find(name);
  return it != Table().end() && it->second.bitmap;
}

std::uint64_t Textures::Revision(const std::string& name) {
  auto it = Table().find(name);
  return it == Table().end() ? 0 : it->second.revision;
}

std::uint64_t Textures::LatestRevision() { return lastRevision; }

// Only the size is worked out here; the sprite carries the name, not the pixels. A 64 × 32 picture
// gives the rect (0, 0, 64, 32) and the same texture size.
SpritePtr Textures::LoadSprite(const std::string& name, Vector4 border, float pixelsPerUnit) {
  int w = 0, h = 0;
  auto it = Table().find(name);
  if (it != Table().end() && it->second.bitmap) {
    w = it->second.bitmap->width;
    h = it->second.bitmap->height;
  } else if (IsVector(name)) {
    auto size = OwnSize(name);
    if (!size) return nullptr;  // logged by the rasterizer
    w = size->first;
    h = size->second;
  } else {
    std::string path = PathOf(name);
    auto bytes = Storage::ReadBytes(path);
    auto size = bytes ? ImageCodec::Size(*bytes) : std::nullopt;
    if (!size) {
      Log::Warning("Cannot load sprite " + name + ": " + (bytes ? "not a picture" : "missing file " + path));
      return nullptr;
    }
    w = size->first;
    h = size->second;
  }
  auto s = std::make_shared<Sprite>();
  s->texture = name;
  s->rect = Rect(0, 0, static_cast<float>(w), static_cast<float>(h));
  s->textureSize = {static_cast<float>(w), static_cast<float>(h)};
  s->border = border;
  s->pixelsPerUnit = pixelsPerUnit;
  return s;
}

// Entries are emptied rather than erased, and each gets a new revision, so copies cached under
// these names are seen to be out of date.
void Textures::Reset() {
  for (auto& [name, r] : Table()) {
    r.bitmap.reset();
    r.revision = ++lastRevision;
  }
}

}  // namespace engine

namespace {
// Constructed during static initialisation, which passes Reset to StaticState without an explicit
// call elsewhere.
const engine::StaticState::Registrar kRegistered("render.textures", [] { engine::Textures::Reset(); });
}  // namespace
