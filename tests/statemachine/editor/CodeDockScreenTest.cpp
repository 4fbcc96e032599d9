// The dock's robot lists as a child meets them on the simulated robot: the sounds group lists the
// robot's sounds and the slots of the child's recordings, a recorded slot dragged out plays that
// slot, a long press shows the crosses that remove a recording (and the robot forgets it), and an
// infrared code recorded from the dock goes onto an arrow.
#include <gtest/gtest.h>

#include "engine/ui/EventSystem.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiInput.h"
#include "handover/Handover.h"
#include "statemachine/editor/ActionContainer.h"
#include "statemachine/editor/CodeDock.h"
#include "statemachine/editor/CodeScreenFixture.h"
#include "statemachine/elements/Action.h"
#include "statemachine/elements/Trigger.h"
#include "ui/drag/ElementRemover.h"

namespace {

using engine::GameObject;
using engine::Vector2;

// Adds to the shared screen fixture what long, folding dock lists need. Items are found by name,
// and being found does not mean being in view, so a test calls Reveal before it touches an item
// further down a list. Item names count from 1 while the robot's slots and codes count from 0:
// "usersound 3" is slot 2.
class CodeDockScreen : public codetest::CodeScreenFixture {
protected:
  // Scrolls the item's dock list with the mouse wheel until the item is in view.
  void Reveal(const std::string& name) {
    GameObject* item = Find(name);
    // A fatal assertion leaves only this helper, not the test that called it; the caller carries
    // on with its next line.
    ASSERT_NE(item, nullptr) << name;
    auto* list = item->GetComponentInParent<engine::ScrollRect>();
    ASSERT_NE(list, nullptr);
    const auto view = dynamic_cast<const engine::RectTransform&>(list->transform()).GetWorldCorners();
    // The bound keeps an item that can never reach the middle of the view, such as one at the very
    // end of a list, from looping forever. Running out of turns is not a failure here.
    for (int i = 0; i < 30; ++i) {
      const engine::Vector3 at = item->transform().position();
      // Corner 0 is the bottom left and corner 2 the top right, with y growing upwards. The item
      // must stand 40 units inside both edges: in a view from 100 to 500, that is between 140 and
      // 460.
      if (at.y > view[0].y + 40 && at.y < view[2].y - 40) break;
      MoveTo({(view[0].x + view[2].x) / 2, (view[0].y + view[2].y) / 2});
      // An item too low needs a wheel turn down (-1), one too high a turn up (1). The position is
      // read anew on each pass because every turn moves the item.
      engine::UiInput::MouseWheel({0, at.y < view[0].y + 40 ? -1.0f : 1.0f});
      Frames(2);
    }
    Seconds(0.6);  // the list comes to rest
  }
  // Opens the folded group `name` ("UserSounds") with a tap on its title.
  void Unfold(const std::string& name) {
    // The title is a toggle, so this must be called on a folded group; on an open one the same tap
    // would fold it. The wait afterwards covers the time the group takes to grow.
    Reveal(name + "Title");
    Tap(name + "Title");
    Seconds(0.3);
  }
  // Gives -1 when there is no such object, which no real height can be mistaken for.
  static float HeightOf(const std::string& name) {
    GameObject* o = Find(name);
    return o ? o->rectTransform<engine::RectTransform>()->rect().height : -1;
  }
  // Each matching frame overwrites the one before, so the latest is left at the end. The result is
  // empty when the command never came, so callers check the size or compare the whole body.
  std::vector<std::uint8_t> BodyOfLast(std::uint8_t command) const {
    std::vector<std::uint8_t> body;
    for (const auto& f : robot()->Received())
      if (f.command == command) body.assign(f.body.begin(), f.body.end());
    return body;
  }
};

}  // namespace

TEST_P(CodeDockScreen, ARecordedSlotDraggedFromTheDockPlaysThatSlot) {
  Connect([](sim::SimConfig& c) { c.userSounds = 0b101; });  // slots 0 and 2 hold recordings
  OpenNewProgram();
  Tap("Category 0");
  Seconds(0.3);
  for (int i = 1; i <= CodeDock::kBuiltInSounds; ++i) EXPECT_NE(Find("Dock action sound " + std::to_string(i)), nullptr) << i;
  EXPECT_EQ(Find("Dock action sound 14"), nullptr) << "the robot has 13 sounds";
  Unfold("UserSounds");
  EXPECT_NE(Find("Dock action usersound 1"), nullptr);
  EXPECT_EQ(Find("Dock action usersound 2"), nullptr) << "slot 1 is empty";
  ASSERT_NE(Find("Dock action usersound 3"), nullptr);
  GameObject* slots = Find("UserSounds");
  ASSERT_NE(slots, nullptr);
  EXPECT_EQ(slots->child(slots->childCount() - 1)->name(), "Dock action usersound") << "the item for a new recording comes last";
  Screenshot("code-dock-sounds");
  Reveal("Dock action usersound 3");
  Screenshot("code-dock-user-sounds");

  // Dropped on empty ground, the item makes a state of its own, whose only tile must carry the
  // slot number, not the number in the item's name.
  DragFromDock(Dock::Sounds, "Dock action usersound 3", At(0.6f, 0.5f));
  ASSERT_EQ(States().size(), 1u);
  std::vector<Action*> tiles = States()[0]->GetComponent<ActionContainer>()->Actions();
  ASSERT_EQ(tiles.size(), 1u);
  EXPECT_EQ(tiles[0]->type, "usersound");
  EXPECT_EQ(tiles[0]->elementNumber(), 2);
  engine::Scene::FindObjectOfType<Dock>()->HightlightCategory(-1);
  Seconds(0.3);
  Tap("StartButton");
  // The frame reaches the robot some time after the tap, so the test runs on until it arrives
  // instead of looking at once.
  ASSERT_TRUE(RunUntil([this] { return Received(0xA5) > 0; })) << "the run plays a recorded sound";
  const std::vector<std::uint8_t> body = BodyOfLast(0xA5);
  // Has to be fatal: the next check reads body[1], which a shorter body does not have.
  ASSERT_EQ(body.size(), 2u);
  EXPECT_EQ(body[1], 2) << "slot 2, the one dragged out";
}

TEST_P(CodeDockScreen, ALongPressShowsTheCrossesThatRemoveARecording) {
  // Two recordings, in slots 0 and 1: one is removed, and the other stays to show that its cross
  // goes away too.
  Connect([](sim::SimConfig& c) { c.userSounds = 0b011; });
  OpenNewProgram();
  Tap("Category 0");
  Seconds(0.3);
  Unfold("UserSounds");
  Reveal("Dock action usersound 1");
  GameObject* item = Find("Dock action usersound 1");
  ASSERT_NE(item, nullptr);
  MoveTo(CentreOf(item));  // a still press: any movement would drag a tile out
  Press(CentreOf(item));
  // A little longer than the limit, so the press counts as long before the finger lifts.
  Seconds(CodeDock::kLongPressSeconds + 0.1);
  Release(CentreOf(item));
  Seconds(0.3);
  EXPECT_EQ(States().size(), 0u) << "a long press makes no tile";
  auto* remover = item->GetComponent<ElementRemover>();
  ASSERT_NE(remover, nullptr);
  EXPECT_TRUE(remover->crossShown());
  EXPECT_TRUE(Find("Dock action usersound 2")->GetComponent<ElementRemover>()->crossShown());
  EXPECT_FALSE(Find("Dock action sound 13")->GetComponent<ElementRemover>()->crossShown()) << "a built-in sound has no cross";
  Screenshot("code-dock-crosses");

  // A reference that reads as null once the object is destroyed. The plain pointer `item` must not
  // be used after the tap has taken effect.
  const auto handle = item->ref();
  Tap(item->FindDeep("Cross"));
  Seconds(0.4);
  EXPECT_EQ(handle.Get(), nullptr) << "the entry shrank away";
  EXPECT_EQ(BodyOfLast(0x62), (std::vector<std::uint8_t>{0})) << "the robot empties slot 0";
  EXPECT_FALSE(Find("Dock action usersound 2")->GetComponent<ElementRemover>()->crossShown());
}

TEST_P(CodeDockScreen, AnInfraredCodeRecordedFromTheDockGoesOntoAnArrow) {
  // One code is known at the start, in slot 0, so the recording below has to appear as the second
  // item.
  Connect([](sim::SimConfig& c) { c.irCodes = 0b1; });
  OpenNewProgram();
  // Two states joined by an arrow.
  DragFromDock(Dock::Movement, "Dock action motor", At(0.6f, 0.5f));
  DragFromDock(Dock::Lights, "Dock action light", At(0.88f, 0.5f));
  ASSERT_EQ(States().size(), 2u);
  engine::Scene::FindObjectOfType<Dock>()->HightlightCategory(-1);
  Seconds(0.3);
  // Connect is a tool that stays on: while it is, a drag from one state to another draws an arrow.
  // The second tap switches it off again.
  Tap("Connect");
  const std::vector<State*> states = States();
  // Finds the motor's state by its content, so the test does not depend on the order in which
  // States lists them.
  State* first = states[0]->GetComponent<ActionContainer>()->ContainsType("motor") ? states[0] : states[1];
  State* second = first == states[0] ? states[1] : states[0];
  Drag(Screen(first), Screen(second), 12);
  Frames(2);
  Tap("Connect");
  ASSERT_EQ(Arrows().size(), 1u);

  Tap("Category " + std::to_string(CodeDock::kMotionSensors));
  Seconds(0.3);
  EXPECT_NE(Find("Dock trigger irsignal 1"), nullptr);
  EXPECT_EQ(Find("Dock trigger irsignal 2"), nullptr);
  Reveal("RecordIr");
  Tap("RecordIr");
  // Checked straight after the tap, while the recording still runs; the button comes back once the
  // new code is in the list.
  EXPECT_FALSE(Find("RecordIr")->GetComponent<engine::Selectable>()->interactable()) << "one recording at a time";
  ASSERT_TRUE(RunUntil([] { return Find("Dock trigger irsignal 2") != nullptr; }, 5)) << "the new code shows";
  EXPECT_TRUE(Find("RecordIr")->GetComponent<engine::Selectable>()->interactable());
  Reveal("Dock trigger irsignal 2");
  Screenshot("code-dock-infrared");

  // The arrow runs between the two states, so the trigger is dropped at the midpoint of their
  // centres, 20 units higher.
  const engine::Vector3 a = first->transform().position(), b = second->transform().position();
  DragFromDock(CodeDock::kMotionSensors, "Dock trigger irsignal 2", {(a.x + b.x) / 2, (a.y + b.y) / 2 + 20});
  const std::vector<Trigger*> triggers = Arrows()[0]->Triggers();
  ASSERT_EQ(triggers.size(), 1u);
  EXPECT_EQ(triggers[0]->type, "irsignal");
  EXPECT_EQ(triggers[0]->elementNumber(), 1) << "the second code";
}

TEST_P(CodeDockScreen, TheChildsRecordingsFoldUnderTheirTitle) {
  Connect([](sim::SimConfig& c) { c.userSounds = 0b001; });
  OpenNewProgram();
  Tap("Category 0");
  Seconds(0.3);
  EXPECT_NE(Find("Dock action sound 13"), nullptr) << "the robot's own sounds are always there";
  EXPECT_EQ(Find("Dock action usersound 1"), nullptr) << "folded at first";
  // Taken before the first tap, as the measure the group has to return to at the end.
  const float shut = HeightOf("UserSoundsGroup");
  Reveal("UserSoundsTitle");
  Screenshot("code-dock-user-sounds-folded");

  Tap("UserSoundsTitle");
  // Short enough to catch the group while it grows; the 0.2 seconds further down complete the 0.3
  // that Unfold allows.
  Seconds(0.1);
  const float halfway = HeightOf("UserSoundsGroup");
  EXPECT_GT(halfway, shut) << "it grows";
  Seconds(0.2);
  ASSERT_NE(Find("Dock action usersound 1"), nullptr);
  ASSERT_NE(Find("Dock action usersound"), nullptr) << "the item for a new recording";
  const float open = HeightOf("UserSoundsGroup");
  EXPECT_GT(open, halfway);
  EXPECT_NEAR(open, HeightOf("UserSoundsItems"), 0.5f) << "open, it is as tall as its items";
  EXPECT_LT(CentreOf(Find("Dock action usersound 1")).y, CentreOf(Find("UserSoundsTitle")).y) << "the items lie under the title";
  Reveal("Dock action usersound");
  Screenshot("code-dock-user-sounds-open");

  // Revealing the last item may have scrolled the title away, so it has to be brought back before
  // it can be tapped.
  Reveal("UserSoundsTitle");
  Tap("UserSoundsTitle");
  Seconds(0.3);
  EXPECT_EQ(Find("Dock action usersound 1"), nullptr) << "folded again";
  EXPECT_NEAR(HeightOf("UserSoundsGroup"), shut, 0.5f);
}

// Runs every test above once per layout style and puts the style's name into the test's name, so a
// failure tells which layout broke.
INSTANTIATE_TEST_SUITE_P(Layouts, CodeDockScreen, ::testing::ValuesIn(testsupport::kLayoutStyles),
                         [](const auto& info) { return std::string(info.param.name); });
