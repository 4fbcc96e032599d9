/*
 * Holds one stored copy of the service settings, filled from the environment on first use unless
 * Set has supplied it earlier.
 */
#include "account/ServiceSettings.h"

#include <cstdlib>

#include "engine/core/StaticState.h"
#include "engine/net/OutsideRequest.h"

namespace Zukiworks::User {

namespace {
ServiceSettings FromEnvironment() {
  ServiceSettings s;
  auto take = [](const char* name, std::string& into) {
    // A variable that is set but empty leaves the default in place.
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
// After this reset the next Current() reads the environment again.
engine::StaticState::Registrar registered("account.settings", [] { Stored().reset(); });

}  // namespace

// The reference is to the stored copy, so a change made through it applies to later requests.
ServiceSettings& ServiceSettings::Current() {
  if (!Stored()) Stored() = FromEnvironment();
  return *Stored();
}

void ServiceSettings::Set(ServiceSettings settings) { Stored() = std::move(settings); }

std::optional<std::string> ServiceSettings::UsableOrigin(std::string_view url) { return engine::OutsideRequest::UsableOrigin(url); }

}  // namespace Zukiworks::User
