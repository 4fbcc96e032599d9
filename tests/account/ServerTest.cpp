// The account client against a service on loopback: the bytes of every operation's request and
// every kind of outcome, including a stalled service, a reply that is not JSON and a redirect.
#include "account/Server.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "AccountService.h"
#include "account/ServiceSettings.h"
#include "engine/core/Log.h"
#include "support/FrameClock.h"

namespace accounttest {
namespace {

using Zukiworks::User::Server;
using Zukiworks::User::ServiceSettings;

// What the callbacks of one operation saw.
struct Outcome {
  // Counted instead of flagged, so that a callback that fires twice shows up as 2.
  int networkErrors = 0, httpErrors = 0, dones = 0;
  nlohmann::json reply;
  // Stays -1 until an HTTP error arrives; the other two callbacks leave it alone, so 0 remains
  // free as a status that the client really reports.
  std::int64_t status = -1;
  // Zero means the operation is still under way; Finish waits on this sum, so whichever callback
  // comes first ends the wait.
  int calls() const { return networkErrors + httpErrors + dones; }
  // The callbacks capture this object by address, so an Outcome must neither move nor go out of
  // scope while its operation can still call back. The text of a network error is dropped; the
  // tests look only at the count.
  Server::NetworkError network() {
    return [this](const std::string&) { ++networkErrors; };
  }
  // Shares the field reply with done(), so the counters have to be read first to know whether it
  // holds an error record or a result.
  Server::JsonHttpError http() {
    return [this](const nlohmann::json& r, std::int64_t s) {
      ++httpErrors;
      reply = r;
      status = s;
    };
  }
  Server::JsonDone done() {
    return [this](const nlohmann::json& r) {
      ++dones;
      reply = r;
    };
  }
};

// GoogleTest builds a new fixture for each test, so replies set on the service and requests it has
// seen do not carry over from one test to the next. Within one test they do, which is why the
// table loops clear or replace them per row.
class ServerTest : public ::testing::Test {
protected:
  // Returns at the first callback, so on its own it does not show that a second one never comes;
  // tests that care run a few more frames and then compare the counts.
  bool Finish(Outcome& outcome) { return RunFramesUntil(clock, [&] { return outcome.calls() > 0; }); }
  std::string Session() const { return Server::SessionID().ToString(); }

  AccountService service;
  testsupport::FrameClock clock;
};

// One row of the request table. The call is a function because the operations take different
// arguments; the loop only hands it the server and the outcome to report to.
struct RequestCase {
  const char* name;
  std::function<void(Server&, Outcome&)> send;
  std::string path;
  std::string body;  // "SESSION" stands for the session id
  // No value means the request must carry no cookie at all, which is checked apart from the
  // cookie's text.
  std::optional<std::string> cookie;
};

TEST_F(ServerTest, EachOperationPostsItsPathBodyAndCookie) {
  // Rows worth knowing: a birth month without a year leaves both birth fields out of the body; the
  // reset code "004711" travels as the number 4711, without its leading zeros; and the token
  // "tok=1; x" must arrive as the cookie unchanged, although it contains the characters that
  // separate cookies.
  const RequestCase cases[] = {
      {"register with birth",
       [](Server& s, Outcome& o) { s.RegisterUser("a@b.de", "secret12", "individual", true, 3, 2011, o.network(), o.http(), o.done()); },
       "/api/user/register",
       R"({"email":"a@b.de","password":"secret12","type":"individual","is_subscribed":true,"session_id":"SESSION","birth_month":3,"birth_year":2011})",
       std::nullopt},
      {"register, month without year",
       [](Server& s, Outcome& o) { s.RegisterUser("a@b.de", "secret12", "teacher", false, 3, std::nullopt, o.network(), o.http(), o.done()); },
       "/api/user/register",
       R"({"email":"a@b.de","password":"secret12","type":"teacher","is_subscribed":false,"session_id":"SESSION"})", std::nullopt},
      {"validate e-mail", [](Server& s, Outcome& o) { s.ValidateEmail("Ä\"x@b.de", o.network(), o.http(), o.done()); },
       "/api/user/register/email-validate", R"({"email":"Ä\"x@b.de"})", std::nullopt},
      {"login", [](Server& s, Outcome& o) { s.Login("a@b.de", "pw", o.network(), o.http(), o.done()); }, "/api/user/login",
       R"({"email":"a@b.de","password":"pw","session_id":"SESSION"})", std::nullopt},
      {"quick login", [](Server& s, Outcome& o) { s.QuickLogin("tok", o.network(), o.http(), o.done()); }, "/api/user/quick-login",
       R"({"login_token":"tok","session_id":"SESSION"})", std::nullopt},
      {"student login", [](Server& s, Outcome& o) { s.StudentLogin("ABC123", o.network(), o.http(), o.done()); },
       "/api/user/login/student", R"({"teacher_code":"ABC123","session_id":"SESSION"})", std::nullopt},
      {"reset start", [](Server& s, Outcome& o) { s.PasswordResetStart("a@b.de", o.network(), o.http(), o.done()); },
       "/api/user/password-reset/start", R"({"email":"a@b.de"})", std::nullopt},
      {"reset finish", [](Server& s, Outcome& o) { s.PasswordResetFinish("004711", "a@b.de", "newpass1", o.network(), o.http(), o.done()); },
       "/api/user/password-reset/complete", R"({"code":4711,"email":"a@b.de","password":"newpass1","session_id":"SESSION"})", std::nullopt},
      {"password set", [](Server& s, Outcome& o) { s.PasswordSet("tok=1; x", "old", "new", o.network(), o.http(), o.done()); },
       "/api/user/password-set", R"({"old_password":"old","new_password":"new"})", "tok=1; x"},
      {"teacher code reset", [](Server& s, Outcome& o) { s.TeacherCodeReset("tok", o.network(), o.http(), o.done()); },
       "/api/user/reset-teacher-code", "", "tok"},
      {"log out", [](Server& s, Outcome& o) { s.Logout("tok", o.network(), o.http(), o.done()); }, "/api/user/logout", "", "tok"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Drops the requests of earlier rows, so that the single request expected below is this row's
    // own.
    service.Forget();
    Outcome outcome;
    c.send(Server::Instance(), outcome);
    ASSERT_TRUE(Finish(outcome));
    // No reply is set in this test, so it relies on the service's default answer counting as a
    // success.
    EXPECT_EQ(outcome.dones, 1);
    const auto seen = service.Requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "POST");
    EXPECT_EQ(seen[0].path, c.path);
    EXPECT_EQ(seen[0].contentType, "application/json");
    std::string body = c.body;
    // The session id differs from run to run, so it is put in here; 7 is the length of the
    // placeholder. Rows without it, such as the e-mail check, are compared as written. The
    // comparison is by text, so the order of the JSON fields counts too.
    if (auto at = body.find("SESSION"); at != std::string::npos) body.replace(at, 7, Session());
    EXPECT_EQ(seen[0].body, body);
    EXPECT_EQ(seen[0].hasCookie, c.cookie.has_value());
    EXPECT_EQ(seen[0].cookie, c.cookie.value_or(""));
  }
}

TEST_F(ServerTest, SessionIdIsOneLowerCaseGuidForTheProcess) {
  // Digits and the letters a to f in groups of 8, 4, 4, 4 and 12; an upper-case letter would fail
  // the match.
  EXPECT_THAT(Session(), ::testing::MatchesRegex("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}"));
  EXPECT_EQ(Server::SessionID(), Server::SessionID());
}

struct ReplyCase {
  const char* name;
  Reply reply;
  // Exactly one of the three is 1 in each row.
  int networkErrors, httpErrors, dones;
  // Compared only when an HTTP error is expected; the -1 in the other rows is a filler.
  std::int64_t status;   // of the HTTP error
  std::string message;   // "error"/"message" or "email" of the record handed on
};

TEST_F(ServerTest, EachReplyReachesExactlyOneCallback) {
  // A success whose body is not JSON counts as an HTTP error with status 0, not 200, while a 502
  // with such a body keeps its 502. An error record without a message reads as an empty text, and
  // a stalled service ends as a network error.
  const ReplyCase cases[] = {
      {"user record", {200, R"({"login_token":"t","email":"a@b.de","type":"individual"})"}, 0, 0, 1, -1, "a@b.de"},
      {"refused", {401, R"({"error":{"message":"Wrong password","code":"usr-001"}})"}, 0, 1, 0, 401, "Wrong password"},
      {"outage", {503, R"({"error":{"message":"Down","code":"srv"}})"}, 0, 1, 0, 503, "Down"},
      {"not JSON, success", {200, "<html>proxy</html>"}, 0, 1, 0, 0, ""},
      {"not JSON, error", {502, "Bad gateway"}, 0, 1, 0, 502, ""},
      {"error record without message", {400, R"({"error":{}})"}, 0, 1, 0, 400, ""},
      {"stalled", {.stall = true}, 1, 0, 0, -1, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Replaces the reply of the row before, since all rows use the same path.
    service.Answer("/api/user/login", c.reply);
    Outcome outcome;
    Server::Instance().Login("a@b.de", "pw", outcome.network(), outcome.http(), outcome.done());
    ASSERT_TRUE(Finish(outcome));
    clock.Frames(3);  // nothing further arrives
    EXPECT_EQ(outcome.networkErrors, c.networkErrors);
    EXPECT_EQ(outcome.httpErrors, c.httpErrors);
    EXPECT_EQ(outcome.dones, c.dones);
    // The reply is read according to the callback that ran; a stalled request has neither a status
    // nor a record to compare.
    if (c.httpErrors) {
      EXPECT_EQ(outcome.status, c.status);
      EXPECT_EQ(Server::ErrorMessage(outcome.reply), c.message);
    }
    if (c.dones) {
      EXPECT_EQ(Server::TextOf(outcome.reply, "email"), c.message);
    }
  }
}

TEST_F(ServerTest, NoServiceIsOneNetworkError) {
  auto settings = ServiceSettings::Current();
  settings.accountUrl = "http://127.0.0.1:1";  // nothing listens on port 1
  ServiceSettings::Set(settings);
  Outcome outcome;
  Server::Instance().Logout("tok", outcome.network(), outcome.http(), outcome.done());
  ASSERT_TRUE(Finish(outcome));
  clock.Frames(3);
  EXPECT_EQ(outcome.networkErrors, 1);
  // The sum also rules out an HTTP error or a result arriving beside the network error.
  EXPECT_EQ(outcome.calls(), 1);
}

TEST_F(ServerTest, RedirectToAnotherHostIsNotFollowedAndCarriesNoCookie) {
  AccountService other(false);  // the place the redirect points at
  service.Answer("/api/user/logout", {.status = 302, .body = "", .location = other.Origin() + "/steal"});
  // Has to exist before the request is sent, or the line about the redirect would be missed.
  engine::LogCapture log;
  Outcome outcome;
  Server::Instance().Logout("secret-token", outcome.network(), outcome.http(), outcome.done());
  ASSERT_TRUE(Finish(outcome));
  // The redirect itself is handed on as an HTTP error with its own status, so the caller still
  // gets an answer.
  EXPECT_EQ(outcome.httpErrors, 1);
  EXPECT_EQ(outcome.status, 302);
  // No request at the target means that the cookie did not get there either.
  EXPECT_TRUE(other.Requests().empty());
  EXPECT_TRUE(log.Contains("Account request to /api/user/logout was redirected (302); not followed"));
  for (const auto& line : log.Lines()) EXPECT_EQ(line.find("secret-token"), std::string::npos) << line;
}

TEST_F(ServerTest, ResetCodeThatIsNotANumberIsNotSent) {
  // The last code consists of digits only and would even fit a signed 64-bit integer, so it is
  // turned down for its size and not for its characters.
  for (const std::string code : {"12a4", "", "-123", "1234567890123456789"}) {
    SCOPED_TRACE(code);
    Outcome outcome;
    Server::Instance().PasswordResetFinish(code, "a@b.de", "newpass1", outcome.network(), outcome.http(), outcome.done());
    // Checked without running a frame: the callback has to come before PasswordResetFinish
    // returns, with an empty record because no service was asked.
    EXPECT_EQ(outcome.httpErrors, 1);
    EXPECT_TRUE(outcome.reply.empty());
  }
  // Gives a request sent by mistake time to arrive before the service's list is checked.
  clock.Frames(3);
  EXPECT_TRUE(service.Requests().empty());
}

TEST_F(ServerTest, NonHttpsAddressIsRefusedUnlessLoopback) {
  const std::pair<const char*, bool> cases[] = {
      {"https://accounts.example.org", true}, {"https://accounts.example.org/", true}, {"http://127.0.0.1:8080", true},
      {"http://localhost:80", true},          {"http://[::1]:9000", true},            {"http://accounts.example.org", false},
      {"http://10.0.0.2", false},             {"http://127.0.0.1.evil.org", false},   {"ftp://127.0.0.1", false},
      {"https://a.org/path", false},          {"", false},
  };
  for (auto [url, usable] : cases) EXPECT_EQ(ServiceSettings::UsableOrigin(url).has_value(), usable) << url;

  auto settings = ServiceSettings::Current();
  settings.accountUrl = "http://accounts.example.org";
  ServiceSettings::Set(settings);
  Outcome outcome;
  Server::Instance().Login("a@b.de", "pw", outcome.network(), outcome.http(), outcome.done());
  // No frames are run here either: an unusable address is reported from within the call to Login.
  EXPECT_EQ(outcome.networkErrors, 1);
}

}  // namespace
}  // namespace accounttest
