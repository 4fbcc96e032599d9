#include "engine/storage/CredentialStore.h"

#include "engine/core/Log.h"
#include "engine/storage/SecretServiceCredentialStore.h"

namespace engine {

namespace {
std::unique_ptr<CredentialStore>& Slot() {
  static std::unique_ptr<CredentialStore> store;
  return store;
}
}  // namespace

CredentialStore& CredentialStore::Instance() {
  auto& store = Slot();
  if (!store) {
    store = SecretServiceCredentialStore::Connect();
    if (!store) {
      Log::Warning("Credential store: no Secret Service; secrets are not kept");
      store = std::make_unique<NullCredentialStore>();
    }
  }
  return *store;
}

void CredentialStore::SetInstance(std::unique_ptr<CredentialStore> store) { Slot() = std::move(store); }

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
