#include "engine/storage/SecretServiceCredentialStore.h"

#include <dlfcn.h>
#include <libsecret/secret.h>

#include <mutex>

#include "engine/core/LibrarySymbol.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// libsecret (and GLib under it) is opened when the store is first reached, on the worker thread
// that chooses the store: linked at start, its forty-odd libraries would cost every start-up
// their loading and symbol binding, before the first picture.
struct Secret {
  decltype(&secret_password_lookup_sync) lookup = nullptr;
  decltype(&secret_password_store_sync) store = nullptr;
  decltype(&secret_password_clear_sync) clear = nullptr;
  decltype(&secret_password_free) free = nullptr;
  decltype(&g_error_free) errorFree = nullptr;
  std::string missing;  // why it could not be opened; empty when it was
};


const Secret& Library() {
  static Secret s;
  static std::once_flag opened;
  std::call_once(opened, [] {
    // Kept open for the process: GLib cannot be unloaded.
    void* library = ::dlopen("libsecret-1.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!library) {
      const char* why = ::dlerror();
      s.missing = why ? why : "libsecret-1.so.0 not found";
      return;
    }
    if (!BindSymbol(library, "secret_password_lookup_sync", s.lookup) || !BindSymbol(library, "secret_password_store_sync", s.store) ||
        !BindSymbol(library, "secret_password_clear_sync", s.clear) || !BindSymbol(library, "secret_password_free", s.free) ||
        !BindSymbol(library, "g_error_free", s.errorFree))
      s.missing = "libsecret-1.so.0 lacks a function";
  });
  return s;
}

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
  Library().errorFree(error);
  return true;
}

}  // namespace

std::unique_ptr<SecretServiceCredentialStore> SecretServiceCredentialStore::Connect() {
  const Secret& lib = Library();
  if (!lib.missing.empty()) {
    Log::Info("Credential store: Secret Service unavailable: " + lib.missing);
    return nullptr;
  }
  // A lookup that finds nothing proves that a service answers; without one it fails at once.
  GError* error = nullptr;
  gchar* probe = lib.lookup(Schema(), nullptr, &error, "name", "", nullptr);
  lib.free(probe);
  if (error) {
    Log::Info(std::string("Credential store: Secret Service unavailable: ") + error->message);
    lib.errorFree(error);
    return nullptr;
  }
  return std::unique_ptr<SecretServiceCredentialStore>(new SecretServiceCredentialStore());
}

std::optional<std::string> SecretServiceCredentialStore::Get(const std::string& name) {
  const Secret& lib = Library();
  GError* error = nullptr;
  gchar* secret = lib.lookup(Schema(), nullptr, &error, "name", name.c_str(), nullptr);
  if (Failed(error, "cannot read \"" + name + "\"") || !secret) return std::nullopt;
  std::string value(secret);
  lib.free(secret);  // wipes the copy libsecret made
  return value;
}

bool SecretServiceCredentialStore::Set(const std::string& name, const std::string& secret) {
  const Secret& lib = Library();
  GError* error = nullptr;
  const std::string label = "RoboKit " + name;
  const gboolean ok = lib.store(Schema(), SECRET_COLLECTION_DEFAULT, label.c_str(), secret.c_str(), nullptr, &error, "name",
                                name.c_str(), nullptr);
  return !Failed(error, "cannot store \"" + name + "\"") && ok;
}

bool SecretServiceCredentialStore::Remove(const std::string& name) {
  const Secret& lib = Library();
  GError* error = nullptr;
  lib.clear(Schema(), nullptr, &error, "name", name.c_str(), nullptr);
  return !Failed(error, "cannot remove \"" + name + "\"");
}

}  // namespace engine
