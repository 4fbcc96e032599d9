#pragma once
// What the child reads when the account service refuses a request. The service writes its
// messages in its own language, so they are never shown: each answer the app knows (by its error
// code, else by the request it answers and a refusal's status) has the app's own words in the
// vocabulary; any other answer gets the request's general words, and the service's text goes to
// the log only.
#include <cstdint>

#include <nlohmann/json.hpp>

#include "ui/kit/Text.h"

namespace Zukiworks::User {

// The account requests whose refusal a screen tells the child about.
enum class AccountRequest { SignIn, StudentSignIn, EmailCheck, SignUp, PasswordChange, ResetStart, ResetCode };

struct Refusal {
  kit::Text words;     // a vocabulary key
  bool known = false;  // an answer about what the child typed (the fields may turn red), not a failure
};

// Reads the service's HTTP error reply to `request` (`status` as Server reports it); an unknown
// answer is logged with the service's code and message.
Refusal ReadRefusal(AccountRequest request, const nlohmann::json& reply, std::int64_t status);

}  // namespace Zukiworks::User
