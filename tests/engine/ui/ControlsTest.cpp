/*
 * Drives the UI controls with simulated mouse, key and text input and checks their values, events,
 * tints and selection. Boxes are placed relative to the canvas centre and taps are given in
 * pixels: canvas {0, 0} is pixel {400, 300}, with y growing upwards. Step lets the scene run on,
 * which starts, fades and delayed destruction need, so a check made without a Step in between
 * shows that the effect is immediate. The slider, input field and dropdown fixtures build their
 * control in SetUp and collect event arguments in vectors; tests clear these, or count on what
 * they already hold, to tell what the next action raised.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestKit.h"
#include "engine/core/Log.h"
#include "engine/scene/Messages.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace engine {
namespace {

using testing::UiTest;

class ControlsTest : public UiTest {};

// Walks one button through highlighted, pressed, selected and disabled, in that order, because
// each look builds on the input before it. After the release the pointer is still over the button,
// so the check there also shows that selected outranks highlighted.
TEST_F(ControlsTest, SelectableStatesDriveTheColourTint) {
  GameObject* o = Box("B", canvasObject, {0, 0}, {100, 100});
  auto* b = o->AddComponent<Button>();
  Graphic* g = o->GetComponent<Image>();
  auto tint = [&] { return g->crossFadeColor(); };
  const ColorBlock& c = b->colors;
  MouseMove({400, 300});
  Step(8);  // past the 0.1 s fade
  EXPECT_EQ(tint(), c.highlightedColor);
  UiInput::MouseButton(0, true, {400, 300});
  Step(8);
  EXPECT_EQ(tint(), c.pressedColor);
  MouseUp({400, 300});
  Step(8);
  EXPECT_EQ(tint(), c.selectedColor);  // pressing selected it
  EXPECT_EQ(EventSystem::current().currentSelectedGameObject(), o);
  // The group is switched off, not the button's own setting, so IsInteractable has to take the
  // CanvasGroup on the object into account as well.
  o->AddComponent<CanvasGroup>()->SetInteractable(false);
  Step(8);
  EXPECT_EQ(tint(), c.disabledColor);
  EXPECT_FALSE(b->IsInteractable());
}

// The count staying at 1 after the second tap shows that the press was ignored, and the empty
// selection shows that the first tap's selection was given up.
TEST_F(ControlsTest, ButtonClicksOnlyWhenInteractable) {
  auto* b = Box("B", canvasObject, {0, 0}, {100, 100})->AddComponent<Button>();
  int clicks = 0;
  b->onClick.AddListener([&] { ++clicks; });
  Tap({400, 300});
  EXPECT_EQ(clicks, 1);
  b->SetInteractable(false);
  Tap({400, 300});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(EventSystem::current().currentSelectedGameObject(), nullptr);  // a non-interactable control loses it
}

// Selection belongs to the EventSystem and outlives a hidden or disabled control, while switching
// interactable off clears it. The two cases share one button, so each has to show it again before
// the next begins.
TEST_F(ControlsTest, SelectionSurvivesHidingAndDisablingButNotLosingInteractability) {
  GameObject* o = Box("B", canvasObject, {0, 0}, {100, 100});
  auto* b = o->AddComponent<Button>();
  Graphic* g = o->GetComponent<Image>();
  Tap({400, 300});
  // Takes the pointer off the box, which spans 350..450 by 250..350, so that hovering plays no
  // part in the tints compared below.
  MouseMove({100, 100});
  Step(8);
  ASSERT_EQ(g->crossFadeColor(), b->colors.selectedColor);
  struct Case {
    const char* name;
    // A plain function pointer is enough because the lambdas capture nothing; the button is passed
    // in instead.
    void (*hide)(Button*, bool shown);
  };
  const Case cases[] = {
      {"hidden", [](Button* c, bool shown) { c->gameObject()->SetActive(shown); }},
      {"disabled", [](Button* c, bool shown) { c->SetEnabled(shown); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.hide(b, false);
    EXPECT_EQ(g->crossFadeColor(), b->colors.normalColor);  // the look resets at once
    EXPECT_EQ(EventSystem::current().currentSelectedGameObject(), o);
    c.hide(b, true);
    EXPECT_EQ(g->crossFadeColor(), b->colors.selectedColor);  // back in its selected look, at once
  }
  b->SetInteractable(false);
  EXPECT_EQ(EventSystem::current().currentSelectedGameObject(), nullptr);
  // A switched-off control ignores a forwarded press: it does not take the selection.
  b->SetInteractable(true);
  b->SetEnabled(false);
  PointerEventData press;
  // The message reaches the handler without a pointer hitting the control, so the button itself
  // has to refuse the press while it is disabled.
  SendMessage(o, "OnPointerDown", press);
  EXPECT_EQ(EventSystem::current().currentSelectedGameObject(), nullptr);
}

// The log records index and new state in the order raised, so it checks the sequence of events as
// well as the final states.
TEST_F(ControlsTest, ToggleGroupKeepsExactlyOneOn) {
  GameObject* holder = Rect("Group", {0, 0}, {10, 10})->gameObject();
  auto* group = holder->AddComponent<ToggleGroup>();
  std::vector<Toggle*> toggles;
  std::vector<std::string> log;
  for (int i = 0; i < 3; ++i) {
    // The centres fall at pixels 200, 400 and 600, so a tap at {400, 300} hits toggle 1 alone.
    auto* t = Box("T" + std::to_string(i), canvasObject, {-200.0f + 200.0f * static_cast<float>(i), 0}, {100, 100})->AddComponent<Toggle>();
    t->SetGroup(group);
    // The index is captured by value because the loop variable is gone by the time the listener
    // runs.
    t->onValueChanged.AddListener([&log, i](bool on) { log.push_back(std::to_string(i) + (on ? "+" : "-")); });
    toggles.push_back(t);
  }
  Step();  // the group's start: none was on, the first goes on
  EXPECT_TRUE(toggles[0]->isOn());
  EXPECT_EQ(log, (std::vector<std::string>{"0+"}));
  log.clear();
  Tap({400, 300});  // toggle 1
  // The toggle that was on reports off before the new one reports on, so listeners that act on
  // both see the old choice leave first.
  EXPECT_EQ(log, (std::vector<std::string>{"0-", "1+"}));
  log.clear();
  Tap({400, 300});  // clicking the on toggle keeps it on and reports it chosen again
  EXPECT_TRUE(toggles[1]->isOn());
  EXPECT_EQ(log, (std::vector<std::string>{"1+"}));
  log.clear();
  // From here a tap on the toggle that is on may leave the group with none on, which the previous
  // tap could not do.
  group->SetAllowSwitchOff(true);
  Tap({400, 300});
  EXPECT_FALSE(group->AnyTogglesOn());
  EXPECT_EQ(log, (std::vector<std::string>{"1-"}));
  toggles[2]->SetIsOnWithoutNotify(true);
  // The log still holds the "1-" from the tap, so a size of 1 means the silent setter added
  // nothing.
  EXPECT_EQ(log.size(), 1u);
}

TEST_F(ControlsTest, ToggleCheckFadesAndSetsAtOnceOnEnable) {
  GameObject* o = Box("T", canvasObject, {0, 0}, {100, 100});
  auto* check = Box("Check", o, {0, 0}, {50, 50})->GetComponent<Image>();
  auto* t = o->AddComponent<Toggle>();
  // Set before the first Step, so that the toggle's start already has a graphic to show its state
  // on.
  t->graphic = check;
  Step();  // the start shows the off state at once
  EXPECT_FLOAT_EQ(check->crossFadeColor().a, 0);
  t->SetIsOn(true);
  // Three steps end partway through the fade. The bounds are loose because they only need to tell
  // a fade from a jump; five more steps complete it.
  Step(3);
  EXPECT_GT(check->crossFadeColor().a, 0.2f);
  EXPECT_LT(check->crossFadeColor().a, 0.8f);
  Step(5);
  EXPECT_FLOAT_EQ(check->crossFadeColor().a, 1);
}

class SliderTest : public UiTest {
protected:
  void SetUp() override {
    UiTest::SetUp();
    // Track 200 wide at pixels 300..500; handle 20 wide in a handle area that fills the track.
    GameObject* o = Box("Slider", canvasObject, {0, 0}, {200, 20});
    slider = o->AddComponent<Slider>();
    RectTransform* area = Rect("Area", o, {0, 0}, {0, 0});
    // Anchors in opposite corners with a zero size make the area as large as the track, so the
    // handle's anchor x is its share of the track: 0.75 stands at pixel 450.
    area->SetAnchors({0, 0}, {1, 1});
    handle = Rect("Handle", area->gameObject(), {0, 0}, {20, 0});
    handle->gameObject()->AddComponent<Image>();
    slider->handleRect = handle;
    slider->onValueChanged.AddListener([this](float v) { values.push_back(v); });
  }
  Slider* slider = nullptr;
  RectTransform* handle = nullptr;
  std::vector<float> values;
};

TEST_F(SliderTest, SetClampsRoundsHalfToEvenAndRaisesOnlyOnChange) {
  slider->SetMinValue(-10);
  slider->SetMaxValue(10);
  slider->SetWholeNumbers(true);
  struct Case { float in, out; };
  // Halves go to the even neighbour, so 2.5 becomes 2 but 3.5 becomes 4, and 99 is clamped to the
  // maximum of 10. That last case also leaves the value at 10 for the check of an unchanged value
  // below.
  for (Case c : {Case{2.5f, 2}, Case{3.5f, 4}, Case{-2.5f, -2}, Case{0.5f, 0}, Case{99, 10}}) {
    SCOPED_TRACE(c.in);
    slider->SetValue(c.in);
    EXPECT_EQ(slider->value(), c.out);
  }
  values.clear();
  slider->SetValue(10);
  EXPECT_TRUE(values.empty());
  slider->SetMaxValue(5);  // re-clamps through Set and raises
  EXPECT_EQ(values, (std::vector<float>{5}));
  // Minimum and maximum are now both 5. The normalized value of such an empty range is 0, not the
  // outcome of dividing by zero.
  slider->SetMinValue(5);
  EXPECT_EQ(slider->normalizedValue(), 0);
}

TEST_F(SliderTest, PressOnTheTrackJumpsAndDragsFromTheFirstMove) {
  // Puts the handle at the left end, around pixel 300, so that the press at 450 lands on bare
  // track and not on the handle.
  slider->SetValue(0);
  MouseDown({450, 300});  // three quarters along the track
  EXPECT_FLOAT_EQ(slider->value(), 0.75f);
  EXPECT_EQ(handle->anchorMin().x, 0.75f);
  // One pixel is 1/200 of the track: (451 - 300) / 200 = 0.755.
  MouseMove({451, 300});  // threshold off: the first pixel already drags
  EXPECT_FLOAT_EQ(slider->value(), 0.755f);
  MouseUp({451, 300});
  // A press on the handle keeps the grab offset: no jump.
  MouseDown({455, 300});
  EXPECT_FLOAT_EQ(slider->value(), 0.755f);
  // The handle's centre is at 451 and it was grabbed at 455, an offset of 4. At 475 the centre
  // goes to 471, and (471 - 300) / 200 = 0.855.
  MouseMove({475, 300});
  EXPECT_NEAR(slider->value(), 0.855f, 1e-5);
}

class InputFieldTest : public UiTest {
protected:
  void SetUp() override {
    UiTest::SetUp();
    GameObject* o = Box("Field", canvasObject, {0, 0}, {300, 40});
    field = o->AddComponent<InputField>();
    auto* label = Rect("Text", o, {0, 0}, {300, 40})->gameObject()->AddComponent<Text>();
    // The label covers the whole field, so it is kept out of raycasts and taps land on the field's
    // own box; the placeholder is treated the same way.
    label->raycastTarget = false;
    field->textComponent = label;
    placeholder = Rect("Placeholder", o, {0, 0}, {300, 40})->gameObject()->AddComponent<Text>();
    placeholder->raycastTarget = false;
    field->placeholder = placeholder;
    field->onValueChanged.AddListener([this](const std::string& t) { changes.push_back(t); });
    field->onEndEdit.AddListener([this](const std::string& t) { ends.push_back(t); });
    Step();
  }
  // Steps once after the text so that the field has taken it in before the test looks.
  void Type(const std::string& s) {
    UiInput::Text(s);
    Step();
  }
  void Press(Key k, bool ctrl = false) {
    UiInput::KeyPress(k, ctrl);
    Step();
  }
  InputField* field = nullptr;
  Text* placeholder = nullptr;
  std::vector<std::string> changes, ends;
};

// Typing gives "ab<b>", Backspace leaves "ab<b", Left puts the caret before the last b, and the ä
// goes in there.
TEST_F(InputFieldTest, EditsRaiseValueChangedAndEnterEndsTheEdit) {
  Tap({400, 300});
  EXPECT_TRUE(field->isFocused());
  EXPECT_TRUE(UiInput::textInputActive());
  Type("ab<b>");
  Press(Key::Backspace);
  Press(Key::Left);
  Type("ä");
  EXPECT_EQ(field->text(), "ab<äb");
  EXPECT_EQ(field->textComponent.Get()->text(), "ab<äb");  // markup is shown literally
  EXPECT_FALSE(placeholder->enabled());
  // One change for the whole typed string, one for Backspace and one for the ä; moving the caret
  // raises none.
  EXPECT_EQ(changes.size(), 3u);
  Press(Key::Enter);
  EXPECT_EQ(ends, (std::vector<std::string>{"ab<äb"}));
  EXPECT_FALSE(field->isFocused());
  EXPECT_FALSE(UiInput::textInputActive());
  // Code writes raise only on a different text; the silent setter never.
  changes.clear();
  field->SetText("ab<äb");
  field->SetTextWithoutNotify("");
  EXPECT_TRUE(changes.empty());
  EXPECT_TRUE(placeholder->enabled());
}

TEST_F(InputFieldTest, CharacterLimitAndContentTypeFilterTypingAndPaste) {
  field->characterLimit = 5;
  field->contentType = InputField::ContentType::IntegerNumber;
  Tap({400, 300});
  // The minus counts only in first place, and the a, the second minus and the point are dropped.
  // That leaves -12345678, which the limit of 5 characters, sign included, cuts to -1234.
  Type("-1a2-3.45678");
  EXPECT_EQ(field->text(), "-1234");
  // Selects the whole text so that the paste replaces it; the field is already at its limit.
  Press(Key::A, true);
  Clipboard::Set("98765");
  Press(Key::V, true);
  EXPECT_EQ(field->text(), "98765");
  // Deselecting ends the edit.
  Tap({100, 100});
  EXPECT_EQ(ends, (std::vector<std::string>{"98765"}));
}

TEST_F(InputFieldTest, HiddenWhileSelectedEndsTheEditAndRegainsFocusWhenShown) {
  Tap({400, 300});
  Type("hi");
  field->gameObject()->SetActive(false);
  // Hiding ends the edit and reports its text even though the field stays selected. That kept
  // selection goes with the focus coming back below, within SetActive and without a Step.
  EXPECT_EQ(ends, (std::vector<std::string>{"hi"}));
  EXPECT_FALSE(UiInput::textInputActive());
  EXPECT_EQ(EventSystem::current().currentSelectedGameObject(), field->gameObject());
  field->gameObject()->SetActive(true);
  EXPECT_TRUE(field->isFocused());
  EXPECT_TRUE(UiInput::textInputActive());
}

// Enter or Escape ends the edit but leaves the field selected: the next tap on it (a child
// correcting what it typed) begins a new edit, and what it types then goes in.
TEST_F(InputFieldTest, ATapAfterTheEditEndedBeginsTheNextEdit) {
  for (Key ending : {Key::Enter, Key::Escape}) {
    SCOPED_TRACE(ending == Key::Enter ? "Enter" : "Escape");
    field->SetTextWithoutNotify("");
    Tap({400, 300});
    Type("taken");
    Press(ending);
    ASSERT_FALSE(field->isFocused());
    EXPECT_EQ(EventSystem::current().currentSelectedGameObject(), field->gameObject()) << "still selected";
    Tap({400, 300});
    EXPECT_TRUE(field->isFocused());
    EXPECT_TRUE(UiInput::textInputActive());
    // Selects what is left in the field, so that "kid" replaces it instead of joining it.
    Press(Key::A, true);
    Type("kid");
    EXPECT_EQ(field->text(), "kid");
    Press(Key::Enter);
  }
}

// The mask has one asterisk for each of the six characters typed.
TEST_F(InputFieldTest, PasswordIsMaskedAndNotCopied) {
  field->contentType = InputField::ContentType::Password;
  Tap({400, 300});
  Type("secret");
  EXPECT_EQ(field->textComponent.Get()->text(), "******");
  // A known text is put on the clipboard first, so finding it unchanged shows that the copy did
  // nothing.
  Clipboard::Set("keep");
  Press(Key::A, true);
  Press(Key::C, true);
  EXPECT_EQ(Clipboard::Get(), "keep");
}

// Builds a dropdown with three options whose list and items come from template functions, which
// make fresh objects under the parent they are given.
class DropdownTest : public UiTest {
protected:
  void SetUp() override {
    UiTest::SetUp();
    GameObject* o = Box("Dropdown", canvasObject, {0, 100}, {200, 40});  // pixels 300..500, 380..420
    dropdown = o->AddComponent<Dropdown>();
    dropdown->captionText = Rect("Label", o, {0, 0}, {200, 40})->gameObject()->AddComponent<Text>();
    dropdown->captionText.Get()->raycastTarget = false;
    dropdown->AddOptions({"A", "B", "C"});
    // The list hangs below the control: anchored at its bottom, pivot at its top, 200 × 150.
    dropdown->listTemplate = [](GameObject* parent) {
      RectTransform* list = Rect("List", parent, {0, 0}, {0, 150}, {0.5f, 0});
      list->SetAnchors({0, 0}, {1, 0});
      list->SetPivot({0.5f, 1});
      list->gameObject()->AddComponent<Image>();
      RectTransform* content = Rect("Content", list->gameObject(), {0, 0}, {0, 0});
      content->SetAnchors({0, 0}, {1, 1});
      return list->gameObject();
    };
    dropdown->itemTemplate = [](GameObject* parent) {
      RectTransform* r = Rect("Item", parent, {0, 0}, {0, 30}, {0.5f, 1});
      // Anchored along the top edge at full width, each item is 30 high, so three need 90 of the
      // 150 the list template offers.
      r->SetAnchors({0, 1}, {1, 1});
      r->gameObject()->AddComponent<Image>();
      auto* item = r->gameObject()->AddComponent<DropdownItem>();
      item->toggle = r->gameObject()->AddComponent<Toggle>();
      return r->gameObject();
    };
    dropdown->onValueChanged.AddListener([this](int v) { values.push_back(v); });
    Step();
  }
  Dropdown* dropdown = nullptr;
  std::vector<int> values;
};

TEST_F(DropdownTest, OpensAListAboveABlockerAndClosesOnChoosing) {
  EXPECT_EQ(dropdown->captionText.Get()->text(), "A");
  Tap({400, 400});
  ASSERT_TRUE(dropdown->IsExpanded());
  GameObject* list = dropdown->list();
  // The list sorts one above the blocker, so taps on the list reach its items and taps elsewhere
  // reach the blocker, which closes it.
  EXPECT_EQ(list->GetComponent<Canvas>()->sortingOrder(), 30000);
  EXPECT_EQ(dropdown->blocker()->GetComponent<Canvas>()->sortingOrder(), 29999);
  EXPECT_EQ(dropdown->blocker()->parent(), canvasObject);
  // Three items of 30 under the control: the list shrinks to 90, from y 380 down to 290.
  EXPECT_FLOAT_EQ(RectOf(list)->rect().height, 90);
  GameObject* content = list->FindDeep("Content");
  ASSERT_EQ(content->childCount(), 3);
  EXPECT_TRUE(content->child(0)->GetComponent<Toggle>()->isOn());
  // Item "C" spans 290..320 on screen.
  Tap({400, 300});
  EXPECT_EQ(dropdown->value(), 2);
  EXPECT_EQ(values, (std::vector<int>{2}));
  EXPECT_EQ(dropdown->captionText.Get()->text(), "C");
  EXPECT_FALSE(dropdown->IsExpanded());
  EXPECT_EQ(dropdown->blocker(), nullptr);
  // A Ref reads as empty once its object is destroyed, so it can be asked after the fade, when the
  // raw pointer no longer can.
  Ref<GameObject> gone = list;
  EXPECT_TRUE(gone.Get());  // fading out
  Step(12);
  EXPECT_FALSE(gone.Get());
  // The blocker closes it without a change.
  Tap({400, 400});
  ASSERT_TRUE(dropdown->IsExpanded());
  Tap({100, 100});
  EXPECT_FALSE(dropdown->IsExpanded());
  // Still only the 2 chosen earlier: closing through the blocker raises no event.
  EXPECT_EQ(values.size(), 1u);
}

// The control spans y 30..70 here, which leaves 30 pixels below it for a list 90 high, so the list
// opens upwards from 70.
TEST_F(DropdownTest, GoesAboveWhenBelowWouldLeaveTheCanvas) {
  RectOf(dropdown->gameObject())->SetAnchoredPosition({0, -250});  // bottom edge at pixel 30
  Tap({400, 50});
  ASSERT_TRUE(dropdown->IsExpanded());
  auto corners = RectOf(dropdown->list())->GetWorldCorners();
  EXPECT_FLOAT_EQ(corners[0].y, 70);  // bottom-left sits on the control's top edge
  dropdown->SetValue(7);
  // Three options make 2 the highest index, so 7 comes down to 2.
  EXPECT_EQ(dropdown->value(), 2);  // clamped
}

}  // namespace
}  // namespace engine
