#pragma once
// SecretServiceCredentialStore: the desktop keyring (GNOME Keyring, KWallet, ...) through
// libsecret. Secrets go to the default collection, which the keyring encrypts at rest, under
// the attribute "name" of our own schema.
#include <memory>

#include "engine/storage/CredentialStore.h"

namespace engine {

class SecretServiceCredentialStore : public CredentialStore {
public:
  // Null when no Secret Service answers (no session bus, no keyring daemon).
  static std::unique_ptr<SecretServiceCredentialStore> Connect();

  std::optional<std::string> Get(const std::string& name) override;
  bool Set(const std::string& name, const std::string& secret) override;
  bool Remove(const std::string& name) override;
  bool Available() const override { return true; }

private:
  SecretServiceCredentialStore() = default;
};

}  // namespace engine
