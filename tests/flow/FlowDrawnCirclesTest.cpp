// The flow screen's discs and dots are drawn as circles where they land: the picture a child sees
// is the one their rasters gave, within the softness of an edge, while a program is made, settles
// and runs.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <string>

#include "engine/render/Offscreen.h"
#include "engine/render/RenderCache.h"
#include "engine/render/Textures.h"
#include "engine/storage/Storage.h"
#include "engine/ui/ScreenInfo.h"
#include "engine/ui/UiSystem.h"
#include "FlowScreenFixture.h"

namespace flowtest {
namespace {


class FlowDrawnCirclesTest : public FlowScreenTest {
protected:
  // The screen drawn as it is, and drawn with every circle taken from its raster instead: each
  // circle's document with one more empty element, which makes it no circle to the renderer.
  void Compare(const std::string& shot) {
    engine::DrawList list;
    engine::UiSystem::BuildDrawList(list);
    const int w = engine::ScreenInfo::Current().width, h = engine::ScreenInfo::Current().height;
    int circles = 0;
    engine::DrawList sampled = list;
    for (engine::DrawItem& item : sampled.items) {
      if (item.texture.empty() || !engine::RenderCache::Circle(item.texture)) continue;
      ++circles;
      auto [it, added] = variants_.try_emplace(item.texture);
      if (added) {
        auto text = engine::Storage::ReadText(engine::Textures::PathOf(item.texture));
        ASSERT_TRUE(text) << item.texture;
        text->insert(text->rfind("</svg>"), "<g/>");
        it->second = folder_.File("sampled-" + std::to_string(variants_.size()) + ".svg");
        std::ofstream(it->second, std::ios::binary) << *text;
      }
      item.texture = it->second;
    }
    EXPECT_GT(circles, 3) << "the states' and nodes' discs are circles";
    const auto drawn = engine::Offscreen::Render(list, w, h, engine::Color::Black());
    const auto raster = engine::Offscreen::Render(sampled, w, h, engine::Color::Black());
    ASSERT_TRUE(drawn && raster);
    // Per pixel the largest channel difference: a few edge pixels may differ as much as a soft
    // edge can, the rest by what resampling rounds.
    long differing = 0, far = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const engine::Color32 a = drawn->At(x, y), b = raster->At(x, y);
        const int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
        differing += d > 8;
        far += d > 96;
      }
    EXPECT_EQ(far, 0) << shot;
    EXPECT_LT(static_cast<double>(differing), 0.01 * w * h) << shot;
    Screenshot(shot);
  }

private:
  std::map<std::string, std::string> variants_;
  testsupport::TempDataFolder folder_;
};

TEST_P(FlowDrawnCirclesTest, DiscsLookAsTheirRastersWhileAProgramIsMadeSettlesAndRuns) {
  MakeSettleAndRunTwoStates([this](const std::string& moment) { Compare("flow-circles-" + moment); });
}

INSTANTIATE_TEST_SUITE_P(Styles, FlowDrawnCirclesTest, ::testing::ValuesIn(testsupport::kLayoutStyles),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace flowtest
