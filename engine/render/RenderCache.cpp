#include "engine/render/RenderCache.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <type_traits>
#include <unordered_map>
#include <utility>

#include "engine/render/BandPool.h"
#include "engine/render/DrawnScale.h"
#include "engine/render/Textures.h"
#include "engine/storage/Storage.h"

namespace engine {

namespace {

struct Entry {
  std::optional<SoftTexture> texture;  // empty: missing or broken, drawn white
  std::uint64_t revision = 0;
  std::uint64_t lastFrame = 0;
};

using Table = std::unordered_map<std::string, Entry>;

struct State {
  RenderCache::TextRasterizer text;
  Table pictures;  // by texture name; kept
  Table vectors;   // "WxH:" + name; dropped when idle
  Table texts;     // font, size, style and text; dropped when idle
  Table resampled;  // source serial, landing, scale and tint (binary); dropped when idle
  std::size_t resampledBytes = 0;
  std::vector<Entry*> filling;  // resampled entries handed out to fill this frame
  std::uint64_t serial = 0;
  // A vector picture's own size, learnt once per revision (0 × 0: broken).
  struct Size {
    int width = 0, height = 0;
    std::uint64_t revision = 0;
  };
  std::unordered_map<std::string, Size> vectorSizes;
  struct CircleOf {
    std::optional<VectorCircle> circle;
    std::uint64_t revision = 0;
  };
  std::unordered_map<std::string, CircleOf> circles;  // by vector picture name
  std::uint64_t frame = 0;
  std::size_t bytes = 0;
  std::size_t budget = RenderCache::kDefaultBudgetBytes;
};

State& S() {
  static State state;
  return state;
}

std::size_t BytesOf(const Entry& e) { return e.texture ? e.texture->bytes() : 0; }

// `key` is looked up as it is and copied only when a new entry is made.
template <class Make>
const SoftTexture* Find(Table& table, const std::string& key, std::uint64_t revision, Make make) {
  State& s = S();
  auto it = table.find(key);
  if (it != table.end() && it->second.revision == revision) {
    it->second.lastFrame = s.frame;
    return it->second.texture ? &*it->second.texture : nullptr;
  }
  if (it == table.end()) it = table.emplace(key, Entry{}).first;
  Entry& e = it->second;
  s.bytes -= BytesOf(e);
  e = Entry{};
  e.revision = revision;
  e.lastFrame = s.frame;
  auto made = make();
  if constexpr (std::is_same_v<decltype(made), std::optional<SoftTexture>>) {
    if (made && made->width > 0 && made->height > 0) e.texture = std::move(*made);
  } else if (made && !made->empty()) {
    e.texture = SoftTexture::FromBitmap(*made);
  }
  if (e.texture) e.texture->serial = ++s.serial;
  s.bytes += BytesOf(e);
  return e.texture ? &*e.texture : nullptr;
}

// `keepBroken`: a missing picture costs nothing and stays, so it is not logged again.
// Takes an entry's bytes off the totals before it goes.
void Forget(const Table& table, const Entry& e) {
  State& s = S();
  s.bytes -= BytesOf(e);
  if (&table == &s.resampled) s.resampledBytes -= BytesOf(e);
}

void DropIdle(Table& table, std::uint64_t idleFrames, bool keepBroken = false) {
  State& s = S();
  for (auto it = table.begin(); it != table.end();) {
    if (it->second.lastFrame + idleFrames < s.frame && !(keepBroken && !it->second.texture)) {
      Forget(table, it->second);
      it = table.erase(it);
    } else {
      ++it;
    }
  }
}

// Least recently drawn first, among entries the current frame did not draw, until `over` says
// the cache is back within bounds. Tables are visited together so their ages compare.
template <class Over>
void EvictOldest(std::initializer_list<Table*> tables, Over over) {
  State& s = S();
  struct Victim {
    std::uint64_t lastFrame;
    Table* table;
    Table::iterator it;
  };
  std::vector<Victim> victims;
  for (Table* t : tables)
    for (auto it = t->begin(); it != t->end(); ++it)
      if (it->second.lastFrame < s.frame && it->second.texture) victims.push_back({it->second.lastFrame, t, it});
  std::sort(victims.begin(), victims.end(), [](const Victim& a, const Victim& b) { return a.lastFrame < b.lastFrame; });
  for (const Victim& v : victims) {
    if (!over()) break;
    Forget(*v.table, v.it->second);
    v.table->erase(v.it);
  }
}

// Shared, not copied: a large picture's copy is a page fault per 4 KB.
std::shared_ptr<const Bitmap> Loaded(const std::string& name, int width, int height) { return Textures::LoadSized(name, width, height); }

// A vector picture at its raster size as drawing uses it: drawn straight into it when the
// rasterizer can, else drawn and converted.
std::optional<SoftTexture> VectorPicture(const std::string& name, int width, int height) {
  std::optional<SoftTexture> texture;
  if (Textures::LoadSizedTexture(name, width, height, texture)) return texture;
  if (std::shared_ptr<const Bitmap> bitmap = Loaded(name, width, height); bitmap && !bitmap->empty()) return SoftTexture::FromBitmap(*bitmap);
  return std::nullopt;
}

}  // namespace

void RenderCache::SetTextRasterizer(TextRasterizer rasterizer) { S().text = std::move(rasterizer); }

const SoftTexture* RenderCache::Texture(const std::string& name) {
  return Find(S().pictures, name, Textures::Revision(name), [&] { return Loaded(name, 0, 0); });
}

namespace {
// The raster a vector picture is drawn from at the scale the geometry draws it: its key in the
// vectors table and its size. False for a picture without a size of its own (broken).
struct VectorRaster {
  std::uint64_t revision = 0;
  int width = 0, height = 0;
};
bool RasterOf(const std::string& name, const std::vector<DrawVertex>& vertices, const std::vector<std::uint32_t>& indices, std::string& key,
              VectorRaster& out) {
  State& s = S();
  const std::uint64_t revision = Textures::Revision(name);
  auto [it, added] = s.vectorSizes.try_emplace(name);
  if (added || it->second.revision != revision) {
    it->second = {0, 0, revision};
    if (auto own = Textures::OwnSize(name)) it->second = {own->first, own->second, revision};
  }
  const int w = it->second.width, h = it->second.height;
  if (w <= 0 || h <= 0) return false;
  float scale = Textures::RasterScale(DrawnScale(vertices, indices, {static_cast<float>(w), static_cast<float>(h)}));
  out.revision = revision;
  out.width = std::max(1, static_cast<int>(std::ceil(static_cast<float>(w) * scale - 1e-3f)));
  out.height = std::max(1, static_cast<int>(std::ceil(static_cast<float>(h) * scale - 1e-3f)));
  key.assign(std::to_string(out.width)).append(1, 'x').append(std::to_string(out.height)).append(1, ':').append(name);
  return true;
}
}  // namespace

const SoftTexture* RenderCache::VectorTexture(const std::string& name, const std::vector<DrawVertex>& vertices,
                                              const std::vector<std::uint32_t>& indices) {
  thread_local std::string key;
  VectorRaster raster;
  if (!RasterOf(name, vertices, indices, key, raster)) return nullptr;
  return Find(S().vectors, key, raster.revision, [&] { return VectorPicture(name, raster.width, raster.height); });
}

void RenderCache::PrepareVectors(const DrawList& list, const std::function<void()>& meanwhile) {
  State& s = S();
  struct Job {
    std::string key;
    const std::string* name;
    VectorRaster raster;
    std::optional<SoftTexture> texture;
  };
  std::vector<Job> jobs;
  std::string key;
  for (const DrawItem& item : list.items) {
    if (item.kind == DrawItemKind::Text || item.texture.empty() || !Textures::IsVector(item.texture)) continue;
    if (Circle(item.texture)) continue;  // drawn as a circle where it is drawn as a rectangle
    if (item.clipped && !(item.clip.width > 0 && item.clip.height > 0)) continue;  // hidden whole
    const std::size_t n = item.vertices.size();
    if (n == 0 || item.indices.size() < 3 ||
        std::any_of(item.indices.begin(), item.indices.end(), [n](std::uint32_t i) { return i >= n; }))
      continue;  // drawn as nothing
    VectorRaster raster;
    if (!RasterOf(item.texture, item.vertices, item.indices, key, raster)) continue;
    auto it = s.vectors.find(key);
    if (it != s.vectors.end() && it->second.revision == raster.revision) continue;
    if (std::any_of(jobs.begin(), jobs.end(), [&key](const Job& j) { return j.key == key; })) continue;
    jobs.push_back({key, &item.texture, raster, std::nullopt});
  }
  if (jobs.empty()) {
    if (meanwhile) meanwhile();
    return;
  }
  // The largest first: the others are done beside it rather than after it.
  std::stable_sort(jobs.begin(), jobs.end(), [](const Job& a, const Job& b) {
    return static_cast<long long>(a.raster.width) * a.raster.height > static_cast<long long>(b.raster.width) * b.raster.height;
  });
  BandPool::Shared().Run(static_cast<int>(jobs.size()), [&jobs](int i) {
    Job& job = jobs[static_cast<std::size_t>(i)];
    job.texture = VectorPicture(*job.name, job.raster.width, job.raster.height);
  }, meanwhile);
  for (Job& job : jobs) {
    Entry& e = s.vectors[job.key];
    s.bytes -= BytesOf(e);
    e = Entry{};
    e.revision = job.raster.revision;
    e.lastFrame = s.frame;
    e.texture = std::move(job.texture);
    if (e.texture) e.texture->serial = ++s.serial;
    s.bytes += BytesOf(e);
  }
}

const SoftTexture* RenderCache::Text(const DrawTextRun& run, int pixelSize) {
  State& s = S();
  if (!s.text) return nullptr;
  thread_local std::string key;
  key.assign(run.font).append(1, '\0').append(std::to_string(pixelSize));
  key.append(1, static_cast<char>('0' + (run.bold ? 1 : 0) + (run.italic ? 2 : 0))).append(run.text);
  return Find(s.texts, key, 0, [&] { return s.text(run, pixelSize); });
}

const VectorCircle* RenderCache::Circle(const std::string& name) {
  if (!Textures::HasRasterizer() || !Textures::IsVector(name)) return nullptr;
  State& s = S();
  const std::uint64_t revision = Textures::Revision(name);
  auto [it, added] = s.circles.try_emplace(name);
  if (added || it->second.revision != revision) {
    it->second = {std::nullopt, revision};
    // A registered picture is a bitmap whatever its name says.
    if (!Textures::IsRegistered(name))
      if (auto bytes = Storage::ReadBytes(Textures::PathOf(name)))
        it->second.circle = ReadVectorCircle({reinterpret_cast<const char*>(bytes->data()), bytes->size()});
  }
  return it->second.circle ? &*it->second.circle : nullptr;
}

RenderCache::Resampled RenderCache::Resample(const SoftTexture& source, const softraster::Landing& landing, float du, float dv, SoftTint tint) {
  if (source.serial == 0) return {};
  thread_local std::string key;
  key.assign(1, 'R');
  auto put = [](auto value) { key.append(reinterpret_cast<const char*>(&value), sizeof value); };
  put(source.serial), put(landing.width()), put(landing.height()), put(landing.u), put(landing.v), put(du), put(dv), put(tint.Packed());
  return Copy(key, landing.width(), landing.height());
}

RenderCache::Resampled RenderCache::Copy(const std::string& key, int width, int height, bool atOnce) {
  State& s = S();
  const long long area = static_cast<long long>(std::max(0, width)) * std::max(0, height);
  if (area < kMinResampledPixels || area > kMaxResampledPixels) return {};
  auto [it, added] = s.resampled.try_emplace(key);
  Entry& e = it->second;
  e.lastFrame = s.frame;
  // The first sighting only marks the landing: a picture drawn there once (moving, or pulsing
  // through sizes) is not worth a copy.
  if (added && !atOnce) return {};
  // revision 0: being filled this frame.
  if (e.texture) return e.revision ? Resampled{&*e.texture, nullptr} : Resampled{};
  const std::size_t bytes = static_cast<std::size_t>(area) * sizeof(std::uint32_t);
  if (s.resampledBytes + bytes > kResampledBytes) return {};
  SoftTexture& t = e.texture.emplace();
  t.width = width, t.height = height;
  t.pixels.resize(static_cast<std::size_t>(area));
  e.revision = 0;
  s.filling.push_back(&e);
  s.bytes += bytes, s.resampledBytes += bytes;
  return {nullptr, &t};
}

void RenderCache::EndFrame() {
  State& s = S();
  // What was made this frame is drawn as it is from now on.
  for (Entry* e : s.filling) e->revision = 1;
  s.filling.clear();
  if (s.frame % 16 == 0) DropIdle(s.resampled, kIdleFrames);
  if (s.texts.size() > kSoftTexts || s.bytes > kSoftBytes) {
    DropIdle(s.texts, kIdleFrames);
    DropIdle(s.vectors, kIdleFrames);
  }
  // Evicting down to a little under the bound keeps a cache that hovers at it from sorting every frame.
  if (s.bytes > s.budget) EvictOldest({&s.pictures, &s.vectors, &s.texts, &s.resampled}, [&s] { return s.bytes > s.budget - s.budget / 8; });
  if (s.texts.size() > kMaxTexts)
    EvictOldest({&s.texts}, [&s] { return s.texts.size() > kMaxTexts - kMaxTexts / 8; });
  ++s.frame;
}

void RenderCache::Release() {
  State& s = S();
  // EndFrame has moved on: the last drawn frame's entries carry s.frame - 1. A vector picture's
  // own size stays known (a few bytes, and learning it again rasterizes it whole).
  for (Table* t : {&s.pictures, &s.vectors, &s.texts, &s.resampled}) DropIdle(*t, 1, true);
}

void RenderCache::Clear() {
  State& s = S();
  s.pictures.clear();
  s.vectors.clear();
  s.texts.clear();
  s.resampled.clear();
  s.filling.clear();
  s.vectorSizes.clear();
  s.circles.clear();
  s.bytes = 0;
  s.resampledBytes = 0;
}

std::size_t RenderCache::textureCount() { return S().pictures.size() + S().vectors.size(); }
std::size_t RenderCache::textCount() { return S().texts.size(); }
std::size_t RenderCache::resampledCount() {
  std::size_t n = 0;
  for (const auto& [key, e] : S().resampled) n += e.texture ? 1 : 0;
  return n;
}
std::size_t RenderCache::bytes() { return S().bytes; }
void RenderCache::SetBudget(std::size_t bytes) { S().budget = bytes; }
std::size_t RenderCache::budget() { return S().budget; }

}  // namespace engine
