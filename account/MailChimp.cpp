/*
 * Posts one sign-up to the mailing-list service and reports the outcome through signals. Submit
 * checks for a key, builds the path and body, and starts CallMailChimpApi as a routine on this
 * component. The routine checks the configured origin, sends the request, suspends until the reply
 * and raises one signal. A routine stopped while suspended raises none, so whoever stops it has to
 * restore the screen.
 */
#include "account/MailChimp.h"

#include <nlohmann/json.hpp>

#include "account/ServiceSettings.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/net/OutsideRequest.h"

namespace Zukiworks::User {

std::string MailChimp::Body(const std::string& address) {
  // The JSON library does the quoting, so a"b becomes "a\"b" and cannot end the string early.
  // Bytes that are not valid UTF-8 become U+FFFD instead of making dump throw.
  const std::string quoted = nlohmann::json(address).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  return "{\"email_address\":" + quoted + ", \"status\":\"subscribed\"}";
}

std::string MailChimp::Base64(const std::string& bytes) {
  static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  std::size_t i = 0;
  // Adding to i, not subtracting from size(), keeps the unsigned comparison right for inputs
  // shorter than two bytes.
  for (; i + 2 < bytes.size(); i += 3) {
    const unsigned n = static_cast<unsigned char>(bytes[i]) << 16 | static_cast<unsigned char>(bytes[i + 1]) << 8 |
                       static_cast<unsigned char>(bytes[i + 2]);
    for (int shift = 18; shift >= 0; shift -= 6) out += kAlphabet[(n >> shift) & 63];
  }
  // One byte left: "a" is 97, its top six bits are 24 (Y), the other two padded with zeros are 16
  // (Q), so "YQ==".
  if (i + 1 == bytes.size()) {
    const unsigned n = static_cast<unsigned char>(bytes[i]) << 16;
    out += kAlphabet[(n >> 18) & 63];
    out += kAlphabet[(n >> 12) & 63];
    out += "==";
  } else if (i + 2 == bytes.size()) {
    // Two bytes left: "ab" splits into 24, 22 and 8, so "YWI=".
    const unsigned n = static_cast<unsigned char>(bytes[i]) << 16 | static_cast<unsigned char>(bytes[i + 1]) << 8;
    out += kAlphabet[(n >> 18) & 63];
    out += kAlphabet[(n >> 12) & 63];
    out += kAlphabet[(n >> 6) & 63];
    out += '=';
  }
  return out;
}

std::string MailChimp::Authorization(const std::string& key, const std::string& dataCentre) {
  return "Basic " + Base64("user:" + key + "-" + dataCentre);
}

bool MailChimp::Available() { return !ServiceSettings::Current().mailingListKey.empty(); }

engine::RoutineHandle MailChimp::Submit() {
  const auto& settings = ServiceSettings::Current();
  if (!Available()) {
    engine::Log::Warning("Mailing list: no key is set; subscribing is not available");
    onUnavailable.Invoke();
    return {};
  }
  auto* field = email.Get();
  return StartRoutine(CallMailChimpApi("lists/" + settings.mailingListAudience + "/members",
                                       Body(field ? field->text() : ""), settings.mailingListKey));
}

// The parameters are taken by value because the routine outlives Submit's temporaries.
engine::Routine MailChimp::CallMailChimpApi(std::string method, std::string requestJson, std::string key) {
  const auto& settings = ServiceSettings::Current();
  const auto origin = ServiceSettings::UsableOrigin(settings.mailingListUrl);
  if (!origin) {
    engine::Log::Error("Mailing-list address refused (not HTTPS, not loopback): " + settings.mailingListUrl);
    onNetworkError.Invoke();
    co_return;
  }
  engine::HttpRequest request = engine::OutsideRequest::Send(
      {.method = engine::HttpMethod::Post,
       .url = *origin + "/" + settings.mailingListVersion + "/" + method,
       .headers = {{"Authorization", Authorization(key, settings.mailingListDataCentre)}},
       .contentType = "application/json",
       .body = std::move(requestJson),
       .timeoutSeconds = settings.totalTimeoutSeconds,
       .connectTimeoutSeconds = settings.connectTimeoutSeconds,
       .followRedirects = false});
  co_await request;
  // Redirects are not followed, so a 302 arrives here as a status of its own and counts as refused
  // through the test for 300 and above.
  if (request.IsNetworkError()) {
    engine::Log::Warning("Network error: " + request.Error());
    onNetworkError.Invoke();
  } else if (request.IsHttpError() || request.Status() >= 300) {
    engine::Log::Warning("error: " + request.Error() + " code: " + std::to_string(request.Status()));
    engine::Log::Warning("text: " + engine::EscapeForLog(request.Body()));
    onHttpError.Invoke();
  } else {
    engine::Log::Info("Post upload complete!");
    onDone.Invoke();
  }
}

}  // namespace Zukiworks::User
