#pragma once
// A host screen for the account pop-up ("account_host": a tab bar whose last entry is the profile
// button, as the hub has it), and the in-memory credential store with the loopback service.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "AccountService.h"
#include "account/ProfileScreen.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/storage/CredentialStore.h"
#include "ui/kit/Build.h"
#include "ui/kit/Screen.h"
#include "support/ScreenTest.h"

namespace accounttest {

inline void RegisterHost() {
  engine::Scene::RegisterScreen("account_host", [] {
    auto* root = kit::ScreenCanvas({.name = "Host"});
    kit::Panel(root, {.name = "Background", .colour = kit::Palette::Background(), .sprite = ""});
    auto* bar = kit::Panel(root, {.name = "Bar", .colour = kit::Palette::Navy(), .sprite = "", .catchesTaps = true,
                                  .place = {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .offsetMinMm = {0, -15}}});
    kit::AddGroup(bar->gameObject(), {.axis = kit::Axis::Row, .align = engine::TextAnchor::MiddleRight, .expandCross = false});
    Zukiworks::User::BuildProfileButton(bar->gameObject());
  });
  Zukiworks::User::RegisterAccountScreens();
}

inline const char* kUser = R"({"login_token":"tok-1","email":"kid@example.org","type":"individual"})";
inline const char* kTeacher = R"({"login_token":"tok-2","email":"teacher@school.example","type":"teacher","teacher_code":"123456"})";

// One thing a child (or the service) does on the pop-up, so that a way through it is a list.
struct Act {
  enum Kind {
    TapOn,     // taps `name`
    Fill,      // taps the field `name` and types `text`
    Press,     // presses `key` in the field being edited
    TypeText,  // types `text` into the field being edited
    Switch,    // taps the switch of the row `name`
    Await,     // runs frames until `name` is shown (and, for a button, works)
    Answer,    // the service answers the path `name` with `reply` from now on
  };
  Kind kind;
  std::string name;
  std::string text = {};
  Reply reply = {};
  engine::Key key = engine::Key::None;
};
inline Act Tapping(std::string name) { return {Act::TapOn, std::move(name)}; }
inline Act Filling(std::string name, std::string text) { return {Act::Fill, std::move(name), std::move(text)}; }
inline Act Awaiting(std::string name) { return {Act::Await, std::move(name)}; }
inline Act Pressing(engine::Key key) { return {.kind = Act::Press, .name = "key", .key = key}; }
inline Act Answering(std::string path, Reply reply) { return {Act::Answer, std::move(path), {}, std::move(reply)}; }

class ProfileFixture {
protected:
  ProfileFixture() { engine::CredentialStore::SetInstance(std::make_unique<engine::MemoryCredentialStore>()); }
  ~ProfileFixture() { engine::CredentialStore::SetInstance(nullptr); }
  AccountService service;
};

// The host screen with the pop-up, and the steps a child takes on it.
class PopupTest : public ProfileFixture, public testsupport::ScreenTest {
protected:
  PopupTest() : ScreenTest(RegisterHost) {}
  bool Until(const std::function<bool()>& done) { return RunFramesUntil(clock, done); }
  void TapSwitch(const char* row) {
    auto* object = Find(row);
    ASSERT_NE(object, nullptr) << row;
    Tap(object->FindDeep("Switch"));
  }
  // The host screen with the pop-up open on its start screen.
  Zukiworks::User::Profile& OpenPopup() {
    Open("account_host");
    auto* profile = Zukiworks::User::OpenProfile();
    Frames(2);
    return *profile;
  }
  void Fill(const char* field, const std::string& text) {
    Tap(field);
    Type(text);
  }
  void Take(const std::vector<Act>& acts) {
    for (const Act& act : acts) {
      SCOPED_TRACE(act.name);
      switch (act.kind) {
        case Act::TapOn: Tap(act.name); break;
        case Act::Fill: Fill(act.name.c_str(), act.text); break;
        case Act::Press: PressKey(act.key); break;
        case Act::TypeText: Type(act.text); break;
        case Act::Switch: TapSwitch(act.name.c_str()); break;
        case Act::Await:
          ASSERT_TRUE(Until([&] {
            auto* object = Find(act.name);
            auto* button = object ? object->GetComponent<engine::Button>() : nullptr;
            return object && (!button || button->interactable());
          })) << act.name;
          break;
        case Act::Answer: service.Answer(act.name, act.reply); break;
      }
    }
  }
};

}  // namespace accounttest
