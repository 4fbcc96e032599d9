#pragma once
// SdlFonts: the process's open SDL_ttf fonts, shared by measuring (SdlFontBackend) and drawing
// (SdlText), so both use one set of metrics. Each file is read once; its sizes open lazily from
// those bytes. Main thread.
#include <SDL_ttf.h>

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SdlFonts {
public:
  // The font for a name and style at a pixel size (1..kMaxSize); null when no file opens (logged once).
  static TTF_Font* Get(const std::string& font, bool bold, bool italic, int pixelSize);
  // The fallback font at a pixel size; null when it is not installed (logged once).
  static TTF_Font* Fallback(int pixelSize);
  // A UTF-8 text cut where the font that draws it changes: `main` for what it has, the fallback
  // for what only the fallback has (whatever neither has stays with `main`). One piece, `main`,
  // for a text `main` draws whole.
  struct Piece {
    TTF_Font* font;
    std::string text;
  };
  static std::vector<Piece> Pieces(TTF_Font* main, int pixelSize, std::string_view utf8);
  // Closes every font and SDL_ttf.
  static void Shutdown();
  static constexpr int kMaxSize = 400;
};

}  // namespace engine
