#include "account/ServiceRefusal.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>

#include "account/Server.h"
#include "engine/core/Log.h"

namespace Zukiworks::User {

namespace {

struct RequestWords {
  AccountRequest request;
  const char* name;     // in the log
  const char* refused;  // a refusal of what the child typed (a status below)
  const char* unknown;  // any other answer
};

// A refusal is a client error the service gives for what was sent; a time-out or "too many
// requests" (408, 429) and every server error are not about the child's input.
constexpr std::int64_t kRefusalStatuses[] = {400, 401, 403, 404, 409, 410, 422};

constexpr RequestWords kRequests[] = {
    {AccountRequest::SignIn, "sign-in", "account.refused.sign_in", "account.service_not_answering"},
    {AccountRequest::StudentSignIn, "student sign-in", "account.refused.student_code", "account.service_not_answering"},
    {AccountRequest::EmailCheck, "e-mail check", "account.refused.email_taken", "account.service_not_answering"},
    {AccountRequest::SignUp, "registration", "account.refused.sign_up", "account.register_failed"},
    {AccountRequest::PasswordChange, "password change", "account.refused.password_change", "account.service_not_answering"},
    {AccountRequest::ResetStart, "password reset", "account.refused.reset_start", "account.service_not_answering"},
    {AccountRequest::ResetCode, "password reset code", "account.refused.reset_code", "account.service_not_answering"},
};

// Codes the service documents, each with its own words whatever the status.
struct CodeWords {
  AccountRequest request;
  std::string_view code;
  const char* words;
};
constexpr CodeWords kCodes[] = {
    {AccountRequest::PasswordChange, "pwset-001", "account.refused.old_password"},
};

}  // namespace

Refusal ReadRefusal(AccountRequest request, const nlohmann::json& reply, std::int64_t status) {
  const std::string code = Server::ErrorCode(reply);
  for (const CodeWords& c : kCodes)
    if (c.request == request && c.code == code) return {kit::Text::Key(c.words), true};
  const RequestWords& r = *std::find_if(std::begin(kRequests), std::end(kRequests), [request](const RequestWords& w) { return w.request == request; });
  if (std::find(std::begin(kRefusalStatuses), std::end(kRefusalStatuses), status) != std::end(kRefusalStatuses))
    return {kit::Text::Key(r.refused), true};
  engine::Log::Warning(std::string("Account service: ") + r.name + " failed (status " + std::to_string(status) + ", code \"" + code +
                       "\"): " + Server::ErrorMessage(reply));
  return {kit::Text::Key(r.unknown), false};
}

}  // namespace Zukiworks::User
