#include "ui/widgets/LoudnessSlider.h"

#include <gtest/gtest.h>

#include "engine/scene/Messages.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiTestKit.h"
#include "link/ZukiPlugin.h"
#include "support/RecordingBackend.h"

using namespace engine;

namespace {

// A slider 200 px wide at the screen centre (pixels 300..500), driven by the mouse, on a link
// that records what it sends.
class LoudnessSliderTest : public engine::testing::UiTest {
protected:
  void SetUp() override {
    UiTest::SetUp();
    ZukiPlugin::Install(&backend_);
    GameObject* o = Box("Loudness", canvasObject, {0, 0}, {200, 40});
    slider_ = o->AddComponent<Slider>();
    RectTransform* area = Rect("HandleArea", o, {0, 0}, {200, 40});
    slider_->handleRect = Rect("Handle", area->gameObject(), {0, 0}, {1, 40})->ref<RectTransform>();
    slider_->SetMaxValue(10);
    slider_->SetWholeNumbers(true);
    o->AddComponent<LoudnessSlider>();
    Step();
  }
  testsupport::RecordingBackend backend_;
  Slider* slider_ = nullptr;
};

TEST_F(LoudnessSliderTest, SendsOnlyWhenTheFingerLeaves) {
  MouseDown({330, 300});
  MouseMove({400, 300});
  MouseMove({440, 300});
  EXPECT_TRUE(backend_.frames.empty()) << "nothing while dragging";
  MouseUp({440, 300});
  ASSERT_EQ(backend_.frames.size(), 1u);
  EXPECT_EQ(testsupport::HexOf(backend_.frames[0]), "12 02 01 46");  // 0.7 of the way: loudness 70
}

TEST_F(LoudnessSliderTest, RoundsHalvesToEven) {
  slider_->SetWholeNumbers(false);
  slider_->SetMaxValue(8);
  // Eighths are exact in binary: 12.5, 37.5 and 62.5 go to the even neighbour.
  struct Case { float value; int sent; } cases[] = {{1, 12}, {3, 38}, {5, 62}, {8, 100}};
  for (auto c : cases) {
    SCOPED_TRACE(c.value);
    backend_.frames.clear();
    slider_->SetValueWithoutNotify(c.value);
    PointerEventData e;
    SendMessage(slider_->gameObject(), "OnPointerUp", MessageArg::Refer(e), SendMessageOptions::RequireReceiver);
    ASSERT_EQ(backend_.frames.size(), 1u);
    EXPECT_EQ(backend_.frames[0].back(), c.sent);
  }
}

}  // namespace
