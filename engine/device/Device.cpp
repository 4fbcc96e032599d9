/*
 * Answers questions about the machine and passes actions on to a replaceable backend. A single
 * State holds it all: the language, model and system name are looked up on first request and then
 * kept, unless a setter fills them earlier. Web addresses and mail drafts share one path, which
 * checks the scheme before the backend sees the address. Failed actions are logged and not
 * reported to the caller.
 */
#include "engine/device/Device.h"

#include <sys/utsname.h>

#include <cstdlib>
#include <fstream>
#include <map>

#include "engine/core/Log.h"
#include "engine/core/StaticState.h"
#include "engine/net/Url.h"

namespace engine {

namespace {

// A file that cannot be opened leaves the line empty, so callers treat missing and blank files
// alike.
std::string FirstLine(const std::string& path) {
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);
  while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.pop_back();
  return line;
}

// "de_DE.UTF-8" -> "de"; the first entry of a LANGUAGE list "de:en".
std::string LocaleLanguage() {
  // The order is the precedence: the first variable with a value decides, and later ones are not
  // consulted.
  for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (!value || !*value) continue;
    std::string v(value);
    // With no separator, find_first_of returns npos and substr keeps the whole text, so plain "de"
    // stays "de".
    v = v.substr(0, v.find_first_of(":_.@"));
    // "C" and "POSIX" name no language, and they end the search instead of falling through to the
    // next variable.
    if (v == "C" || v == "POSIX") return {};
    return v;
  }
  return {};
}

std::string ReadModel() {
  const std::string vendor = FirstLine("/sys/class/dmi/id/sys_vendor");
  const std::string product = FirstLine("/sys/class/dmi/id/product_name");
  if (vendor.empty() && product.empty()) return "PC";
  // Joins with a space only when both parts exist, so no stray space appears if one is missing.
  return vendor.empty() ? product : product.empty() ? vendor : vendor + " " + product;
}

std::string ReadOperatingSystem() {
  std::string pretty;
  std::ifstream in("/etc/os-release");
  for (std::string line; std::getline(in, line);) {
    // rfind limited to position 0 is a starts-with test; it does not scan the rest of the line.
    if (line.rfind("PRETTY_NAME=", 0) != 0) continue;
    // 12 is the length of "PRETTY_NAME=".
    pretty = line.substr(12);
    // The size test keeps a lone quote character from matching as both ends.
    if (pretty.size() >= 2 && pretty.front() == '"' && pretty.back() == '"') pretty = pretty.substr(1, pretty.size() - 2);
  }
  utsname u{};
  const std::string kernel = uname(&u) == 0 ? std::string(u.sysname) + " " + u.release : "Linux";
  return pretty.empty() ? kernel : pretty + ", " + kernel;
}

// An empty optional means not looked up yet. An empty language string is a real answer, no known
// language, and is cached too.
struct State {
  std::optional<std::string> language, model, os;
  std::string productName = "RoboKit";
  std::string version = "1.0.0";
  // Starts with a headless backend and SetBackend never stores null, so Backend() can dereference
  // without a check.
  std::unique_ptr<DeviceBackend> backend = std::make_unique<HeadlessDeviceBackend>();
};

// Built on first call, so code running during static initialization in other source files can use
// it regardless of their order.
State& S() {
  static State state;
  return state;
}

// A test that names a language leaves the next one reading the locale again.
const StaticState::Registrar kLanguageRegistered("device.language", [] { S().language.reset(); });

bool AllowedScheme(const std::string& url) {
  std::string scheme = url.substr(0, url.find(':'));
  // tolower is undefined for negative char values, hence the cast to unsigned char first.
  for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // Without a colon, substr returned the whole text, so a bare "http" would match if the colon
  // were not tested too.
  return url.find(':') != std::string::npos && (scheme == "http" || scheme == "https" || scheme == "mailto");
}

}  // namespace

SystemLanguage Device::systemLanguage() {
  static const std::map<std::string, SystemLanguage> byCode = {
      {"en", SystemLanguage::English}, {"de", SystemLanguage::German},  {"ru", SystemLanguage::Russian},
      {"fr", SystemLanguage::French},  {"es", SystemLanguage::Spanish}, {"it", SystemLanguage::Italian},
      {"nl", SystemLanguage::Dutch},   {"pl", SystemLanguage::Polish},  {"tr", SystemLanguage::Turkish},
      {"zh", SystemLanguage::Chinese}, {"ja", SystemLanguage::Japanese}};
  // An empty or unlisted code is not in the map and gives Unknown.
  auto it = byCode.find(systemLanguageCode());
  return it == byCode.end() ? SystemLanguage::Unknown : it->second;
}

std::string Device::systemLanguageCode() {
  auto& s = S();
  // Environment changes after the first call go unnoticed until the stored language is reset.
  if (!s.language) s.language = LocaleLanguage();
  return *s.language;
}

std::string Device::deviceModel() {
  auto& s = S();
  if (!s.model) s.model = ReadModel();
  return *s.model;
}

std::string Device::operatingSystem() {
  auto& s = S();
  if (!s.os) s.os = ReadOperatingSystem();
  return *s.os;
}

std::string Device::productName() { return S().productName; }
std::string Device::version() { return S().version; }

// Takes both strings by value and moves them in; the two are always replaced together.
void Device::SetProduct(std::string name, std::string version) {
  S().productName = std::move(name);
  S().version = std::move(version);
}
// Fills the same slot as the lookup, so a code set before the first query means the locale is not
// read.
void Device::SetSystemLanguageCode(std::string code) { S().language = std::move(code); }
void Device::SetDeviceModel(std::string model) { S().model = std::move(model); }
void Device::SetOperatingSystem(std::string name) { S().os = std::move(name); }

void Device::OpenURL(const std::string& url) {
  if (!AllowedScheme(url)) {
    Log::Warning("Refused to open URL: " + url);
    return;
  }
  if (!Backend().OpenURL(url)) Log::Warning("Could not open URL: " + url);
}

void Device::OpenMailDraft(const std::string& mailbox, const std::string& subject, const std::string& body) {
  // Encoding keeps characters such as '&' in the subject or body from being read as the start of
  // another field.
  OpenURL("mailto:" + mailbox + "?subject=" + Url::PercentEncode(subject) + "&body=" + Url::PercentEncode(body));
}

void Device::SetClipboard(const std::string& text) {
  if (!Backend().SetClipboard(text)) Log::Warning("Could not set the clipboard");
}

// A backend with no clipboard text to give yields an empty string, so callers cannot tell that
// from empty text.
std::string Device::Clipboard() { return Backend().Clipboard().value_or(std::string()); }

// The reference is valid until the next SetBackend, which destroys the old backend; fetch it anew
// instead of storing it.
DeviceBackend& Device::Backend() { return *S().backend; }

void Device::SetBackend(std::unique_ptr<DeviceBackend> backend) {
  S().backend = backend ? std::move(backend) : std::make_unique<HeadlessDeviceBackend>();
}

bool HeadlessDeviceBackend::OpenURL(const std::string& url) {
  Log::Info("Open URL (no display): " + url);
  // Reports success, so Device::OpenURL logs no failure warning.
  return true;
}

bool HeadlessDeviceBackend::SetClipboard(const std::string& text) {
  clipboard_ = text;
  Log::Info("Clipboard (no display): kept in the app");
  return true;
}

void HeadlessDeviceBackend::SetKeepAwake(bool awake) {
  Log::Info(awake ? "Screen kept awake (no display)" : "Screen sleep back to the system setting (no display)");
}

void HeadlessDeviceBackend::SetFullScreen(bool on) {
  Log::Info(on ? "Full screen on (no display)" : "Full screen off (no display)");
}

}  // namespace engine
