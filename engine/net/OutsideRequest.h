#pragma once
// OutsideRequest: the one set of rules for every request that leaves the app for a web service
// (accounts, analytics, sharing, the mailing list). The address must be HTTPS (certificates are
// verified), or plain HTTP on a loopback host; no redirect is followed (a 3xx reply is an HTTP
// error, so a cookie or a program never goes to a host it was not meant for); every reply has a
// size limit; and every request has the same time limits.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "engine/net/HttpRequest.h"

namespace engine {

class OutsideRequest {
public:
  static constexpr double kConnectTimeoutSeconds = 15;  // reaching the server, real time
  static constexpr double kTotalTimeoutSeconds = 60;    // the whole request, real time
  static constexpr std::size_t kMaxReplyBytes = 1 << 20;  // unless the request allows less or more

  // The origin of `url` when it may be used: https, or http on 127.0.0.0/8, [::1] or localhost;
  // a trailing slash is dropped. Nothing for any other address, or one with user info or spaces.
  static std::optional<std::string> UsableOrigin(std::string_view url);
  // The same test for a whole address (origin, then a path, query or fragment).
  static bool Usable(std::string_view url);

  // Sends `def` under the rules: redirects off, the reply limited to def.maxReplyBytes (0: the
  // default limit), time limits of 0 or past the rules' set to the rules'. An address that is not
  // usable is logged and the request fails at once with the network error "Address not allowed".
  static HttpRequest Send(HttpRequestDef def);
};

}  // namespace engine
