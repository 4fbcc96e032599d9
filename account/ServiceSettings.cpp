#include "account/ServiceSettings.h"

#include <cstdlib>

#include "engine/core/StaticState.h"

namespace Zukiworks::User {

namespace {
ServiceSettings FromEnvironment() {
  ServiceSettings s;
  auto take = [](const char* name, std::string& into) {
    if (const char* value = std::getenv(name); value && *value) into = value;
  };
  take("ROBOKIT_ACCOUNT_URL", s.accountUrl);
  take("ROBOKIT_MAILING_LIST_URL", s.mailingListUrl);
  take("ROBOKIT_MAILING_LIST_AUDIENCE", s.mailingListAudience);
  take("ROBOKIT_MAILING_LIST_KEY", s.mailingListKey);
  return s;
}

std::optional<ServiceSettings>& Stored() {
  static std::optional<ServiceSettings> settings;
  return settings;
}
engine::StaticState::Registrar registered("account.settings", [] { Stored().reset(); });

bool StartsWith(std::string_view text, std::string_view head) { return text.substr(0, head.size()) == head; }
}  // namespace

ServiceSettings& ServiceSettings::Current() {
  if (!Stored()) Stored() = FromEnvironment();
  return *Stored();
}

void ServiceSettings::Set(ServiceSettings settings) { Stored() = std::move(settings); }

std::optional<std::string> ServiceSettings::UsableOrigin(std::string_view url) {
  while (!url.empty() && url.back() == '/') url.remove_suffix(1);
  const bool https = StartsWith(url, "https://");
  if (!https && !StartsWith(url, "http://")) return std::nullopt;
  std::string_view rest = url.substr(https ? 8 : 7);
  if (rest.empty() || rest.find_first_of("/?#@ \r\n\t") != std::string_view::npos) return std::nullopt;
  if (https) return std::string(url);
  // The host without its port; an IPv6 host is in brackets.
  std::string_view host = rest;
  if (StartsWith(host, "[")) {
    host = host.substr(0, host.find(']') + 1);
  } else if (auto colon = host.find(':'); colon != std::string_view::npos) {
    host = host.substr(0, colon);
  }
  bool loopback = host == "localhost" || host == "[::1]";
  if (StartsWith(host, "127.")) {
    loopback = host.find_first_not_of("0123456789.") == std::string_view::npos;
  }
  if (!loopback) return std::nullopt;
  return std::string(url);
}

}  // namespace Zukiworks::User
