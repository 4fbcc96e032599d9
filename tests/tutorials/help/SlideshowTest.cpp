// The slideshows: where a drag settles (halves to the even page, flicks), the indicator's stretch,
// and both slideshows on a screen, swiped and stepped by the child through the toolkit.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/scene/Messages.h"
#include "engine/scene/Scene.h"
#include "engine/ui/EventData.h"
#include "tutorials/help/DynamicStory.h"
#include "tutorials/help/HelpScreens.h"
#include "tutorials/help/Story.h"
#include "support/ScreenTest.h"
#include "support/TapTargets.h"
#include "ui/drawing/UiSprites.h"
#include "ui/kit/Build.h"
#include "ui/kit/Screen.h"
#include "engine/device/Screen.h"
#include "engine/ui/UiInput.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using help::DynamicStory;
using help::Story;

// Ten cases through one call: the offset is divided into pages, rounded, moved on by a flick and
// then held within the story. At 1200 the nearest page is 1, so a leftward 800 makes it 2; at 1800
// rounding already gives 2 and the same flick adds nothing.
TEST(StorySnap, RoundsHalvesToEvenAndFlicksOnePageOn) {
  struct Case {
    const char* what;
    // The offset grows towards later pages while the velocity has the finger's sign, so a leftward
    // flick is negative and raises the offset.
    float offset, velocity;
    bool overslide;
    float target;
  } cases[] = {
      {"1.5 pages rounds to the even page 2", 1500, 0, true, 2000},
      {"2.5 pages rounds to the even page 2", 2500, 0, true, 2000},
      {"a flick left at 800 goes on to page 2", 1200, -800, true, 2000},
      {"a drag left at 400 falls back to page 1", 1200, -400, true, 1000},
      {"exactly 500 is no flick", 1200, -500, true, 1000},
      {"a flick right at 800 goes back to page 0", 800, 800, true, 0},
      {"a flick left that would go on anyway stays", 1800, -800, true, 2000},
      {"never before page 0", -300, 900, true, 0},
      {"past the last page with overslide closes", 2700, 0, true, 3000},
      {"without overslide it springs back to the last page", 2700, -900, false, 2000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // With 3 pages of 1000 units the last page rests at 2000. A target of 3000 is one page past
    // it, which can be reached only with overslide.
    EXPECT_FLOAT_EQ(help::SnapTarget(c.offset, 1000, c.velocity, 3, c.overslide), c.target);
  }
}

TEST(StoryIndicator, StretchesToTheNextDotThenShrinksOntoIt) {
  struct Case {
    float f, left, right;
  } cases[] = {{0, 0, 0}, {0.25f, 0, 32}, {0.5f, 0, 64}, {0.75f, 32, 64}, {1, 64, 64}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.f);
    const help::IndicatorSpan span = help::IndicatorBetween(0, 64, c.f);
    EXPECT_FLOAT_EQ(span.left, c.left);
    EXPECT_FLOAT_EQ(span.right, c.right);
  }
  // The row is centred on 0: with three dots 64 apart the middle one stands at 0 and the outer
  // ones at -64 and 64.
  EXPECT_FLOAT_EQ(help::DotX(0, 3), -64);
  EXPECT_FLOAT_EQ(help::DotX(2, 3), 64);
}

// A screen with nothing but the slideshows the test opens over it.
void RegisterScreens() {
  engine::Scene::RegisterScreen("blank", [] { kit::ScreenCanvas({.name = "Blank"}); });
}

// Each test runs once per layout style and starts on the blank screen, so a slideshow found in the
// scene is one the test itself opened.
class SlideshowTest : public testsupport::ScreenStyleTest {
protected:
  SlideshowTest() : ScreenStyleTest(RegisterScreens) {}
  void SetUp() override {
    ScreenStyleTest::SetUp();
    Open("blank");
  }
  // Gives null once the story has been destroyed, which the tests use as a check. Scale()
  // dereferences the result, so it may be called only while a story is open.
  static Story* TheStory() { return engine::Scene::FindObjectOfType<Story>(); }
  // Screen pixels per local unit of the slideshow.
  static float Scale() { return static_cast<float>(engine::Screen::width()) / TheStory()->width(); }
  // A drag across the middle of the screen by `pages` of the slideshow's width over `frames`.
  void Swipe(float pages, int frames) {
    // A positive number of pages drags the finger left, towards later pages. The frame count sets
    // the speed: 0.3 of a page is a flick over 4 frames and a slow drag over 120.
    const float w = static_cast<float>(engine::Screen::width());
    const Vector2 from{w * 0.5f, static_cast<float>(engine::Screen::height()) * 0.4f};
    Drag(from, from + Vector2{-pages * w, 0}, frames);
  }
};

TEST_P(SlideshowTest, TheChildSwipesStepsAndLeavesTheStory) {
  // Held as a ref and not as a pointer, because the layer is destroyed during the test and the ref
  // can still be asked afterwards.
  const auto layer = help::OpenStory()->ref();
  Frames(2);
  Story* story = TheStory();
  ASSERT_NE(story, nullptr);
  ASSERT_EQ(story->pageCount(), 5);
  const float w = story->width();
  EXPECT_EQ(Find("Prev"), nullptr) << "no way back from the first page";
  EXPECT_THAT(testsupport::TapTargetViolations(), ::testing::IsEmpty());
  Screenshot("story-first");

  // A quick flick of a third of a page moves on; a slow drag of a third falls back.
  Swipe(0.3f, 4);
  // The offset is compared for an exact page, so the glide that follows the release must have
  // ended before it is read.
  Seconds(0.6);
  EXPECT_FLOAT_EQ(story->offset(), w);
  // From page 1 this ends at 1.3 pages, too slow for a flick, and rounds back to 1.
  Swipe(0.3f, 120);
  Seconds(0.6);
  EXPECT_FLOAT_EQ(story->offset(), w);

  // Halfway through a page the indicator reaches the next dot.
  Press(CentreOf(Find("Slideshow")));
  // The width is in the slideshow's local units and the pointer moves in screen pixels, hence the
  // factor. The finger stays down, so the story rests at 1.5 pages while the indicator is
  // measured.
  MoveTo(CentreOf(Find("Slideshow")) - Vector2{w * 0.5f * Scale(), 0});
  const auto& dots = story->dots();
  // Halfway, the indicator reaches from the outer edge of dot 1 to the outer edge of dot 2: one
  // dot distance plus half a dot at either end. Its middle is then the mean of the two dots'
  // positions.
  EXPECT_NEAR(dots.indicator()->sizeDelta().x, help::kDotDistance + dots.dot(0)->sizeDelta().x, 0.5f);
  EXPECT_NEAR(dots.indicator()->anchoredPosition().x, (dots.dot(1)->anchoredPosition().x + dots.dot(2)->anchoredPosition().x) / 2, 0.5f);
  Screenshot("story-halfway");
  Release(CentreOf(Find("Slideshow")) - Vector2{w * 0.5f * Scale(), 0});
  Seconds(0.6);
  EXPECT_FLOAT_EQ(story->offset(), 2 * w) << "1.5 pages rounds to the even page";

  Tap("Prev");
  Seconds(0.6);
  EXPECT_FLOAT_EQ(story->offset(), w);
  Tap("Next");
  Tap("Next");  // finishes the first step at once, then steps again
  // Read before any further wait: the first step has been completed to page 2, and the second sets
  // out from there to page 3.
  EXPECT_FLOAT_EQ(story->offset(), 2 * w);
  Seconds(0.6);
  EXPECT_FLOAT_EQ(story->offset(), 3 * w);

  int closed = 0;
  // Added before the skip, since the story pointer must not be used once the story is gone. The
  // checks after it go through the counter, the layer's ref and a new search.
  story->onDestroy.AddListener([&] { ++closed; });
  Tap("Skip");
  Seconds(0.6);
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(layer.Get()) << "the slideshow's layer goes with it";
  EXPECT_EQ(TheStory(), nullptr);
}

TEST_P(SlideshowTest, ADragEndingInTheFrameOfItsLastStepUsesTheLastFiniteSpeed) {
  help::OpenStory();
  Frames(2);
  Story* story = TheStory();
  // A slow drag of a third of a page, and then (as a forwarded drag does) one more small step and
  // the end in the same frame: no time has passed since that step, so its own speed is not finite.
  const float w = static_cast<float>(engine::Screen::width());
  const Vector2 from{w * 0.5f, static_cast<float>(engine::Screen::height()) * 0.4f};
  Press(from);
  // The steps are even and small, 0.0025 of the screen's width each, so the last speed measured
  // over real time is far from a flick.
  for (int i = 1; i <= 120; ++i) MoveTo(from - Vector2{0.3f * w * static_cast<float>(i) / 120, 0});
  engine::PointerEventData e;
  e.position = from - Vector2{0.3f * w + 6, 0};
  // Sent straight to the object so that no frame passes between the two messages. Six pixels over
  // no time would give an infinite speed, and taken as a flick it would lead to page 1 instead of
  // 0.
  engine::SendMessage(story->gameObject(), "OnDrag", engine::MessageArg::Refer(e));
  engine::SendMessage(story->gameObject(), "OnEndDrag", engine::MessageArg::Refer(e));
  // The messages bypassed the pointer input, so the button pressed at the start still has to be
  // let go there.
  engine::UiInput::MouseButton(0, false, e.position);
  Seconds(0.6);
  EXPECT_FLOAT_EQ(story->offset(), 0) << "a slow drag falls back, whatever the last step";
}

TEST_P(SlideshowTest, WithoutOverslideTheLastPageSpringsBack) {
  GameObject* canvas = kit::ScreenCanvas({.name = "Layer", .sortingOrder = 15});
  GameObject* slideshow = kit::Node(canvas, "Slideshow");
  kit::Panel(slideshow, {.name = "Backdrop", .catchesTaps = true});
  auto* story = slideshow->AddComponent<Story>(help::StoryDef{
      .sprites = {UiSprites::Get("story_robot"), UiSprites::Get("story_run")}, .dot = UiSprites::Get("story_dot"), .overslide = false});
  Frames(2);
  int closed = 0;
  story->onDestroy.AddListener([&] { ++closed; });
  // The first swipe goes from page 0 to page 1, the last of the two. The second pulls to about 1.6
  // pages, which would close a story with overslide, and here returns to 1.
  Swipe(0.6f, 4);
  Seconds(0.6);
  Swipe(0.6f, 4);
  Seconds(0.6);
  EXPECT_FLOAT_EQ(story->offset(), story->width());
  EXPECT_EQ(closed, 0);
  story->Skip();  // skip always closes
  Seconds(0.6);
  EXPECT_EQ(closed, 1);
}

TEST_P(SlideshowTest, AnEmptySlideshowShowsNothingAndEndsAtOnce) {
  GameObject* canvas = kit::ScreenCanvas({.name = "Layer", .sortingOrder = 15});
  GameObject* aObject = kit::Node(canvas, "Empty");
  const auto a = aObject->ref();
  aObject->AddComponent<Story>(help::StoryDef{.dot = UiSprites::Get("story_dot")});
  GameObject* b = kit::Node(canvas, "EmptyDynamic");
  auto* dynamic = b->AddComponent<DynamicStory>(help::DynamicStoryDef{.dot = UiSprites::Get("story_dot")});
  int finished = 0;
  // The listener is added after the component but before a frame has run. The finish is counted
  // because it is announced during the frames that follow, not while the component is being added.
  dynamic->onFinished.AddListener([&] { ++finished; });
  Frames(2);
  EXPECT_FALSE(a.Get());
  EXPECT_EQ(finished, 1);
}

// A picture story with a loader that counts: which pictures are held after each move.
class PictureStoryTest : public SlideshowTest {
protected:
  // Builds a story of pictures named story_0 upwards. An empty list of ranges is allowed. The
  // loader writes to the fixture's counters through this, so they must outlive its calls.
  DynamicStory* Make(int pages, std::vector<help::StoryRange> ranges) {
    GameObject* canvas = kit::ScreenCanvas({.name = "Layer", .sortingOrder = 15});
    GameObject* slideshow = kit::Node(canvas, "Slideshow");
    help::DynamicStoryDef def{.dot = UiSprites::Get("story_dot"), .ranges = std::move(ranges)};
    for (int i = 0; i < pages; ++i) def.resources.push_back("story_" + std::to_string(i));
    def.pictures = {.load = [this](const std::string& name) {
                      // The count is kept per name, as the same sprite is returned for each of
                      // them; which pictures are held is told by index, not by image.
                      ++loads[name];
                      return UiSprites::Get("story_robot");
                    },
                    .releaseUnused = [this] { ++releases; }};
    auto* story = slideshow->AddComponent<DynamicStory>(std::move(def));
    Frames(2);
    return story;
  }
  static std::vector<int> Held(const DynamicStory* story) {
    std::vector<int> out;
    for (int i = 0; i < story->resourceCount(); ++i)
      if (story->sprite(i)) out.push_back(i);
    return out;
  }
  static std::vector<int> ShownDots(const DynamicStory* story) {
    std::vector<int> out;
    for (int i = 0; i < story->dots().count(); ++i)
      if (story->dots().dot(i)->gameObject()->activeSelf()) out.push_back(i);
    return out;
  }
  std::map<std::string, int> loads;
  int releases = 0;
};

// At a whole page the story holds that page and the next, the pair a drag can bring into sight.
// Going from 2 to 3 therefore keeps picture 3, gives up 2 and loads only 4.
TEST_P(PictureStoryTest, HoldsOnlyThePicturesOnScreen) {
  DynamicStory* story = Make(6, {});
  EXPECT_EQ(Held(story), (std::vector<int>{0, 1}));
  story->SetPage(2);
  EXPECT_EQ(Held(story), (std::vector<int>{2, 3}));
  const int before = releases;
  story->SetPage(2.4f);
  EXPECT_EQ(releases, before) << "moving within a page reloads nothing";
  story->SetPage(3);
  EXPECT_EQ(Held(story), (std::vector<int>{3, 4}));
  EXPECT_EQ(loads["story_4"], 1);
  EXPECT_EQ(loads["story_3"], 1) << "a held picture is not loaded again";
  story->SetPage(0);
  EXPECT_EQ(loads["story_0"], 2) << "a picture given up is loaded again by name";
  story->SetPage(-1);  // before the first page: page 0 shows, nothing is read before it
  EXPECT_EQ(Held(story), (std::vector<int>{0, 1}));
  story->SetPage(5);
  // Picture 5 is the last of six, so there is no following one to hold.
  EXPECT_EQ(Held(story), (std::vector<int>{5}));
  EXPECT_FALSE(story->page(1).transform->gameObject()->activeSelf()) << "no page after the last";
}

// Skip goes to the page after the current range's last. From page 1 that is 2 + 1 = 3, where the
// next range begins, so nothing finishes; from page 4 it is 5 + 1 = 6, past the last page, and the
// story finishes.
TEST_P(PictureStoryTest, RangesHaveTheirOwnDotsAndSkipGoesToTheirEnd) {
  DynamicStory* story = Make(6, {{.first = 0, .last = 2}, {.first = 3, .last = 5}});
  int finished = 0;
  story->onFinished.AddListener([&] { ++finished; });
  story->SetPage(1);
  EXPECT_EQ(ShownDots(story), (std::vector<int>{0, 1, 2}));
  story->Skip();
  Seconds(0.6);
  EXPECT_FLOAT_EQ(story->position(), 3);
  EXPECT_EQ(finished, 0);
  story->SetPage(4);
  story->Skip();
  Seconds(0.6);
  EXPECT_FLOAT_EQ(story->position(), 6);
  EXPECT_EQ(finished, 1);
}

// The range covers pages 1 to 3, so positions 0 and 4 lie outside it and show neither overlay. At
// 1.5 the first page is already being left, and its overlay is hidden before page 2 is reached.
TEST_P(PictureStoryTest, ARangesOverlaysShowOnItsFirstAndLastPageOnly) {
  GameObject* canvas = kit::ScreenCanvas({.name = "Overlays"});
  GameObject* hello = kit::Node(canvas, "Hello");
  GameObject* bye = kit::Node(canvas, "Bye");
  DynamicStory* story = Make(6, {{.first = 1, .last = 3, .firstElement = hello->ref(), .lastElement = bye->ref()}});
  struct Case {
    float position;
    bool hello, bye;
  } cases[] = {{0, false, false}, {1, true, false}, {1.5f, false, false}, {3, false, true}, {4, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.position);
    story->SetPage(c.position);
    EXPECT_EQ(hello->activeSelf(), c.hello);
    EXPECT_EQ(bye->activeSelf(), c.bye);
  }
}

TEST_P(SlideshowTest, ThePictureStoryIsSteppedByItsButtonsAndClosesAtTheEnd) {
  const auto layer = help::OpenPictureStory()->ref();
  Frames(2);
  auto* story = engine::Scene::FindObjectOfType<DynamicStory>();
  ASSERT_NE(story, nullptr);
  Tap("Next");
  Seconds(0.6);
  EXPECT_FLOAT_EQ(story->position(), 1);
  Screenshot("picture-story");
  EXPECT_THAT(testsupport::TapTargetViolations(), ::testing::IsEmpty());
  Tap("Skip");  // the end of the first chapter
  Seconds(0.6);
  // The chapters' ends show in the positions: from 1 the skip leads to 2, from there to 5, and
  // from 5 out of the story.
  EXPECT_FLOAT_EQ(story->position(), 2);
  Tap("Skip");  // the program chapter
  Seconds(0.6);
  EXPECT_FLOAT_EQ(story->position(), 5);
  Tap("Skip");  // past the challenges' page: finished
  Seconds(0.6);
  EXPECT_FALSE(layer.Get()) << "finished: its listener closed it";
}

INSTANTIATE_TEST_SUITE_P(Styles, SlideshowTest, ::testing::ValuesIn(testsupport::kLayoutStyles),
                         [](const auto& info) { return std::string(info.param.name); });
// The derived fixture is a suite of its own to GoogleTest, so the instantiation above does not
// cover its tests.
INSTANTIATE_TEST_SUITE_P(Styles, PictureStoryTest, ::testing::ValuesIn(testsupport::kLayoutStyles),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
