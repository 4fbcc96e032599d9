// The picture, colour and drop-down field editors as a child uses them on the "scratch" screen,
// in both layout styles, on the simulated robot: the colour window writes the block's numbers, the
// picture windows paint the block's picture and keep the gallery, the robot's preview follows at
// most five times a second, the animation window picks built-ins and plays under id 119, the list
// window scrolls to the selected line and hides missing modules. The list's scroll rule as a table.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "EditorFixture.h"
#include "blocks/catalogue/ScratchFactory.h"
#include "blocks/editor/ScratchAnimationWindow.h"
#include "blocks/editor/ScratchColorWindow.h"
#include "blocks/editor/ScratchMatrixWindow.h"
#include "blocks/editor/ScratchPopdownWindow.h"
#include "blocks/elements/ScratchBlock.h"
#include "blocks/elements/ScratchColor.h"
#include "blocks/elements/ScratchFields.h"
#include "blocks/elements/ScratchVariable.h"
#include "blocks/elements/ScratchVariableConnector.h"
#include "engine/core/Numeric.h"
#include "engine/scene/Scene.h"
#include "link/Module.h"
#include "support/RequiredHandles.h"
#include "support/ScreenGeometry.h"
#include "support/TapTargets.h"

namespace blocks_test {
namespace {

using engine::GameObject;
using engine::Vector2;

// PopdownScrollFor gets the height of all lines, the selected line's centre and the tallest view
// allowed, and answers with the view height and how far to scroll.
TEST(PopdownScroll, TheSelectedLineLandsInTheMiddleWithinTheContent) {
  struct Case {
    const char* what;
    int lines, selected;  // 44 units a line
    float view, offset;
  };
  const Case cases[] = {
      {"20 lines, the 15th in the middle of the 352 view", 20, 14, 352, 14.5f * 44 - 176},
      {"the first line keeps the top", 20, 0, 352, 0},
      {"the last line: no further than the end", 20, 19, 352, 20 * 44 - 352},
      {"a short list shows whole and never scrolls", 5, 4, 5 * 44, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The half line leads from a line's top edge to its centre, and the minus sign is there
    // because positions inside the content run downwards from its top as negative y.
    const PopdownScroll s = PopdownScrollFor(44.0f * static_cast<float>(c.lines), -(static_cast<float>(c.selected) + 0.5f) * 44, 352);
    EXPECT_FLOAT_EQ(s.viewHeight, c.view);
    EXPECT_FLOAT_EQ(s.offset, c.offset);
  }
}

TEST(PicturePreview, SendsAtOnceThenAtMostEveryFifthOfASecond) {
  // A 64th is exact in binary floating point, so 64 steps add up to one second without rounding
  // drift.
  constexpr float dt = 1.0f / 64;
  // The two previews keep separate clocks and differ in the second argument of Step, false for the
  // matrix editor and true for the animation editor.
  ScratchPicturePreview matrix, animation;
  int sentMatrix = 0, sentAnimation = 0;
  for (int frame = 0; frame < 64; ++frame) {
    // A change is reported on every frame, so the pause between pictures is what limits the count.
    // A fifth of a second is 12.8 frames, which puts the sends at frames 0, 13, 26, 39 and 52.
    matrix.Changed();
    animation.Changed();
    sentMatrix += matrix.Step(dt, false);
    sentAnimation += animation.Step(dt, true);
  }
  EXPECT_EQ(sentMatrix, 5) << "0, 0.2, 0.4, 0.6, 0.8 s";
  EXPECT_EQ(sentAnimation, 5);
  // A quiet spell: the picture editor sends the next change at once, the animation editor at its
  // next tick.
  sentMatrix = sentAnimation = 0;
  // No change is reported in this second. What still goes out is the drawing done after the last
  // send, which had been held back by the pause.
  for (int frame = 0; frame < 64; ++frame) {
    sentMatrix += matrix.Step(dt, false);
    sentAnimation += animation.Step(dt, true);
  }
  EXPECT_EQ(sentMatrix, 1) << "only the last change, when its pause is over";
  EXPECT_EQ(sentAnimation, 1);
  matrix.Changed();
  // Just the matrix preview is asserted here, because the animation preview may have to wait for
  // its next tick.
  EXPECT_TRUE(matrix.Step(dt, false));
}

class FieldWindowsTest : public EditorTest {
protected:
  // Command codes used to pick messages out of what the robot was sent. Tests take a mark with
  // Sent() and hand it to Bodies, so they see the traffic after that mark alone.
  static constexpr std::uint8_t kSetMatrix = 0x52, kSetAnimation = 0x54, kLoadImage = 0x57, kShowImage = 0x58, kDisplayStop = 0x5A;

  void SetUp() override {
    EditorTest::SetUp();
    // Indexes count from 0 and labels from 1. LEDs sit at 0 and 2 with a gap at 1, which the list
    // test needs to see a hidden line; the one display sits at 1, so display tests select that
    // index first.
    Connect(Module::BitmaskForType(ModuleType::LedRgb, 0) | Module::BitmaskForType(ModuleType::LedRgb, 2) |
            Module::BitmaskForType(ModuleType::LedMatrix, 0) | Module::BitmaskForType(ModuleType::LedDisplay, 1));
    Open("scratch");
    Frames(3);
  }
  // Blocks of the given kinds stacked under the start block.
  std::vector<ScratchElement*> Program(std::initializer_list<const char*> kinds) {
    ScratchBlock* start = nullptr;
    for (ScratchBlock* b : Workspace()->content()->GetComponentsInChildren<ScratchBlock>())
      if (b->startBlock) start = b;
    // The fatal ASSERT_ forms need a function that returns void, hence the EXPECT_ form in this
    // helper.
    EXPECT_NE(start, nullptr);
    ScratchFactory& f = ScratchFactory::Of(*Workspace()->content());
    // New elements land under the factory's parent, so it is set while the stack is built and set
    // back to null afterwards; otherwise later creations would go into the program area as well.
    f.parent = Workspace()->content();
    std::vector<ScratchElement*> out;
    ScratchBlock* last = start;
    // The kinds must name blocks, as the cast is unchecked. Each new block is hooked to the one
    // before it: "shine" and "show image" give start, shine, show image.
    for (const char* kind : kinds) {
      auto* block = static_cast<ScratchBlock*>(f.Create(kind));
      last->MainConnector()->Connect(block);
      last = block;
      out.push_back(block);
    }
    f.parent = nullptr;
    Frames(3);
    return out;
  }
  // Drags the painter's pointer over the pixels from `from` to `to` (row, column), one frame a pixel.
  void Paint(LedScreenCode* painter, std::pair<int, int> from, std::pair<int, int> to) {
    const auto at = [&](int r, int c) { return CentreOf(painter->PixelImage(r, c)->gameObject()); };
    Press(at(from.first, from.second));
    // The longer axis sets the number of steps, so no pixel is skipped on it; the shorter one
    // follows by integer division. From (0,0) to (2,4) the moves go through (0,1), (1,2), (1,3)
    // and (2,4). Equal end points give no steps, so nothing is divided by 0.
    const int steps = std::max(std::abs(to.first - from.first), std::abs(to.second - from.second));
    for (int i = 1; i <= steps; ++i)
      MoveTo(at(from.first + (to.first - from.first) * i / steps, from.second + (to.second - from.second) * i / steps));
    Release(at(to.first, to.second));
  }
  // Null means the window is not open. Once it is, the path below it must exist, and the matrix,
  // display and animation windows share that path.
  static LedScreenCode* WindowPainter(const std::string& window) {
    GameObject* w = Find(window);
    return w ? w->transform().Find("Window/Top/Painter/Pixels")->gameObject()->GetComponent<LedScreenCode>() : nullptr;
  }
  // Null has two meanings here: no such window, or a window without a gallery. Tests tell them
  // apart by checking for the window first.
  static FlowMatrixSelector* Gallery(const std::string& window) {
    GameObject* w = Find(window);
    return w ? w->GetComponentInChildren<FlowMatrixSelector>() : nullptr;
  }
  void TapThumbnail(FlowMatrixSelector* strip, int index) { Tap(strip->Screen(index)->gameObject()); }
  // An object that is not visible has a width of 0.
  static float WidthOf(const GameObject* o) { return testsupport::VisibleScreenRect(*o).value_or(engine::Rect{}).width; }
};

TEST_P(FieldWindowsTest, TheColourWindowWritesTheBlocksNumbersLive) {
  ScratchElement* shine = Program({"shine"})[0];
  auto* swatch = shine->gameObject()->GetComponentInChildren<ScratchColor>();
  ASSERT_NE(swatch, nullptr);
  swatch->SetColor({0.5f, 0.25f, 1.0f, 1});
  EXPECT_EQ(shine->GetElement<ScratchNumpad>("red")->Value(), 128) << "127.5 goes to the even neighbour";
  // 0.25 times 255 is 63.75, an ordinary rounding up to 64, where red is an exact tie.
  EXPECT_EQ(shine->GetElement<ScratchNumpad>("green")->Value(), 64);
  EXPECT_EQ(shine->GetElement<ScratchNumpad>("blue")->Value(), 255);

  Tap(swatch->gameObject());
  Frames(3);
  auto* window = engine::Scene::FindObjectOfType<ScratchColorWindow>();
  ASSERT_NE(window, nullptr) << "a tap on the swatch opens the colour window";
  EXPECT_THAT(testsupport::UnresolvedRequiredHandles(), ::testing::IsEmpty());
  EXPECT_EQ(shine->GetElement<ScratchNumpad>("red")->Value(), 128) << "opening writes nothing";
  Screenshot("colour-window");
  EXPECT_THAT(testsupport::TapTargetViolations(), ::testing::IsEmpty());

  // A tap on the wheel's right edge: red at full brightness.
  GameObject* wheel = Find("Wheel");
  // The wheel's radius is half its width, so 0.45 of the width stays inside the rim: on a wheel
  // 400 pixels wide the tap lands 180 from the centre, with the edge at 200.
  const float radius = 0.45f * WidthOf(wheel);
  TapAt(CentreOf(wheel) + Vector2{radius, 0});
  const engine::Color picked = window->color();
  // A tap that missed the wheel would leave the old colour, and the comparison below would then
  // agree without proving anything.
  EXPECT_FALSE(picked == (engine::Color{0.5f, 0.25f, 1, 1})) << "the tap picked another colour";
  // The expected numbers come from the window's own colour, rounded half to even as the block does
  // it. This checks that window and block agree, not which exact hue the tap hits.
  for (auto [id, channel] : {std::pair{"red", picked.r}, std::pair{"green", picked.g}, std::pair{"blue", picked.b}})
    EXPECT_EQ(shine->GetElement<ScratchNumpad>(id)->Value(), engine::RoundHalfEven(channel * 255)) << id;
  EXPECT_EQ(swatch->image->color(), swatch->color());

  // The brightness slider pulled to its left end: black.
  GameObject* slider = Find("Brightness");
  // The pull ends a full width left of the centre, well past the slider's end: on a slider 300
  // wide it goes from +60 to -300 while the end is at -150. The slider has to hold at its minimum.
  Drag(CentreOf(slider) + Vector2{WidthOf(slider) * 0.2f, 0}, CentreOf(slider) - Vector2{WidthOf(slider), 0});
  EXPECT_EQ(shine->GetElement<ScratchNumpad>("red")->Value(), 0);
  Tap("Done");
  Frames(2);
  EXPECT_EQ(engine::Scene::FindObjectOfType<ScratchColorWindow>(), nullptr);

  // A reporter in the green slot: a black swatch that opens nothing.
  ScratchFactory& f = ScratchFactory::Of(*Workspace()->content());
  f.parent = Workspace()->content();
  auto* reporter = f.Create("add")->gameObject()->GetComponent<ScratchVariable>();
  f.parent = nullptr;
  // The id "green" finds both the number field and the connector of the same slot, depending on
  // the type asked for.
  shine->GetElement<ScratchVariableConnector>("green")->Connect(reporter);
  Frames(3);
  EXPECT_EQ(swatch->image->color(), engine::Color::Black());
  Tap(swatch->gameObject());
  Frames(2);
  EXPECT_EQ(engine::Scene::FindObjectOfType<ScratchColorWindow>(), nullptr);
}

TEST_P(FieldWindowsTest, TheMatrixWindowPaintsTheBlocksPictureAndPreviewsItThrottled) {
  ScratchElement* image = Program({"show image"})[0];
  auto* field = image->GetElement<ScratchMatrix>("matrix");
  ASSERT_NE(field, nullptr);
  // The mark is taken before the tap, so the picture sent by the window's first frame is counted.
  const std::size_t before = Sent();
  Tap(field->gameObject());
  Frames(3);
  ASSERT_TRUE(Find("MatrixWindow"));
  EXPECT_FALSE(Gallery("MatrixWindow")) << "the LED matrix has no gallery";
  EXPECT_EQ(Bodies(kSetMatrix, before).size(), 1u) << "the first frame shows the picture on the robot";
  // A matrix message ends with the index of the module, here 0, after the picture's eight bytes.
  EXPECT_EQ(Bodies(kSetMatrix, before)[0].back(), 0) << "on the block's matrix";

  LedScreenCode* painter = WindowPainter("MatrixWindow");
  ASSERT_NE(painter, nullptr);
  Paint(painter, {3, 1}, {3, 6});
  // The window is still open at this point, so the strokes reach the block's field as they are
  // drawn and not on Done.
  for (int c = 1; c <= 6; ++c) EXPECT_TRUE(field->icon.Get(3, c)) << c;
  // The field keeps its data in icon and draws through picture, so both have to be checked.
  EXPECT_TRUE(field->picture->matrix().Get(3, 4)) << "the block draws its picture";
  Seconds(0.5);
  Screenshot("matrix-window");
  EXPECT_THAT(testsupport::TapTargetViolations(), ::testing::IsEmpty());

  // A second of drawing, a pixel every frame: at most five pictures reach the robot.
  const std::size_t drawing = Sent();
  Press(CentreOf(painter->PixelImage(0, 0)->gameObject()));
  // The pointer runs down column 0, then column 1 and so on: i = 9 is row 1, column 1. Every move
  // meets a pixel not yet visited, so the picture can change on each frame.
  for (int i = 0; i < 64; ++i) MoveTo(CentreOf(painter->PixelImage(i % 8, (i / 8) % 8)->gameObject()));
  Release(CentreOf(painter->PixelImage(7, 7)->gameObject()));
  Frames(2);
  const auto sent = Bodies(kSetMatrix, drawing).size();
  // Five sends fit into the second itself. The press, the release and the two closing frames run a
  // little past it, which lets a sixth through.
  EXPECT_GE(sent, 5u);
  EXPECT_LE(sent, 6u);
  // Nothing changes: nothing is sent.
  const std::size_t idle = Sent();
  Seconds(1);
  EXPECT_TRUE(Bodies(kSetMatrix, idle).empty());

  // A stroke along the gap between rows 5 and 6 (pressed there, not on a pixel) paints one of
  // them from column 1 to 6.
  {
    // The grid is emptied first, or pixels from the earlier drawing would be counted as part of
    // the stroke.
    Tap("Clear");
    // The midpoint of two pixel centres lies between the rows, so the painter has to choose a row.
    const auto gap = [&](int c) {
      return (CentreOf(painter->PixelImage(5, c)->gameObject()) + CentreOf(painter->PixelImage(6, c)->gameObject())) * 0.5f;
    };
    Press(gap(1));
    for (int c = 2; c <= 6; ++c) MoveTo(gap(c));
    Release(gap(6));
    Frames(2);
    int lit5 = 0, lit6 = 0;
    for (int c = 1; c <= 6; ++c) {
      lit5 += field->icon.Get(5, c);
      lit6 += field->icon.Get(6, c);
    }
    // Either row may be chosen, but it must be kept. A stroke that hopped over after four pixels
    // would give 4 and 2, failing here and on the next line.
    EXPECT_EQ(std::max(lit5, lit6), 6) << "the swipe along the gap painted a row";
    EXPECT_EQ(std::min(lit5, lit6), 0);
  }

  Tap("Rotate");
  EXPECT_EQ(field->rotation, 1);
  Tap("Clear");
  EXPECT_FALSE(field->icon.Any());
  const std::size_t closing = Sent();
  Tap("Done");
  Frames(3);
  EXPECT_FALSE(Find("MatrixWindow"));
  // Stops the test before back() is asked of an empty list.
  ASSERT_FALSE(Bodies(kSetMatrix, closing).empty());
  // Eight empty picture bytes, then the module index 0.
  EXPECT_EQ(Bodies(kSetMatrix, closing).back(), (std::vector<std::uint8_t>{0, 0, 0, 0, 0, 0, 0, 0, 0})) << "closing: all off";
}

TEST_P(FieldWindowsTest, TheDisplayWindowKeepsAGalleryAcrossWindows) {
  auto blocks = Program({"show image display", "show image display"});
  auto* first = blocks[0]->GetElement<ScratchMatrix>("display");
  auto* second = blocks[1]->GetElement<ScratchMatrix>("display");
  // The connected display has index 1, so the first block is pointed at it before its window
  // opens.
  blocks[0]->GetElement<ScratchPopdown>("index")->Select(1);
  const std::size_t before = Sent();
  Tap(first->gameObject());
  Frames(3);
  ASSERT_TRUE(Find("DisplayWindow"));
  EXPECT_EQ(Session()->pictures().Count(), 1) << "the block's picture joins the gallery";
  // A display picture goes up as two load messages, and one show message then follows. The second
  // byte of the show message is the display's index.
  ASSERT_EQ(Bodies(kLoadImage, before).size(), 2u) << "two halves, then shown";
  EXPECT_EQ(Bodies(kShowImage, before).size(), 1u);
  EXPECT_EQ(Bodies(kShowImage, before)[0][1], 1) << "on display 2";
  Paint(WindowPainter("DisplayWindow"), {2, 2}, {2, 12});
  EXPECT_TRUE(first->icon.Get(2, 7));
  // The stroke reaches the block and its gallery picture together, so the gallery needs no saving
  // step.
  EXPECT_TRUE(Session()->pictures().At(0)->values->Get(2, 7)) << "the gallery picture follows";

  // A new picture: the block shows it (empty), the first stays in the gallery.
  FlowMatrixSelector* strip = Gallery("DisplayWindow");
  ASSERT_NE(strip, nullptr);
  Tap("AddPicture");
  Frames(2);
  EXPECT_EQ(Session()->pictures().Count(), 2);
  EXPECT_FALSE(first->icon.Any());
  // The second picture is drawn in rows 10 to 13, so a lit pixel at row 2 later on can come from
  // the first picture alone.
  Paint(WindowPainter("DisplayWindow"), {10, 4}, {13, 4});
  Seconds(0.3);
  Screenshot("display-window");
  EXPECT_THAT(testsupport::TapTargetViolations(), ::testing::IsEmpty());
  TapThumbnail(strip, 0);
  EXPECT_TRUE(first->icon.Get(2, 7)) << "picking a thumbnail picks its picture";
  const std::size_t closing = Sent();
  Tap("Done");
  Frames(3);
  // Exactly one stop message, whose single byte is the display index.
  EXPECT_EQ(Bodies(kDisplayStop, closing), (std::vector<std::vector<std::uint8_t>>{{1}})) << "closing stops the display";

  // The other block's window offers the same gallery with the block's own picture added (opening
  // keeps it), and deleting a thumbnail deletes its picture.
  const BoolGrid own = ScratchAnimationWindow::BuiltInPicture(1);
  second->SetPicture(own);
  Tap(second->gameObject());
  Frames(2);
  // The earlier selector went away with its window, so the strip has to be fetched again.
  strip = Gallery("DisplayWindow");
  ASSERT_EQ(strip->screenCount(), 3) << "two pictures and the block's own";
  EXPECT_EQ(Session()->pictures().Count(), 3);
  EXPECT_EQ(second->icon, own) << "opening the window keeps the block's picture";
  // The block's own picture was added last and stands selected; selecting another one would have
  // replaced what the block shows.
  EXPECT_EQ(strip->Selected(), 2);
  Press(CentreOf(strip->Screen(1)->gameObject()));
  Seconds(0.7);
  Release(CentreOf(strip->Screen(1)->gameObject()));
  Seconds(0.3);
  // The cross is found whether or not it shows, so the long press is proved by its being active
  // and not by its being there.
  GameObject* cross = strip->Screen(1)->gameObject()->transform().Find("Cross")->gameObject();
  ASSERT_TRUE(cross->activeInHierarchy()) << "a long press offers deletion";
  Tap(cross);
  Seconds(0.5);
  EXPECT_EQ(strip->screenCount(), 2);
  EXPECT_EQ(Session()->pictures().Count(), 2) << "the picture leaves the gallery with its thumbnail";
  // The first picture is still at index 0, so the deletion took the one whose thumbnail was held.
  EXPECT_TRUE(Session()->pictures().At(0)->values->Get(2, 7));
}

TEST_P(FieldWindowsTest, TheAnimationWindowPicksBuiltInsDrawsFramesAndPlaysUnderItsId) {
  ScratchElement* block = Program({"play animation display"})[0];
  block->GetElement<ScratchPopdown>("index")->Select(1);
  auto* field = block->GetElement<ScratchAnimation>("animation");
  Tap(field->gameObject());
  Frames(2);
  auto* window = engine::Scene::FindObjectOfType<ScratchAnimationWindow>();
  ASSERT_NE(window, nullptr);
  FlowMatrixSelector* strip = Gallery("AnimationWindow");
  // Screens 0 to 2 are the built-ins and 3 is the block's own, which is selected from the start.
  ASSERT_EQ(strip->screenCount(), 4) << "three built-ins and the block's own";
  EXPECT_EQ(strip->Selected(), 3);

  // Built-in 1: locked grid, the block's index 1; Clear does nothing to it.
  TapThumbnail(strip, 1);
  EXPECT_EQ(field->animationIndex(), 1);
  LedScreenCode* painter = WindowPainter("AnimationWindow");
  EXPECT_FALSE(painter->enabled()) << "a built-in cannot be drawn";
  EXPECT_TRUE(painter->matrix().Get(7, 0)) << "its picture shows";
  // This is a copy. A reference would be compared with itself after the reset and could not show a
  // change.
  const BoolGrid builtIn = *Session()->animations().At(1)->frames[0]->values;
  // Reset is called directly, so the check does not depend on whether a button can be tapped.
  window->Reset();
  EXPECT_EQ(*Session()->animations().At(1)->frames[0]->values, builtIn) << "a reset of a built-in does nothing";
  EXPECT_FALSE(block->GetElement<ScratchNumpad>("fps")->Enabled()) << "a built-in has its own speed";

  // Own animation: frame 1 and frame 2 drawn.
  TapThumbnail(strip, 3);
  EXPECT_EQ(field->animationIndex(), ScratchAnimation::OwnAnimation);
  EXPECT_TRUE(painter->enabled());
  Paint(painter, {4, 4}, {4, 11});
  Tap("NextFrame");
  // frame() counts from 0 and the label from 1, so frame 1 reads "2/5".
  EXPECT_EQ(window->frame(), 1);
  EXPECT_EQ(Find("FrameLabel")->GetComponent<engine::Text>()->text(), "2/5");
  EXPECT_FALSE(painter->matrix().Any()) << "frame 2 is empty";
  Paint(painter, {11, 4}, {11, 11});
  EXPECT_TRUE(field->animation.frames[0]->values->Get(4, 8));
  EXPECT_TRUE(field->animation.frames[1]->values->Get(11, 8));
  EXPECT_TRUE(field->picture->matrix().Get(4, 8)) << "the block shows frame 1";
  Tap("PreviousFrame");
  Tap("PreviousFrame");
  // Two steps back from frame 1 go to 0 and then wrap round to 4, the last of five.
  EXPECT_EQ(window->frame(), 4) << "from 1 back past the start to 5";
  // The robot's three animations lead the strip, right after the add tile; the child's follow.
  const auto order = [&] {
    // Reads the strip from its child order and translates each child into its screen index.
    // Children that are no screen, such as the add tile, contribute nothing. An index tells when a
    // screen was added, its place in this list where it stands.
    std::vector<int> out;
    GameObject* c = strip->container.Get()->gameObject();
    for (int i = 0; i < c->childCount(); ++i)
      for (int k = 0; k < strip->screenCount(); ++k)
        if (strip->Screen(k)->gameObject() == c->child(i)) out.push_back(k);
    return out;
  };
  EXPECT_EQ(order(), (std::vector<int>{0, 1, 2, 3}));
  Seconds(0.5);
  Screenshot("animation-window");
  EXPECT_THAT(testsupport::TapTargetViolations(), ::testing::IsEmpty());

  // A new animation is drawn from its first frame, and it comes after the built-ins too.
  Tap("NextFrame");
  ASSERT_EQ(Find("FrameLabel")->GetComponent<engine::Text>()->text(), "1/5");
  // Moves off the first frame on purpose: had the window stayed at frame 0, the jump back to it
  // after AddPicture could not be seen.
  Tap("NextFrame");
  Tap("AddPicture");
  Frames(2);
  EXPECT_EQ(strip->Selected(), 4);
  EXPECT_EQ(window->frame(), 0);
  EXPECT_EQ(Find("FrameLabel")->GetComponent<engine::Text>()->text(), "1/5") << "a new animation starts at its first frame";
  EXPECT_EQ(order(), (std::vector<int>{0, 1, 2, 4, 3})) << "built-ins first, then the child's, newest first";
  // Back to the animation with two drawn frames, since the new one is empty and Play is to send
  // something.
  TapThumbnail(strip, 3);

  // Play: two frames go up and play under id 119; no picture preview until the robot answers.
  const std::size_t play = Sent();
  Tap("Play");
  Frames(2);
  const auto animation = Bodies(kSetAnimation, play);
  ASSERT_EQ(animation.size(), 1u);
  EXPECT_EQ(animation[0][0], ScratchAnimationWindow::PreviewId);
  // Byte 0 carries the id and byte 6 the number of frames. The animation has five, of which the
  // three empty ones are not counted.
  EXPECT_EQ(animation[0][6], 2) << "two lit frames";
  EXPECT_TRUE(window->previewing());
  const std::size_t waiting = Sent();
  Paint(painter, {1, 1}, {1, 3});
  // Half a second is longer than two preview pauses, so the stroke just drawn would have gone out
  // by now if previews were not held back.
  Seconds(0.5);
  EXPECT_TRUE(Bodies(kLoadImage, waiting).empty()) << "no picture preview while it plays";
  ASSERT_TRUE(RunUntil([&] { return !window->previewing(); }, 5)) << "the robot's answer to 119";
  const std::size_t after = Sent();
  Seconds(0.3);
  // Two load messages are the two halves of one picture: the stroke held back during play is sent
  // once.
  EXPECT_EQ(Bodies(kLoadImage, after).size(), 2u) << "the drawing since shows again";

  // A robot that never answers: the pictures come back after the time-out.
  robot()->Silence(kSetAnimation);
  Tap("Play");
  // One second short of the time-out the window must still be waiting; the next line then allows
  // two seconds, so the end has to fall within about a second of the limit.
  Seconds(ScratchAnimationWindow::PreviewTimeoutSeconds - 1);
  EXPECT_TRUE(window->previewing());
  EXPECT_TRUE(RunUntil([&] { return !window->previewing(); }, 2));
}

TEST_P(FieldWindowsTest, TheListWindowShowsTheModulesTheRobotHasAndPicksOne) {
  ScratchElement* shine = Program({"shine", "show image display"})[0];
  auto* drop = shine->GetElement<ScratchPopdown>("index");
  ASSERT_NE(drop, nullptr);
  // The list keeps an entry for each of eight indexes and hides those without a module, so an
  // entry's position remains its module index.
  EXPECT_EQ(drop->values().size(), 8u);
  EXPECT_TRUE(drop->Visible(0));
  EXPECT_FALSE(drop->Visible(1)) << "the robot has no LED 2";
  Tap(drop->gameObject());
  Frames(2);
  auto* window = engine::Scene::FindObjectOfType<ScratchPopdownWindow>();
  ASSERT_NE(window, nullptr) << "a tap on the drop-down opens its list";
  EXPECT_TRUE(drop->open());
  int shown = 0;
  // Hidden lines exist as inactive objects, so the active ones are counted and not the size of the
  // list.
  for (const auto& line : window->lines()) shown += line->gameObject()->activeSelf();
  EXPECT_EQ(shown, 2) << "LED 1 and LED 3";
  Screenshot("list-window");
  EXPECT_THAT(testsupport::TapTargetViolations(), ::testing::IsEmpty());
  // Index 2 is the third line but the second one shown. Choosing it must give module index 2,
  // labelled "led 3", and not the position among the visible lines.
  Tap(window->lines()[2]);
  Frames(2);
  EXPECT_EQ(drop->selected, 2);
  EXPECT_EQ(drop->text(), "led 3");
  EXPECT_FALSE(drop->open());
  EXPECT_EQ(engine::Scene::FindObjectOfType<ScratchPopdownWindow>(), nullptr) << "a choice closes the list";

  // An open list follows the robot: when its last module goes, it closes.
  ScratchPopdown* displays = nullptr;
  // The drop-down is found through the module type it stands for, so the test does not depend on
  // where it sits in the stack.
  for (auto* m : Workspace()->content()->GetComponentsInChildren<ScratchPopdownModule>())
    if (m->module() == ModuleType::LedDisplay) displays = m->popdown();
  ASSERT_NE(displays, nullptr);
  Tap(displays->gameObject());
  Frames(2);
  ASSERT_NE(engine::Scene::FindObjectOfType<ScratchPopdownWindow>(), nullptr);
  // Index 1 is the sole display, so hiding it leaves the list with nothing to offer.
  displays->SetVisible(1, false);
  Frames(2);
  EXPECT_EQ(engine::Scene::FindObjectOfType<ScratchPopdownWindow>(), nullptr);
  EXPECT_FALSE(displays->open());
  Tap(displays->gameObject());
  Frames(2);
  EXPECT_EQ(engine::Scene::FindObjectOfType<ScratchPopdownWindow>(), nullptr) << "no entry to show: no list";
}

TEST_P(FieldWindowsTest, PictureBlocksDrawTheirPictures) {
  auto blocks = Program({"show image", "show image display", "play animation display", "shine"});
  BoolGrid smile(8, 8);
  for (int c = 2; c <= 5; ++c) smile.Set(1, c, true);
  smile.Set(5, 2, true);
  smile.Set(5, 5, true);
  blocks[0]->GetElement<ScratchMatrix>("matrix")->SetPicture(smile);
  BoolGrid frame = ScratchAnimationWindow::BuiltInPicture(0);
  blocks[1]->GetElement<ScratchMatrix>("display")->SetPicture(frame);
  auto* animation = blocks[2]->GetElement<ScratchAnimation>("animation");
  animation->animation.frames[0]->SetValues(ScratchAnimationWindow::BuiltInPicture(2));
  // The frame's values were set behind the field's back, so the picture must be redrawn by hand;
  // SetPicture on the fields above does that itself.
  animation->RefreshPicture();
  blocks[3]->gameObject()->GetComponentInChildren<ScratchColor>()->SetColor({1, 0.5f, 0, 1});
  Frames(3);
  EXPECT_TRUE(blocks[0]->GetElement<ScratchMatrix>("matrix")->picture->matrix().Get(5, 5));
  EXPECT_EQ(blocks[1]->GetElement<ScratchMatrix>("display")->picture->matrix(), frame);
  Screenshot("picture-blocks");

  // Saved and read back, the pictures are drawn again.
  const ScratchProjectXml xml = Workspace()->Capture();
  // The program was captured before this. All the blocks have to be gone before loading, so that
  // the matrix found below can only be one that was read back.
  for (ScratchElement* b : blocks) engine::Destroy(b->gameObject());
  Frames(2);
  Workspace()->Load(xml);
  Frames(3);
  ScratchMatrix* loaded = nullptr;
  for (auto* m : Workspace()->content()->GetComponentsInChildren<ScratchMatrix>())
    if (m->Size() == 8) loaded = m;
  ASSERT_NE(loaded, nullptr);
  // The drawn picture is compared, not the stored grid, so loading must also have redrawn it.
  EXPECT_EQ(loaded->picture->matrix(), smile);
}

// The style's name is used unchanged as the test name suffix, so each name in kLayoutStyles must
// be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Styles, FieldWindowsTest, ::testing::ValuesIn(testsupport::kLayoutStyles),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace blocks_test
