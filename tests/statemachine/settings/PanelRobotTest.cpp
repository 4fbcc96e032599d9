// What open panels tell the simulated robot: the LED previews and their rates, the blanking on
// close, the live readings asked for twice a second, and the one-off commands of buttons.
#include "link/Module.h"
#include "statemachine/display/MatrixFont.h"
#include "statemachine/elements/DisplayDataHolders.h"
#include "statemachine/elements/ScreenDataHolders.h"
#include "statemachine/settings/PanelHost.h"

namespace {

using namespace settingstest;
using Bytes = std::vector<std::uint8_t>;

// ORs one bit per listed type and index into the mask that Connect puts into the robot's
// configuration, so a test names just the modules its robot carries. An empty list gives 0.
std::uint64_t Modules(std::initializer_list<std::pair<ModuleType, int>> list) {
  std::uint64_t mask = 0;
  for (auto [type, index] : list) mask |= Module::BitmaskForType(type, index);
  return mask;
}

// Adds nothing to the host; its own name makes a separate googletest suite, so the instantiation
// further down runs these tests and no others.
class PanelRobotTest : public PanelHostTest {};

}  // namespace

TEST_P(PanelRobotTest, MatrixPicturePreviewsAtMostTwentyTimesASecondAndBlanksOnClose) {
  Connect(Modules({{ModuleType::LedMatrix, 0}, {ModuleType::LedMatrix, 1}}));
  engine::GameObject* tile = MakeTile(Side::Action, "screen", 1);
  auto* holder = tile->GetComponent<ScreenDataHolder>();
  holder->matrix()->Set(0, 0, true);
  // Taken after the tile is made and before the panel opens, so what Sent finds from here on is
  // the opening's own traffic.
  const std::size_t start = ReceivedCount();
  FieldPanel* panel = OpenPanel(tile);
  auto previews = Sent(0x52, start);
  ASSERT_EQ(previews.size(), 1u) << "one preview for the opening, untouched since";
  // Eight picture bytes, then the element number. Pixel (0, 0) is bit 0 of the first byte, hence
  // 1; the closing 1 is the tile's element, not a pixel.
  EXPECT_EQ(previews[0].body, (Bytes{1, 0, 0, 0, 0, 0, 0, 0, 1}));

  // Painting over eight frames (an eighth of a second) sends at most three previews.
  LedScreenCode* painter = panel->View("ledScreen")->painter.Get();
  const std::size_t before = ReceivedCount();
  for (int column = 1; column < 8; ++column) {
    Tap(painter->PixelImage(0, column)->gameObject());
  }
  // A preview held back by the rate limit needs these frames to go out; without them the last one
  // could still lack the final pixels.
  Frames(4);
  previews = Sent(0x52, before);
  ASSERT_GE(previews.size(), 2u);
  for (std::size_t i = 1; i < previews.size(); ++i) EXPECT_GE(previews[i].time - previews[i - 1].time, 0.05 - 1e-6);
  EXPECT_EQ(previews.back().body, (Bytes{0xFF, 0, 0, 0, 0, 0, 0, 0, 1})) << "the last preview shows the whole row";
  EXPECT_EQ(holder->matrix()->Get(0, 7), true) << "painting reaches the holder";

  // A turn previews the turned picture; the holder's picture stays unturned.
  Tap(panel->View("rotate")->button);
  Frames(4);
  // The full row sat in one byte as 0xFF. One turn makes it a column, so each of the eight bytes
  // keeps a single bit, 0x80.
  EXPECT_EQ(Sent(0x52).back().body, (Bytes{0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 1}));
  EXPECT_EQ(holder->rotation, 1);

  Close();
  // Sent without a start searches the whole log, and back() is its newest frame. The blank picture
  // still carries element 1, as it must address the matrix that was previewed.
  EXPECT_EQ(Sent(0x52).back().body, (Bytes{0, 0, 0, 0, 0, 0, 0, 0, 1})) << "closing blanks the matrix";
}

TEST_P(PanelRobotTest, MatrixTextPreviewsItsFirstGlyph) {
  Connect(Modules({{ModuleType::LedMatrix, 0}}));
  FieldPanel* panel = Open(Side::Action, "screentext");
  // Round brackets matter: Bytes(9, 0) is nine zero bytes, eight for the picture and one for
  // element 0, while Bytes{9, 0} would be two bytes.
  EXPECT_EQ(Sent(0x52).back().body, (Bytes(9, 0))) << "an empty text shows a blank matrix";
  panel->View("text")->input->SetText("Hi");
  Frames(2);
  // The expected bytes come from the font itself, so a redrawn letter does not break the test;
  // only the layout, eight glyph bytes and then the element, is fixed here.
  const MatrixGlyph h = MatrixFont::GlyphFor('H');
  Bytes expected(h.begin(), h.end());
  expected.push_back(0);
  EXPECT_EQ(Sent(0x52).back().body, expected);
  Tap(panel->View("rotate")->button);
  Frames(2);
  const MatrixGlyph turned = MatrixFont::RotateMatrix(h, 1);
  expected.assign(turned.begin(), turned.end());
  expected.push_back(0);
  EXPECT_EQ(Sent(0x52).back().body, expected);
  // In UTF-8 the accented letter takes two bytes, 0xC3 0xA9. The plain t after it must not step
  // in: the preview shows the first letter or nothing.
  panel->View("text")->input->SetText("\xC3\xA9t\xC3\xA9");
  Frames(2);
  EXPECT_EQ(Sent(0x52).back().body, (Bytes(9, 0))) << "a letter the font lacks previews blank";
  Close();
  EXPECT_EQ(Sent(0x52).back().body, (Bytes(9, 0)));
}

TEST_P(PanelRobotTest, DisplayPicturePreviewsEveryFifthOfASecondAndStopsOnClose) {
  Connect(Modules({{ModuleType::LedDisplay, 0}}));
  engine::GameObject* tile = MakeTile(Side::Action, "display");
  tile->GetComponent<DisplayDataHolder>()->matrix()->Set(15, 0, true);
  const std::size_t start = ReceivedCount();
  FieldPanel* panel = OpenPanel(tile);
  // One picture takes two 0x57 frames for its halves and one 0x58 frame that names the picture to
  // show, so counting 0x58 counts previews.
  ASSERT_EQ(Sent(0x57, start).size(), 2u) << "the two halves of one preview";
  const auto shown = Sent(0x58, start);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].body[0], DisplayDataHolder::PreviewId);
  // Here column 0 is the high bit and row 15 the top, unlike the LED matrix, where column 0 is the
  // low bit.
  EXPECT_EQ(Sent(0x57, start)[0].body[1], 0x80) << "the top left pixel";

  LedScreenCode* painter = panel->View("ledScreen")->painter.Get();
  const std::size_t before = ReceivedCount();
  for (int column = 1; column < 12; ++column) Tap(painter->PixelImage(15, column)->gameObject());
  Seconds(0.25);
  const auto previews = Sent(0x58, before);
  ASSERT_GE(previews.size(), 1u);
  for (std::size_t i = 1; i < previews.size(); ++i) EXPECT_GE(previews[i].time - previews[i - 1].time, 0.2 - 1e-6);

  Tap(panel->View("reset")->button);
  Seconds(0.25);
  // No start index: the count of one also shows that connecting, opening and painting sent no stop
  // of their own.
  EXPECT_EQ(Sent(0x5A).size(), 1u) << "an empty picture stops the display";
  Close();
  EXPECT_EQ(Sent(0x5A).size(), 2u) << "and so does closing";
}

TEST_P(PanelRobotTest, ThresholdPanelAsksTwiceASecondForItsOwnModuleUntilClosedOrTheLinkIsLost) {
  Connect(Modules({{ModuleType::Lightsensor, 0}, {ModuleType::Lightsensor, 1}}));
  robot()->SetLight(0, 3781);
  robot()->SetLight(1, 785);
  const std::size_t start = ReceivedCount();
  FieldPanel* panel = Open(Side::Trigger, "light", 1);
  Seconds(1.6);
  const auto asked = Sent(0x80, start);
  // Counting starts before Open, which itself runs half a second, so the window is about 2.1 s.
  // Asks at 0, 0.5, 1, 1.5 and 2 s make five; three allows for a late start.
  ASSERT_GE(asked.size(), 3u);
  ASSERT_LE(asked.size(), 5u);
  for (const auto& f : asked) EXPECT_EQ(f.body, (Bytes{1})) << "its own module";
  for (std::size_t i = 1; i < asked.size(); ++i) EXPECT_NEAR(asked[i].time - asked[i - 1].time, 0.5, 0.02);
  EXPECT_NEAR(panel->View("current")->bar->fillAmount(), 0.5f, 0.01f);
  EXPECT_EQ(panel->View("current")->value->text(), "50%");

  // A reading of another module does not move the bar.
  ZukiInterface::LightLevelEvent.Raise(3781, 0);
  EXPECT_NEAR(panel->View("current")->bar->fillAmount(), 0.5f, 0.01f);

  ZukiPlugin::DisconnectDevice(false);
  Frames(2);
  const std::size_t dropped = ReceivedCount();
  Seconds(1.1);
  EXPECT_EQ(Sent(0x80, dropped).size(), 0u) << "no asking without a link";
  Close();
}

TEST_P(PanelRobotTest, ClosedPanelsAskNothing) {
  Connect(Modules({{ModuleType::Ultrasonic, 0}, {ModuleType::Accelerometer, 0}, {ModuleType::Linetracker, 0}}));
  for (const char* key : {"obstacle", "accelerometer", "linetracker_trigger"}) {
    SCOPED_TRACE(key);
    Open(Side::Trigger, key);
    Seconds(0.6);
    Close();
    // Close has already waited for the pop-up to shrink away. The whole log is compared, not one
    // command, so a frame of any kind sent afterwards fails.
    const std::size_t closed = ReceivedCount();
    Seconds(1.1);
    EXPECT_EQ(ReceivedCount(), closed);
  }
}

TEST_P(PanelRobotTest, ButtonsSendTheirOneCommand) {
  Connect(Modules({{ModuleType::Servo, 2}}));
  FieldPanel* sound = Open(Side::Action, "sound", 3);
  Tap(sound->View("preview")->button);
  Frames(2);
  ASSERT_EQ(Sent(0x61).size(), 1u);
  EXPECT_EQ(Sent(0x61)[0].body, (Bytes{3}));
  Close();
  FieldPanel* servo = Open(Side::Action, "servo", 2);
  Tap(servo->View("reset")->button);
  Frames(2);
  ASSERT_EQ(Sent(0x66).size(), 1u);
  EXPECT_EQ(Sent(0x66)[0].body, (Bytes{2}));
  Close();
}

TEST_P(PanelRobotTest, DisplayGalleryIsSharedAndEachTileEditsItsOwnCopy) {
  Connect(Modules({{ModuleType::LedDisplay, 0}}));
  engine::GameObject* first = MakeTile(Side::Action, "display");
  first->GetComponent<DisplayDataHolder>()->matrix()->Set(3, 3, true);
  FieldPanel* panel = OpenPanel(first);
  ASSERT_EQ(Session()->pictures().entries().size(), 1u) << "a picture not in the gallery is added as a copy";
  EXPECT_NE(Session()->pictures().entries()[0], first->GetComponent<DisplayDataHolder>()->matrix());
  Close();

  // A second tile picks the first picture: it shares it until its first edit.
  engine::GameObject* second = MakeTile(Side::Action, "display");
  panel = OpenPanel(second);
  ASSERT_EQ(Session()->pictures().entries().size(), 2u) << "the empty picture joins the gallery";
  Tap(panel->View("gallery")->options[0]);
  auto* holder = second->GetComponent<DisplayDataHolder>();
  EXPECT_EQ(holder->matrix(), Session()->pictures().entries()[0]);
  Tap(panel->View("ledScreen")->painter->PixelImage(5, 5)->gameObject());
  EXPECT_NE(holder->matrix(), Session()->pictures().entries()[0]) << "the tile edits its own copy";
  EXPECT_TRUE(Session()->pictures().entries()[0]->Get(5, 5)) << "the entry takes the edit";
  EXPECT_FALSE(first->GetComponent<DisplayDataHolder>()->matrix()->Get(5, 5)) << "other tiles keep theirs";

  // Deleting the chosen entry takes it out of the gallery; the numbers keep matching.
  Tap(panel->View("galleryDelete")->button);
  ASSERT_EQ(Session()->pictures().entries().size(), 1u);
  // An option left without an entry is hidden, not removed, so options[1] can still be read here.
  EXPECT_FALSE(panel->View("gallery")->options[1]->gameObject()->activeSelf());
  EXPECT_TRUE(holder->matrix()->Get(5, 5)) << "the tile keeps its picture";
  Close();
}

// Runs the suite once per layout style, with the style's name as the suffix. googletest makes the
// instances at start-up, so the test below this line is included.
INSTANTIATE_TEST_SUITE_P(Styles, PanelRobotTest, ::testing::ValuesIn(testsupport::kLayoutStyles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(PanelRobotTest, AnimationPreviewPlaysAsOneNineteenAndTheStillPreviewWaitsForItsAnswer) {
  Connect(Modules({{ModuleType::LedDisplay, 0}}));
  FieldPanel* panel = Open(Side::Action, "displayanimation");
  Tap(panel->View("animation")->options[3]);  // the painted frames
  Tap(panel->View("ledScreen")->painter->PixelImage(8, 8)->gameObject());
  Seconds(0.3);
  EXPECT_FALSE(Sent(0x58).empty()) << "the frame being painted previews as a still picture";

  // The robot leaves the play command unanswered, so only the panel's own time limit can end the
  // wait.
  robot()->Silence(0x54);
  Tap(panel->View("play")->button);
  Frames(2);
  ASSERT_EQ(Sent(0x54).size(), 1u);
  EXPECT_EQ(Sent(0x54)[0].body[0], 119);
  const std::size_t playing = ReceivedCount();
  // Paints during the animation, so there is a still picture due that has to be held back.
  Tap(panel->View("ledScreen")->painter->PixelImage(9, 9)->gameObject());
  ZukiInterface::ActionResponseEvent.Raise(7, 1);  // another id ends nothing
  Seconds(1);
  EXPECT_TRUE(Sent(0x58, playing).empty()) << "no still picture over the animation";
  // 1 s and 9.5 s make 10.5 s, just past the ten-second limit.
  Seconds(9.5);
  EXPECT_FALSE(Sent(0x58, playing).empty()) << "an unanswered preview gives way after ten seconds";

  // A late answer while no preview is pending changes nothing; a reset on a built-in does nothing.
  ZukiInterface::ActionResponseEvent.Raise(119, 1);
  auto* holder = panel->Holder<DisplayAnimationDataHolder>();
  // Switching to a built-in and back must keep the painted frames: only the choice changes, and
  // the reset is hidden meanwhile.
  Tap(panel->View("animation")->options[0]);
  EXPECT_EQ(holder->index, 0);
  EXPECT_FALSE(panel->View("reset")->root->activeSelf());
  Tap(panel->View("animation")->options[3]);
  EXPECT_TRUE(holder->animation->frames[0]->values->Get(8, 8)) << "the painted frame is still there";
  Close();
  EXPECT_FALSE(Sent(0x5A).empty());
}
