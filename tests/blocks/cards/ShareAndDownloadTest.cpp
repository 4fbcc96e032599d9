// Block programs shared from their card and brought back by the code, against a real sharing
// server on loopback: the code's check, the stored downloads (Downloaded.xml, Downloaded0.xml),
// and replies that are refused (no such code, too large, not a program, a document type, too slow).
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <mutex>

#include "../editor/EditorFixture.h"
#include "blocks/cards/ScratchDownloader.h"
#include "blocks/editor/ScratchProject.h"
#include "engine/net/Http.h"
#include "engine/net/LoopbackHttpServer.h"
#include "projects/AppSettings.h"
#include "projects/Project.h"
#include "projects/Card.h"
#include "projects/ProjectGrid.h"
#include "projects/ShareClient.h"

namespace blocks_test {
namespace {

using Zukiworks::Orrery::Card;
using Zukiworks::Orrery::ProjectGrid;

TEST(ShareCodeCheck, OnlyAsciiDigitsOfTheBoxWidthGoIntoThePath) {
  struct Case {
    const char* code;
    bool ok;
  };
  for (const Case& c : {Case{"123456", true}, Case{"000000", true}, Case{"12345", false}, Case{"1234567", false}, Case{"12a456", false},
                        Case{"12/456", false}, Case{"../../", false}, Case{"１２３４５６", false}, Case{"", false}}) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(ScratchDownloader::ValidCode(c.code), c.ok);
  }
}

ScratchBlockXml Block(const char* name, int id) {
  ScratchBlockXml b;
  b.name = name;
  b.id = id;
  return b;
}
ScratchProjectXml Program() {
  ScratchProjectXml p;
  p.blocks.push_back(Block("start", 1));
  return p;
}

class ShareAndDownloadTest : public EditorTest {
protected:
  void SetUp() override {
    EditorTest::SetUp();
    server.server().Post("/api/v1/upload/project", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(mutex);
      if (req.has_file("file")) shared = req.get_file_value("file").content;
      ++uploads;
      res.set_content("123456", "text/plain");
    });
    server.server().Get(R"(/api/v1/download/(\d+))", [this](const httplib::Request& req, httplib::Response& res) {
      const std::string code = req.matches[1];
      std::lock_guard lock(mutex);
      if (code == "123456") res.set_content(shared, "application/xml");
      else if (code == "200001") res.set_content(std::string(1100000, ' ') + shared, "application/xml");
      else if (code == "200002") res.set_content("<html>not a program</html>", "text/html");
      else if (code == "200003") res.set_content("<!DOCTYPE x [<!ENTITY e \"e\">]>" + shared, "application/xml");
      else if (code == "302302") {  // a redirect to a real program: never followed
        res.status = 302;
        res.set_header("Location", server.Url("/api/v1/download/123456"));
      }
      else res.status = 404;
    });
    server.server().Get("/api/v1/download/999999", [this](const httplib::Request&, httplib::Response& res) {
      gate.Wait();
      res.set_content("late", "text/plain");
    });
    server.Start();
    Zukiworks::Orrery::ShareClient::settings().server = server.Url("");
  }
  void TearDown() override {
    gate.Open();
    EditorTest::TearDown();
    server.Stop();
  }
  // Frames while the web requests run in real time.
  bool Until(const std::function<bool()>& done, int frames = 600) {
    for (int i = 0; i < frames; ++i) {
      if (done()) return true;
      engine::Http::WaitForActivity(5);
      Frames(1);
    }
    return done();
  }
  static std::vector<Card*> Cards() {
    auto* grid = engine::Scene::FindObjectOfType<ProjectGrid>();
    return grid ? grid->cards() : std::vector<Card*>{};
  }
  static ScratchDownloader* Downloader() { return engine::Scene::FindObjectOfType<ScratchDownloader>(true); }
  void TypeCode(const std::string& code) {
    Tap("GetShared");
    Frames(2);
    Tap("ShareCode");
    Type(code);
    Frames(1);
  }
  static std::vector<std::string> Downloads() {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(ScratchProject::FolderPath()))
      if (e.path().filename().string().rfind("Downloaded", 0) == 0) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
  }

  testing_support::LoopbackHttpServer server;
  testing_support::Gate gate;
  std::mutex mutex;
  std::string shared;
  int uploads = 0;
};

TEST_P(ShareAndDownloadTest, ACardSharesItsProgramAndTheCodeBringsItBack) {
  ScratchProjectXml program = Program();
  program.blocks[0].connectors = {2};
  program.blocks.push_back(Block("wait", 2));
  ASSERT_TRUE(Zukiworks::Orrery::Project::Save<ScratchProjectXml>("Robot", std::nullopt, program));
  handover::hubPage = handover::kCodeProjectsPage;
  handover::codeSection = handover::kBlocksSection;
  Open("vu_doziv");
  Seconds(0.5);
  ASSERT_EQ(Cards().size(), 1u);
  Card* card = Cards()[0];
  card->ShareProject();
  ASSERT_TRUE(Until([&] { return card->shared(); }));
  EXPECT_EQ(AppSettings::Instance().GetProjectCode(card->xml().path), "123456");
  card->ShareProject();  // within 24 hours: the code again, no second upload
  Frames(4);
  EXPECT_EQ(uploads, 1);

  TypeCode("123");
  Frames(2);
  Screenshot("downloader");
  EXPECT_TRUE(Downloads().empty()) << "fewer digits than boxes send nothing";
  Type("456");
  ASSERT_TRUE(Until([] { return !Downloader()->gameObject()->activeSelf(); }));
  Screenshot("blocks-page-downloaded");
  EXPECT_EQ(Downloads(), (std::vector<std::string>{"Downloaded.xml"}));
  ASSERT_TRUE(Until([] { return Cards().size() == 2; }));
  auto records = ScratchProject::Load();
  ASSERT_EQ(records.size(), 2u);
  for (const auto& r : records) EXPECT_EQ(r.blocks.size(), 2u);
  EXPECT_FALSE(AppSettings::Instance().GetProjectCode(ScratchProject::FolderPath() + "Downloaded.xml")) << "a download starts unshared";

  TypeCode("123456");
  ASSERT_TRUE(Until([] { return !Downloader()->gameObject()->activeSelf(); }));
  EXPECT_EQ(Downloads(), (std::vector<std::string>{"Downloaded.xml", "Downloaded0.xml"}));
}

TEST_P(ShareAndDownloadTest, RefusedRepliesTurnTheBoxesRedAndWriteNothing) {
  shared = Program().Write();
  Zukiworks::Orrery::ShareClient::settings().downloadTimeoutSeconds = 0.5;
  handover::hubPage = handover::kCodeProjectsPage;
  handover::codeSection = handover::kBlocksSection;
  Open("vu_doziv");
  Seconds(0.3);
  for (const char* code : {"404404", "200001", "200002", "200003", "302302", "999999"}) {
    SCOPED_TRACE(code);
    TypeCode(code);
    ASSERT_TRUE(Until([] { return Downloader()->failed(); }, 2000));
    EXPECT_TRUE(Downloader()->gameObject()->activeSelf()) << "the child can correct the code";
    EXPECT_TRUE(Downloads().empty());
    Tap("Close");
    Frames(1);
  }
  gate.Open();
  Screenshot("blocks-page-refused");
  // A code that is not all digits never reaches the server.
  Downloader()->Show();
  Downloader()->CodeChanged("12a456");
  EXPECT_TRUE(Downloader()->failed());
  EXPECT_FALSE(Downloader()->busy());
}

// As the app is deployed: the sharing server's address comes from ROBOKIT_SHARE_URL, and the child
// shares a program from its card's pop-up and brings it back with the six-digit code.
TEST_P(ShareAndDownloadTest, TheServerFromTheEnvironmentServesTheCardPopUpAndTheCode) {
  ::setenv("ROBOKIT_SHARE_URL", server.Url("/").c_str(), 1);
  Zukiworks::Orrery::ShareClient::settings() = Zukiworks::Orrery::ShareClient::FromEnvironment();
  ::unsetenv("ROBOKIT_SHARE_URL");
  EXPECT_EQ(Zukiworks::Orrery::ShareClient::settings().server, server.Url(""));
  ASSERT_TRUE(Zukiworks::Orrery::Project::Save<ScratchProjectXml>("Robot", std::nullopt, Program()));
  handover::hubPage = handover::kCodeProjectsPage;
  handover::codeSection = handover::kBlocksSection;
  Open("vu_doziv");
  Seconds(0.5);
  ASSERT_EQ(Cards().size(), 1u);
  Card* card = Cards()[0];
  // The card's name row is below the fold on a tablet: the child scrolls the page up first.
  Drag(CentreOf(card->gameObject()), CentreOf(card->gameObject()) + engine::Vector2{0, 500});
  Seconds(1);
  Tap(card->view().options);
  Seconds(Card::kAnimateSeconds);
  Tap(card->view().share);
  ASSERT_TRUE(Until([&] { return card->shared(); }));
  EXPECT_EQ(card->view().shareText.front().Get()->text(), "123456");
  EXPECT_EQ(uploads, 1);

  TypeCode("123456");
  ASSERT_TRUE(Until([] { return !Downloader()->gameObject()->activeSelf(); }));
  EXPECT_EQ(Downloads(), (std::vector<std::string>{"Downloaded.xml"}));
  ASSERT_TRUE(Until([] { return Cards().size() == 2; }));
}

INSTANTIATE_TEST_SUITE_P(Tablet, ShareAndDownloadTest, ::testing::Values(testsupport::kTablet));

}  // namespace
}  // namespace blocks_test
