// One headless screen: a settings panel assembled from the shared widgets inside a pop-up, driven
// by pointer as a child would, with every change written straight into the edited record.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "support/TempDataFolder.h"
#include "ui/WidgetKit.h"
#include "ui/drawing/Settings.h"
#include "ui/flow/ColorParent.h"
#include "ui/flow/FlowSlider.h"
#include "ui/localization/LocalizedText.h"
#include "ui/popups/Popup.h"
#include "ui/widgets/ColorWheel.h"
#include "ui/widgets/ZukiSlider.h"
#include "ui/widgets/ZukiToggle.h"

namespace {

// The starting values differ from what the test enters (seconds 1 to 4, repeat false to true,
// brightness 0 to 255), so each check proves that a control really wrote here.
struct LightRecord : ISettingsData {
  engine::Color color = engine::Color::White();
  float seconds = 1;
  bool repeat = false;
  float brightness = 0;
};

// The panel: every control writes its value into the record at once (there is no cancel).
class LightPanel : public Settings {
public:
  // BuildPanel fills these four references. They must be set before SetData, which uses them
  // without a null check.
  engine::Ref<ColorWheel> wheel;
  engine::Ref<ZukiSlider> time;
  engine::Ref<ZukiToggle> repeat;
  engine::Ref<FlowSlider> brightness;

  // The base class keeps the pointer and D hands it back as a LightRecord; if that gives null, the
  // panel stays unconnected. The record belongs to the caller and has to outlive the panel's use
  // of it.
  void SetData(ISettingsData* value) override {
    Settings::SetData(value);
    auto* r = D<LightRecord>();
    if (!r) return;
    // The record's values go into the controls before the handlers are subscribed, so this filling
    // does not write back into the record.
    wheel->SetValue(r->color);
    time->SetValue(r->seconds);
    // Each handler asks D for the record when the change arrives instead of capturing `r`, so it
    // writes to whatever data the panel holds at that time.
    subs_.push_back(wheel->onValueChanged.Subscribe([this](engine::Color c) { D<LightRecord>()->color = c; }));
    subs_.push_back(time->onValueChanged.Subscribe([this](ZukiSlider& s) { D<LightRecord>()->seconds = s.value(); }));
    subs_.push_back(repeat->onValueChanged.Subscribe([this](bool on) { D<LightRecord>()->repeat = on; }));
    subs_.push_back(brightness->onValueChanged.Subscribe([this](float v) { D<LightRecord>()->brightness = v; }));
  }

private:
  // Kept as a member because the handlers capture `this` and should last no longer than the panel.
  std::vector<engine::Subscription> subs_;
};

// Pass false for `image` when the node only groups or positions others, or carries its own
// graphic, as the title does with its Text.
engine::RectTransform* Node(const char* name, engine::GameObject* parent, engine::Vector2 at, engine::Vector2 size,
                            bool image = true) {
  auto* o = engine::GameObject::CreateWith<engine::RectTransform>(name, parent);
  auto* r = engine::RectOf(o);
  r->SetAnchoredPosition(at);
  r->SetSizeDelta(size);
  if (image) o->AddComponent<engine::Image>();
  return r;
}

// 600 x 500 pop-up centred on the 800 x 600 canvas (screen 100..700, 50..550).
engine::GameObject* BuildPanel(engine::GameObject* parent) {
  // A control's screen position is its offset plus the canvas centre (400, 300), with y up. The
  // test's pointer coordinates are worked out from these numbers, so moving a node means changing
  // them too.
  auto* root = Node("LightSettings", parent, {0, 0}, {600, 500});
  root->gameObject()->AddComponent<engine::CanvasGroup>();
  root->gameObject()->AddComponent<Popup>();
  root->gameObject()->AddComponent<ColorParent>()->SetInitial({1, 0.5f, 0, 1});
  auto* panel = root->gameObject()->AddComponent<LightPanel>();

  auto* title = Node("Title", root->gameObject(), {0, 220}, {300, 40}, false);
  title->gameObject()->AddComponent<engine::Text>();
  title->gameObject()->AddComponent<Zukiworks::Localization::LocalizedText>()->key = "light";

  auto* wheelRect = Node("Wheel", root->gameObject(), {-150, 50}, {200, 200});  // centre at screen (250, 350)
  auto* wheel = wheelRect->gameObject()->AddComponent<ColorWheel>();
  wheel->handle = Node("WheelHandle", wheelRect->gameObject(), {0, 0}, {20, 20});
  panel->wheel = wheel;

  auto* track = Node("Time", root->gameObject(), {150, 100}, {200, 20});  // screen x 450..650, y 400
  auto* time = track->gameObject()->AddComponent<ZukiSlider>();
  time->handle = Node("TimeHandle", track->gameObject(), {0, 0}, {20, 0});
  time->minValue = 0;
  time->maxValue = 10;
  time->defaultValue = 1;
  time->resetToDefault = false;
  // With whole values over 0..10 on a 200 pixel track, one unit is 20 pixels of travel.
  time->integerValue = true;
  panel->time = time;

  auto* toggleRect = Node("Repeat", root->gameObject(), {150, 0}, {100, 40});  // screen (550, 300)
  auto* toggle = toggleRect->gameObject()->AddComponent<ZukiToggle>();
  toggle->knob = Node("Knob", toggleRect->gameObject(), {0, 0}, {40, 40}, false);
  panel->repeat = toggle;

  auto* sliderRect = Node("Brightness", root->gameObject(), {150, -100}, {200, 20});  // screen x 450..650, y 200
  auto* inner = sliderRect->gameObject()->AddComponent<engine::Slider>();
  inner->handleRect = Node("Handle", Node("Area", sliderRect->gameObject(), {0, 0}, {200, 20}, false)->gameObject(), {0, 0}, {20, 20});
  auto* fill = Node("Fill", sliderRect->gameObject(), {0, 0}, {200, 20});
  fill->gameObject()->GetComponent<engine::Image>()->SetType(engine::ImageType::Filled);
  // The fill covers the slider's whole 200 x 20 area, so it is kept out of pointer hits and leaves
  // them to the slider.
  fill->gameObject()->GetComponent<engine::Image>()->raycastTarget = false;
  auto* brightness = sliderRect->gameObject()->AddComponent<FlowSlider>();
  brightness->slider = inner;
  brightness->fill = fill->gameObject()->GetComponent<engine::Image>();
  brightness->minValue = 0;
  brightness->maxValue = 255;
  brightness->defaultValue = 0;
  brightness->step = 1;
  panel->brightness = brightness;

  auto* close = Node("Close", root->gameObject(), {270, 220}, {40, 40});  // screen (670, 520)
  auto* button = close->gameObject()->AddComponent<engine::Button>();
  // The listener holds a Ref rather than a raw pointer, so a click that comes after the pop-up is
  // gone finds null and does nothing.
  engine::Ref<Popup> popup = root->gameObject()->GetComponent<Popup>();
  button->onClick.AddListener([popup] {
    if (auto* p = popup.Get()) p->DestroyThis();
  });
  return root->gameObject();
}

class SettingsPanelScreenTest : public uitest::WidgetTest {
protected:
  // As a fixture member, the folder is set up before SetUp runs and removed only after TearDown.
  testsupport::TempDataFolder data_;
};

}  // namespace

TEST_F(SettingsPanelScreenTest, ChildEditsALightByTouchAndClosesThePanel) {
  LightRecord record;
  engine::GameObject* root = engine::Instantiate(BuildPanel, canvasObject);
  auto* panel = root->GetComponent<LightPanel>();
  panel->SetData(&record);
  // Taken while the object is alive: `root` is a raw pointer and cannot be asked later whether the
  // pop-up still exists, but this handle can.
  auto handle = root->ref();

  // This is the toggle's centre. The same tap succeeds further down, which shows that the opening
  // tween blocked it and not a wrong position.
  Tap({550, 300});  // during the opening tween the pop-up takes no input
  EXPECT_FALSE(record.repeat);
  Seconds(0.25);
  EXPECT_FLOAT_EQ(root->transform().localScale().x, 1);
  EXPECT_EQ(root->transform().Find("Title")->GetComponent<engine::Text>()->text(), "Light");
  EXPECT_TRUE(panel->brightness->fill->color() == engine::Color(1, 0.5f, 0, 1));  // the panel's colour flowed down

  // The wheel's centre is (250, 350) and its radius 100, so this point is 99 pixels out: just
  // inside the edge, with a saturation of about 0.99.
  Tap({349, 350});  // the wheel's right edge: a quarter turn clockwise from red
  float h, s, v;
  engine::RgbToHsv(record.color, h, s, v);
  EXPECT_NEAR(h, 0.25f, 0.01f);
  EXPECT_NEAR(s, 1, 0.02f);

  // The time handle sits at 1 of 0..10: screen x 450 + 20 = 470.
  Drag({470, 400}, {530, 400});
  MouseUp({530, 400});
  EXPECT_FLOAT_EQ(record.seconds, 4);  // 470 + 60 px of 200 = 40 %, whole seconds

  Tap({550, 300});
  EXPECT_TRUE(record.repeat);

  // The drag runs the full length of the track, from its left end at 0 to its right end at 255.
  Drag({450, 200}, {650, 200});
  MouseUp({650, 200});
  EXPECT_FLOAT_EQ(record.brightness, 255);

  Tap({670, 520});
  // Leaves time for the pop-up to close and be destroyed before the handle is checked. The record
  // lives on the test's stack, so it can still be read and must have kept the edits.
  Seconds(0.3);
  EXPECT_FALSE(handle);
  EXPECT_FLOAT_EQ(record.seconds, 4);
  EXPECT_TRUE(record.repeat);
}
