#include "engine/sdl/SdlInput.h"

#include <SDL_syswm.h>
#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <span>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/FrameDemand.h"
#include "engine/core/Log.h"
#include "engine/input/MotionSensors.h"
#include "engine/input/WindowInput.h"
#include "engine/sdl/SdlSubsystems.h"

namespace engine {

namespace {

struct KeyEntry {
  SDL_Keycode sdl;
  Key key;
  bool needsCtrl;  // letters are editing keys only with Ctrl; otherwise they are text
};

constexpr KeyEntry kEditKeys[] = {
    {SDLK_BACKSPACE, Key::Backspace, false}, {SDLK_DELETE, Key::Delete, false}, {SDLK_LEFT, Key::Left, false},
    {SDLK_RIGHT, Key::Right, false},         {SDLK_UP, Key::Up, false},         {SDLK_DOWN, Key::Down, false},
    {SDLK_HOME, Key::Home, false},           {SDLK_END, Key::End, false},       {SDLK_RETURN, Key::Enter, false},
    {SDLK_KP_ENTER, Key::Enter, false},      {SDLK_ESCAPE, Key::Escape, false}, {SDLK_TAB, Key::Tab, false},
    {SDLK_a, Key::A, true},                  {SDLK_c, Key::C, true},            {SDLK_v, Key::V, true},
    {SDLK_x, Key::X, true},
};

struct TiltEntry {
  SDL_Keycode sdl;
  TiltKey key;
  bool needsAlt;
};

constexpr TiltEntry kTiltKeys[] = {
    {SDLK_KP_8, TiltKey::Forward, false}, {SDLK_KP_2, TiltKey::Back, false},  {SDLK_KP_4, TiltKey::Left, false},
    {SDLK_KP_6, TiltKey::Right, false},   {SDLK_KP_5, TiltKey::Level, false}, {SDLK_UP, TiltKey::Forward, true},
    {SDLK_DOWN, TiltKey::Back, true},     {SDLK_LEFT, TiltKey::Left, true},   {SDLK_RIGHT, TiltKey::Right, true},
    {SDLK_0, TiltKey::Level, true},
};

KeyModifiers Modifiers(Uint16 mod) {
  return {(mod & KMOD_CTRL) != 0, (mod & KMOD_SHIFT) != 0, (mod & KMOD_ALT) != 0};
}

bool exposed = false;  // the window's contents need showing again

// The display connection the window's events come through, when one is watched.
struct Connection {
  int fd = -1;
#if defined(SDL_VIDEO_DRIVER_X11)
  Display* display = nullptr;  // its queue may hold events read while the renderer waited
#endif
  int quietFrames = 0;         // frames since SDL last gathered events
  bool lastHadEvents = true;   // the last frame handled events (or gathered without a watch)
  std::int64_t gatherings = 0;
};
Connection connection;

// SDL gathers anyway after this many frames, for what does not come through the connection.
constexpr int kHousekeepingFrames = 6;

// 1: something to read on `fd` or on one of `others`, 0: nothing within `timeout`, -1: cannot
// tell (interrupted by a signal, say).
int Readable(int fd, double timeoutSeconds, std::span<const int> others = {}) {
  pollfd p[8] = {{fd, POLLIN, 0}};
  nfds_t count = 1;
  for (int o : others)
    if (o >= 0 && count < std::size(p)) p[count++] = {o, POLLIN, 0};
  timespec t{};
  timeoutSeconds = std::max(0.0, timeoutSeconds);
  t.tv_sec = static_cast<time_t>(timeoutSeconds);
  t.tv_nsec = static_cast<long>((timeoutSeconds - static_cast<double>(t.tv_sec)) * 1e9);
  int n = 0;
  do n = ppoll(p, count, &t, nullptr);
  while (n < 0 && errno == EINTR && timeoutSeconds == 0);
  if (n < 0) return -1;
  return n > 0 && std::any_of(p, p + count, [](const pollfd& f) { return (f.revents & (POLLIN | POLLHUP | POLLERR)) != 0; }) ? 1 : 0;
}

bool EventsWaiting() {
#if defined(SDL_VIDEO_DRIVER_X11)
  if (connection.display && QLength(connection.display) > 0) return true;
#endif
  return SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) == SDL_TRUE;
}

SdlInput::PictureFit fit;

// A mouse position (SDL's window coordinates) in the screen's pixels, from the top-left corner.
Vector2 At(int x, int y) {
  return {(static_cast<float>(x) * fit.pixelsPerPoint - fit.x) / fit.scale, (static_cast<float>(y) * fit.pixelsPerPoint - fit.y) / fit.scale};
}

// A finger's place as a fraction of the window, as a fraction of the screen's picture.
Vector2 PictureFraction(float fx, float fy) {
  if (!(fit.windowWidth > 0) || !(fit.windowHeight > 0) || !(fit.screenWidth > 0) || !(fit.screenHeight > 0)) return {fx, fy};
  return {(fx * fit.windowWidth - fit.x) / fit.scale / fit.screenWidth, (fy * fit.windowHeight - fit.y) / fit.scale / fit.screenHeight};
}

int ButtonIndex(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
  }
}

std::int64_t FingerKey(SDL_TouchID touch, SDL_FingerID finger) {
  // Several touch devices may reuse finger numbers; both together name one finger.
  return static_cast<std::int64_t>((static_cast<std::uint64_t>(touch) << 20) ^ static_cast<std::uint64_t>(finger));
}

struct Sensors {
  SDL_Sensor* accelerometer = nullptr;
  SDL_Sensor* gyroscope = nullptr;
  Uint32 lastGyroTicks = 0;
};
Sensors& OpenSensorsState() {
  static Sensors s;
  return s;
}

void SensorUpdate(const SDL_SensorEvent& e) {
  Sensors& s = OpenSensorsState();
  if (s.accelerometer && e.which == SDL_SensorGetInstanceID(s.accelerometer)) {
    // SDL reports m/s², the model g.
    MotionSensors::SetAcceleration({e.data[0] / SDL_STANDARD_GRAVITY, e.data[1] / SDL_STANDARD_GRAVITY, e.data[2] / SDL_STANDARD_GRAVITY});
  } else if (s.gyroscope && e.which == SDL_SensorGetInstanceID(s.gyroscope)) {
    // Rates in radians per second about x, y, z: integrated into the attitude.
    float dt = s.lastGyroTicks ? static_cast<float>(e.timestamp - s.lastGyroTicks) / 1000.0f : 0.0f;
    s.lastGyroTicks = e.timestamp;
    if (dt <= 0 || dt > 0.5f || !MotionSensors::gyroscopeEnabled()) return;
    Vector3 w{e.data[0], e.data[1], e.data[2]};
    float rate = w.Magnitude();
    if (rate <= 0) return;
    Quaternion step = Quaternion::AngleAxis(rate * dt / kDeg2Rad, w / rate);
    MotionSensors::SetAttitude(MotionSensors::attitude() * step);
  }
}

}  // namespace

std::optional<Key> SdlInput::EditKeyOf(SDL_Keycode key, Uint16 mod) {
  bool ctrl = (mod & KMOD_CTRL) != 0;
  for (const KeyEntry& e : kEditKeys)
    if (e.sdl == key && (!e.needsCtrl || ctrl)) return e.key;
  return std::nullopt;
}

std::optional<TiltKey> SdlInput::TiltKeyOf(SDL_Keycode key, Uint16 mod) {
  bool alt = (mod & KMOD_ALT) != 0;
  for (const TiltEntry& e : kTiltKeys)
    if (e.sdl == key && (!e.needsAlt || alt)) return e.key;
  return std::nullopt;
}

bool SdlInput::TakeExposed() { return std::exchange(exposed, false); }

void SdlInput::SetPictureFit(PictureFit f) {
  if (!(f.scale > 0) || !(f.pixelsPerPoint > 0)) f = {};
  fit = f;
}

bool SdlInput::Handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT: return false;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) WindowInput::Focus(true);
      else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) WindowInput::Focus(false);
      else if (e.window.event == SDL_WINDOWEVENT_CLOSE) return false;
      else if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) exposed = true;
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID) WindowInput::MouseMoved(At(e.motion.x, e.motion.y), Modifiers(SDL_GetModState()));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.which != SDL_TOUCH_MOUSEID && ButtonIndex(e.button.button) >= 0)
        WindowInput::MouseButton(ButtonIndex(e.button.button), e.type == SDL_MOUSEBUTTONDOWN, At(e.button.x, e.button.y),
                                 Modifiers(SDL_GetModState()));
      break;
    case SDL_MOUSEWHEEL:
      if (e.wheel.which != SDL_TOUCH_MOUSEID) {
        float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        WindowInput::Wheel({e.wheel.preciseX * flip, e.wheel.preciseY * flip});
      }
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      int phase = e.type == SDL_FINGERDOWN ? WindowInput::kDown : e.type == SDL_FINGERUP ? WindowInput::kUp : WindowInput::kMove;
      WindowInput::Finger(FingerKey(e.tfinger.touchId, e.tfinger.fingerId), phase, PictureFraction(e.tfinger.x, e.tfinger.y));
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      bool down = e.type == SDL_KEYDOWN;
      Uint16 mod = e.key.keysym.mod;
      if (SDL_Keycode sym = e.key.keysym.sym; sym >= SDLK_F1 && sym <= SDLK_F12) {
        if (down && !e.key.repeat) WindowInput::FunctionKey(static_cast<int>(sym - SDLK_F1) + 1);
        break;
      }
      // A released key lets go of its tilt whether Alt is still held or not.
      if (auto tilt = TiltKeyOf(e.key.keysym.sym, down ? mod : static_cast<Uint16>(mod | KMOD_ALT))) {
        WindowInput::Tilt(*tilt, down);
        break;
      }
      if (down)
        if (auto key = EditKeyOf(e.key.keysym.sym, mod)) WindowInput::EditKey(*key, Modifiers(mod));
      break;
    }
    case SDL_TEXTINPUT: WindowInput::Text(e.text.text); break;
    case SDL_SENSORUPDATE: SensorUpdate(e.sensor); break;
    default: break;
  }
  return true;
}

bool SdlInput::Pump() {
  Connection& c = connection;
  const bool sensors = OpenSensorsState().accelerometer || OpenSensorsState().gyroscope;
  const bool gather = c.fd < 0 || sensors || UiInput::textInputActive() || ++c.quietFrames >= kHousekeepingFrames ||
                      EventsWaiting() || Readable(c.fd, 0) != 0;
  if (gather) {
    c.quietFrames = 0;
    ++c.gatherings;
  }
  bool running = true;
  bool any = false;
  SDL_Event e;
  while (gather ? SDL_PollEvent(&e) : SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
    any = true;
    if (!Handle(e)) running = false;
  }
  c.lastHadEvents = any || c.fd < 0;
  // Input is answered by the next frame too (a press starts a drag, a release a tween).
  if (any) FrameDemand::Next();
  SyncTextInput();
  return running;
}

void SdlInput::WatchWindow(SDL_Window* window) {
  WatchConnection(-1);
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window && SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11 && info.info.x11.display) {
    WatchConnection(ConnectionNumber(info.info.x11.display));
    connection.display = info.info.x11.display;
  }
#else
  (void)window;
#endif
}

void SdlInput::WatchConnection(int fd) {
  connection = Connection{};
  connection.fd = fd;
}

bool SdlInput::WaitForInput(double seconds) {
  Connection& c = connection;
  // While input streams in (a drag), frames keep to their rate; only a quiet window wakes early.
  if (c.fd < 0 || c.lastHadEvents) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    return false;
  }
  if (EventsWaiting()) return true;
  // After a rest longer than the housekeeping frames would have taken, the next frame gathers:
  // what does not come through the connection (a quit signal) waited meanwhile.
  if (seconds * 60 > kHousekeepingFrames) c.quietFrames = kHousekeepingFrames;
  // Besides the display: another thread's wake, and the sockets the frame polls.
  std::vector<int> others = FrameDemand::readable();
  others.push_back(FrameDemand::WakeDescriptor());
  switch (Readable(c.fd, seconds, others)) {
    case 1: return true;
    case 0: return false;
    default:
      // A signal: SDL may have queued a quit request for it, which the frame gathers at once.
      c.quietFrames = kHousekeepingFrames;
      return true;
  }
}

bool SdlInput::Watching() { return connection.fd >= 0; }

std::int64_t SdlInput::gatherings() { return connection.gatherings; }

void SdlInput::SyncTextInput() {
  bool wanted = UiInput::textInputActive();
  if (wanted == (SDL_IsTextInputActive() == SDL_TRUE)) return;
  if (wanted) SDL_StartTextInput();
  else SDL_StopTextInput();
}

bool SdlInput::OpenSensors() {
  if (!SdlSubsystems::Init(SDL_INIT_SENSOR)) return false;
  Sensors& s = OpenSensorsState();
  for (int i = 0; i < SDL_NumSensors(); ++i) {
    SDL_SensorType type = SDL_SensorGetDeviceType(i);
    if (type == SDL_SENSOR_ACCEL && !s.accelerometer) s.accelerometer = SDL_SensorOpen(i);
    if (type == SDL_SENSOR_GYRO && !s.gyroscope) s.gyroscope = SDL_SensorOpen(i);
  }
  if (!s.accelerometer && !s.gyroscope) return false;
  MotionSensors::SetSupport(s.gyroscope != nullptr, s.accelerometer != nullptr);
  Log::Info(std::string("Motion sensors: ") + (s.gyroscope ? "gyroscope " : "") + (s.accelerometer ? "accelerometer" : ""));
  return true;
}

void SdlInput::CloseSensors() {
  Sensors& s = OpenSensorsState();
  if (s.accelerometer) SDL_SensorClose(s.accelerometer);
  if (s.gyroscope) SDL_SensorClose(s.gyroscope);
  s = {};
}

}  // namespace engine
