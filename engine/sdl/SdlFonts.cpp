#include "engine/sdl/SdlFonts.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <tuple>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/FontFiles.h"
#include "engine/storage/Storage.h"

namespace engine {

namespace {

struct State {
  bool initialised = false;
  std::map<std::tuple<std::string, bool, bool>, std::string> paths;
  // Each file is read once; every size opens from its bytes, which stay while a font uses them.
  std::map<std::string, std::optional<std::vector<std::uint8_t>>> files;
  std::map<std::pair<std::string, int>, TTF_Font*> fonts;
  std::set<std::string> failed;
};

State& Fonts() {
  static State state;
  return state;
}

bool EnsureInit() {
  State& s = Fonts();
  if (s.initialised) return true;
  if (TTF_Init() != 0) {
    if (s.failed.insert("").second) Log::Error(std::string("TTF_Init: ") + TTF_GetError());
    return false;
  }
  s.initialised = true;
  return true;
}

}  // namespace

TTF_Font* SdlFonts::Get(const std::string& font, bool bold, bool italic, int pixelSize) {
  if (!EnsureInit()) return nullptr;
  State& s = Fonts();
  pixelSize = std::clamp(pixelSize, 1, kMaxSize);
  auto key = std::make_tuple(font, bold, italic);
  auto p = s.paths.find(key);
  if (p == s.paths.end()) p = s.paths.emplace(key, FontFiles::PathFor(font, bold, italic)).first;
  const std::string& path = p->second;
  auto f = s.fonts.find({path, pixelSize});
  if (f != s.fonts.end()) return f->second;
  TTF_Font* opened = nullptr;
  std::string why = "no file found";
  if (!path.empty()) {
    auto file = s.files.find(path);
    if (file == s.files.end()) file = s.files.emplace(path, Storage::ReadBytes(path)).first;
    const auto& bytes = file->second;
    why = "cannot read the file";
    if (bytes && !bytes->empty()) {
      opened = TTF_OpenFontRW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1, pixelSize);
      if (!opened) why = TTF_GetError();
    }
  }
  if (opened) TTF_SetFontHinting(opened, TTF_HINTING_LIGHT);
  else if (s.failed.insert(path).second)
    Log::Error("Cannot open font " + (path.empty() ? font : path) + ": " + why);
  s.fonts[{path, pixelSize}] = opened;
  return opened;
}

void SdlFonts::Shutdown() {
  State& s = Fonts();
  for (auto& [key, font] : s.fonts)
    if (font) TTF_CloseFont(font);
  s.fonts.clear();
  s.files.clear();
  s.paths.clear();
  if (s.initialised) TTF_Quit();
  s.initialised = false;
}

}  // namespace engine
