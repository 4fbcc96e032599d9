// SDL's events through the translation, without a window: synthetic events into SdlInput::Handle.
#include <gtest/gtest.h>

#include "engine/input/MotionSensors.h"
#include "engine/input/TiltStandIn.h"
#include "engine/input/WindowInput.h"
#include "engine/sdl/SdlInput.h"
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

}  // namespace
}  // namespace engine
