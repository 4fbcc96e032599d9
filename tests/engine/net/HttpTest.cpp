#include "engine/net/Http.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/net/LoopbackHttpServer.h"
#include "engine/core/Log.h"
#include "engine/core/OpeningThread.h"
#include "engine/core/StaticState.h"
#include "engine/core/Time.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "support/FrameClock.h"
#include "support/LoadedLibraries.h"

using engine::Http;
using engine::HttpFormField;
using engine::HttpRequest;
using testing_support::Gate;
using testing_support::LoopbackHttpServer;

namespace {

// What the process had loaded before any test ran.
const bool kHttpLibraryAtStart = testsupport::LibraryLoaded("libcurl.so");

// A safety limit for network waits: 10 s of real time from now.
double Deadline() { return engine::RealTime::SinceStartup() + 10.0; }
bool Before(double deadline) { return engine::RealTime::SinceStartup() < deadline; }

// Polls as the frame loop would until the request ends.
void PollUntilDone(const HttpRequest& request) {
  const double deadline = Deadline();
  while (!request.Done()) {
    ASSERT_TRUE(Before(deadline)) << "request never finished";
    Http::WaitForActivity(20);
    Http::Poll();
  }
}

class HttpTest : public ::testing::Test {
protected:
  void SetUp() override {
    auto& s = server_.server();
    s.Get("/hello", [](const httplib::Request&, httplib::Response& res) { res.set_content("hi there", "text/plain"); });
    s.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      res.set_content(R"({"error":{"message":"No such user","code":"usr-404"}})", "application/json");
    });
    s.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content(req.get_header_value("Content-Type") + "|" + req.get_header_value("Cookie") + "|" + req.body,
                      "text/plain");
    });
    s.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
      gate_.Wait();
      res.set_content("late", "text/plain");
    });
    s.Post("/api/v1/upload/project", [this](const httplib::Request& req, httplib::Response& res) {
      if (req.has_file("file")) {
        const auto file = req.get_file_value("file");
        std::lock_guard lock(seenMutex_);
        seenFile_ = file.filename + "|" + file.content_type + "|" + file.content;
      }
      res.set_content(req.get_file_value("kind").content == "scratch" ? "12345" : "bad", "text/plain");
    });
    s.Put("/", [this](const httplib::Request&, httplib::Response& res, const httplib::ContentReader& reader) {
      reader([this](const char*, size_t length) {
        if (received_ == 0) bodyGate_.Wait();  // stall after the first piece until the test has looked
        received_ += length;
        return true;
      });
      res.set_content("ok", "text/plain");
    });
    // Promises 1000 bytes, sends 5 and hangs up.
    s.Get("/cut", [](const httplib::Request&, httplib::Response& res) {
      res.set_content_provider(1000, "application/json", [](size_t, size_t, httplib::DataSink& sink) {
        sink.write("{\"log", 5);
        return false;
      });
    });
    s.Get("/never", [this](const httplib::Request&, httplib::Response& res) {
      ++neverHits_;
      res.set_content("", "text/plain");
    });
    server_.Start();
  }
  void TearDown() override {
    gate_.Open();
    bodyGate_.Open();
    server_.Stop();
  }

  Gate gate_;
  Gate bodyGate_;
  // Written by the server's thread, read by the test: the socket orders them, but not for the compiler.
  std::mutex seenMutex_;
  std::string seenFile_;
  std::atomic<std::size_t> received_ = 0;
  std::atomic<int> neverHits_ = 0;
  LoopbackHttpServer server_;
};

// The app has libcurl opened for its first request on the opening thread. Requests made meanwhile
// wait: they know at once what they upload, start with the first poll after it is open and tell
// their callbacks as ever. One cancelled or dropped meanwhile never reaches the server.
TEST_F(HttpTest, RequestsMadeWhileTheLibraryOpensStartOnceItIsOpen) {
  // Holds the opening thread, so that the library opens only when the test says; shared with it,
  // and opened however the test ends.
  auto opening = std::make_shared<Gate>();
  engine::OpeningThread::Post([opening] { opening->Wait(); });
  struct OpenAtEnd {
    std::shared_ptr<Gate> gate;
    ~OpenAtEnd() { gate->Open(); }
  } openAtEnd{opening};
  Http::OpenOnOpeningThread();
  HttpRequest hello = Http::Get(server_.Url("/hello"));
  HttpRequest echo = Http::Post(server_.Url("/echo"), "abc", "text/plain");
  EXPECT_EQ(echo.UploadSize(), 3u);
  HttpRequest cancelled = Http::Get(server_.Url("/never"));
  cancelled.Cancel();
  { HttpRequest dropped = Http::Get(server_.Url("/never")); }
  bool told = false;
  hello.OnComplete([&told](const HttpRequest& r) { told = r.Succeeded(); });
  for (int i = 0; i < 5; ++i) {
    Http::WaitForActivity(2);
    Http::Poll();
  }
  EXPECT_FALSE(hello.Done());
  EXPECT_EQ(Http::ActiveCount(), 2);  // the cancelled and the dropped one are not counted
  opening->Open();
  PollUntilDone(hello);
  PollUntilDone(echo);
  EXPECT_TRUE(told);
  EXPECT_EQ(hello.Body(), "hi there");
  EXPECT_EQ(echo.Body(), "text/plain||abc");
  EXPECT_TRUE(cancelled.Done());
  EXPECT_TRUE(cancelled.IsNetworkError());
  // A request made once it is open starts at once, as without opening ahead.
  HttpRequest later = Http::Get(server_.Url("/hello"));
  EXPECT_EQ(Http::ActiveCount(), 1);
  PollUntilDone(later);
  EXPECT_EQ(Http::ActiveCount(), 0);
  EXPECT_EQ(neverHits_, 0);
}

TEST_F(HttpTest, OutcomesCarryStatusErrorAndBody) {
  struct Case {
    const char* name;
    HttpRequest request;
    long status;
    bool httpError;
    std::string error;
    std::string body;
  };
  std::vector<Case> cases;
  cases.push_back({"get", Http::Get(server_.Url("/hello")), 200, false, "", "hi there"});
  cases.push_back({"error record", Http::Get(server_.Url("/missing")), 404, true, "HTTP/1.1 404 Not Found",
                   R"({"error":{"message":"No such user","code":"usr-404"}})"});
  cases.push_back({"json with cookie",
                   Http::PostJson(server_.Url("/echo"), R"({"email":"a@b.c"})", {{"Cookie", "tok123"}}), 200, false,
                   "", R"(application/json|tok123|{"email":"a@b.c"})"});
  // A request without a body still carries its content type and cookie.
  cases.push_back({"empty body", Http::Post(server_.Url("/echo"), "", "application/json", {{"Cookie", "tok"}}), 200,
                   false, "", "application/json|tok|"});
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    PollUntilDone(c.request);
    EXPECT_FALSE(c.request.IsNetworkError());
    EXPECT_EQ(c.request.IsHttpError(), c.httpError);
    EXPECT_EQ(c.request.Status(), c.status);
    EXPECT_EQ(c.request.Error(), c.error);
    EXPECT_EQ(c.request.Body(), c.body);
  }
  EXPECT_EQ(Http::ActiveCount(), 0);
}

// The HTTP library and the forty-odd libraries under it cost every start-up its loading, so the
// program opens it at its first request rather than linking it.
TEST_F(HttpTest, TheLibraryIsOpenedAtTheFirstRequestNotAtStart) {
  EXPECT_FALSE(kHttpLibraryAtStart);
  HttpRequest request = Http::Get(server_.Url("/hello"));
  EXPECT_TRUE(testsupport::LibraryLoaded("libcurl.so"));
  PollUntilDone(request);
  EXPECT_EQ(request.Status(), 200);
  EXPECT_EQ(request.Body(), "hi there");
}

TEST_F(HttpTest, UnreachableHostIsANetworkErrorReportedOnce) {
  LoopbackHttpServer closed;
  closed.Start();
  const std::string url = closed.Url("/x");
  closed.Stop();  // nothing listens on that port any more

  HttpRequest request = Http::Get(url);
  int calls = 0;
  request.OnComplete([&](const HttpRequest& r) {
    ++calls;
    EXPECT_TRUE(r.IsNetworkError());
  });
  PollUntilDone(request);
  Http::Poll();
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(request.IsNetworkError());
  EXPECT_FALSE(request.IsHttpError());
  EXPECT_EQ(request.Status(), 0);
  EXPECT_FALSE(request.Error().empty());
}

// A reply that stops short or outgrows its limit is a network error, but its status tells that the
// server did answer (the account client tells the child so).
TEST_F(HttpTest, AReplyCutShortOrTooLongIsANetworkErrorWithItsStatus) {
  HttpRequest cut = Http::Get(server_.Url("/cut"));
  HttpRequest tooLong = Http::Send({.url = server_.Url("/hello"), .maxReplyBytes = 4});
  for (HttpRequest* r : {&cut, &tooLong}) {
    PollUntilDone(*r);
    EXPECT_TRUE(r->IsNetworkError());
    EXPECT_EQ(r->Status(), 200) << r->Error();
  }
}

// A header that would smuggle in another header line is refused before anything is sent.
TEST_F(HttpTest, HeaderWithALineBreakIsRefused) {
  engine::LogCapture log;
  HttpRequest request = Http::Post(server_.Url("/echo"), "", "application/json", {{"Cookie", "tok\r\nX-Admin: 1"}});
  EXPECT_TRUE(request.Done());
  EXPECT_TRUE(request.IsNetworkError());
  EXPECT_EQ(request.Error(), "Bad request header");
  EXPECT_TRUE(log.Contains("HTTP request refused, bad header: Cookie"));
}

TEST_F(HttpTest, TimeOutEndsTheRequestAsANetworkError) {
  HttpRequest request = Http::Send({.url = server_.Url("/slow"), .timeoutSeconds = 0.2});
  PollUntilDone(request);
  EXPECT_TRUE(request.IsNetworkError());
  EXPECT_NE(request.Error().find("timed out"), std::string::npos) << request.Error();
}

TEST_F(HttpTest, CancelAndDroppedHandlesStopWithoutCallback) {
  bool called = false;
  HttpRequest cancelled = Http::Get(server_.Url("/slow"));
  cancelled.OnComplete([&](const HttpRequest&) { called = true; });
  {
    HttpRequest dropped = Http::Get(server_.Url("/slow"));
    dropped.OnComplete([&](const HttpRequest&) { called = true; });
  }
  Http::Poll();
  cancelled.Cancel();
  EXPECT_TRUE(cancelled.Done());
  EXPECT_TRUE(cancelled.IsNetworkError());
  EXPECT_EQ(cancelled.Error(), "Request cancelled");
  EXPECT_EQ(Http::ActiveCount(), 0);
  gate_.Open();
  Http::Poll();
  EXPECT_FALSE(called);
}

TEST_F(HttpTest, MultipartFormCarriesTheFileField) {
  const std::string program("<project>\0\x01\xff</project>", 22);
  HttpRequest request = Http::PostForm(server_.Url("/api/v1/upload/project"),
                                       {HttpFormField::File("file", program), HttpFormField::Text("kind", "scratch")});
  PollUntilDone(request);
  EXPECT_TRUE(request.Succeeded()) << request.Error();
  EXPECT_EQ(request.Body(), "12345");
  std::lock_guard lock(seenMutex_);
  EXPECT_EQ(seenFile_, "data.bin|application/octet-stream|" + program);
}

TEST_F(HttpTest, PutReportsUploadProgressUntilWhole) {
  // Larger than the loopback socket buffers, so the upload must stall while the server waits.
  const std::string image(32 << 20, '\x5a');
  HttpRequest request = Http::Put(server_.Url("/"), image);
  EXPECT_EQ(request.UploadSize(), image.size());
  const double deadline = Deadline();
  while (request.BytesUploaded() <= 1024) {
    ASSERT_TRUE(Before(deadline));
    Http::WaitForActivity(20);
    Http::Poll();
  }
  EXPECT_FALSE(request.Done());
  EXPECT_GT(request.UploadProgress(), 0.0f);
  EXPECT_LT(request.UploadProgress(), 1.0f);
  bodyGate_.Open();
  PollUntilDone(request);
  EXPECT_TRUE(request.Succeeded()) << request.Error();
  EXPECT_EQ(request.BytesUploaded(), image.size());
  EXPECT_FLOAT_EQ(request.UploadProgress(), 1.0f);
  EXPECT_EQ(received_, image.size());
}

// A routine waits for a request with co_await and resumes in the routines phase of the frame in
// which the frame loop's poll saw it finish.
TEST_F(HttpTest, RoutineAwaitsARequest) {
  struct Fetcher : engine::Component {
    std::string* result;
    std::string url;
    Fetcher(std::string* r, std::string u) : result(r), url(std::move(u)) {}
    void Start() override {
      StartRoutine([](Fetcher* self) -> engine::Routine {
        HttpRequest request = Http::Get(self->url);
        co_await request;
        *self->result = request.Body() + " in frame " + std::to_string(engine::Time::FrameCount());
      }(this));
    }
  };
  std::string result;
  engine::GameObject::Create("fetcher")->AddComponent<Fetcher>(&result, server_.Url("/hello"));
  std::int64_t finishedFrame = 0;
  engine::Subscription watch = engine::FrameLoop::AddHook(engine::FramePhase::Draw, [&] {
    if (finishedFrame == 0 && Http::ActiveCount() == 0) finishedFrame = engine::Time::FrameCount();
  });
  const double deadline = Deadline();
  testsupport::FrameClock clock;
  while (result.empty() && Before(deadline)) {
    clock.Frames(1);
    Http::WaitForActivity(20);
  }
  ASSERT_GT(finishedFrame, 1);  // the first frame only started it
  const auto frame = finishedFrame;
  EXPECT_EQ(result, "hi there in frame " + std::to_string(frame));
  engine::StaticState::ResetAll();  // the fetcher writes to `result`
}

}  // namespace
