// The rules of every request to a web service outside the app, against a loopback server: the
// addresses allowed, redirects never followed, a limit on every reply, the shared time limits.
#include "engine/net/OutsideRequest.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/net/Http.h"
#include "engine/net/LoopbackHttpServer.h"

namespace {

using engine::Http;
using engine::HttpRequest;
using engine::OutsideRequest;
using testing_support::LoopbackHttpServer;

// A failed assertion returns from this helper alone, so after a time-out the calling test still
// runs its own checks on the unfinished request.
void PollUntilDone(const HttpRequest& request) {
  const double deadline = engine::RealTime::SinceStartup() + 10.0;
  while (!request.Done()) {
    ASSERT_LT(engine::RealTime::SinceStartup(), deadline) << "request never finished";
    Http::WaitForActivity(20);
    Http::Poll();
  }
}

class OutsideRequestTest : public ::testing::Test {
protected:
  void SetUp() override {
    auto& s = server_.server();
    s.Get("/code", [](const httplib::Request&, httplib::Response& res) { res.set_content("123456", "text/plain"); });
    s.Get("/elsewhere", [this](const httplib::Request&, httplib::Response& res) {
      res.status = 302;
      // Url is called when a request comes in, not when the handler is registered: the port is 0
      // until Start has bound it.
      res.set_header("Location", server_.Url("/code"));
    });
    // 3 << 20 is 3,145,728 bytes, above the default limit and below the 4 << 20 that one request
    // asks for.
    s.Get("/big", [](const httplib::Request&, httplib::Response& res) { res.set_content(std::string(3 << 20, 'x'), "text/plain"); });
    // Sent in pieces without a length: the limit holds while the body streams in.
    s.Get("/stream", [](const httplib::Request&, httplib::Response& res) {
      res.set_chunked_content_provider("text/plain", [](std::size_t offset, httplib::DataSink& sink) {
        // Ends the body after 48 pieces of 65,536 bytes, the same 3,145,728 as /big. A write that
        // fails because the client has hung up returns false, which stops the provider early.
        if (offset >= (3u << 20)) {
          sink.done();
          return true;
        }
        const std::string piece(64 << 10, 'y');
        return sink.write(piece.data(), piece.size());
      });
    });
    server_.Start();
  }
  LoopbackHttpServer server_;
};

TEST(OutsideRequestRules, OnlyHttpsOrPlainHttpOnThisComputer) {
  // The near misses matter most: 127.0.0.1.example.org begins like the loopback address but names
  // another host, so comparing a prefix would let it through, and a user name before the host is
  // refused even over HTTPS.
  const std::pair<const char*, bool> cases[] = {
      {"https://share.example.org", true},          {"https://share.example.org/api/v1/download/123456", true},
      {"http://127.0.0.1:8080/api", true},          {"http://localhost:3000", true},
      {"http://[::1]:9/x?y=1", true},               {"http://share.example.org/api", false},
      {"http://192.168.1.2/api", false},            {"http://127.0.0.1.example.org/", false},
      {"https://user@share.example.org/", false},   {"ftp://share.example.org/", false},
      {"file:///etc/passwd", false},                {"https://share.example.org/a b", false},
      {"", false},                                  {"https://", false},
  };
  for (auto [url, usable] : cases) EXPECT_EQ(OutsideRequest::Usable(url), usable) << url;
}

TEST_F(OutsideRequestTest, ARefusedAddressFailsAtOnceAndIsLogged) {
  engine::LogCapture log;
  HttpRequest r = OutsideRequest::Send({.url = "http://share.example.org/api/v1/download/123456"});
  // Done without a single Poll: the address is turned down inside Send, so the request never
  // becomes active.
  EXPECT_TRUE(r.Done());
  EXPECT_TRUE(r.IsNetworkError());
  EXPECT_EQ(r.Error(), "Address not allowed");
  // The expected text names the scheme and host and leaves out the path, here the part with the
  // download number.
  EXPECT_TRUE(log.Contains("Web request refused: http://share.example.org is not HTTPS, and not plain HTTP on this computer"));
  EXPECT_EQ(Http::ActiveCount(), 0);
}

TEST_F(OutsideRequestTest, ARedirectIsAnHttpErrorAndNotFollowed) {
  // Asks for redirects on purpose, since OutsideRequest has to overrule the flag. Had the redirect
  // been followed, the status would be 200 and the body 123456.
  HttpRequest r = OutsideRequest::Send({.url = server_.Url("/elsewhere"), .followRedirects = true});
  PollUntilDone(r);
  EXPECT_FALSE(r.Succeeded());
  EXPECT_TRUE(r.IsHttpError());
  EXPECT_EQ(r.Status(), 302);
  EXPECT_EQ(r.Error(), "Redirect not followed: HTTP/1.1 302 Found");
  EXPECT_NE(r.Body(), "123456");
}

TEST_F(OutsideRequestTest, EveryReplyHasASizeLimit) {
  for (const char* path : {"/big", "/stream"}) {
    SCOPED_TRACE(path);
    HttpRequest r = OutsideRequest::Send({.url = server_.Url(path)});
    PollUntilDone(r);
    EXPECT_TRUE(r.IsNetworkError());
    EXPECT_EQ(r.Error(), "Reply larger than " + std::to_string(OutsideRequest::kMaxReplyBytes) + " bytes");
    // A reply over the limit may leave its first part in the body, but what is kept stays within
    // the limit too.
    EXPECT_LE(r.Body().size(), OutsideRequest::kMaxReplyBytes);
  }
  // A request may allow more (a shared program), or less.
  HttpRequest more = OutsideRequest::Send({.url = server_.Url("/big"), .maxReplyBytes = 4 << 20});
  PollUntilDone(more);
  EXPECT_TRUE(more.Succeeded());
  EXPECT_EQ(more.Body().size(), 3u << 20);
  // The reply of /code is six bytes long, so a limit of 3 fails it, while the same reply passes
  // under the default limit below.
  HttpRequest less = OutsideRequest::Send({.url = server_.Url("/code"), .maxReplyBytes = 3});
  PollUntilDone(less);
  EXPECT_TRUE(less.IsNetworkError());
  HttpRequest fits = OutsideRequest::Send({.url = server_.Url("/code")});
  PollUntilDone(fits);
  EXPECT_TRUE(fits.Succeeded());
  EXPECT_EQ(fits.Body(), "123456");
}

}  // namespace
