#include "engine/render/Textures.h"

#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/render/ImageCodec.h"
#include "engine/storage/Storage.h"
#include "engine/core/StaticState.h"


namespace engine {

namespace {

struct Registered {
  std::shared_ptr<const Bitmap> bitmap;
  std::uint64_t revision = 0;
};

// One counter for every name, never reset, so a cached texture can't alias a later registration.
std::uint64_t lastRevision = 0;

std::unordered_map<std::string, Registered>& Table() {
  static std::unordered_map<std::string, Registered> table;
  return table;
}

}  // namespace

void Textures::Register(const std::string& name, Bitmap bitmap) {
  Registered& r = Table()[name];
  r.bitmap = std::make_shared<const Bitmap>(std::move(bitmap));
  r.revision = ++lastRevision;
}

void Textures::Unregister(const std::string& name) {
  auto it = Table().find(name);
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
  auto bitmap = ImageCodec::Load(PathOf(name));
  if (!bitmap) return nullptr;
  return std::make_shared<const Bitmap>(std::move(*bitmap));
}

std::uint64_t Textures::Revision(const std::string& name) {
  auto it = Table().find(name);
  return it == Table().end() ? 0 : it->second.revision;
}

SpritePtr Textures::LoadSprite(const std::string& name, Vector4 border, float pixelsPerUnit) {
  int w = 0, h = 0;
  auto it = Table().find(name);
  if (it != Table().end() && it->second.bitmap) {
    w = it->second.bitmap->width;
    h = it->second.bitmap->height;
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

void Textures::Reset() {
  for (auto& [name, r] : Table()) {
    r.bitmap.reset();
    r.revision = ++lastRevision;
  }
}

}  // namespace engine

namespace {
const engine::StaticState::Registrar kRegistered("render.textures", [] { engine::Textures::Reset(); });
}  // namespace
