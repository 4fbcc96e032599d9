#include "engine/storage/CredentialStore.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

#include "engine/core/Log.h"
#include "engine/storage/SecretServiceCredentialStore.h"
#include "support/LoadedLibraries.h"

using namespace engine;

namespace {

// What the process had loaded before any test ran.
const bool kKeyringLibraryAtStart = testsupport::LibraryLoaded("libsecret-1.so");

// Store, replace, read and remove, as the Wi-Fi password and the login token are used.
void ExpectRoundTrip(CredentialStore& store, const std::string& name) {
  EXPECT_TRUE(store.Set(name, "first"));
  EXPECT_TRUE(store.Set(name, "s3cr\xC3\xA9t with spaces"));
  EXPECT_EQ(store.Get(name), "s3cr\xC3\xA9t with spaces");
  EXPECT_TRUE(store.Remove(name));
  EXPECT_EQ(store.Get(name), std::nullopt);
  EXPECT_TRUE(store.Remove(name));  // removing nothing is fine
}

TEST(CredentialStore, MemoryStoreKeepsSecretsByName) {
  MemoryCredentialStore store;
  ExpectRoundTrip(store, "wifi_password");
  store.Set("user_token", "abc");
  EXPECT_EQ(store.Get("wifi_password"), std::nullopt);
  EXPECT_EQ(store.Get("user_token"), "abc");
}

TEST(CredentialStore, WithoutAKeyringNothingIsKeptAndTheSecretIsNotLogged) {
  NullCredentialStore store;
  LogCapture log;
  EXPECT_FALSE(store.Available());
  EXPECT_FALSE(store.Set("wifi_password", "hunter2"));
  EXPECT_EQ(store.Get("wifi_password"), std::nullopt);
  EXPECT_TRUE(log.Contains("Credential store: \"wifi_password\" is not kept (no keyring)"));
  for (const auto& line : log.Lines()) EXPECT_EQ(line.find("hunter2"), std::string::npos);
}

TEST(CredentialStore, InstanceIsReplaceableForTests) {
  CredentialStore::SetInstance(std::make_unique<MemoryCredentialStore>());
  CredentialStore::Instance().Set("user_token", "t");
  EXPECT_EQ(CredentialStore::Instance().Get("user_token"), "t");
  CredentialStore::SetInstance(nullptr);
}

// Start-up chooses the store on a worker thread; whoever asks first waits for that choice, and a
// store set meanwhile (a test's) is the one used.
TEST(CredentialStore, APreparedChoiceIsTakenOnceAndGivesWayToASetStore) {
  CredentialStore::SetInstance(nullptr);
  CredentialStore::Prepare();
  CredentialStore::Prepare();  // a second start while the first runs changes nothing
  CredentialStore& chosen = CredentialStore::Instance();
  EXPECT_EQ(&CredentialStore::Instance(), &chosen);
  CredentialStore::Prepare();  // chosen already: nothing to do
  EXPECT_EQ(&CredentialStore::Instance(), &chosen);

  CredentialStore::SetInstance(nullptr);
  CredentialStore::Prepare();
  CredentialStore::SetInstance(std::make_unique<MemoryCredentialStore>());
  ASSERT_TRUE(CredentialStore::Instance().Set("user_token", "t"));
  EXPECT_EQ(CredentialStore::Instance().Get("user_token"), "t");
  CredentialStore::SetInstance(nullptr);
}

// A store that counts its reads and notes the thread of the last.
class CountingStore : public MemoryCredentialStore {
public:
  std::optional<std::string> Get(const std::string& name) override {
    ++reads;
    reader = std::this_thread::get_id();
    return MemoryCredentialStore::Get(name);
  }
  int reads = 0;
  std::thread::id reader;
};

// The sign-in is read while the store is chosen, on the choosing thread; the main thread's first
// read of it takes that reading, and every read after it, or after a change, goes to the store.
TEST(CredentialStore, SecretsReadAheadAreReadWhileChoosingAndHandedOutOnce) {
  for (const std::string change : {"", "set", "remove"}) {
    SCOPED_TRACE(change);
    CredentialStore::SetInstance(nullptr);
    CountingStore* counting = nullptr;
    CredentialStore::Prepare(
        [&counting]() -> std::unique_ptr<CredentialStore> {
          auto store = std::make_unique<CountingStore>();
          store->Set("user_token", "tok");
          counting = store.get();
          return store;
        },
        {"user_token", "wifi_password"});
    CredentialStore& store = CredentialStore::Instance();  // waits for the choice
    ASSERT_NE(counting, nullptr);
    EXPECT_EQ(counting->reads, 2);
    EXPECT_NE(counting->reader, std::this_thread::get_id());
    if (change.empty()) {
      EXPECT_EQ(store.Get("user_token"), "tok");
      EXPECT_EQ(store.Get("wifi_password"), std::nullopt);
      EXPECT_EQ(counting->reads, 2);
      EXPECT_EQ(store.Get("user_token"), "tok");  // handed out once: now from the store
      EXPECT_EQ(counting->reads, 3);
    } else if (change == "set") {
      EXPECT_TRUE(store.Set("user_token", "newer"));
      EXPECT_EQ(store.Get("user_token"), "newer");
    } else {
      EXPECT_TRUE(store.Remove("user_token"));
      EXPECT_EQ(store.Get("user_token"), std::nullopt);
    }
  }
  CredentialStore::SetInstance(nullptr);
}

// The keyring's library (with GLib and D-Bus under it) is opened when the store is first reached,
// on the thread that does so, not loaded with the program.
TEST(CredentialStore, TheKeyringLibraryIsOpenedWhenFirstReachedNotAtStart) {
  EXPECT_FALSE(kKeyringLibraryAtStart);
  LogCapture log;
  auto store = SecretServiceCredentialStore::Connect();  // a keyring may answer here or not
  EXPECT_TRUE(testsupport::LibraryLoaded("libsecret-1.so"));
  if (!store) {
    EXPECT_TRUE(log.ContainsPrefix("Credential store: Secret Service unavailable"));
  }
}

// Writes into the desktop's real keyring, so only when asked for.
TEST(CredentialStore, SecretServiceRoundTrip) {
  if (!std::getenv("ROBOKIT_TEST_KEYRING")) GTEST_SKIP() << "set ROBOKIT_TEST_KEYRING=1 to use the real keyring";
  auto store = SecretServiceCredentialStore::Connect();
  if (!store) GTEST_SKIP() << "no Secret Service here";
  ExpectRoundTrip(*store, "robokit_test_secret");
}

}  // namespace
