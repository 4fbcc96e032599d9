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

// The chosen store with secrets read on the choosing thread, each handed out by the first Get of
// it. Made on that thread, used on the main one once the choice is taken.
class ReadAhead : public CredentialStore {
public:
  ReadAhead(std::unique_ptr<CredentialStore> store, const std::vector<std::string>& names) : store_(std::move(store)) {
    if (store_->Available())
      for (const std::string& name : names) read_[name] = store_->Get(name);
  }
  std::optional<std::string> Get(const std::string& name) override {
    auto it = read_.find(name);
    if (it == read_.end()) return store_->Get(name);
    std::optional<std::string> value = std::move(it->second);
    read_.erase(it);
    return value;
  }
  bool Set(const std::string& name, const std::string& secret) override {
    read_.erase(name);
    return store_->Set(name, secret);
  }
  bool Remove(const std::string& name) override {
    read_.erase(name);
    return store_->Remove(name);
  }
  bool Available() const override { return store_->Available(); }

private:
  std::unique_ptr<CredentialStore> store_;
  std::map<std::string, std::optional<std::string>> read_;
};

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

void CredentialStore::Prepare(std::vector<std::string> ahead) { Prepare(Choose, std::move(ahead)); }

void CredentialStore::Prepare(std::function<std::unique_ptr<CredentialStore>()> choose, std::vector<std::string> ahead) {
  if (Slot() || Choosing().valid()) return;
  Choosing() = OpeningThread::Post([choose = std::move(choose), ahead = std::move(ahead)]() -> std::unique_ptr<CredentialStore> {
    std::unique_ptr<CredentialStore> store = choose();
    if (!store || ahead.empty()) return store;
    return std::make_unique<ReadAhead>(std::move(store), ahead);
  });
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
