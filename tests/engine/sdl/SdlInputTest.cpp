// SDL's events through the translation, without a window: synthetic events into SdlInput::Handle.
#include <gtest/gtest.h>
#include <unistd.h>

#include <thread>

#include "engine/core/FrameDemand.h"
#include "engine/input/MotionSensors.h"
#include "engine/input/TiltStandIn.h"
#include "engine/input/WindowInput.h"
#include "engine/sdl/SdlInput.h"
#include "engine/ui/InputState.h"
#include "engine/ui/UiInput.h"

namespace engine {
namespace {

class SdlInputTest : public ::testing::Test {
protected:
  void SetUp() override {
    WindowInput::SetScreenSize(800, 600);
    TiltStandIn::Install(true, true);
  }
  static SDL_Event Key(Uint32 type, SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    return e;
  }
};

TEST_F(SdlInputTest, MouseEventsMadeUpFromTouchesAreDropped) {
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 10;
  e.button.y = 20;
  e.button.which = SDL_TOUCH_MOUSEID;
  SdlInput::Handle(e);
  EXPECT_EQ(UiInput::mousePosition(), (Vector2{0, 0}));
  e.button.which = 0;
  SdlInput::Handle(e);
  EXPECT_EQ(UiInput::mousePosition(), (Vector2{10, 579}));
}

// The window shows the screen at half its size from window pixel (10, 5), on a display with two
// pixels per mouse unit: pointers land on the screen pixel drawn under them.
TEST_F(SdlInputTest, PointersLandOnThePictureWhereverTheWindowShowsIt) {
  SdlInput::SetPictureFit({.scale = 0.5f, .x = 10, .y = 5, .pixelsPerPoint = 2, .windowWidth = 420, .windowHeight = 310,
                           .screenWidth = 800, .screenHeight = 600});
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = 105;  // window pixel 210: screen x 400
  e.motion.y = 77;   // window pixel 154: screen row 298, 301 up from the bottom
  SdlInput::Handle(e);
  EXPECT_EQ(UiInput::mousePosition(), (Vector2{400, 301}));
  // A finger at the window's middle: screen pixel (400, 300).
  e = {};
  e.type = SDL_FINGERDOWN;
  e.tfinger.x = 0.5f;
  e.tfinger.y = 0.5f;
  e.tfinger.fingerId = 7;
  UiInput::Reset();
  SdlInput::Handle(e);
  ASSERT_EQ(detail::Input().touches.size(), 1u);
  EXPECT_EQ(detail::Input().touches[0].position, (Vector2{400, 299}));
  UiInput::Reset();
  SdlInput::SetPictureFit({});
}

TEST_F(SdlInputTest, EditingKeysAndTiltKeys) {
  struct Case {
    SDL_Keycode sym;
    Uint16 mod;
    std::optional<engine::Key> edit;
    std::optional<TiltKey> tilt;
  };
  const Case cases[] = {
      {SDLK_BACKSPACE, KMOD_NONE, engine::Key::Backspace, std::nullopt},
      {SDLK_KP_ENTER, KMOD_NONE, engine::Key::Enter, std::nullopt},
      {SDLK_v, KMOD_LCTRL, engine::Key::V, std::nullopt},
      {SDLK_v, KMOD_NONE, std::nullopt, std::nullopt},  // plain letters are text
      {SDLK_LEFT, KMOD_NONE, engine::Key::Left, std::nullopt},
      {SDLK_LEFT, KMOD_LALT, engine::Key::Left, TiltKey::Left},
      {SDLK_KP_8, KMOD_NONE, std::nullopt, TiltKey::Forward},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(SDL_GetKeyName(c.sym));
    EXPECT_EQ(SdlInput::EditKeyOf(c.sym, c.mod), c.edit);
    EXPECT_EQ(SdlInput::TiltKeyOf(c.sym, c.mod), c.tilt);
  }
  // A tilt key turns the imagined device and types nothing; letting go stops it even without Alt.
  SdlInput::Handle(Key(SDL_KEYDOWN, SDLK_RIGHT, KMOD_LALT));
  EXPECT_TRUE(UiInput::keyboardEvents().empty());
  TiltStandIn::Step(0.5);
  SdlInput::Handle(Key(SDL_KEYUP, SDLK_RIGHT));
  TiltStandIn::Step(0.5);
  EXPECT_NEAR(TiltStandIn::angles().y, 30, 0.01f);
  SdlInput::Handle(Key(SDL_KEYDOWN, SDLK_RIGHT));
  ASSERT_EQ(UiInput::keyboardEvents().size(), 1u);
  EXPECT_EQ(UiInput::keyboardEvents()[0].key, engine::Key::Right);
}

TEST_F(SdlInputTest, QuitAndFocus) {
  SDL_Event e{};
  e.type = SDL_QUIT;
  EXPECT_FALSE(SdlInput::Handle(e));
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  EXPECT_TRUE(SdlInput::Handle(e));
  e.window.event = SDL_WINDOWEVENT_CLOSE;
  EXPECT_FALSE(SdlInput::Handle(e));
}

// The window's connection, played by a pipe: a frame gathers SDL's events only when it has
// something (or for SDL's housekeeping now and then), and a quiet window's wait ends when it does.
class WatchedConnectionTest : public ::testing::Test {
protected:
  int pipe_[2] = {-1, -1};
  void SetUp() override {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    ASSERT_EQ(::pipe(pipe_), 0);
    SdlInput::WatchConnection(pipe_[0]);
  }
  void TearDown() override {
    SdlInput::WatchConnection(-1);
    ::close(pipe_[0]);
    ::close(pipe_[1]);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
  }
  void Arrive() { ASSERT_EQ(::write(pipe_[1], "x", 1), 1); }
  void Drain() {
    char c;
    ASSERT_EQ(::read(pipe_[0], &c, 1), 1);
  }
  // Runs a frame's input; whether SDL gathered in it.
  static bool Gathered() {
    const std::int64_t before = SdlInput::gatherings();
    EXPECT_TRUE(SdlInput::Pump());
    return SdlInput::gatherings() != before;
  }
  static void Push(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
  }
};

TEST_F(WatchedConnectionTest, QuietFramesLeaveSdlAloneUntilTheConnectionHasSomething) {
  std::vector<bool> gathered;
  for (int i = 0; i < 3; ++i) gathered.push_back(Gathered());
  Arrive();
  gathered.push_back(Gathered());
  gathered.push_back(Gathered());  // still unread: SDL reads what is its own
  Drain();
  for (int i = 0; i < 6; ++i) gathered.push_back(Gathered());
  EXPECT_EQ(gathered, (std::vector<bool>{false, false, false, true, true, false, false, false, false, false, true}));
}

TEST_F(WatchedConnectionTest, EventsAlreadyQueuedAreHandledInAQuietFrame) {
  Push(SDL_QUIT);
  EXPECT_FALSE(SdlInput::Pump());
  EXPECT_TRUE(SdlInput::Pump());
}

TEST_F(WatchedConnectionTest, AQuietWindowsWaitEndsWhenInputArrives) {
  EXPECT_FALSE(Gathered());
  EXPECT_FALSE(SdlInput::WaitForInput(0.01));  // nothing came: the whole wait
  // Something arriving during a long wait ends it (a broken wait would sit out the minute).
  std::thread later([this] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    Arrive();
  });
  EXPECT_TRUE(SdlInput::WaitForInput(60));
  later.join();
  EXPECT_TRUE(SdlInput::WaitForInput(60));  // still there: the frame that reads it runs at once
  EXPECT_TRUE(Gathered());
  Drain();
}

// The robot's thread queues work for a window at rest: its wait ends then, and once the wake is
// taken the next wait sleeps again.
TEST_F(WatchedConnectionTest, AQuietWindowsWaitEndsWhenAnotherThreadWakesIt) {
  EXPECT_FALSE(Gathered());
  ASSERT_GE(FrameDemand::WakeDescriptor(), 0);
  std::thread robot([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    FrameDemand::Wake();
    FrameDemand::Wake();  // a second before the drain writes nothing more
  });
  EXPECT_TRUE(SdlInput::WaitForInput(60));
  robot.join();
  FrameDemand::Drain();
  EXPECT_FALSE(SdlInput::WaitForInput(0.01));
}

TEST_F(WatchedConnectionTest, WhileInputStreamsFramesKeepTheirRate) {
  Push(SDL_USEREVENT);
  EXPECT_TRUE(SdlInput::Pump());
  Arrive();
  EXPECT_FALSE(SdlInput::WaitForInput(0.01));  // the last frame had input: no early frame
  EXPECT_TRUE(Gathered());                     // and the next one reads what came
  Drain();
}

TEST_F(WatchedConnectionTest, WithoutAConnectionEveryFrameGathersAndWaitsSleep) {
  SdlInput::WatchConnection(-1);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(Gathered());
  Arrive();
  EXPECT_FALSE(SdlInput::WaitForInput(0.01));
  Drain();
}

}  // namespace
}  // namespace engine
