// The small pointer helpers of the editors: a tap that is not a drag, a drop area that lights up
// under the pointer, and the delete crosses of the dock entries a child made.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "ui/WidgetKit.h"
#include "ui/drag/DeleteArea.h"
#include "ui/drag/ElementRemover.h"
#include "ui/drag/ObjectCreator.h"
#include "ui/drag/TapTrigger.h"

namespace {

// Adds nothing to the base fixture; it only gives these tests their own suite name.
class RemoveAndTap : public uitest::WidgetTest {};

}  // namespace

TEST_F(RemoveAndTap, ATapRaisesOnTapAndADragDoesNot) {
  auto* area = Box("Area", canvasObject, {0, 0}, {300, 300});
  auto* tap = area->gameObject()->AddComponent<TapTrigger>();
  int taps = 0;
  tap->onTap.AddListener([&] { ++taps; });
  Step();
  Tap({400, 300});
  EXPECT_EQ(taps, 1);
  // The 60 pixels pass the drag threshold but end inside the 300-pixel area, so it is the drag,
  // and not leaving the area, that holds back the tap.
  Drag({400, 300}, {460, 300});
  MouseUp({460, 300});
  EXPECT_EQ(taps, 1) << "a drag that starts on it is no tap";
  // A further tap must count again: the drag may not leave the trigger blocked.
  Tap({410, 310});
  EXPECT_EQ(taps, 2);
}

TEST_F(RemoveAndTap, ADeleteAreaShowsItsHighlightOnlyWhileThePointerIsOverIt) {
  auto normal = std::make_shared<engine::Sprite>();
  auto lit = std::make_shared<engine::Sprite>();
  auto* rect = Box("Bin", canvasObject, {0, 0}, {100, 100});
  auto* image = rect->gameObject()->GetComponent<engine::Image>();
  // Has to be set before the first frame, because the area takes the picture to go back to from
  // the image when it starts.
  image->SetSprite(normal);
  auto* area = rect->gameObject()->AddComponent<DeleteArea>();
  area->highlighted = lit;
  Step();
  EXPECT_EQ(area->normal(), normal) << "its own picture, taken when it starts";
  // Goes to a point outside the bin first, so that the move to the centre really enters it.
  engine::UiInput::MouseMove({200, 100});
  Step();
  engine::UiInput::MouseMove({400, 300});
  Step();
  EXPECT_EQ(image->sprite(), lit);
  MouseMove({200, 100});
  EXPECT_EQ(image->sprite(), normal);
  MouseMove({400, 300});
  EXPECT_EQ(image->sprite(), lit);
  // The pointer is still over the bin here, so no exit event can restore the picture; disabling
  // has to do it, and at once, without a frame in between.
  area->SetEnabled(false);
  EXPECT_EQ(image->sprite(), normal) << "a disabled area shows its own picture";
}

namespace {

// Keeps the parts of one entry together, so a check can compare its cross with whether it can be
// dragged out.
struct Entry {
  ElementRemover* remover;
  ObjectCreator* creator;
  engine::RectTransform* cross;
};

}  // namespace

TEST_F(RemoveAndTap, CrossesShowOnTheChildsEntriesOnlyAndAPressElsewhereHidesThem) {
  engine::RectTransform* content = nullptr;
  VerticalList(300, content);
  std::vector<Entry> entries;
  for (int i = 0; i < 3; ++i) {
    auto* item = Box("Entry " + std::to_string(i), content->gameObject(), {100, -50 - 100.0f * i}, {80, 80});
    item->SetAnchors({0, 1}, {0, 1});
    auto* creator = item->gameObject()->AddComponent<ObjectCreator>();
    creator->elementIndex = i;
    auto* cross = Box("Cross", item->gameObject(), {-30, 30}, {30, 30});
    auto* remover = item->gameObject()->AddComponent<ElementRemover>();
    remover->element = item->gameObject()->ref();
    remover->cross = cross->ref<engine::RectTransform>();
    // With this set to 1, entry 0 counts as built in while entries 1 and 2 belong to the child.
    remover->preinstalledNumber = 1;  // entry 0 is built in
    entries.push_back({remover, creator, cross});
  }
  Step();
  EXPECT_NEAR(entries[1].remover->transform().localScale().x, 0, 0.05f) << "an entry grows in";
  // An entry starts at scale 0 and grows, so the test waits for full size before it looks at the
  // crosses.
  Seconds(0.25);
  EXPECT_FLOAT_EQ(entries[1].remover->transform().localScale().x, 1);
  EXPECT_FLOAT_EQ(entries[1].cross->localScale().x, 0);

  // Asked of entry 2 alone, yet entry 1 shows its cross too: the call reaches the other entries of
  // the list.
  entries[2].remover->ShowCrosses(true);
  Seconds(0.25);
  EXPECT_FLOAT_EQ(entries[0].cross->localScale().x, 0) << "a built-in entry never shows a cross";
  EXPECT_TRUE(entries[0].creator->enabled());
  for (int i : {1, 2}) {
    EXPECT_FLOAT_EQ(entries[i].cross->localScale().x, 1) << i;
    EXPECT_FALSE(entries[i].creator->enabled()) << "an entry with its cross cannot be dragged out";
  }
  // A press outside the crosses hides them all.
  Tap({700, 550});
  Seconds(0.25);
  // Hiding the crosses must also switch the creators back on, or the entries could no longer be
  // dragged out.
  for (int i : {1, 2}) {
    EXPECT_FLOAT_EQ(entries[i].cross->localScale().x, 0) << i;
    EXPECT_TRUE(entries[i].creator->enabled()) << i;
  }
}

TEST_F(RemoveAndTap, ARemovedEntryShrinksAwayBeforeItIsDestroyed) {
  engine::RectTransform* content = nullptr;
  VerticalList(300, content);
  auto* item = Box("Entry", content->gameObject(), {100, -50}, {80, 80});
  item->gameObject()->AddComponent<ObjectCreator>()->elementIndex = 4;
  auto* remover = item->gameObject()->AddComponent<ElementRemover>();
  remover->element = item->gameObject()->ref();
  // A handle reads null once the object is gone, where the plain pointer would dangle.
  const auto handle = item->gameObject()->ref();
  // Lets the entry finish growing, so the scale measured later comes from the shrinking alone.
  Seconds(0.25);
  remover->ShowCrosses(true);
  // No cross was assigned to this remover, so showing, hiding and removing must all manage without
  // one.
  remover->RemoveElement();
  // Rounds up to 7 frames, about 0.11 s: the entry must still exist, part of the way between full
  // size and nothing. The 10 frames further down bring it to about 0.27 s, by when it is
  // destroyed.
  Seconds(0.1);
  // An assert and not an expect, since the lines after it dereference the handle.
  ASSERT_NE(handle.Get(), nullptr);
  EXPECT_GT(handle.Get()->transform().localScale().x, 0.05f);
  EXPECT_LT(handle.Get()->transform().localScale().x, 0.95f);
  EXPECT_TRUE(handle.Get()->GetComponent<ObjectCreator>()->enabled()) << "the crosses were hidden first";
  Seconds(0.15);
  EXPECT_EQ(handle.Get(), nullptr);
}
