#pragma once
// Zukiworks::User::Server : engine::Component. The app's one client of the account and analytics
// service, on a persistent object named "Server" made on first use. Each account operation is one
// POST of a compact JSON body to the service's origin (ServiceSettings) and reports through three
// callbacks, any of which may be empty: network error (no connection, refused address, time-out),
// HTTP error (status 400 or more, a redirect, or a reply that is not JSON) and done.
//
// Each operation returns its request's routine on this object; stopping it (StopRoutine) abandons
// the request: the transfer ends and no callback is called (an empty handle: nothing was sent).
//
// Requests follow no redirect, so the raw token in "Cookie" never reaches another host, and they
// end after the settings' connect and total time-outs. No log line holds a token, a password, a
// body or a header value.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Guid.h"
#include "engine/core/Vector.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Zukiworks::User {

class Server : public engine::Component {
public:
  // Raw outcome callbacks of SendCommand.
  using NetworkError = std::function<void(const std::string& error)>;
  using HttpError = std::function<void(const std::string& error, std::int64_t status, const std::string& response)>;
  using Done = std::function<void(const std::string& response)>;
  // Account operations' callbacks: the reply parsed as JSON (an empty object when it is not
  // JSON); an HTTP error also gets the status (0 when a success reply was not JSON).
  using JsonHttpError = std::function<void(const nlohmann::json& reply, std::int64_t status)>;
  using JsonDone = std::function<void(const nlohmann::json& reply)>;

  // The client; made (kept across screens) when there is none.
  static Server& Instance();

  // Made once per process from a random GUID: "session_id" of the account requests and the
  // header of every analytics record.
  static const engine::Guid& SessionID();
  // Input borders: not acceptable and acceptable.
  static engine::Color Red() { return {242 / 255.f, 103 / 255.f, 48 / 255.f, 1}; }
  static engine::Color Green() { return {54 / 255.f, 173 / 255.f, 88 / 255.f, 1}; }

  // One POST of `body` (none when empty) to the service origin + `endpoint`, as a routine that
  // has not started: whoever starts it owns it. `cookie` is sent as the whole "Cookie" header.
  static engine::Routine SendCommand(std::string endpoint, std::string contentType, std::optional<std::string> cookie,
                                     std::optional<std::string> body, NetworkError networkError, HttpError httpError,
                                     Done done);

  engine::RoutineHandle RegisterUser(const std::string& email, const std::string& password, const std::string& type, bool subscribe,
                    std::optional<int> month, std::optional<int> year, NetworkError networkError, JsonHttpError httpError,
                    JsonDone done);
  engine::RoutineHandle ValidateEmail(const std::string& email, NetworkError networkError, JsonHttpError httpError, JsonDone done);
  engine::RoutineHandle Login(const std::string& email, const std::string& password, NetworkError networkError, JsonHttpError httpError,
             JsonDone done);
  engine::RoutineHandle QuickLogin(const std::string& token, NetworkError networkError, JsonHttpError httpError, JsonDone done);
  engine::RoutineHandle StudentLogin(const std::string& code, NetworkError networkError, JsonHttpError httpError, JsonDone done);
  engine::RoutineHandle PasswordResetStart(const std::string& email, NetworkError networkError, JsonHttpError httpError, JsonDone done);
  // `code` must be all digits (IsResetCode); otherwise nothing is sent and httpError gets an
  // empty record, so the caller's buttons come back.
  engine::RoutineHandle PasswordResetFinish(const std::string& code, const std::string& email, const std::string& password,
                           NetworkError networkError, JsonHttpError httpError, JsonDone done);
  engine::RoutineHandle PasswordSet(const std::string& token, const std::string& oldPassword, const std::string& password,
                   NetworkError networkError, JsonHttpError httpError, JsonDone done);
  engine::RoutineHandle TeacherCodeReset(const std::string& token, NetworkError networkError, JsonHttpError httpError, JsonDone done);
  engine::RoutineHandle Logout(const std::string& token, NetworkError networkError, JsonHttpError httpError, JsonDone done);

  // True when `code` is 1 to 18 decimal digits, so it is sent as a JSON number without loss.
  static bool IsResetCode(const std::string& code);

  // The reply as JSON, or nothing when it is not JSON (one log line naming `endpoint`).
  static std::optional<nlohmann::json> ParseReply(const std::string& endpoint, const std::string& text);

  // The reply's "error"/"message" and "error"/"code" ("" when missing or not text).
  static std::string ErrorMessage(const nlohmann::json& reply);
  static std::string ErrorCode(const nlohmann::json& reply);
  // reply[key] when it is text, else "".
  static std::string TextOf(const nlohmann::json& reply, const char* key);

private:
  engine::RoutineHandle Send(const char* endpoint, std::optional<std::string> cookie, std::optional<std::string> body,
            NetworkError networkError, JsonHttpError httpError, JsonDone done);

  static inline engine::Ref<Server> instance_;
};

}  // namespace Zukiworks::User
