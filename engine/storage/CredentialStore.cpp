#include "engine/storage/CredentialStore.h"

#include <chrono>
#include <future>

#include "engine/core/Log.h"
#include "engine/core/OpeningThread.h"
#include "engine/storage/SecretServiceCredentialStore.h"

namespace engine {

namespace {
std::unique_ptr<CredentialStore>& Slot() {
  static std::unique_ptr<CredentialStore> store;
  return store;
}
// The choice under way on a worker thread (Prepare); the main thread takes its result.
std::future<std::unique_ptr<CredentialStore>>& Choosing() {
  static std::future<std::unique_ptr<CredentialStore>> choosing;
  return choosing;
}

std::unique_ptr<CredentialStore> Choose() {
  std::unique_ptr<CredentialStore> store = SecretServiceCredentialStore::Connect();
  if (!store) {
    Log::Warning("Credential store: no Secret Service; secrets are not kept");
    store = std::make_unique<NullCredentialStore>();
  }
  return store;
}

// Waits for a choice under way and keeps its store.
void TakeChoice() {
  if (!Choosing().valid()) return;
  std::unique_ptr<CredentialStore> chosen = Choosing().get();
  if (!Slot()) Slot() = std::move(chosen);
}
}  // namespace

CredentialStore& CredentialStore::Instance() {
  TakeChoice();
  auto& store = Slot();
  if (!store) store = Choose();
  return *store;
}

void CredentialStore::Prepare() { Prepare(Choose); }

void CredentialStore::Prepare(std::function<std::unique_ptr<CredentialStore>()> choose) {
  if (Slot() || Choosing().valid()) return;
  Choosing() = OpeningThread::Post(std::move(choose));
}

bool CredentialStore::Ready() {
  return !Choosing().valid() || Choosing().wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

void CredentialStore::SetInstance(std::unique_ptr<CredentialStore> store) {
  TakeChoice();  // a choice still under way would otherwise land later
  Slot() = std::move(store);
}

std::optional<std::string> MemoryCredentialStore::Get(const std::string& name) {
  auto it = secrets_.find(name);
  if (it == secrets_.end()) return std::nullopt;
  return it->second;
}

bool MemoryCredentialStore::Set(const std::string& name, const std::string& secret) {
  secrets_[name] = secret;
  return true;
}

bool MemoryCredentialStore::Remove(const std::string& name) {
  secrets_.erase(name);
  return true;
}

bool NullCredentialStore::Set(const std::string& name, const std::string&) {
  Log::Warning("Credential store: \"" + name + "\" is not kept (no keyring)");
  return false;
}

}  // namespace engine
