#include "engine/sdl/VectorCache.h"

#include <sys/stat.h>

#include <atomic>
#include <cstring>
#include <mutex>
#include <optional>
#include <set>

#include "engine/core/Log.h"
#include "engine/storage/Storage.h"

namespace engine::VectorCache {

namespace {

// A file: this header, the document's bytes, then the premultiplied pixels row by row.
struct Header {
  char magic[8] = {'R', 'K', 'V', 'E', 'C', 'T', '0', '1'};
  std::uint32_t width = 0, height = 0;
  std::uint64_t documentBytes = 0;
};
static_assert(sizeof(Header) == 24);

struct State {
  std::atomic<bool> active{false};
  std::mutex mutex;
  std::string folder;             // guarded by mutex
  std::set<std::string> touched;  // the files read or written since Use; guarded by mutex
  std::string drawer;             // the drawing library's file as noted in the folder; guarded by mutex
  std::atomic<bool> holds{false};  // pictures of that library were there at Use
};

State& TheState() {
  static State* state = new State;  // never destroyed: drawing threads may ask during exit
  return *state;
}

// FNV-1a: a document's name among the kept files (its bytes are compared on reading).
std::uint64_t Hash(const std::vector<std::uint8_t>& bytes) {
  std::uint64_t h = 14695981039346656037ull;
  for (std::uint8_t b : bytes) h = (h ^ b) * 1099511628211ull;
  return h;
}

// The file for a document at a size, noted as touched; empty when not in use.
std::string FileFor(const std::vector<std::uint8_t>& svg, int width, int height) {
  State& s = TheState();
  if (!s.active.load(std::memory_order_acquire)) return {};
  char name[64];
  std::snprintf(name, sizeof name, "%016llx-%dx%d.pic", static_cast<unsigned long long>(Hash(svg)), width, height);
  std::lock_guard lock(s.mutex);
  if (s.folder.empty()) return {};
  std::string path = s.folder + "/" + name;
  s.touched.insert(path);
  return path;
}

// The drawing library's file and what tells one of its versions from another.
std::string Stamp(const std::string& file) {
  struct stat st {};
  if (file.empty() || ::stat(file.c_str(), &st) != 0) return {};
  return file + "\n" + std::to_string(st.st_size) + " " + std::to_string(st.st_mtime) + " " + std::to_string(st.st_ino) + "\n";
}

constexpr const char* kDrawerFile = "/drawer";

std::size_t PixelBytes(int width, int height) { return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4; }

}  // namespace

void Use(std::string folder) {
  State& s = TheState();
  std::lock_guard lock(s.mutex);
  s.folder = std::move(folder);
  s.touched.clear();
  s.drawer.clear();
  s.holds.store(false, std::memory_order_relaxed);
  if (!s.folder.empty()) {
    // Pictures of another version of the library (or of none noted) are not this one's.
    const std::optional<std::string> noted = Storage::ReadText(s.folder + kDrawerFile);
    const std::string file = noted ? noted->substr(0, noted->find('\n')) : std::string();
    if (noted && !file.empty() && Stamp(file) == *noted) {
      s.drawer = file;
      s.holds.store(!Storage::ListFiles(s.folder, ".pic").empty(), std::memory_order_relaxed);
    } else {
      for (const std::string& kept : Storage::ListFiles(s.folder, ".pic")) Storage::Remove(kept);
    }
  }
  s.active.store(!s.folder.empty(), std::memory_order_release);
}

bool HoldsPictures() { return TheState().holds.load(std::memory_order_relaxed); }

std::optional<SoftTexture> Find(const std::vector<std::uint8_t>& svg, int width, int height) {
  if (width <= 0 || height <= 0) return std::nullopt;
  const std::string path = FileFor(svg, width, height);
  if (path.empty()) return std::nullopt;
  const std::optional<std::vector<std::uint8_t>> file = Storage::ReadBytes(path);
  if (!file) return std::nullopt;  // not kept yet
  Header header;
  const std::size_t pixels = PixelBytes(width, height);
  // Anything but this document at this size, whole, is drawn again (and kept anew).
  if (file->size() != sizeof header + svg.size() + pixels) return std::nullopt;
  std::memcpy(&header, file->data(), sizeof header);
  if (std::memcmp(header.magic, Header{}.magic, sizeof header.magic) != 0 || header.width != static_cast<std::uint32_t>(width) ||
      header.height != static_cast<std::uint32_t>(height) || header.documentBytes != svg.size() ||
      std::memcmp(file->data() + sizeof header, svg.data(), svg.size()) != 0)
    return std::nullopt;
  SoftTexture t;
  t.width = width;
  t.height = height;
  t.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  std::memcpy(t.pixels.data(), file->data() + sizeof header + svg.size(), pixels);
  t.FindRows();
  return t;
}

void Keep(const std::vector<std::uint8_t>& svg, const SoftTexture& picture, const std::string& drawer) {
  if (picture.width <= 0 || picture.height <= 0 || picture.pixels.size() * 4 != PixelBytes(picture.width, picture.height)) return;
  const std::string path = FileFor(svg, picture.width, picture.height);
  if (path.empty() || drawer.empty()) return;
  {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    if (s.drawer != drawer) {
      const std::string stamp = Stamp(drawer);
      if (stamp.empty()) return;
      s.drawer = drawer;
      Storage::WriteFileSoon(s.folder + kDrawerFile, stamp);
    }
  }
  Header header;
  header.width = static_cast<std::uint32_t>(picture.width);
  header.height = static_cast<std::uint32_t>(picture.height);
  header.documentBytes = svg.size();
  std::string bytes(sizeof header + svg.size() + PixelBytes(picture.width, picture.height), '\0');
  std::memcpy(bytes.data(), &header, sizeof header);
  std::memcpy(bytes.data() + sizeof header, svg.data(), svg.size());
  std::memcpy(bytes.data() + sizeof header + svg.size(), picture.pixels.data(), PixelBytes(picture.width, picture.height));
  if (!Storage::WriteFileSoon(path, std::move(bytes))) Log::Info("Vector picture not kept in " + path);
}

void Stop() {
  State& s = TheState();
  std::string folder;
  std::set<std::string> touched;
  {
    std::lock_guard lock(s.mutex);
    if (!s.active.load(std::memory_order_acquire)) return;
    s.active.store(false, std::memory_order_release);
    folder = std::move(s.folder);
    touched = std::move(s.touched);
    s.folder.clear();
    s.touched.clear();
  }
  // Pictures of an earlier window size or of changed sprites: this start drew none of them.
  for (const std::string& file : Storage::ListFiles(folder, ".pic"))
    if (!touched.count(file)) Storage::Remove(file);
}

}  // namespace engine::VectorCache
