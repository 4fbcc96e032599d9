// The app's own sprites: every picture in the shipped index is a readable SVG file of the size
// the index gives, within what the renderer's rasterizer draws; and the index reader itself.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include "engine/core/Log.h"
#include "engine/storage/Storage.h"
#include "support/TempDataFolder.h"
#include "ui/drawing/UiSprites.h"

namespace {

// The path is resolved when this is called, so it reads whichever shipped folder is set at that
// moment. An unreadable file fails the expectation and yields an empty object, which the caller's
// size check then stops on.
nlohmann::json ShippedIndex() {
  auto text = engine::Storage::ReadText(engine::Storage::ShippedFile("sprites/index.json"));
  EXPECT_TRUE(text.has_value());
  return text ? nlohmann::json::parse(*text) : nlohmann::json::object();
}

// Default stream formatting drops trailing zeros, so 96.0f becomes "96" and can be compared with
// the attribute text in an SVG.
std::string Number(float v) {
  std::ostringstream out;
  out << v;
  return out.str();
}

// Elements and attributes the rasterizer ignores or cannot draw: a picture using them comes out wrong.
void ExpectDrawable(const pugi::xml_node& node, const std::string& file) {
  static const std::set<std::string> unsupported = {"text", "filter", "clipPath", "mask", "use", "style", "image", "pattern"};
  EXPECT_FALSE(unsupported.count(node.name())) << file << ": <" << node.name() << ">";
  // A missing attribute comes back as a null handle, for which empty() is true. An attribute that
  // is present with an empty value therefore still fails.
  for (const char* attr : {"style", "filter", "clip-path", "mask", "class"})
    EXPECT_TRUE(node.attribute(attr).empty()) << file << ": " << attr << " on <" << node.name() << ">";
  // Only elements are followed; text and comments between them are no concern of the rasterizer
  // check.
  for (const auto& child : node.children())
    if (child.type() == pugi::node_element) ExpectDrawable(child, file);
}

TEST(UiSpritesTest, EverySpriteInTheIndexIsItsOwnSvgFileOfTheIndexedSize) {
  // Capturing starts before the reload so that any complaint made while the index is read reaches
  // the last check of this test.
  engine::LogCapture log;
  UiSprites::Reload();
  const nlohmann::json index = ShippedIndex();
  // Without a lower bound an empty index would pass, since the loop below would have nothing to
  // check.
  ASSERT_GT(index.size(), 70u);
  for (const auto& [name, entry] : index.items()) {
    SCOPED_TRACE(name);
    auto sprite = UiSprites::Get(name);
    ASSERT_NE(sprite, nullptr);
    const std::string file = engine::Storage::ShippedFile(sprite->texture);
    ASSERT_TRUE(std::filesystem::is_regular_file(file)) << file;
    pugi::xml_document doc;
    const auto parsed = doc.load_file(file.c_str());
    ASSERT_TRUE(parsed) << file << ": " << parsed.description();
    const pugi::xml_node svg = doc.document_element();
    ASSERT_STREQ(svg.name(), "svg");
    const float w = entry["width"].get<float>(), h = entry["height"].get<float>();
    // The match is on exact text: for a width of 96, both "96px" and "96.0" fail.
    EXPECT_EQ(svg.attribute("width").as_string(), Number(w));
    EXPECT_EQ(svg.attribute("height").as_string(), Number(h));
    // A view box from the origin with the same size keeps one drawing unit equal to one indexed
    // unit, so a 96 by 48 sprite needs "0 0 96 48".
    EXPECT_EQ(svg.attribute("viewBox").as_string(), "0 0 " + Number(w) + " " + Number(h));
    EXPECT_EQ(sprite->textureSize, engine::Vector2(w, h));
    ExpectDrawable(svg, file);
  }
  // Names other screens draw by.
  for (const char* name : {"speaker", "speaker_wave_1", "speaker_wave_2", "speaker_wave_3", "speaker_muted", "battery_shell",
                           "battery_level", "robot", "robot_search", "tab_robot", "tab_workshop", "tab_code", "tab_live",
                           "tab_flow", "modules", "module_update", "connect", "disconnect", "spinner", "check", "close_dark",
                           "close_light", "button", "card", "shadow", "pill", "circle", "knob", "slider_track", "color_wheel",
                           "rounded_panel", "pixel_on", "pixel_off", "dot", "disc", "cross", "pencil", "add", "arrow_down"})
    EXPECT_TRUE(index.contains(name)) << name;
  // An entry of the shipped index that the reader skips would log with this prefix.
  EXPECT_FALSE(log.ContainsPrefix("UiSprites:"));
}

class UiSpritesIndexTest : public ::testing::Test {
protected:
  // The real path is saved before it is replaced, and the sprites folder is made first because an
  // ofstream creates no directories. The reload comes last so that sprites from the real folder
  // are dropped.
  void SetUp() override {
    shipped_ = engine::Storage::ShippedPath();
    std::filesystem::create_directories(folder_.File("sprites"));
    engine::Storage::SetShippedPath(folder_.path());
    UiSprites::Reload();
  }
  // The reload must follow the path's return, or later tests in the same process could still get
  // sprites from the temporary folder.
  void TearDown() override {
    engine::Storage::SetShippedPath(shipped_);
    UiSprites::Reload();
  }
  // The temporary stream closes at the end of the statement, so the text is fully written before
  // the next read. A second call replaces the earlier text.
  void WriteIndex(const std::string& text) { std::ofstream(folder_.File("sprites/index.json")) << text; }

  testsupport::TempDataFolder folder_;
  std::string shipped_;
};

TEST_F(UiSpritesIndexTest, ReadsFileSizeAndBordersAndSkipsBrokenEntriesWithOneLineEach) {
  // Each bad entry breaks one rule: a path out of the folder, a file that is no SVG, a zero width,
  // side borders of 20 + 20 = 40 in a width of 32, a width given as a string, and an entry that is
  // no object.
  WriteIndex(R"({
    "pill": {"file": "pill.svg", "width": 96, "height": 48, "border": {"left": 24, "bottom": 20, "right": 22, "top": 18}},
    "plain": {"width": 16, "height": 8},
    "outside": {"file": "../secret.svg", "width": 16, "height": 16},
    "bitmap": {"file": "old.png", "width": 16, "height": 16},
    "flat": {"file": "flat.svg", "width": 0, "height": 16},
    "wide": {"file": "wide.svg", "width": 32, "height": 32, "border": {"left": 20, "bottom": 0, "right": 20, "top": 0}},
    "nameless": {"file": "n.svg", "width": "32", "height": 32},
    "list": [1, 2]
  })");
  // No reload follows the writing of the index, so the test relies on the first Get to read it,
  // and the capture has to be in place by then.
  engine::LogCapture log;
  auto pill = UiSprites::Get("pill");
  ASSERT_NE(pill, nullptr);
  EXPECT_EQ(pill->texture, "sprites/pill.svg");
  EXPECT_EQ(pill->rect.width, 96);
  EXPECT_EQ(pill->rect.height, 48);
  EXPECT_EQ(pill->textureSize, engine::Vector2(96, 48));
  EXPECT_EQ(pill->border, engine::Vector4(24, 20, 22, 18));  // left, bottom, right, top
  auto plain = UiSprites::Get("plain");
  ASSERT_NE(plain, nullptr);
  // With no "file" given, the entry's name plus ".svg" is used.
  EXPECT_EQ(plain->texture, "sprites/plain.svg");
  EXPECT_FALSE(plain->HasBorder());
  for (const char* broken : {"outside", "bitmap", "flat", "wide", "nameless", "list"}) {
    EXPECT_EQ(UiSprites::Get(broken), nullptr) << broken;
    EXPECT_EQ(log.Count(std::string("UiSprites: sprite \"") + broken + "\" in sprites/index.json skipped"), 1) << broken;
  }
}

TEST_F(UiSpritesIndexTest, AnIndexThatIsNoJsonObjectGivesNoSpritesAndOneLine) {
  // The first text is cut off and does not parse; the second is valid JSON but an array. Both must
  // end in the same message.
  for (const char* text : {"{\"knob\": {\"width\": 4", "[]"}) {
    WriteIndex(text);
    // The second text would go unread without this, as the result of the first would still be
    // held.
    UiSprites::Reload();
    engine::LogCapture log;
    EXPECT_EQ(UiSprites::Get("knob"), nullptr);
    EXPECT_TRUE(log.Contains("UiSprites: sprites/index.json is not a JSON object")) << text;
  }
}

}  // namespace
