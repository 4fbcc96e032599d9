/*
 * Keeps the signed-in account in memory and on the machine. Awake reads the preferences at once
 * but takes the token only when the credential store is ready; otherwise Update polls until it is.
 * A token found either way is sent as a quick login. Parse, Save and Clear are the ways the record
 * changes later, and both Save and Clear cancel a token read that is still pending.
 */
#include "account/User.h"

#include "account/Server.h"
#include "engine/core/FrameDemand.h"
#include "engine/core/Log.h"
#include "engine/core/StaticState.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/storage/CredentialStore.h"
#include "engine/storage/Preferences.h"

namespace Zukiworks::User {

namespace {
bool& NoStoreLogged() {
  static bool logged = false;
  return logged;
}
// Clears the flag when static state is reset, so the warning can be logged again afterwards.
engine::StaticState::Registrar registered("account.user", [] { NoStoreLogged() = false; });

// The credential store, or null when this machine has none (said once in the log).
engine::CredentialStore* Store() {
  auto& store = engine::CredentialStore::Instance();
  if (store.Available()) return &store;
  if (!NoStoreLogged()) {
    NoStoreLogged() = true;
    engine::Log::Warning("User: no credential store, the sign-in is not kept after the app ends");
  }
  return nullptr;
}
}  // namespace

User& User::Instance() {
  // A record already being destroyed counts as gone, and a new one is made in its place.
  if (User* u = instance_.Get(); u && !u->IsDestroying()) return *u;
  auto* object = engine::GameObject::Create("User");
  engine::DontDestroyOnLoad(object);
  User* u = object->AddComponent<User>();
  instance_ = u->ref<User>();
  return *u;
}

void User::Awake() {
  email = engine::Preferences::GetString(EmailKey);
  type = engine::Preferences::GetString(TypeKey);
  teacher = engine::Preferences::GetString(TeacherKey);
  // Reaching the keyring can take a while: the first screen does not wait for it.
  if (engine::CredentialStore::Ready()) TakeStoredToken();
  else storePending_ = true;
}

void User::Update() {
  if (!storePending_) return;
  if (!engine::CredentialStore::Ready()) {
    engine::FrameDemand::Next();  // the store opens on another thread
    return;
  }
  storePending_ = false;
  TakeStoredToken();
  // Listeners may already have seen nobody signed in while the store was opening, so a late token
  // has to be announced. TakeStoredToken does not raise the event itself.
  if (!token.empty()) userChanged.Raise();
}

void User::TakeStoredToken() {
  auto* store = Store();
  if (store) token = store->Get(TokenKey).value_or(std::string());
  if (engine::Preferences::HasKey(TokenKey)) {
    // A plain token from an older version: used, moved into the store, and never left in the file.
    const std::string plain = engine::Preferences::GetString(TokenKey);
    // A token from the store wins over the plain one.
    if (token.empty()) token = plain;
    if (store && !plain.empty() && !store->Set(TokenKey, token))
      engine::Log::Warning("User: the sign-in could not be moved to the credential store");
    engine::Preferences::DeleteKey(TokenKey);
    engine::Preferences::Save();
  }
  if (token.empty()) return;

  // The reply can arrive after this component is gone, so the callback holds a reference and looks
  // it up again instead of capturing this. A status of 503, for example, is logged and leaves the
  // record alone.
  auto self = ref<User>();
  Server::Instance().QuickLogin(token, nullptr, [self](const nlohmann::json& reply, std::int64_t status) {
    engine::Log::Info("Quick login refused (" + std::to_string(status) + "): " + Server::ErrorMessage(reply));
    User* user = self.Get();
    if (user && (status == 401 || status == 403)) user->Clear();
  }, nullptr);
}

void User::Save() {
  storePending_ = false;  // what is saved now replaces what the store held
  if (auto* store = Store()) {
    if (token.empty()) store->Remove(TokenKey);
    else if (!store->Set(TokenKey, token)) engine::Log::Warning("User: the credential store did not keep the sign-in");
  }
  engine::Preferences::SetString(EmailKey, email);
  engine::Preferences::SetString(TypeKey, type);
  engine::Preferences::SetString(TeacherKey, teacher);
  engine::Preferences::Save();
  userChanged.Raise();
}

void User::Clear() {
  // Without this, a pending Update would still read the store after the sign-out.
  storePending_ = false;
  token.clear();
  email.clear();
  type.clear();
  teacher.clear();
  if (auto* store = Store()) store->Remove(TokenKey);
  engine::Preferences::DeleteKey(TokenKey);
  engine::Preferences::DeleteKey(EmailKey);
  engine::Preferences::DeleteKey(TypeKey);
  engine::Preferences::DeleteKey(TeacherKey);
  engine::Preferences::Save();
  userChanged.Raise();
}

void User::Parse(const nlohmann::json& reply) {
  // All four fields are replaced before Save raises userChanged, so listeners never see a mix of
  // two accounts.
  token = Server::TextOf(reply, "login_token");
  email = Server::TextOf(reply, "email");
  type = Server::TextOf(reply, "type");
  teacher = Server::TextOf(reply, "teacher_code");
  Save();
}

}  // namespace Zukiworks::User
