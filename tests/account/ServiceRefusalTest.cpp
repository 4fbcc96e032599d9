// The account service's refusals read as the app's own words: each known answer by its code or by
// the request and a refusal's status, anything else as a failure that is logged with the service's
// text. The words exist in both languages and never are the service's.
#include "account/ServiceRefusal.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "support/TempDataFolder.h"
#include "ui/localization/Language.h"
#include "ui/localization/Vocabulary.h"

namespace {

using Zukiworks::Localization::Language;
using Zukiworks::Localization::Vocabulary;
using Zukiworks::User::AccountRequest;
using Zukiworks::User::ReadRefusal;

// Builds the service's error record, {"error":{"message":…,"code":…}}. The default message stands
// for text that must not reach the user.
nlohmann::json Error(const char* code, const char* message = "Something the service says in English") {
  return {{"error", {{"message", message}, {"code", code}}}};
}

// Each row gives a request, a reply and a status, and expects the vocabulary key for the words,
// whether the answer counts as known, and what is logged.
TEST(ServiceRefusal, KnownAnswersHaveTheirWordsAndOthersReadAsAFailure) {
  struct Case {
    const char* name;
    AccountRequest request;
    nlohmann::json reply;
    std::int64_t status;
    std::string key;
    bool known;
    std::string logged = {};  // the whole log line of an unknown answer
  };
  // The code is looked at before the status, but only for the request it belongs to: "pwset-001"
  // on a password change means a wrong old password even with status 500, while on a sign-in with
  // 401 it reads as an ordinary refused sign-in. Without such a code the status decides: 400, 401,
  // 404, 409 and 422 appear as refusals, whereas 429, 503 and 0 are failures. Registration has
  // failure words of its own.
  const Case cases[] = {
      {"wrong password", AccountRequest::SignIn, Error("usr-401"), 401, "account.refused.sign_in", true},
      {"sign-in, no error record", AccountRequest::SignIn, nlohmann::json::object(), 400, "account.refused.sign_in", true},
      {"unknown class code", AccountRequest::StudentSignIn, Error("usr-404"), 404, "account.refused.student_code", true},
      {"address taken", AccountRequest::EmailCheck, Error("reg-002"), 409, "account.refused.email_taken", true},
      {"registration refused", AccountRequest::SignUp, Error("reg-003"), 422, "account.refused.sign_up", true},
      {"old password wrong, by its code", AccountRequest::PasswordChange, Error("pwset-001"), 400, "account.refused.old_password", true},
      {"the code names the old password whatever the status", AccountRequest::PasswordChange, Error("pwset-001"), 500,
       "account.refused.old_password", true},
      {"new password refused", AccountRequest::PasswordChange, Error("pwset-002"), 400, "account.refused.password_change", true},
      {"the password code belongs to the password change only", AccountRequest::SignIn, Error("pwset-001"), 401,
       "account.refused.sign_in", true},
      {"no code sent", AccountRequest::ResetStart, Error("rst-001"), 404, "account.refused.reset_start", true},
      {"wrong reset code", AccountRequest::ResetCode, Error("rst-002"), 400, "account.refused.reset_code", true},
      {"service down", AccountRequest::SignIn, Error("srv", "Down for maintenance"), 503, "account.service_not_answering", false,
       "Account service: sign-in failed (status 503, code \"srv\"): Down for maintenance"},
      {"too many tries", AccountRequest::SignIn, Error("rate", "Slow down"), 429, "account.service_not_answering", false,
       "Account service: sign-in failed (status 429, code \"rate\"): Slow down"},
      {"a success that was no JSON", AccountRequest::StudentSignIn, nlohmann::json::object(), 0, "account.service_not_answering", false,
       "Account service: student sign-in failed (status 0, code \"\"): "},
      {"registration's own words for a failure", AccountRequest::SignUp, Error("x", "Boom"), 500, "account.register_failed", false,
       "Account service: registration failed (status 500, code \"x\"): Boom"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new capture for each row, so that a line logged for one answer cannot satisfy or spoil the
    // check of the next.
    engine::LogCapture log;
    const auto refusal = ReadRefusal(c.request, c.reply, c.status);
    // The words have to be a key to look up, not finished text, so that they follow the chosen
    // language.
    EXPECT_TRUE(refusal.words.isKey());
    EXPECT_EQ(refusal.words.value(), c.key);
    EXPECT_EQ(refusal.known, c.known);
    // A known answer must log nothing at all; an unknown one keeps the service's message in the
    // log, since the user does not get to see it.
    if (c.logged.empty()) EXPECT_TRUE(log.Lines().empty()) << ::testing::PrintToString(log.Lines());
    else EXPECT_TRUE(log.Contains(c.logged)) << ::testing::PrintToString(log.Lines());
  }
}

TEST(ServiceRefusal, EveryRequestsWordsAreTheAppsInBothLanguages) {
  testsupport::TempDataFolder folder;  // the language is a preference
  auto& vocabulary = Vocabulary::Instance();
  for (AccountRequest request : {AccountRequest::SignIn, AccountRequest::StudentSignIn, AccountRequest::EmailCheck, AccountRequest::SignUp,
                                 AccountRequest::PasswordChange, AccountRequest::ResetStart, AccountRequest::ResetCode}) {
    // One status for a refusal and one for a failure, so both sets of words are looked up for each
    // request. The code "any" is none of those in the table above, which leaves the choice to
    // request and status.
    for (const std::int64_t status : {400, 500}) {
      const std::string key = ReadRefusal(request, Error("any"), status).words.value();
      SCOPED_TRACE(key);
      // English goes to index 0 and German to index 1, because the comparison below yields false
      // or true.
      std::string said[2];
      for (Language language : {Language::English, Language::German}) {
        vocabulary.SetLanguage(language);
        said[language == Language::German] = vocabulary.Item(key);
      }
      // Getting the key itself back is taken as a missing entry.
      EXPECT_NE(said[0], key) << "in the dictionary";
      // Equal texts would mean that the German entry is absent or merely repeats the English one.
      EXPECT_NE(said[0], said[1]) << "said in German too";
    }
  }
  // The vocabulary is one instance shared by the whole process, so later tests would otherwise
  // start in German. The checks above are EXPECTs, which do not leave the test early, so this line
  // is reached even when one fails. It also runs while the temporary folder still exists, since
  // setting the language writes a preference.
  vocabulary.SetLanguage(Language::English);
}

}  // namespace
