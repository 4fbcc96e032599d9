// Pictures to PNG and JPEG and back; broken files are logged, never a crash.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/ImageCodec.h"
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

TEST(ImageCodec, SavedFileGivesASpriteOfItsSize) {
  testsupport::TempDataFolder folder;
  ASSERT_TRUE(ImageCodec::SaveImage(folder.File("p.png"), Gradient()));
  SpritePtr s = Textures::LoadSprite(folder.File("p.png"), {4, 4, 4, 4});
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->rect, (Rect{0, 0, 64, 32}));
  EXPECT_EQ(s->textureSize, (Vector2{64, 32}));
  EXPECT_EQ(s->texture, folder.File("p.png"));
}

}  // namespace
}  // namespace engine
