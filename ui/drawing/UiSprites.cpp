#include "ui/drawing/UiSprites.h"

#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/storage/Storage.h"

namespace {
struct Index {
  bool loaded = false;
  std::map<std::string, engine::SpritePtr, std::less<>> sprites;
};
Index& TheIndex() {
  static Index index;
  return index;
}

void Load(Index& index) {
  index.loaded = true;
  auto text = engine::Storage::ReadText(engine::Storage::ShippedFile("sprites/index.json"));
  if (!text) {
    engine::Log::Error("UiSprites: no sprites/index.json in the shipped files");
    return;
  }
  try {
    const nlohmann::json root = nlohmann::json::parse(*text);
    for (const auto& [name, entry] : root.items()) {
      auto s = std::make_shared<engine::Sprite>();
      float w = entry.value("width", 0.0f), h = entry.value("height", 0.0f), b = entry.value("border", 0.0f);
      s->texture = "sprites/" + name + ".png";
      s->rect = {0, 0, w, h};
      s->textureSize = {w, h};
      s->border = {b, b, b, b};
      index.sprites[name] = std::move(s);
    }
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("UiSprites: cannot read sprites/index.json: ") + e.what());
  }
}
}  // namespace

engine::SpritePtr UiSprites::Get(std::string_view name) {
  Index& index = TheIndex();
  if (!index.loaded) Load(index);
  auto it = index.sprites.find(name);
  if (it != index.sprites.end()) return it->second;
  engine::Log::Warning("UiSprites: no sprite \"" + std::string(name) + "\"");
  return nullptr;
}

void UiSprites::Reload() { TheIndex() = Index{}; }
