// Pictures to PNG and JPEG and back; broken files are logged, never a crash.
#include <gtest/gtest.h>

#include <stb_image_write.h>

#include <chrono>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/StaticState.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/PictureLoader.h"
#include "engine/scene/FrameLoop.h"
#include "engine/storage/Storage.h"
#include "engine/render/Textures.h"
#include "support/TempDataFolder.h"

namespace engine {
namespace {

Bitmap Gradient() {
  Bitmap b(64, 32);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 64; ++x)
      b.Set(x, y, {static_cast<std::uint8_t>(x * 4), static_cast<std::uint8_t>(y * 8), 128, static_cast<std::uint8_t>(255 - y)});
  return b;
}

TEST(ImageCodec, PngKeepsEveryPixelAndAlpha) {
  Bitmap b = Gradient();
  auto decoded = ImageCodec::Decode(ImageCodec::EncodePng(b), "gradient");
  ASSERT_TRUE(decoded.has_value());
  EXPECT_EQ(decoded->width, 64);
  EXPECT_EQ(decoded->height, 32);
  EXPECT_EQ(decoded->rgba, b.rgba);
}

TEST(ImageCodec, JpegIsCloseAndOpaque) {
  Bitmap b = Gradient();
  auto bytes = ImageCodec::EncodeJpeg(b, 95);
  ASSERT_GT(bytes.size(), 2u);
  EXPECT_EQ(bytes[0], 0xFF);
  EXPECT_EQ(bytes[1], 0xD8);
  auto decoded = ImageCodec::Decode(bytes, "gradient.jpg");
  ASSERT_TRUE(decoded.has_value());
  Color32 c = decoded->At(40, 20);
  EXPECT_NEAR(c.r, 160, 8);
  EXPECT_NEAR(c.g, 160, 8);
  EXPECT_EQ(c.a, 255);
}

TEST(ImageCodec, BrokenAndMissingPicturesAreLogged) {
  testsupport::TempDataFolder folder;
  LogCapture log;
  EXPECT_FALSE(ImageCodec::Decode({1, 2, 3}, "junk.png").has_value());
  EXPECT_TRUE(log.ContainsPrefix("Cannot decode image junk.png: "));
  EXPECT_FALSE(ImageCodec::Decode({}, "empty.png").has_value());
  EXPECT_TRUE(log.Contains("Cannot decode image empty.png: empty or too large"));
  EXPECT_EQ(Textures::LoadSprite(folder.File("none.png")), nullptr);
  EXPECT_TRUE(log.Contains("Cannot load sprite " + folder.File("none.png") + ": missing file " + folder.File("none.png")));
  EXPECT_FALSE(ImageCodec::SaveImage(folder.File("shot.bmp"), Gradient()));
  EXPECT_TRUE(log.Contains("Cannot save image " + folder.File("shot.bmp") + ": use a .png, .jpg or .jpeg name"));
}

// Only PNG and JPEG reach the decoder, and a PNG whose chunks do not fit its file is refused before
// the decoder sizes a buffer by a chunk's declared length.
TEST(ImageCodec, FilesOfOtherKindsOrWithChunksPastTheirEndAreRefused) {
  auto png = ImageCodec::EncodePng(Gradient());
  auto bigChunk = png;  // IEND's length declares 1.2 GB
  bigChunk.resize(bigChunk.size() - 12);
  const std::vector<std::uint8_t> claim = {0x49, 0x44, 0x41, 0x54, 'I', 'D', 'A', 'T', 0, 0, 0, 0};
  bigChunk.insert(bigChunk.end(), claim.begin(), claim.end());
  auto cut = png;
  cut.resize(cut.size() - 12);
  const std::vector<std::uint8_t> bmp = {'B', 'M', 0x3A, 0, 0, 0, 0, 0, 0, 0, 0x36, 0, 0, 0};
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    const char* reason;
  };
  for (const Case& c : {Case{"chunk.png", bigChunk, "a chunk runs past the end of the file"},
                        Case{"cut.png", cut, "the file ends before its last chunk"},
                        Case{"picture.bmp", bmp, "neither PNG nor JPEG"}}) {
    LogCapture log;
    EXPECT_FALSE(ImageCodec::Decode(c.bytes, c.name).has_value());
    EXPECT_TRUE(log.Contains(std::string("Cannot decode image ") + c.name + ": " + c.reason)) << c.name;
  }
}

TEST(ImageCodec, SavedFileGivesASpriteOfItsSize) {
  testsupport::TempDataFolder folder;
  ASSERT_TRUE(ImageCodec::SaveImage(folder.File("p.png"), Gradient()));
  SpritePtr s = Textures::LoadSprite(folder.File("p.png"), {4, 4, 4, 4});
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->rect, (Rect{0, 0, 64, 32}));
  EXPECT_EQ(s->textureSize, (Vector2{64, 32}));
  EXPECT_EQ(s->texture, folder.File("p.png"));
}

// A small file that claims a huge picture: a real PNG or JPEG whose header says `width` × `height`.
std::vector<std::uint8_t> Claiming(bool png, int width, int height) {
  // A grey PNG: stb refuses a colour one this large itself, but decodes a grey one, four bytes a pixel.
  std::vector<std::uint8_t> bytes;
  if (png) {
    const std::vector<std::uint8_t> grey(64 * 32, 128);
    stbi_write_png_to_func([](void* out, void* data, int size) {
      auto* b = static_cast<std::vector<std::uint8_t>*>(out);
      b->insert(b->end(), static_cast<std::uint8_t*>(data), static_cast<std::uint8_t*>(data) + size);
    }, &bytes, 64, 32, 1, grey.data(), 64);
  } else {
    bytes = ImageCodec::EncodeJpeg(Gradient());
  }
  auto put16 = [&](std::size_t at, int v) {
    bytes[at] = static_cast<std::uint8_t>(v >> 8);
    bytes[at + 1] = static_cast<std::uint8_t>(v);
  };
  if (png) {  // IHDR: width and height, 32 bits big-endian each, from byte 16
    for (int i = 0; i < 4; ++i) {
      bytes[16 + i] = static_cast<std::uint8_t>(width >> (24 - 8 * i));
      bytes[20 + i] = static_cast<std::uint8_t>(height >> (24 - 8 * i));
    }
  } else {  // the frame header (FF C0..C2): length, precision, then height and width, 16 bits each
    for (std::size_t i = 2; i + 8 < bytes.size(); ++i)
      if (bytes[i] == 0xFF && bytes[i + 1] >= 0xC0 && bytes[i + 1] <= 0xC2) {
        put16(i + 5, height);
        put16(i + 7, width);
        break;
      }
  }
  return bytes;
}

// The header is read first: a picture past the limits is refused with one line, before its pixels
// are allocated (a 20000 × 20000 picture would take 1.6 GB).
TEST(ImageCodec, PicturesPastTheLimitsAreRefusedFromTheirHeader) {
  struct Case {
    const char* name;
    bool png;
    int width, height;
  };
  for (const Case& c : {Case{"huge.png", true, 20000, 20000}, Case{"wide.png", true, 9000, 10},
                        Case{"many.png", true, 5000, 4000}, Case{"huge.jpg", false, 20000, 20000}}) {
    SCOPED_TRACE(c.name);
    const auto bytes = Claiming(c.png, c.width, c.height);
    ASSERT_EQ(ImageCodec::Size(bytes), std::make_pair(c.width, c.height));
    LogCapture log;
    EXPECT_FALSE(ImageCodec::Decode(bytes, c.name).has_value());
    EXPECT_TRUE(log.Contains(std::string("Cannot decode image ") + c.name + ": " + std::to_string(c.width) + " x " +
                             std::to_string(c.height) + " pixels is larger than a picture the app takes"));
    EXPECT_EQ(log.Lines().size(), 1u);
  }
  // Within the limits, and with limits of the caller's own.
  EXPECT_TRUE(ImageCodec::Decode(ImageCodec::EncodePng(Gradient()), "small.png").has_value());
  EXPECT_FALSE(ImageCodec::Decode(ImageCodec::EncodePng(Gradient()), "small.png", {.maxSide = 32}).has_value());
}

TEST(ImageCodec, ScaledToFitKeepsTheShapeAndAveragesPixels) {
  Bitmap b(4, 2, {0, 0, 0, 255});
  b.Set(0, 0, {200, 100, 0, 255});
  b.Set(1, 0, {100, 50, 0, 255});
  b.Set(0, 1, {0, 0, 0, 255});
  b.Set(1, 1, {100, 50, 0, 255});
  Bitmap half = ImageCodec::ScaledToFit(b, 2);
  ASSERT_EQ(half.width, 2);
  ASSERT_EQ(half.height, 1);
  EXPECT_EQ(half.At(0, 0).r, 100);
  EXPECT_EQ(half.At(0, 0).g, 50);
  EXPECT_EQ(half.At(1, 0).r, 0);
  EXPECT_EQ(ImageCodec::ScaledToFit(b, 8).width, 4) << "a small picture stays as it is";
}

// Pictures are decoded off the main thread and handed over in the frame loop; a refused or
// missing one gives nothing; a reset drops what was asked for before it.
TEST(PictureLoader, DecodesOffTheMainThreadAndHandsOverInTheFrame) {
  testsupport::TempDataFolder folder;
  ASSERT_TRUE(Storage::WriteFileAtomic(folder.File("huge.png"), Claiming(true, 20000, 20000)));
  ASSERT_TRUE(ImageCodec::SaveImage(folder.File("small.png"), Gradient()));
  std::vector<std::string> got;
  auto record = [&](std::string name) {
    return [&got, name](std::optional<Bitmap> b) { got.push_back(name + (b ? " " + std::to_string(b->width) + "x" + std::to_string(b->height) : " none")); };
  };
  const std::thread::id main = std::this_thread::get_id();
  LogCapture log;
  PictureLoader::Load({.path = folder.File("huge.png")}, record("huge"));
  PictureLoader::Load({.path = folder.File("small.png"), .maxSide = 16}, [&, main](std::optional<Bitmap> b) {
    EXPECT_EQ(std::this_thread::get_id(), main);
    record("small")(std::move(b));
  });
  PictureLoader::Load({.path = folder.File("missing.png")}, record("missing"));
  EXPECT_TRUE(got.empty()) << "nothing is handed over within Load";
  ASSERT_TRUE(PictureLoader::Finish());
  EXPECT_EQ(got, (std::vector<std::string>{"huge none", "small 16x8", "missing none"}));
  EXPECT_TRUE(log.Contains("Cannot decode image " + folder.File("huge.png") + ": 20000 x 20000 pixels is larger than a picture the app takes"));
  EXPECT_EQ(PictureLoader::Pending(), 0);

  // Handed over by the frame loop itself.
  got.clear();
  PictureLoader::Load({.path = folder.File("small.png")}, record("small"));
  for (int i = 0; i < 500 && got.empty(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    FrameLoop::Step(1.0 / 64);
  }
  EXPECT_EQ(got, (std::vector<std::string>{"small 64x32"}));

  got.clear();
  PictureLoader::Load({.path = folder.File("small.png")}, record("before reset"));
  StaticState::ResetAll();
  PictureLoader::Finish();
  EXPECT_TRUE(got.empty());
}

}  // namespace
}  // namespace engine
