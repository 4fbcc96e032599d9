#pragma once
// ServiceSettings: where the web services outside the app are and how long a request may take.
// The addresses are deployment settings: the environment variables ROBOKIT_ACCOUNT_URL (the
// account and analytics service's origin), ROBOKIT_MAILING_LIST_URL, ROBOKIT_MAILING_LIST_AUDIENCE
// and ROBOKIT_MAILING_LIST_KEY override the defaults when the process starts; tests set them.
// An address must be HTTPS (certificates verified), or plain HTTP on a loopback host.
#include <optional>
#include <string>
#include <string_view>

#include "engine/net/OutsideRequest.h"

namespace Zukiworks::User {

struct ServiceSettings {
  std::string accountUrl = "https://accounts.robokit.invalid";  // origin; paths are appended
  std::string mailingListUrl = "https://us19.api.mailinglist.invalid";
  std::string mailingListDataCentre = "us19";
  std::string mailingListVersion = "3.0";
  std::string mailingListAudience = {};
  std::string mailingListKey = {};       // never logged; empty: subscribing is not available
  double connectTimeoutSeconds = engine::OutsideRequest::kConnectTimeoutSeconds;  // reaching the server
  double totalTimeoutSeconds = engine::OutsideRequest::kTotalTimeoutSeconds;      // the whole request

  // The settings in use (the defaults with the environment's values on first use).
  static ServiceSettings& Current();
  // Replaces them (tests, and a deployment that reads them from elsewhere).
  static void Set(ServiceSettings settings);

  // engine::OutsideRequest::UsableOrigin (the caller logs a refusal).
  static std::optional<std::string> UsableOrigin(std::string_view url);
};

}  // namespace Zukiworks::User
