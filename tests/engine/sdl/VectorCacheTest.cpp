// The first screen's vector pictures kept from one start to the next: read back exactly as they
// are drawn, drawn again (and kept anew) from any file that does not hold the same document at the
// same size whole, and the files a start neither read nor wrote removed once it has shown its
// first picture.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/sdl/SdlSvg.h"
#include "engine/sdl/VectorCache.h"
#include "engine/storage/Storage.h"
#include "support/TempDataFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

// A ring with soft edges over a bar: rows that are clear, partly shown and opaque.
const std::vector<std::uint8_t> kRing = Bytes(
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="30" viewBox="0 0 40 30">)"
    R"(<rect x="0" y="12" width="40" height="6" fill="#2a6"/><circle cx="20" cy="15" r="11" fill="none" stroke="#c33" stroke-width="4"/></svg>)");

// The same picture drawn with no cache in use.
SoftTexture Drawn(const std::vector<std::uint8_t>& svg, int w, int h) {
  VectorCache::Use({});
  auto t = SdlSvg::RasterizeTexture(svg, w, h, "ring");
  EXPECT_TRUE(t);
  return t ? *t : SoftTexture{};
}

void ExpectSame(const SoftTexture& a, const SoftTexture& b) {
  ASSERT_EQ(a.width, b.width);
  ASSERT_EQ(a.height, b.height);
  EXPECT_EQ(a.pixels, b.pixels);
  ASSERT_EQ(a.rows.size(), b.rows.size());
  for (std::size_t y = 0; y < a.rows.size(); ++y) {
    SCOPED_TRACE(y);
    EXPECT_EQ(a.rows[y].shown0, b.rows[y].shown0);
    EXPECT_EQ(a.rows[y].opaque0, b.rows[y].opaque0);
    EXPECT_EQ(a.rows[y].opaque1, b.rows[y].opaque1);
    EXPECT_EQ(a.rows[y].shown1, b.rows[y].shown1);
    EXPECT_EQ(a.rows[y].flat, b.rows[y].flat);
  }
}

std::vector<std::string> Kept(const std::string& folder) { return Storage::ListFiles(folder, ".pic"); }

TEST(VectorCache, AKeptPictureReadsBackAsItIsDrawn) {
  testsupport::TempDataFolder data;
  const std::string folder = Storage::DataFile("pictures");
  Storage::MakeDirs(folder);
  // A small picture, and one large enough to be drawn in bands on the drawing threads.
  for (auto [w, h] : {std::pair{40, 30}, std::pair{400, 300}}) {
    SCOPED_TRACE(w);
    for (const std::string& f : Kept(folder)) Storage::Remove(f);
    const SoftTexture drawn = Drawn(kRing, w, h);
    VectorCache::Use(folder);
    auto first = SdlSvg::RasterizeTexture(kRing, w, h, "ring");  // drawn, and kept
    Storage::FinishWrites();
    ASSERT_EQ(Kept(folder).size(), 1u);
    ASSERT_TRUE(first);
    ExpectSame(*first, drawn);
    // A later start reads it back, and keeps the file it used.
    VectorCache::Use(folder);
    auto again = VectorCache::Find(kRing, w, h);
    ASSERT_TRUE(again);
    ExpectSame(*again, drawn);
    VectorCache::Stop();
    EXPECT_EQ(Kept(folder).size(), 1u);
    // Once stopped it reads nothing.
    EXPECT_FALSE(VectorCache::Find(kRing, w, h));
  }
}

// What a damaged or foreign file does to a kept picture: drawn again, and kept whole again.
TEST(VectorCache, AFileThatDoesNotHoldTheDocumentWholeIsDrawnAgain) {
  testsupport::TempDataFolder data;
  const std::string folder = Storage::DataFile("pictures");
  Storage::MakeDirs(folder);
  const SoftTexture drawn = Drawn(kRing, 40, 30);
  struct Damage {
    const char* name;
    void (*apply)(std::string& bytes);
  };
  const Damage damages[] = {
      {"cut short", [](std::string& b) { b.resize(b.size() - 7); }},
      {"a byte more", [](std::string& b) { b.push_back('x'); }},
      {"another kind of file", [](std::string& b) { b[0] = 'X'; }},
      {"another size in its header", [](std::string& b) { b[8] = static_cast<char>(b[8] + 1); }},
      {"another document of the same length", [](std::string& b) { b[24 + 10] = static_cast<char>(b[24 + 10] ^ 1); }},
      {"empty", [](std::string& b) { b.clear(); }},
  };
  for (const Damage& d : damages) {
    SCOPED_TRACE(d.name);
    for (const std::string& f : Kept(folder)) Storage::Remove(f);
    VectorCache::Use(folder);
    ASSERT_TRUE(SdlSvg::RasterizeTexture(kRing, 40, 30, "ring"));
    Storage::FinishWrites();
    ASSERT_EQ(Kept(folder).size(), 1u);
    const std::string file = Kept(folder).front();
    std::string bytes = *Storage::ReadText(file);
    const std::size_t whole = bytes.size();
    d.apply(bytes);
    ASSERT_TRUE(Storage::WriteFileAtomic(file, bytes));
    VectorCache::Use(folder);
    EXPECT_FALSE(VectorCache::Find(kRing, 40, 30));
    auto redrawn = SdlSvg::RasterizeTexture(kRing, 40, 30, "ring");
    ASSERT_TRUE(redrawn);
    ExpectSame(*redrawn, drawn);
    Storage::FinishWrites();
    EXPECT_EQ(fs::file_size(file), whole);
  }
  VectorCache::Use({});
}

// After an update of the library that draws them, the kept pictures are not its pictures: they
// go as the next start begins, and it draws them anew.
TEST(VectorCache, PicturesOfAnotherVersionOfTheDrawingLibraryGo) {
  testsupport::TempDataFolder data;
  const std::string folder = Storage::DataFile("pictures");
  Storage::MakeDirs(folder);
  const std::string library = Storage::DataFile("libdrawing.so");
  ASSERT_TRUE(Storage::WriteFileAtomic(library, std::string_view("version 1")));
  SoftTexture picture;
  picture.width = 3;
  picture.height = 2;
  picture.pixels.assign(6, 0xff336699u);
  VectorCache::Use(folder);
  EXPECT_FALSE(VectorCache::HoldsPictures());  // an empty folder: the library is needed
  VectorCache::Keep(kRing, picture, library);
  VectorCache::Stop();
  Storage::FinishWrites();
  VectorCache::Use(folder);
  EXPECT_TRUE(VectorCache::HoldsPictures());
  ASSERT_TRUE(VectorCache::Find(kRing, 3, 2));
  VectorCache::Stop();
  ASSERT_TRUE(Storage::WriteFileAtomic(library, std::string_view("version 1.1")));
  VectorCache::Use(folder);
  EXPECT_FALSE(VectorCache::HoldsPictures());
  EXPECT_FALSE(VectorCache::Find(kRing, 3, 2));
  EXPECT_TRUE(Kept(folder).empty());
  // Nor is anything kept without knowing which library drew it.
  VectorCache::Keep(kRing, picture, {});
  VectorCache::Keep(kRing, picture, Storage::DataFile("no-such-library.so"));
  Storage::FinishWrites();
  EXPECT_TRUE(Kept(folder).empty());
  VectorCache::Use({});
  EXPECT_FALSE(VectorCache::HoldsPictures());
}

// The files of an earlier window size (or of sprites since changed) go once the first picture is
// shown; those this start read or wrote stay.
TEST(VectorCache, StoppingRemovesTheFilesThisStartDidNotUse) {
  testsupport::TempDataFolder data;
  const std::string folder = Storage::DataFile("pictures");
  Storage::MakeDirs(folder);
  VectorCache::Use(folder);
  ASSERT_TRUE(SdlSvg::RasterizeTexture(kRing, 40, 30, "ring"));
  ASSERT_TRUE(SdlSvg::RasterizeTexture(kRing, 80, 60, "ring"));
  Storage::FinishWrites();
  ASSERT_EQ(Kept(folder).size(), 2u);
  VectorCache::Stop();
  VectorCache::Use(folder);  // a later start at the larger size only
  EXPECT_TRUE(VectorCache::Find(kRing, 80, 60));
  std::ofstream(folder + "/other.txt") << "not a picture";
  VectorCache::Stop();
  const std::vector<std::string> kept = Kept(folder);
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_NE(kept.front().find("-80x60.pic"), std::string::npos);
  EXPECT_TRUE(fs::exists(folder + "/other.txt"));
}

}  // namespace
}  // namespace engine
