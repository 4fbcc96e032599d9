#include "engine/sdl/SdlFonts.h"

#include <algorithm>
#include <cstdint>
#include <future>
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

// A font of a file, currently at one pixel size.
struct Sized {
  TTF_Font* font;
  int size;
  std::uint64_t used;  // when last handed out
};

struct State {
  bool initialised = false;
  std::map<std::tuple<std::string, bool, bool>, std::string> paths;
  // Each file is read once; its fonts open from its bytes, which stay while a font uses them.
  std::map<std::string, std::optional<std::vector<std::uint8_t>>> files;
  // A file's few open fonts. Opening a font (its face, its shaping tables) costs far more than
  // setting another size on an open one, and a screen asks for many sizes while it fits its texts.
  std::map<std::string, std::vector<Sized>> open;
  std::uint64_t clock = 0;
  std::set<std::string> broken;  // files that do not open: not tried again
  std::set<std::string> failed;
  std::future<void> opening;  // OpenSoon's work, under way on its thread

  // Closes what is still open: an exit that skips SdlFonts::Shutdown (the display's library ends
  // the process when the display goes away) would otherwise drop every font and its shaping
  // tables. The fonts close before the bytes they were opened from.
  ~State() { Close(); }
  void Close() {
    if (opening.valid()) opening.get();
    for (auto& [path, fonts] : open)
      for (const Sized& f : fonts) TTF_CloseFont(f.font);
    open.clear();
    broken.clear();
    files.clear();
    paths.clear();
    if (initialised) TTF_Quit();
    initialised = false;
  }
};

// The open font of `path` at `pixelSize`: one already at that size, a new one while the file has
// fewer than kFontsPerFile, else the least recently used one set to that size. Null (logged once)
// when the file does not open.
template <class Open>
TTF_Font* AtSize(State& s, const std::string& path, const std::string& shown, int pixelSize, Open open) {
  std::vector<Sized>& fonts = s.open[path];
  for (Sized& f : fonts)
    if (f.size == pixelSize) {
      f.used = ++s.clock;
      return f.font;
    }
  if (s.broken.count(path)) return nullptr;
  if (fonts.size() >= SdlFonts::kFontsPerFile) {
    Sized& oldest = *std::min_element(fonts.begin(), fonts.end(), [](const Sized& a, const Sized& b) { return a.used < b.used; });
    if (TTF_SetFontSize(oldest.font, pixelSize) == 0) {
      oldest.size = pixelSize;
      oldest.used = ++s.clock;
      return oldest.font;
    }
    oldest.size = 0;  // its size is unknown now: never handed out as any
    if (s.failed.insert(path + "\n" + std::to_string(pixelSize)).second)
      Log::Error("Cannot set font " + shown + " to " + std::to_string(pixelSize) + " pixels: " + TTF_GetError());
    return nullptr;
  }
  std::string why;
  TTF_Font* opened = open(pixelSize, why);
  if (!opened) {
    s.broken.insert(path);
    if (s.failed.insert(path).second) Log::Error("Cannot open font " + shown + ": " + why);
    return nullptr;
  }
  TTF_SetFontHinting(opened, TTF_HINTING_LIGHT);
  fonts.push_back({opened, pixelSize, ++s.clock});
  return opened;
}

State& Fonts() {
  static State state;
  return state;
}

// Waits for OpenSoon's thread, which has the state to itself until then.
State& Ready() {
  State& s = Fonts();
  if (s.opening.valid()) s.opening.get();
  return s;
}

bool Init(State& s) {
  if (s.initialised) return true;
  if (TTF_Init() != 0) {
    if (s.failed.insert("").second) Log::Error(std::string("TTF_Init: ") + TTF_GetError());
    return false;
  }
  s.initialised = true;
  return true;
}

bool EnsureInit() { return Init(Ready()); }

TTF_Font* Open(State& s, const std::string& font, bool bold, bool italic, int pixelSize) {
  pixelSize = std::clamp(pixelSize, 1, SdlFonts::kMaxSize);
  auto key = std::make_tuple(font, bold, italic);
  auto p = s.paths.find(key);
  if (p == s.paths.end()) p = s.paths.emplace(key, FontFiles::PathFor(font, bold, italic)).first;
  const std::string& path = p->second;
  if (path.empty()) {
    if (s.failed.insert(path).second) Log::Error("Cannot open font " + font + ": no file found");
    return nullptr;
  }
  return AtSize(s, path, path, pixelSize, [&s, &path](int size, std::string& why) -> TTF_Font* {
    auto file = s.files.find(path);
    if (file == s.files.end()) file = s.files.emplace(path, Storage::ReadBytes(path)).first;
    const auto& bytes = file->second;
    why = "cannot read the file";
    if (!bytes || bytes->empty()) return nullptr;
    TTF_Font* opened = TTF_OpenFontRW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1, size);
    if (!opened) why = TTF_GetError();
    return opened;
  });
}

}  // namespace

TTF_Font* SdlFonts::Get(const std::string& font, bool bold, bool italic, int pixelSize) {
  if (!EnsureInit()) return nullptr;
  return Open(Fonts(), font, bold, italic, pixelSize);
}

void SdlFonts::OpenSoon() {
  State& s = Ready();
  s.opening = std::async(std::launch::async, [&s] {
    if (!Init(s)) return;
    // As many sizes as a file keeps open: the sizes asked for first are set on them. Each font
    // shapes a word once, which reads and checks its shaping tables (a font's own copy of them).
    for (bool bold : {false, true})
      for (std::size_t i = 0; i < kFontsPerFile; ++i)
        if (TTF_Font* font = Open(s, {}, bold, false, static_cast<int>(12 + 4 * i))) {
          int w = 0, h = 0;
          TTF_SizeUTF8(font, "Hello", &w, &h);
        }
  });
}

TTF_Font* SdlFonts::Fallback(int pixelSize) {
  if (!EnsureInit()) return nullptr;
  State& s = Fonts();
  pixelSize = std::clamp(pixelSize, 1, kMaxSize);
  static const std::string path = FontFiles::FallbackPath();
  if (path.empty()) {
    if (s.failed.insert("fallback").second) Log::Warning("No fallback font (fonts-wqy-microhei): CJK text shows as boxes");
    return nullptr;
  }
  return AtSize(s, path, path, pixelSize, [](int size, std::string& why) -> TTF_Font* {
    TTF_Font* opened = TTF_OpenFont(path.c_str(), size);
    if (!opened) why = TTF_GetError();
    return opened;
  });
}

namespace {
// The code point starting at `i` (advancing `i`); a broken sequence gives U+FFFD and one byte.
Uint32 NextCodePoint(std::string_view s, std::size_t& i) {
  const auto b = static_cast<unsigned char>(s[i]);
  const int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
  if (extra < 0 || i + static_cast<std::size_t>(extra) >= s.size() + (extra == 0 ? 1 : 0)) {
    ++i;
    return 0xFFFD;
  }
  Uint32 c = extra == 0 ? b : b & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    const auto n = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
    if ((n >> 6) != 0x2) {
      ++i;
      return 0xFFFD;
    }
    c = (c << 6) | (n & 0x3F);
  }
  i += static_cast<std::size_t>(extra) + 1;
  return c;
}
}  // namespace

std::vector<SdlFonts::Piece> SdlFonts::Pieces(TTF_Font* main, int pixelSize, std::string_view utf8) {
  std::vector<Piece> out;
  TTF_Font* fallback = nullptr;
  bool fallbackTried = false;
  for (std::size_t i = 0; i < utf8.size();) {
    const std::size_t start = i;
    const Uint32 c = NextCodePoint(utf8, i);
    TTF_Font* font = main;
    if (c > 0x7F && !TTF_GlyphIsProvided32(main, c)) {
      if (!fallbackTried) {
        fallback = Fallback(pixelSize);
        fallbackTried = true;
      }
      if (fallback && TTF_GlyphIsProvided32(fallback, c)) font = fallback;
    }
    if (out.empty() || out.back().font != font) out.push_back({font, {}});
    out.back().text.append(utf8.substr(start, i - start));
  }
  if (out.empty()) out.push_back({main, {}});
  return out;
}

void SdlFonts::Shutdown() { Fonts().Close(); }

}  // namespace engine
