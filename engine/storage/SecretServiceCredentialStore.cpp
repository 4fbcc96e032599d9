#include "engine/storage/SecretServiceCredentialStore.h"

#include <libsecret/secret.h>

#include "engine/core/Log.h"

namespace engine {

namespace {

const SecretSchema* Schema() {
  static const SecretSchema schema = {
      "org.robokit.Credential",
      SECRET_SCHEMA_NONE,
      {{"name", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
      0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
  return &schema;
}

// Logs and frees a libsecret error; true when there was one.
bool Failed(GError* error, const std::string& what) {
  if (!error) return false;
  Log::Warning("Credential store: " + what + ": " + error->message);
  g_error_free(error);
  return true;
}

}  // namespace

std::unique_ptr<SecretServiceCredentialStore> SecretServiceCredentialStore::Connect() {
  // A lookup that finds nothing proves that a service answers; without one it fails at once.
  GError* error = nullptr;
  gchar* probe = secret_password_lookup_sync(Schema(), nullptr, &error, "name", "", nullptr);
  secret_password_free(probe);
  if (error) {
    Log::Info(std::string("Credential store: Secret Service unavailable: ") + error->message);
    g_error_free(error);
    return nullptr;
  }
  return std::unique_ptr<SecretServiceCredentialStore>(new SecretServiceCredentialStore());
}

std::optional<std::string> SecretServiceCredentialStore::Get(const std::string& name) {
  GError* error = nullptr;
  gchar* secret = secret_password_lookup_sync(Schema(), nullptr, &error, "name", name.c_str(), nullptr);
  if (Failed(error, "cannot read \"" + name + "\"") || !secret) return std::nullopt;
  std::string value(secret);
  secret_password_free(secret);  // wipes the copy libsecret made
  return value;
}

bool SecretServiceCredentialStore::Set(const std::string& name, const std::string& secret) {
  GError* error = nullptr;
  const std::string label = "RoboKit " + name;
  const gboolean ok = secret_password_store_sync(Schema(), SECRET_COLLECTION_DEFAULT, label.c_str(), secret.c_str(),
                                                 nullptr, &error, "name", name.c_str(), nullptr);
  return !Failed(error, "cannot store \"" + name + "\"") && ok;
}

bool SecretServiceCredentialStore::Remove(const std::string& name) {
  GError* error = nullptr;
  secret_password_clear_sync(Schema(), nullptr, &error, "name", name.c_str(), nullptr);
  return !Failed(error, "cannot remove \"" + name + "\"");
}

}  // namespace engine
