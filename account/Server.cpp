/*
 * Builds each account operation's JSON body, posts it and sorts the outcome into one of three
 * callbacks. An operation hands its body to Send, which wraps the caller's JSON callbacks in
 * plain-text ones and starts SendCommand as a routine on the persistent object. SendCommand checks
 * the address, waits for the reply and classifies it, and the wrappers parse the text before the
 * caller sees it. At most one callback runs for a request. The readers at the end pick texts out
 * of a reply and give "" where the expected shape is absent.
 */
#include "account/Server.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "account/ServiceSettings.h"
#include "engine/core/Log.h"
#include "engine/net/OutsideRequest.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace Zukiworks::User {

namespace {
using Body = nlohmann::ordered_json;  // keys stay in the order they are written

// An indent of -1 keeps the whole object on one line, as in {"code":12}.
std::string Compact(const Body& body) {
  // Text the user typed that is not valid UTF-8 is replaced rather than thrown at.
  return body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// One shared object, so that it can be passed by reference wherever a callback needs a reply and
// there is none to give. TextOf and ErrorMessage read it as "".
const nlohmann::json& EmptyRecord() {
  static const nlohmann::json empty = nlohmann::json::object();
  return empty;
}

}  // namespace

// Logged with the endpoint and size, never the text (it may hold a token).
std::optional<nlohmann::json> Server::ParseReply(const std::string& endpoint, const std::string& text) {
  // The last argument turns exceptions off: bad text, empty text included, gives a discarded
  // value, which the next line tests.
  auto parsed = nlohmann::json::parse(text, nullptr, false);
  if (parsed.is_discarded()) {
    engine::Log::Warning("Account reply from " + endpoint + " is not JSON (" + std::to_string(text.size()) + " bytes)");
    return std::nullopt;
  }
  return parsed;
}

Server& Server::Instance() {
  // An object already being destroyed does not count as the client; a new one is made and takes
  // its place in instance_.
  if (Server* s = instance_.Get(); s && !s->IsDestroying()) return *s;
  auto* object = engine::GameObject::Create("Server");
  engine::DontDestroyOnLoad(object);
  Server* s = object->AddComponent<Server>();
  instance_ = s->ref<Server>();
  return *s;
}

const engine::Guid& Server::SessionID() {
  // Set on the first call and kept until the process ends, so a Login and a later QuickLogin in
  // the same run carry the same session_id.
  static const engine::Guid session = engine::Guid::New();
  return session;
}

// The texts and callbacks are taken by value because the routine outlives the call that made it:
// after the co_await it still needs the endpoint for its log lines and the callbacks for the
// outcome. The settings are read only before the wait.
engine::Routine Server::SendCommand(std::string endpoint, std::string contentType, std::optional<std::string> cookie,
                                    std::optional<std::string> body, NetworkError networkError, HttpError httpError,
                                    Done done) {
  const ServiceSettings& settings = ServiceSettings::Current();
  // Checked before the request is built, so a refused address sends nothing. The caller hears of
  // it as a network error.
  const auto origin = ServiceSettings::UsableOrigin(settings.accountUrl);
  if (!origin) {
    engine::Log::Error("Account service address refused (not HTTPS, not loopback): " + settings.accountUrl);
    if (networkError) networkError("The service address is not allowed");
    co_return;
  }
  // The endpoint brings its own leading slash and is copied, not moved, since the log lines below
  // use it. A missing body goes out as an empty one.
  engine::HttpRequestDef def{.method = engine::HttpMethod::Post,
                             .url = *origin + endpoint,
                             .contentType = std::move(contentType),
                             .body = body.value_or(std::string()),
                             .timeoutSeconds = settings.totalTimeoutSeconds,
                             .connectTimeoutSeconds = settings.connectTimeoutSeconds,
                             .followRedirects = false};
  if (cookie) def.headers.push_back({"Cookie", *cookie});
  engine::HttpRequest request = engine::OutsideRequest::Send(std::move(def));
  co_await request;

  // Must come before the plain network error test, because IsNetworkError() is true in both cases
  // and only a non-zero status tells them apart.
  if (request.IsNetworkError() && request.Status() != 0) {
    // The service answered (its status line came) but the reply broke off: cut short, too large or
    // too slow. That is the service's fault, not a missing connection, so the child is not told to
    // connect.
    engine::Log::Warning("Account reply from " + endpoint + " broken off (status " + std::to_string(request.Status()) + "): " +
                         request.Error());
    // Only an error status is passed on. A reply cut short after 503 reports 503; one cut short
    // after 200 reports 0, so that it cannot be mistaken for a success.
    if (httpError) httpError(request.Error(), request.Status() >= 400 ? request.Status() : 0, std::string());
  } else if (request.IsNetworkError()) {
    if (networkError) networkError(request.Error());
  } else if (request.Status() >= 300 && request.Status() < 400) {
    // Not followed: it could lead the cookie to another host, and the service never redirects.
    engine::Log::Warning("Account request to " + endpoint + " was redirected (" + std::to_string(request.Status()) + "); not followed");
    if (httpError) httpError("Redirect not followed", request.Status(), std::string());
  } else if (request.IsHttpError()) {
    if (httpError) httpError(request.Error(), request.Status(), request.Body());
  } else if (done) {
    done(request.Body());
  }
}

// Both wrappers hold a copy of httpError, since a success reply that does not parse also ends
// there.
engine::RoutineHandle Server::Send(const char* endpoint, std::optional<std::string> cookie, std::optional<std::string> body,
                  NetworkError networkError, JsonHttpError httpError, JsonDone done) {
  const std::string path = endpoint;
  auto onHttpError = [path, httpError](const std::string&, std::int64_t status, const std::string& response) {
    if (!httpError) return;
    if (status >= 300 && status < 400) return httpError(EmptyRecord(), status);
    // An empty error body is not parsed, which avoids a "not JSON" warning. An HTML page sent with
    // a 502 is logged, and the caller gets the empty record with 502.
    auto reply = response.empty() ? std::nullopt : ParseReply(path, response);
    httpError(reply ? *reply : EmptyRecord(), status);
  };
  auto onDone = [path, httpError, done](const std::string& response) {
    auto reply = ParseReply(path, response);
    if (!reply) {
      // Status 0 is not among the refusal statuses, so ReadRefusal answers with the request's
      // general words.
      if (httpError) httpError(EmptyRecord(), 0);
      return;
    }
    if (done) done(*reply);
  };
  return StartRoutine(SendCommand(path, "application/json", std::move(cookie), std::move(body), std::move(networkError),
                           std::move(onHttpError), std::move(onDone)));
}

engine::RoutineHandle Server::RegisterUser(const std::string& email, const std::string& password, const std::string& type, bool subscribe,
                          std::optional<int> month, std::optional<int> year, NetworkError networkError,
                          JsonHttpError httpError, JsonDone done) {
  Body body;
  body["email"] = email;
  body["password"] = password;
  body["type"] = type;
  body["is_subscribed"] = subscribe;
  body["session_id"] = SessionID().ToString();
  // The two go together or not at all: a month of 5 without a year writes neither key.
  if (month && year) {
    body["birth_month"] = *month;
    body["birth_year"] = *year;
  }
  return Send("/api/user/register", std::nullopt, Compact(body), std::move(networkError), std::move(httpError), std::move(done));
}

// Sends the address alone, without the session_id that RegisterUser adds.
engine::RoutineHandle Server::ValidateEmail(const std::string& email, NetworkError networkError, JsonHttpError httpError, JsonDone done) {
  Body body;
  body["email"] = email;
  return Send("/api/user/register/email-validate", std::nullopt, Compact(body), std::move(networkError), std::move(httpError),
       std::move(done));
}

engine::RoutineHandle Server::Login(const std::string& email, const std::string& password, NetworkError networkError,
                   JsonHttpError httpError, JsonDone done) {
  Body body;
  body["email"] = email;
  body["password"] = password;
  body["session_id"] = SessionID().ToString();
  return Send("/api/user/login", std::nullopt, Compact(body), std::move(networkError), std::move(httpError), std::move(done));
}

// The token travels in the body here; PasswordSet, TeacherCodeReset and Logout send theirs as the
// cookie.
engine::RoutineHandle Server::QuickLogin(const std::string& token, NetworkError networkError, JsonHttpError httpError, JsonDone done) {
  Body body;
  body["login_token"] = token;
  body["session_id"] = SessionID().ToString();
  return Send("/api/user/quick-login", std::nullopt, Compact(body), std::move(networkError), std::move(httpError), std::move(done));
}

// The code is sent as text, so "007" keeps its zeros, unlike the reset code in
// PasswordResetFinish.
engine::RoutineHandle Server::StudentLogin(const std::string& code, NetworkError networkError, JsonHttpError httpError, JsonDone done) {
  Body body;
  body["teacher_code"] = code;
  body["session_id"] = SessionID().ToString();
  return Send("/api/user/login/student", std::nullopt, Compact(body), std::move(networkError), std::move(httpError),
       std::move(done));
}

engine::RoutineHandle Server::PasswordResetStart(const std::string& email, NetworkError networkError, JsonHttpError httpError,
                                JsonDone done) {
  Body body;
  body["email"] = email;
  return Send("/api/user/password-reset/start", std::nullopt, Compact(body), std::move(networkError), std::move(httpError),
       std::move(done));
}

bool Server::IsResetCode(const std::string& code) {
  // Eighteen nines still fit a 64-bit integer, whose limit has nineteen digits, so std::stoll
  // cannot overflow. The empty test is needed because all_of is true for no characters. Signs and
  // spaces are refused.
  return !code.empty() && code.size() <= 18 &&
         std::all_of(code.begin(), code.end(), [](char c) { return c >= '0' && c <= '9'; });
}

engine::RoutineHandle Server::PasswordResetFinish(const std::string& code, const std::string& email, const std::string& password,
                                 NetworkError networkError, JsonHttpError httpError, JsonDone done) {
  // Has to precede std::stoll, which would throw on "" and read "12a" as 12.
  if (!IsResetCode(code)) {
    engine::Log::Warning("Password reset code is not a number; not sent");
    // Runs before this method returns, so the caller's callback comes earlier than the empty
    // handle.
    if (httpError) httpError(EmptyRecord(), 0);
    return {};
  }
  Body body;
  // Sent as a number: "0123" becomes 123.
  body["code"] = std::stoll(code);
  body["email"] = email;
  body["password"] = password;
  body["session_id"] = SessionID().ToString();
  return Send("/api/user/password-reset/complete", std::nullopt, Compact(body), std::move(networkError), std::move(httpError),
       std::move(done));
}

engine::RoutineHandle Server::PasswordSet(const std::string& token, const std::string& oldPassword, const std::string& password,
                         NetworkError networkError, JsonHttpError httpError, JsonDone done) {
  Body body;
  body["old_password"] = oldPassword;
  body["new_password"] = password;
  return Send("/api/user/password-set", token, Compact(body), std::move(networkError), std::move(httpError), std::move(done));
}

// There is no body; the token in the cookie is all that is sent.
engine::RoutineHandle Server::TeacherCodeReset(const std::string& token, NetworkError networkError, JsonHttpError httpError, JsonDone done) {
  return Send("/api/user/reset-teacher-code", token, std::nullopt, std::move(networkError), std::move(httpError), std::move(done));
}

// Leaves the stored user alone. Settings::LogoutFrom clears it from its callbacks.
engine::RoutineHandle Server::Logout(const std::string& token, NetworkError networkError, JsonHttpError httpError, JsonDone done) {
  return Send("/api/user/logout", token, std::nullopt, std::move(networkError), std::move(httpError), std::move(done));
}

std::string Server::TextOf(const nlohmann::json& reply, const char* key) {
  if (!reply.is_object()) return {};
  auto it = reply.find(key);
  // The type is tested first because get<std::string>() throws on a number or null.
  return it != reply.end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::string Server::ErrorMessage(const nlohmann::json& reply) {
  // The key must be known to exist, since [] on a const object may not be used with a missing one.
  // {"error":{"message":"Taken"}} gives "Taken", while {"error":"Taken"} gives "" because TextOf
  // wants an object.
  if (!reply.is_object() || !reply.contains("error")) return {};
  return TextOf(reply["error"], "message");
}

std::string Server::ErrorCode(const nlohmann::json& reply) {
  if (!reply.is_object() || !reply.contains("error")) return {};
  return TextOf(reply["error"], "code");
}

}  // namespace Zukiworks::User
