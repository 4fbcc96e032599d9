// The flow screen's nodes and triggers are drawn as pictures made once and moved while the layout
// settles: what a child sees through them is what their own items draw, within the half pixel a
// picture's place is snapped by, while a program is made, settles and runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/render/SoftRenderer.h"
#include "engine/ui/ScreenInfo.h"
#include "engine/ui/UiSystem.h"
#include "FlowScreenFixture.h"

namespace flowtest {
namespace {

class FlowNodePicturesTest : public FlowScreenTest {
protected:
  // The screen drawn as the window draws it frame after frame (the pictures made the first time a
  // look is seen, then found), against the same list drawn item by item.
  void Compare(const std::string& shot, int groups) {
    engine::DrawList list;
    engine::UiSystem::BuildDrawList(list);
    const int w = engine::ScreenInfo::Current().width, h = engine::ScreenInfo::Current().height;
    engine::DrawList direct = list;
    int grouped = 0;
    for (engine::DrawItem& item : direct.items) {
      grouped += item.group != 0;
      item.group = 0;
    }
    EXPECT_GE(grouped, 3 * groups) << "each node draws its disc, icon and number in its group";
    engine::SoftRenderer itself(w, h), pictures(w, h);
    itself.Draw(direct, engine::Color::Black());
    pictures.Draw(list, engine::Color::Black());
    const std::vector<std::uint32_t> once = pictures.pixels();
    for (int frame = 0; frame < 2; ++frame) pictures.Draw(list, engine::Color::Black());
    EXPECT_GE(pictures.groupPicturesDrawn(), groups) << shot;
    // A picture found is the one made: a part of the screen drawn again shows no seam.
    EXPECT_TRUE(once == pictures.pixels()) << shot;
    // Per pixel the largest channel difference: edges moved by at most half a pixel change by at
    // most half their contrast; texts and pictures snapped to whole pixels or eighths inside a
    // picture may land one step from where they land on the screen, a few pixels each.
    long differing = 0, far = 0;
    for (std::size_t i = 0; i < itself.pixels().size(); ++i) {
      int d = 0;
      for (int shift = 0; shift < 24; shift += 8)
        d = std::max(d, std::abs(static_cast<int>((itself.pixels()[i] >> shift) & 255) - static_cast<int>((pictures.pixels()[i] >> shift) & 255)));
      differing += d > 8;
      far += d > 48;
    }
    // A disc moved by half a pixel shows half its contrast all round its rim: some hundreds of
    // pixels a picture, never a picture's worth.
    const long drawn = pictures.groupPicturesDrawn();
    EXPECT_LT(far, 800 * drawn) << shot;
    EXPECT_LT(differing, 2000 * drawn) << shot;
    Screenshot(shot);
  }
};

TEST_P(FlowNodePicturesTest, NodesLookAsTheirItemsWhileAProgramIsMadeSettlesAndRuns) {
  // Three nodes; the running state's ring drains beside them.
  MakeSettleAndRunTwoStates([this](const std::string& moment) { Compare("flow-pictures-" + moment, 3); });
}

INSTANTIATE_TEST_SUITE_P(Styles, FlowNodePicturesTest, ::testing::ValuesIn(testsupport::kLayoutStyles),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace flowtest
