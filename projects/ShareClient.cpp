/*
 * Holds the sharing settings, builds the upload request from them and checks the code in a reply.
 * Upload reads the settings when it is called, so a change through settings() reaches later
 * uploads only. Passing the reply's body to ParseCode is up to the caller.
 */
#include "projects/ShareClient.h"

#include <cstdint>
#include <cstdlib>

#include "engine/core/StaticState.h"
#include "engine/net/OutsideRequest.h"

namespace Zukiworks::Orrery {
namespace {
ShareClient::Settings current = ShareClient::FromEnvironment();
// The callback replaces the whole struct, so changes made through settings() are lost when it
// runs.
const engine::StaticState::Registrar kRegistered("projects.share", [] { current = ShareClient::FromEnvironment(); });

bool Space(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
}  // namespace

ShareClient::Settings& ShareClient::settings() { return current; }

ShareClient::Settings ShareClient::FromEnvironment() {
  Settings s;
  if (const char* url = std::getenv("ROBOKIT_SHARE_URL"); url && *url) {
    // kUploadPath brings its own leading "/", so every trailing one is dropped: "host//" becomes
    // "host".
    s.server = url;
    while (!s.server.empty() && s.server.back() == '/') s.server.pop_back();
  }
  return s;
}

engine::HttpRequest ShareClient::Upload(std::string fileBytes, std::string fileName) {
  if (fileBytes.empty()) return {};
  return engine::OutsideRequest::Send({.method = engine::HttpMethod::Post,
                             .url = current.server + std::string(kUploadPath),
                             .form = {engine::HttpFormField::File("file", std::move(fileBytes), std::move(fileName))},
                             .timeoutSeconds = current.timeoutSeconds});
}

std::optional<std::string> ShareClient::ParseCode(std::string_view body) {
  while (!body.empty() && Space(body.front())) body.remove_prefix(1);
  while (!body.empty() && Space(body.back())) body.remove_suffix(1);
  if (body.empty() || body.size() > 10) return std::nullopt;  // 4294967295 has ten digits
  std::uint64_t value = 0;
  for (char c : body) {
    if (c < '0' || c > '9') return std::nullopt;
    // At most ten digits get here, so 64 bits cannot overflow; 4294967296 passes the loop and is
    // refused by the check after it.
    value = value * 10 + static_cast<std::uint64_t>(c - '0');
  }
  if (value > UINT32_MAX) return std::nullopt;
  // The text itself is returned, not the number, so leading zeros stay: "007" remains "007".
  return std::string(body);
}

}  // namespace Zukiworks::Orrery
