/*
 * Finds sprites by name in an index built from a shipped JSON file on the first Get. Load passes
 * each entry to Parse, which returns a sprite or a reason, so one bad entry is logged and skipped
 * while the rest load. The index is shared by all calls; Reload empties it, and the next Get reads
 * the file again.
 */
#include "ui/drawing/UiSprites.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/storage/Storage.h"

namespace {
struct Index {
  bool loaded = false;
  // The transparent comparison lets Get search with a string_view without building a string.
  std::map<std::string, engine::SpritePtr, std::less<>> sprites;
};
Index& TheIndex() {
  static Index index;
  return index;
}

// A plain SVG file name inside the sprites folder; nothing that could point elsewhere.
bool IsSpriteFile(const std::string& file) {
  // More than four characters, so a bare ".svg" is refused.
  return file.size() > 4 && file.ends_with(".svg") && file.find_first_of("/\\") == std::string::npos &&
         file.find("..") == std::string::npos;
}

// Gives -1 for a missing or non-numeric value, which the range checks in Parse then refuse.
float Number(const nlohmann::json& object, const char* key) {
  auto it = object.find(key);
  return it != object.end() && it->is_number() ? it->get<float>() : -1.0f;
}

// The sprite an index entry describes, or why it cannot be one.
std::optional<engine::Sprite> Parse(const std::string& name, const nlohmann::json& entry, std::string& why) {
  if (!entry.is_object()) {
    why = "not an object";
    return std::nullopt;
  }
  // Without a file string, an entry "play" uses "play.svg".
  const std::string file = entry.contains("file") && entry["file"].is_string() ? entry["file"].get<std::string>() : name + ".svg";
  if (!IsSpriteFile(file)) {
    why = "file \"" + file + "\" is not an SVG file name";
    return std::nullopt;
  }
  const float w = Number(entry, "width"), h = Number(entry, "height");
  if (!(w > 0 && h > 0)) {
    why = "no positive width and height";
    return std::nullopt;
  }
  engine::Sprite s;
  s.texture = "sprites/" + file;
  s.rect = {0, 0, w, h};
  s.textureSize = {w, h};
  if (auto b = entry.find("border"); b != entry.end()) {
    if (!b->is_object()) {
      why = "border is not an object";
      return std::nullopt;
    }
    // All four sides are required. At width 40, left and right may be 20 and 20 but not 20 and 21.
    engine::Vector4 border{Number(*b, "left"), Number(*b, "bottom"), Number(*b, "right"), Number(*b, "top")};
    if (border.x < 0 || border.y < 0 || border.z < 0 || border.w < 0 || border.x + border.z > w || border.y + border.w > h) {
      why = "border needs left, bottom, right and top within the size";
      return std::nullopt;
    }
    s.border = border;
  }
  return s;
}

void Load(Index& index) {
  // Set before reading, so a missing or broken file is reported once, not read again on each Get.
  index.loaded = true;
  auto text = engine::Storage::ReadText(engine::Storage::ShippedFile("sprites/index.json"));
  if (!text) {
    engine::Log::Error("UiSprites: no sprites/index.json in the shipped files");
    return;
  }
  // The false turns exceptions off: broken text yields a discarded value, which fails the object
  // test below.
  const nlohmann::json root = nlohmann::json::parse(*text, nullptr, false);
  if (!root.is_object()) {
    engine::Log::Error("UiSprites: sprites/index.json is not a JSON object");
    return;
  }
  for (const auto& [name, entry] : root.items()) {
    std::string why;
    if (auto s = Parse(name, entry, why))
      index.sprites[name] = std::make_shared<const engine::Sprite>(std::move(*s));
    else
      engine::Log::Error("UiSprites: sprite \"" + name + "\" in sprites/index.json skipped: " + why);
  }
}
}  // namespace

engine::SpritePtr UiSprites::Get(std::string_view name) {
  Index& index = TheIndex();
  if (!index.loaded) Load(index);
  auto it = index.sprites.find(name);
  if (it != index.sprites.end()) return it->second;
  // A miss is not stored, so asking again logs again.
  engine::Log::Warning("UiSprites: no sprite \"" + std::string(name) + "\"");
  return nullptr;
}

void UiSprites::Reload() { TheIndex() = Index{}; }
