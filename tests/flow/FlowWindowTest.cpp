// The flow editor as a child meets it in the window, in both layout styles and on a screen whose
// canvas is drawn smaller than its design size: a node carried out of the dock rides centred
// under the finger and lands there; opening a dock category ends the connect tool and its tint,
// so a tap on a node opens its settings, beside the node and not over it; the start state's border shows from
// the first frame of a run and drains from there.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "FlowScreenFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "flow/FlowSession.h"
#include "ui/kit/Theme.h"
#include "support/ScreenGeometry.h"

namespace flowtest {
namespace {

using engine::Rect;

constexpr const auto& kStyles = testsupport::kScaledLayoutStyles;

Rect ScreenRect(const GameObject* o) {
  engine::Canvas* canvas = engine::Canvas::Of(o);
  return engine::RectTransformUtility::ScreenBounds(*o->rectTransform<engine::RectTransform>(), canvas ? canvas->eventCamera() : nullptr);
}

class FlowWindowTest : public FlowScreenTest {
protected:
  // Presses a dock item, carries it up in steps to `to` and lets it go there; at every step the
  // carried node's centre is under the finger.
  void CarryFromDock(const std::string& category, const std::string& item, Vector2 to) {
    Tap("Category " + category);
    Seconds(0.3);
    GameObject* entry = Find(item);
    ASSERT_NE(entry, nullptr) << item;
    const Vector2 from = CentreOf(entry->FindDeep("Graphic"));
    Press(from);
    for (int i = 1; i <= 10; ++i) {
      const Vector2 at = from + (to - from) * (static_cast<float>(i) / 10);
      MoveTo(at);
      GameObject* carried = Find(item + " node");
      if (!carried) continue;
      SCOPED_TRACE("step " + std::to_string(i));
      const Vector2 centre = ScreenRect(carried).center();
      EXPECT_NEAR(centre.x, at.x, 1.5f) << "the carried node slid from under the finger";
      EXPECT_NEAR(centre.y, at.y, 1.5f);
    }
    Release(to);
    Frames(2);
  }
};

TEST_P(FlowWindowTest, ANodeCarriedFromTheDockRidesUnderTheFingerAndLandsThere) {
  NewProgramFromHub();
  const Vector2 to = ScreenOf(Program().StartState()->position + Vector2{320, 60});
  CarryFromDock("Sounds", "Dock PlaySound 0", to);
  flow::FlowAction* node = NodeOf(flow::ActionKind::PlaySound);
  ASSERT_NE(node, nullptr) << "the node was made where it was let go";
  const Vector2 shown = ScreenOf(node->state->position);
  const float radius = std::fabs(ScreenOf(node->state->position + Vector2{flow::FlowProgram::kNodeSize, 0}).x - shown.x);
  EXPECT_LT(std::hypot(shown.x - to.x, shown.y - to.y), radius) << "its new state stands under the release point";
}

TEST_P(FlowWindowTest, ADockCategoryEndsTheConnectToolAndATapOpensTheNodesSettingsBesideIt) {
  NewProgramFromHub();
  DragFromDock("Sounds", "Dock PlaySound 0", Program().StartState()->position);
  ASSERT_NE(NodeOf(flow::ActionKind::PlaySound), nullptr);
  Tap("Category Sounds");  // closed
  Seconds(0.3);
  const auto tint = [] { return Find("Background")->GetComponent<engine::Image>()->color(); };
  Tap("Connect");
  ASSERT_EQ(Workspace()->session()->tool(), flow::FlowTool::Connect);
  Seconds(0.3);
  ASSERT_EQ(tint(), kit::Tint::FlowConnect);
  Screenshot("flow-connect-tint");
  Tap("Category Lights");
  Seconds(0.3);
  EXPECT_EQ(Workspace()->session()->tool(), flow::FlowTool::None) << "a dock category ends the connect tool";
  EXPECT_EQ(Find("Connect")->GetComponent<engine::Image>()->color(), kit::Palette::Navy()) << "and its button shows it off";
  EXPECT_EQ(tint(), kit::Tint::FlowWorkspace) << "and the workspace loses the connect tool's tint";
  Screenshot("flow-category-untinted");
  Tap("Category Lights");  // closed again
  Seconds(0.3);
  OpenPanel(flow::ActionKind::PlaySound);
  Seconds(0.3);  // the drawing slides beside the panel
  GameObject* window = Find("Window");
  ASSERT_NE(window, nullptr);
  const Rect panel = ScreenRect(window);
  flow::FlowAction* node = NodeOf(flow::ActionKind::PlaySound);
  const Vector2 centre = ScreenOf(node->position);
  const float radius = std::fabs(ScreenOf(node->position + Vector2{flow::FlowProgram::kNodeSize / 2, 0}).x - centre.x);
  const Rect disc(centre.x - radius, centre.y - radius, 2 * radius, 2 * radius);
  EXPECT_FALSE(disc.Overlaps(panel)) << "the panel stands beside the node, not over it";
  EXPECT_GE(disc.xMin(), 0);
  EXPECT_LE(disc.xMax(), static_cast<float>(layout().width));
  Screenshot("flow-panel-beside");
  ClosePanel();
}

TEST_P(FlowWindowTest, TheStartStatesBorderShowsFromTheFirstFrameOfTheRunAndDrains) {
  NewProgramFromHub();
  DragFromDock("Control", "Dock Wait 0", Program().StartState()->position);
  ASSERT_NE(NodeOf(flow::ActionKind::Wait), nullptr);
  Tap("Category Control");
  Seconds(0.3);
  GameObject* state = Find("State " + std::to_string(Program().StartState()->id));
  ASSERT_NE(state, nullptr);
  Tap("Play");  // the tap's frames are the run's first
  GameObject* border = state->transform().Find("Border") ? state->transform().Find("Border")->gameObject() : nullptr;
  ASSERT_NE(border, nullptr);
  EXPECT_TRUE(border->activeInHierarchy()) << "the start state is lit from the first frame";
  const float first = border->GetComponent<engine::Image>()->fillAmount();
  EXPECT_GT(first, 0.9f);
  Screenshot("flow-run-start");
  Seconds(0.5);
  ASSERT_TRUE(Workspace()->running());
  EXPECT_TRUE(border->activeInHierarchy());
  EXPECT_LT(border->GetComponent<engine::Image>()->fillAmount(), first) << "and drains while it runs";
}

INSTANTIATE_TEST_SUITE_P(Styles, FlowWindowTest, ::testing::ValuesIn(kStyles), testsupport::LayoutStyleName);

}  // namespace
}  // namespace flowtest
