// The signed-in user over the in-memory credential store and real preferences: where each value
// is kept, the move of a plain token, and the quick login at creation.
#include "account/User.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>

#include "AccountService.h"
#include "account/Server.h"
#include "engine/core/Log.h"
#include "engine/net/Http.h"
#include "engine/scene/Scene.h"
#include "engine/storage/CredentialStore.h"
#include "engine/storage/Preferences.h"
#include "support/FrameClock.h"
#include "support/TempDataFolder.h"

namespace accounttest {
namespace {

using engine::CredentialStore;
using engine::Preferences;
using Zukiworks::User::User;

class UserTest : public ::testing::Test {
protected:
  UserTest() {
    auto memory = std::make_unique<engine::MemoryCredentialStore>();
    store = memory.get();
    CredentialStore::SetInstance(std::move(memory));
  }
  ~UserTest() override { CredentialStore::SetInstance(nullptr); }

  void StoreSignedInUser(const std::string& token) {
    store->Set("user_token", token);
    Preferences::SetString("user_email", "a@b.de");
    Preferences::SetString("user_type", "teacher");
    Preferences::SetString("user_teacher", "T0K3N5");
  }
  bool NothingStored() {
    return !store->Get("user_token") && !Preferences::HasKey("user_token") && !Preferences::HasKey("user_email") &&
           !Preferences::HasKey("user_type") && !Preferences::HasKey("user_teacher");
  }

  testsupport::TempDataFolder data;
  engine::MemoryCredentialStore* store = nullptr;
  AccountService service;
  testsupport::FrameClock clock;
};

TEST_F(UserTest, FirstStartSendsNothingAndIsSignedOut) {
  EXPECT_FALSE(User::Instance().LoggedIn());
  clock.Frames(5);
  EXPECT_TRUE(service.Requests().empty());
}

TEST_F(UserTest, ParseKeepsTheTokenOnlyInTheCredentialStore) {
  int changes = 0;
  auto sub = User::Instance().userChanged.Subscribe([&] { ++changes; });
  User::Instance().Parse(nlohmann::json::parse(R"({"login_token":"tok-1","email":"a@b.de","type":"individual"})"));
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(User::Instance().LoggedIn());
  EXPECT_EQ(store->Get("user_token"), "tok-1");
  EXPECT_FALSE(Preferences::HasKey("user_token"));
  EXPECT_EQ(Preferences::GetString("user_email"), "a@b.de");
  EXPECT_EQ(Preferences::GetString("user_type"), "individual");
  EXPECT_EQ(Preferences::GetString("user_teacher", "none"), "");  // no "teacher_code": empty
  Preferences::Reload();
  EXPECT_EQ(Preferences::GetString("user_email"), "a@b.de");  // written to the file

  User::Instance().Clear();
  EXPECT_EQ(changes, 2);
  EXPECT_FALSE(User::Instance().LoggedIn());
  EXPECT_TRUE(NothingStored());
}

TEST_F(UserTest, PlainTokenFromTheFileMovesIntoTheStore) {
  Preferences::SetString("user_token", "old-plain");
  Preferences::SetString("user_email", "a@b.de");
  User& user = User::Instance();
  EXPECT_EQ(user.token, "old-plain");
  EXPECT_EQ(store->Get("user_token"), "old-plain");
  Preferences::Reload();
  EXPECT_FALSE(Preferences::HasKey("user_token"));
  EXPECT_EQ(Preferences::GetString("user_email"), "a@b.de");
  ASSERT_TRUE(RunFramesUntil(clock, [&] { return !service.Requests().empty(); }));
  EXPECT_EQ(service.Requests()[0].path, "/api/user/quick-login");
}

TEST_F(UserTest, QuickLoginClearsOnlyWhenTheServiceRejectsTheToken) {
  struct Case {
    int status;
    bool cleared;
  };
  for (const Case c : {Case{401, true}, Case{403, true}, Case{503, false}, Case{500, false}, Case{200, false}}) {
    SCOPED_TRACE(c.status);
    StoreSignedInUser("tok-9");
    service.Forget();
    service.Answer("/api/user/quick-login", {c.status, c.status == 200 ? "{}" : R"({"error":{"message":"Session expired"}})"});
    int changes = 0;
    auto sub = User::Instance().userChanged.Subscribe([&] { ++changes; });
    ASSERT_TRUE(RunFramesUntil(clock, [&] { return !service.Requests().empty(); }));
    // The reply takes real time to arrive: wait until no request is open, then a few frames more.
    ASSERT_TRUE(RunFramesUntil(clock, [] { return engine::Http::ActiveCount() == 0; }));
    clock.Frames(3);
    EXPECT_EQ(User::Instance().LoggedIn(), !c.cleared);
    EXPECT_EQ(changes, c.cleared ? 1 : 0);
    EXPECT_EQ(NothingStored(), c.cleared);
    EXPECT_EQ(service.Requests()[0].body, R"({"login_token":"tok-9","session_id":")" + Zukiworks::User::Server::SessionID().ToString() + "\"}");
    engine::Scene::Reset();  // the next case makes the record anew
  }
}

// The keyring may answer late (D-Bus, a daemon starting): the record is made at once, signed out,
// and takes the stored sign-in, tells its listeners and renews it once the store is there.
TEST_F(UserTest, AStoreThatAnswersLateDelaysOnlyTheSignIn) {
  StoreSignedInUser("tok-late");
  auto memory = std::make_unique<engine::MemoryCredentialStore>();
  memory->Set("user_token", "tok-late");
  CredentialStore::SetInstance(nullptr);
  std::promise<void> answer;
  std::shared_future<void> answered = answer.get_future().share();
  std::atomic<bool> chosen{false};
  CredentialStore::Prepare([&, answered]() -> std::unique_ptr<CredentialStore> {
    answered.wait_for(std::chrono::seconds(10));  // a record that waited for the store would time this out
    chosen = true;
    return std::move(memory);
  });
  User& user = User::Instance();
  int changes = 0;
  auto sub = user.userChanged.Subscribe([&] { ++changes; });
  EXPECT_FALSE(chosen) << "making the record waited for the store";
  EXPECT_FALSE(user.LoggedIn());
  EXPECT_EQ(user.email, "a@b.de");  // the plain preferences need no store
  clock.Frames(3);
  EXPECT_FALSE(user.LoggedIn());
  EXPECT_TRUE(service.Requests().empty());

  answer.set_value();
  ASSERT_TRUE(RunFramesUntil(clock, [&] { return user.LoggedIn(); }));
  EXPECT_EQ(user.token, "tok-late");
  EXPECT_EQ(changes, 1);
  ASSERT_TRUE(RunFramesUntil(clock, [&] { return !service.Requests().empty(); }));
  EXPECT_EQ(service.Requests()[0].path, "/api/user/quick-login");
  clock.Frames(3);
  EXPECT_EQ(changes, 1);
}

// A sign-in made while the store is still being chosen is what stays.
TEST_F(UserTest, ASignInBeforeTheStoreAnswersIsKept) {
  StoreSignedInUser("tok-old");
  auto memory = std::make_unique<engine::MemoryCredentialStore>();
  memory->Set("user_token", "tok-old");
  engine::MemoryCredentialStore* late = memory.get();
  CredentialStore::SetInstance(nullptr);
  std::promise<void> answer;
  std::shared_future<void> answered = answer.get_future().share();
  CredentialStore::Prepare([&, answered]() -> std::unique_ptr<CredentialStore> {
    answered.wait_for(std::chrono::seconds(10));
    return std::move(memory);
  });
  User& user = User::Instance();
  answer.set_value();
  user.Parse(nlohmann::json::parse(R"({"login_token":"tok-new","email":"c@d.de"})"));  // waits for the store to save
  clock.Frames(3);
  EXPECT_EQ(user.token, "tok-new");
  EXPECT_EQ(late->Get("user_token"), "tok-new");
}

TEST_F(UserTest, WithoutACredentialStoreTheTokenIsNotKeptAndTheLogSaysSoOnce) {
  CredentialStore::SetInstance(std::make_unique<engine::NullCredentialStore>());
  Preferences::SetString("user_token", "plain");
  engine::LogCapture log;
  User& user = User::Instance();
  EXPECT_EQ(user.token, "plain");                 // this session stays signed in
  EXPECT_FALSE(Preferences::HasKey("user_token"));  // but the plain copy is gone
  user.Parse(nlohmann::json::parse(R"({"login_token":"t2","email":"a@b.de"})"));
  user.Save();
  EXPECT_FALSE(Preferences::HasKey("user_token"));
  EXPECT_EQ(log.Count("User: no credential store, the sign-in is not kept after the app ends"), 1);
}

}  // namespace
}  // namespace accounttest
