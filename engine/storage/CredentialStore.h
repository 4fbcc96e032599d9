#pragma once
// CredentialStore: secrets by name ("wifi_password", "user_token"), kept encrypted at rest.
//
// The app's store is the desktop's Secret Service (through libsecret) when one runs; otherwise
// no store is available and nothing is kept: a secret is never written to a plain file. Tests
// install a MemoryCredentialStore. Secrets are never logged; names may be.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class CredentialStore {
public:
  virtual ~CredentialStore() = default;
  // The secret stored under `name`, or nothing.
  virtual std::optional<std::string> Get(const std::string& name) = 0;
  // Stores or replaces it; false when it could not be kept.
  virtual bool Set(const std::string& name, const std::string& secret) = 0;
  // Forgets it; true when nothing is stored under the name afterwards.
  virtual bool Remove(const std::string& name) = 0;
  // False when secrets cannot be kept at all.
  virtual bool Available() const = 0;

  // The store in use: chosen on first use (the Secret Service, else none). Main thread.
  static CredentialStore& Instance();
  // Starts choosing the store on a worker thread (reaching the keyring over D-Bus takes a while),
  // so that start-up goes on meanwhile; Instance() then waits only for what is left of it. The
  // secrets named in `ahead` are read there too, once it is chosen: the first Get of each is
  // answered from that reading, not from the keyring (a lookup can keep its caller waiting for as
  // long as the keyring asks to be unlocked). A Set or Remove of one drops what was read. Does
  // nothing once a store is chosen or being chosen. Main thread.
  static void Prepare(std::vector<std::string> ahead = {});
  // The same with another way of choosing (tests: a store that answers late).
  static void Prepare(std::function<std::unique_ptr<CredentialStore>()> choose, std::vector<std::string> ahead = {});
  // True when Instance() would not wait for a choice under way. Main thread.
  static bool Ready();
  // Replaces it (tests); null makes the next Instance() choose again.
  static void SetInstance(std::unique_ptr<CredentialStore> store);
};

// Keeps secrets in memory for the process (tests).
class MemoryCredentialStore : public CredentialStore {
public:
  std::optional<std::string> Get(const std::string& name) override;
  bool Set(const std::string& name, const std::string& secret) override;
  bool Remove(const std::string& name) override;
  bool Available() const override { return true; }

private:
  std::map<std::string, std::string> secrets_;
};

// What the app gets without a keyring: keeps nothing, and says so in the log.
class NullCredentialStore : public CredentialStore {
public:
  std::optional<std::string> Get(const std::string&) override { return std::nullopt; }
  bool Set(const std::string& name, const std::string& secret) override;
  bool Remove(const std::string&) override { return true; }
  bool Available() const override { return false; }
};

}  // namespace engine
