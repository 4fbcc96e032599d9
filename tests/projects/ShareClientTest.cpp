// The share client against a real HTTP server on loopback: what the reply must be to count as a
// code, the form it posts, and a server that does not answer in time.
#include <gtest/gtest.h>

#include <chrono>

#include "engine/net/LoopbackHttpServer.h"
#include "projects/ShareClient.h"
#include "engine/net/Http.h"

namespace apptest {
namespace {

using Zukiworks::Orrery::ShareClient;

TEST(ShareCode, OnlyADecimalNumberThatFits32BitsCounts) {
  struct Case {
    const char* body;
    std::optional<std::string> code;
  };
  const Case cases[] = {
      {"123456", "123456"},         {"0", "0"},
      {" 42\r\n", "42"},            {"4294967295", "4294967295"},
      {"4294967296", std::nullopt}, {"00000000001", std::nullopt},
      {"-5", std::nullopt},         {"+5", std::nullopt},
      {"12 34", std::nullopt},      {"", std::nullopt},
      {"  ", std::nullopt},         {"<html><body>Server error</body></html>", std::nullopt},
      {"0x1F", std::nullopt},       {"１２", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    EXPECT_EQ(ShareClient::ParseCode(c.body), c.code);
  }
}

class ShareUpload : public ::testing::Test {
protected:
  testing_support::LoopbackHttpServer server;

  // Polls the web client until the request is done (no frame loop here); at most 10 s.
  static void Finish(const engine::HttpRequest& request) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!request.Done() && std::chrono::steady_clock::now() < end) {
      engine::Http::WaitForActivity(20);
      engine::Http::Poll();
    }
  }
};

TEST_F(ShareUpload, PostsTheFileAsTheFormFieldFileAndReadsTheCode) {
  std::string received, fileName;
  server.server().Post("/api/v1/upload/project", [&](const httplib::Request& req, httplib::Response& res) {
    if (req.has_file("file")) {
      received = req.get_file_value("file").content;
      fileName = req.get_file_value("file").filename;
    }
    res.set_content("987654", "text/plain");
  });
  server.Start();
  ShareClient::settings().server = server.Url("");
  auto request = ShareClient::Upload("<project name=\"Robot\"/>", "Robot.xml");
  Finish(request);
  ASSERT_TRUE(request.Succeeded()) << request.Error();
  EXPECT_EQ(ShareClient::ParseCode(request.Body()), "987654");
  EXPECT_EQ(received, "<project name=\"Robot\"/>");
  EXPECT_EQ(fileName, "Robot.xml");
}

TEST_F(ShareUpload, AnErrorPageWithStatus200IsNoCode) {
  server.server().Post("/api/v1/upload/project", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("<html><body>Maintenance</body></html>", "text/html");
  });
  server.Start();
  ShareClient::settings().server = server.Url("");
  auto request = ShareClient::Upload("bytes", "Robot.xml");
  Finish(request);
  EXPECT_TRUE(request.Succeeded());
  EXPECT_EQ(ShareClient::ParseCode(request.Body()), std::nullopt);
}

TEST_F(ShareUpload, AServerThatDoesNotAnswerInTimeIsANetworkError) {
  testing_support::Gate release;
  server.server().Post("/api/v1/upload/project", [&](const httplib::Request&, httplib::Response& res) {
    release.Wait();
    res.set_content("1", "text/plain");
  });
  server.Start();
  ShareClient::settings().server = server.Url("");
  ShareClient::settings().timeoutSeconds = 0.3;
  auto request = ShareClient::Upload("bytes", "Robot.xml");
  Finish(request);
  release.Open();
  // The handler may still be waking at the gate: the server's workers end before the gate goes.
  server.Stop();
  EXPECT_TRUE(request.IsNetworkError());
  EXPECT_FALSE(request.Error().empty());
}

TEST(ShareUploadWithoutServer, AnEmptyFileIsNotSent) {
  auto request = ShareClient::Upload("", "Robot.xml");
  EXPECT_TRUE(request.Done());
  EXPECT_TRUE(request.IsNetworkError());
}

}  // namespace
}  // namespace apptest
