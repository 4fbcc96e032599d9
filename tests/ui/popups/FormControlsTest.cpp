/*
 * Exercises the button, input field and dropdown through simulated pointer and text input, and the
 * colouring component through direct calls. Make builds a control and records each state it
 * reports, together with the instant flag, in the shared list states. The tests clear that list
 * just before the step they care about, so what it holds afterwards belongs to that step alone.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/ui/Toggle.h"
#include "engine/ui/UiInput.h"
#include "ui/WidgetKit.h"
#include "ui/popups/ColorSelectionState.h"
#include "ui/popups/FormControls.h"

using Zukiworks::UI::SelectionState;

namespace {

class FormControlsTest : public uitest::WidgetTest {
protected:
  template <class T>
  T* Make(const char* name, engine::Vector2 at) {
    auto* body = Box(name, canvasObject, at, {200, 40});
    // The control is built inactive and handed back that way: the caller sets its fields first,
    // and the subscription is in place before activation, so the state reported at creation is
    // caught too.
    body->gameObject()->SetActive(false);
    T* c = body->gameObject()->AddComponent<T>();
    sub = c->onStateChanged.Subscribe([this](SelectionState s, bool instant) { states.emplace_back(s, instant); });
    return c;
  }
  std::vector<std::pair<SelectionState, bool>> states;
  // Holds the subscription for the whole test; a second Make in one test would replace it.
  engine::Subscription sub;
};

}  // namespace

TEST_F(FormControlsTest, ButtonReportsItsStateAtCreationAndAfterTransitions) {
  auto* b = Make<Zukiworks::UI::Button>("Button", {0, 0});
  b->gameObject()->SetActive(true);
  ASSERT_FALSE(states.empty());
  EXPECT_EQ(states.front(), std::make_pair(SelectionState::Normal, true));
  states.clear();
  // Canvas position (0, 0) lies at screen point (400, 300), so the pointer is at the centre of the
  // button.
  MouseMove({400, 300});
  MouseDown({400, 300});
  ASSERT_FALSE(states.empty());
  EXPECT_EQ(states.back().first, SelectionState::Pressed);
}

TEST_F(FormControlsTest, InputFieldStaysInErrorUntilTheNextEdit) {
  auto* f = Make<Zukiworks::UI::InputField>("Field", {0, 0});
  auto* textObject = Rect("Text", f->gameObject(), {0, 0}, {200, 40});
  f->textComponent = textObject->gameObject()->AddComponent<engine::Text>();
  auto* hintObject = Rect("Hint", canvasObject, {0, -60}, {200, 20});
  f->hint = hintObject->gameObject()->AddComponent<engine::Text>();
  f->gameObject()->SetActive(true);
  Step();
  f->Error("Please enter a name");
  EXPECT_EQ(f->hint->text(), "Please enter a name");
  states.clear();
  MouseMove({400, 300});
  MouseDown({400, 300});
  MouseUp({400, 300});
  // This point is well outside the field, which spans x 300 to 500 and y 280 to 320 on screen.
  MouseMove({100, 100});
  EXPECT_TRUE(states.empty());  // entering, pressing and leaving keep the error look
  EXPECT_TRUE(f->showError());
  MouseDown({400, 300});
  MouseUp({400, 300});
  engine::UiInput::Text("a");
  Step();
  EXPECT_FALSE(f->showError());
  EXPECT_EQ(f->hint->text(), "");
  // The first edit clears the error and reports once, with the instant flag set. The second edit
  // finds no error to clear, so the count stays at one.
  ASSERT_EQ(states.size(), 1u);
  EXPECT_TRUE(states[0].second);
  engine::UiInput::Text("b");
  Step();
  EXPECT_EQ(states.size(), 1u);
}

TEST_F(FormControlsTest, DropdownIgnoresTransitionsWhileOpenAndTurnsItsArrow) {
  auto* d = Make<Zukiworks::UI::Dropdown>("Dropdown", {0, 100});
  auto* arrow = Rect("Arrow", d->gameObject(), {80, 0}, {20, 20});
  d->arrow = arrow;
  d->AddOptions({"A", "B"});
  // The list and item templates are the smallest that work: a sized image for the list, and an
  // item whose toggle the dropdown can use.
  d->listTemplate = [](engine::GameObject* parent) {
    auto* list = engine::GameObject::CreateWith<engine::RectTransform>("List", parent);
    engine::RectOf(list)->SetSizeDelta({200, 100});
    list->AddComponent<engine::Image>();
    return list;
  };
  d->itemTemplate = [](engine::GameObject* parent) {
    auto* item = engine::GameObject::CreateWith<engine::RectTransform>("Item", parent);
    engine::RectOf(item)->SetSizeDelta({200, 30});
    item->AddComponent<engine::Image>();
    auto* di = item->AddComponent<engine::DropdownItem>();
    di->toggle = item->AddComponent<engine::Toggle>();
    return item;
  };
  d->gameObject()->SetActive(true);
  Step();
  // The dropdown sits 100 above the canvas centre, hence y 400 on screen.
  Tap({400, 400});
  ASSERT_TRUE(d->IsExpanded());
  EXPECT_TRUE(d->dropdown());
  EXPECT_NEAR(arrow->localEulerAngles().z, 180, 0.01f);
  states.clear();
  MouseMove({410, 400});
  MouseDown({410, 400});
  EXPECT_TRUE(states.empty());
  MouseUp({410, 400});
  d->Hide();
  // Hide does not remove the list at once, so dropdown() is checked only after the fade has had
  // time to end.
  Seconds(0.2);  // the list fades out, then goes
  EXPECT_FALSE(d->dropdown());
  EXPECT_NEAR(arrow->localEulerAngles().z, 0, 0.01f);
}

TEST_F(FormControlsTest, ColorSelectionStateColoursByStateButNotWhenInactive) {
  auto* body = Box("Target", canvasObject, {0, 0}, {50, 50});
  auto* c = body->gameObject()->AddComponent<ColorSelectionState>();
  c->errorColor = {1, 0, 0, 1};
  c->Apply(SelectionState::Error, true);
  auto* g = body->gameObject()->GetComponent<engine::Graphic>();
  EXPECT_TRUE(g->crossFadeColor() == engine::Color(1, 0, 0, 1));
  // The cast makes a value that has no colour of its own here; it must give black and not keep the
  // red from the call before.
  c->Apply(static_cast<SelectionState>(9), true);
  EXPECT_TRUE(g->crossFadeColor() == engine::Color::Black());
  body->gameObject()->SetActive(false);
  // Applied while the object is inactive, this call must have no effect, so black is still there
  // once the object is active again.
  c->Apply(SelectionState::Normal, true);
  body->gameObject()->SetActive(true);
  EXPECT_TRUE(g->crossFadeColor() == engine::Color::Black());
}
