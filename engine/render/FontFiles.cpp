/*
 * Turns a font name and style into the path of an existing file. PathFor picks the family, then
 * the style's file name, then the first folder that holds it; FallbackPath makes the same kind of
 * search for one fixed file. Both read the folder kept by SetFolder on each call, so a change
 * applies from the next lookup.
 */
#include "engine/render/FontFiles.h"

#include <array>
#include <set>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/storage/Storage.h"

namespace engine {

namespace {

struct Family {
  std::string_view name;
  // The order is fixed by the index PathFor computes.
  std::array<std::string_view, 4> files;  // regular, bold, italic, bold italic
};

constexpr Family kFamilies[] = {
    {"DejaVuSans", {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSans-Oblique.ttf", "DejaVuSans-BoldOblique.ttf"}},
    {"DejaVuSansCondensed",
     {"DejaVuSansCondensed.ttf", "DejaVuSansCondensed-Bold.ttf", "DejaVuSansCondensed-Oblique.ttf",
      "DejaVuSansCondensed-BoldOblique.ttf"}},
    {"DejaVuSansMono",
     {"DejaVuSansMono.ttf", "DejaVuSansMono-Bold.ttf", "DejaVuSansMono-Oblique.ttf", "DejaVuSansMono-BoldOblique.ttf"}},
    {"DejaVuSerif", {"DejaVuSerif.ttf", "DejaVuSerif-Bold.ttf", "DejaVuSerif-Italic.ttf", "DejaVuSerif-BoldItalic.ttf"}},
};

constexpr std::string_view kSystemFolder = "/usr/share/fonts/truetype/dejavu";
constexpr std::string_view kFallbackFile = "wqy-microhei.ttc";
constexpr std::string_view kFallbackFolder = "/usr/share/fonts/truetype/wqy";

// Handed out by reference, so SetFolder assigns to the same string the lookups read.
std::string& ExtraFolder() {
  static std::string folder;
  return folder;
}

const Family& FamilyFor(const std::string& font) {
  for (const Family& f : kFamilies)
    if (font == f.name) return f;
  // insert reports true only for a name not seen before, which limits the warning to once per
  // name. An empty name falls back silently.
  static std::set<std::string> warned;
  if (!font.empty() && warned.insert(font).second) Log::Warning("Unknown font " + font + ": using DejaVuSans");
  return kFamilies[0];
}

}  // namespace

void FontFiles::SetFolder(std::string folder) { ExtraFolder() = std::move(folder); }

std::string FontFiles::FallbackPath() {
  // The extra folder comes first, so its copy wins over the shipped and the system one. Empty
  // entries are skipped, since they would otherwise search the root folder.
  for (const std::string& dir : {ExtraFolder(), Storage::ShippedFile("fonts"), std::string(kFallbackFolder)}) {
    if (dir.empty()) continue;
    std::string path = dir + "/" + std::string(kFallbackFile);
    if (Storage::Exists(path)) return path;
  }
  return {};
}

std::string FontFiles::PathFor(const std::string& font, bool bold, bool italic) {
  const Family& family = FamilyFor(font);
  // Bold adds 1 and italic adds 2, so bold italic gives index 3, the last file.
  std::string file(family.files[(bold ? 1 : 0) + (italic ? 2 : 0)]);
  for (const std::string& dir : {ExtraFolder(), Storage::ShippedFile("fonts"), std::string(kSystemFolder)}) {
    if (dir.empty()) continue;
    std::string path = dir + "/" + file;
    if (Storage::Exists(path)) return path;
  }
  return {};
}

}  // namespace engine
