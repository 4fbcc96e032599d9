#pragma once
// A host screen for the account pop-up ("account_host": a tab bar whose last entry is the profile
// button, as the hub has it), and the in-memory credential store with the loopback service.
#include <functional>
#include <memory>
#include <string>

#include "AccountService.h"
#include "account/ProfileScreen.h"
#include "engine/scene/Scene.h"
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
};

}  // namespace accounttest
