/*
 * Drives the slider through mouse input and through code, and checks its value, its drawn position
 * and its events. Make builds a slider whose range turns out as -1 to 1 with 0 in the middle, so
 * one unit is 100 pixels and the handle starts at screen x 400. The fixture counts changes and
 * handle releases from then on.
 */
#include <gtest/gtest.h>

#include "ui/WidgetKit.h"
#include "engine/ui/Text.h"
#include "ui/widgets/SliderValue.h"
#include "ui/widgets/ZukiSlider.h"

namespace {

// A 200 x 20 track centred on the canvas (screen x 300..500) with a 20-wide handle.
class ZukiSliderTest : public uitest::WidgetTest {
protected:
  void SetUp() override {
    WidgetTest::SetUp();
    track = Box("Track", canvasObject, {0, 0}, {200, 20});
    handle = Box("Handle", track->gameObject(), {0, 0}, {20, 0});
    glow = Box("Glow", handle->gameObject(), {0, 0}, {30, 30});
  }
  // Fields are screen data: set while the object is inactive, before the slider's awake.
  ZukiSlider* Make(bool integer, bool animate = false) {
    track->gameObject()->SetActive(false);
    auto* s = track->gameObject()->AddComponent<ZukiSlider>();
    s->handle = handle;
    s->highlighted = glow->gameObject()->GetComponent<engine::Graphic>();
    s->integerValue = integer;
    s->animateValue = animate;
    track->gameObject()->SetActive(true);
    // Subscribing follows activation, so an event raised while waking would not be counted. The
    // subscriptions are members because they have to outlive this function.
    changeSub = s->onValueChanged.Subscribe([this](ZukiSlider&) { ++changes; });
    upSub = s->onHandleUp.Subscribe([this] { ++ups; });
    Step();
    return s;
  }
  engine::RectTransform *track = nullptr, *handle = nullptr, *glow = nullptr;
  int changes = 0, ups = 0;
  engine::Subscription changeSub, upSub;
};

}  // namespace

TEST_F(ZukiSliderTest, FollowsTheFingerFromTheFirstMoveAndResetsOnRelease) {
  auto* s = Make(false);
  EXPECT_FLOAT_EQ(s->value(), 0);
  MouseDown({400, 300});
  MouseMove({401, 300});  // no 10-pixel threshold
  EXPECT_NEAR(s->value(), 0.01f, 1e-4);
  MouseMove({450, 300});
  EXPECT_NEAR(s->value(), 0.5f, 1e-4);
  EXPECT_FLOAT_EQ(s->visualValue(), s->normalizedValue());  // no glide while dragging
  MouseUp({450, 300});
  EXPECT_FLOAT_EQ(s->value(), 0);
  EXPECT_EQ(ups, 1);
  // Two moves and the reset on release make three changes; the press itself makes none.
  EXPECT_EQ(changes, 3);
}

// The handle covers x 390 to 410, so a press at 480 misses it. No drag begins, and the release is
// not reported as a handle release either.
TEST_F(ZukiSliderTest, TapOnTheTrackOutsideTheHandleChangesNothing) {
  auto* s = Make(false);
  MouseDown({480, 300});
  MouseMove({490, 300});
  MouseUp({490, 300});
  EXPECT_FLOAT_EQ(s->value(), 0);
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(ups, 0);
}

TEST_F(ZukiSliderTest, WholeStepsAndForceSet) {
  auto* s = Make(true);
  // Otherwise the release would take the value back to 0, and the SetValue below would be a real
  // change.
  s->resetToDefault = false;
  MouseDown({400, 300});
  MouseMove({449, 300});  // raw 0.49 rounds to 0
  EXPECT_FLOAT_EQ(s->value(), 0);
  MouseMove({451, 300});  // raw 0.51 rounds to 1
  EXPECT_FLOAT_EQ(s->value(), 1);
  MouseUp({451, 300});
  int before = changes;
  s->SetValue(1);
  EXPECT_EQ(changes, before);
  // ForceSet raises the event even for an equal value, where SetValue stays silent.
  s->ForceSet(1);
  EXPECT_EQ(changes, before + 1);
}

// Switching the slider off counts as a release: the value resets and the handle-up event comes
// once. The button is still down when it is switched on again, so neither the later move nor the
// real release may act on the ended drag.
TEST_F(ZukiSliderTest, SwitchedOffMidDragEndsTheDrag) {
  auto* s = Make(false);
  MouseDown({400, 300});
  MouseMove({450, 300});
  ASSERT_TRUE(s->dragging());
  s->SetEnabled(false);
  EXPECT_FALSE(s->dragging());
  EXPECT_EQ(ups, 1);
  EXPECT_FLOAT_EQ(s->value(), 0);
  s->SetEnabled(true);
  MouseMove({470, 300});  // the old gesture no longer moves it
  EXPECT_FLOAT_EQ(s->value(), 0);
  MouseUp({470, 300});
  EXPECT_EQ(ups, 1);
}

TEST_F(ZukiSliderTest, HandleGlidesTowardsAValueSetByCode) {
  auto* s = Make(false, true);
  s->SetValue(1);
  EXPECT_FLOAT_EQ(s->normalizedValue(), 1);
  // The value jumps at once, but the drawn position sets out from 0.5, the place of the old value
  // 0, and is still on its way after one frame.
  Step();
  float early = s->visualValue();
  EXPECT_GT(early, 0.5f);
  EXPECT_LT(early, 1);
  Seconds(1);
  EXPECT_NEAR(s->visualValue(), 1, 1e-3);
  EXPECT_NEAR(handle->anchorMin().x, s->visualValue(), 1e-6);
}

// Here the object is active, so the slider wakes inside AddComponent with its field defaults. The
// first Step has to read the fields again: 5 of 0 to 10 puts the handle at 0.5, and 50 of 200
// pixels then adds 2.5.
TEST_F(ZukiSliderTest, FieldsSetAfterCreationByCodeTakeEffectAtStart) {
  auto* s = track->gameObject()->AddComponent<ZukiSlider>();  // awake ran before the fields below
  s->handle = handle;
  s->minValue = 0;
  s->maxValue = 10;
  s->defaultValue = 5;
  s->resetToDefault = false;
  Step();
  EXPECT_FLOAT_EQ(s->value(), 5);
  EXPECT_FLOAT_EQ(handle->anchorMin().x, 0.5f);
  MouseDown({400, 300});
  MouseMove({450, 300});
  EXPECT_NEAR(s->value(), 7.5f, 1e-4);
  MouseUp({450, 300});
}

TEST_F(ZukiSliderTest, ValueTextShowsWholeNumbersHalvesToEven) {
  auto* s = Make(false);
  s->minValue = -10;
  s->maxValue = 10;
  auto* label = Rect("Value", handle->gameObject(), {0, 0}, {40, 20});
  auto* text = label->gameObject()->AddComponent<engine::Text>();
  // SliderValue is handed neither slider nor text here; it sits on the object with the Text, below
  // the slider's handle.
  label->gameObject()->AddComponent<SliderValue>();
  s->SetValue(2.5f);
  Step();
  EXPECT_EQ(text->text(), "2");
  s->SetValue(3.5f);
  Step();
  EXPECT_EQ(text->text(), "4");
}
