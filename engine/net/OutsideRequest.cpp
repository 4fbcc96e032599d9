/*
 * Checks an address before a request goes out: HTTPS to any host, plain HTTP only to this
 * computer. Send first passes the URL through Usable, which cuts out the origin for UsableOrigin
 * to judge, then tightens the limits and hands the request to Http. A refused address still yields
 * a handle, already done with a network error.
 */
#include "engine/net/OutsideRequest.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/net/Http.h"

namespace engine {
namespace {
bool StartsWith(std::string_view text, std::string_view head) { return text.substr(0, head.size()) == head; }
}  // namespace

std::optional<std::string> OutsideRequest::UsableOrigin(std::string_view url) {
  while (!url.empty() && url.back() == '/') url.remove_suffix(1);
  const bool https = StartsWith(url, "https://");
  if (!https && !StartsWith(url, "http://")) return std::nullopt;
  std::string_view rest = url.substr(https ? 8 : 7);
  if (rest.empty() || rest.find_first_of("/?#@ \r\n\t\\") != std::string_view::npos) return std::nullopt;
  if (https) return std::string(url);
  // The host without its port; an IPv6 host is in brackets.
  std::string_view host = rest;
  if (StartsWith(host, "[")) {
    // "[::1]:8080" gives "[::1]"; without a closing bracket find gives npos, the length wraps to 0
    // and the empty host is refused.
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

bool OutsideRequest::Usable(std::string_view url) {
  const auto scheme = url.find("://");
  if (scheme == std::string_view::npos) return false;
  const auto end = url.find_first_of("/?#", scheme + 3);
  const std::string_view origin = url.substr(0, end);
  if (origin.empty() || origin.back() == '/') return false;
  const std::string_view tail = end == std::string_view::npos ? std::string_view{} : url.substr(end);
  if (tail.find_first_of(" \r\n\t") != std::string_view::npos) return false;
  return UsableOrigin(origin).has_value();
}

HttpRequest OutsideRequest::Send(HttpRequestDef def) {
  if (!Usable(def.url)) {
    // The address may carry a code or a name: only its scheme and host part are logged.
    const auto scheme = def.url.find("://");
    const std::string shown = scheme == std::string::npos ? std::string("(no scheme)") : def.url.substr(0, def.url.find_first_of("/?#", scheme + 3));
    Log::Error("Web request refused: " + shown + " is not HTTPS, and not plain HTTP on this computer");
    return Http::Failed("Address not allowed");
  }
  // A redirect could lead to an address that Usable never saw.
  def.followRedirects = false;
  if (def.maxReplyBytes == 0) def.maxReplyBytes = kMaxReplyBytes;
  // Zero would mean no time limit, so it becomes the cap; a caller can only shorten the time.
  if (def.timeoutSeconds <= 0 || def.timeoutSeconds > kTotalTimeoutSeconds) def.timeoutSeconds = kTotalTimeoutSeconds;
  if (def.connectTimeoutSeconds <= 0 || def.connectTimeoutSeconds > kConnectTimeoutSeconds) def.connectTimeoutSeconds = kConnectTimeoutSeconds;
  return Http::Send(std::move(def));
}

}  // namespace engine
