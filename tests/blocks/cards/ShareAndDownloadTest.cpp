// Block programs shared from their card and brought back by the code, against a real sharing
// server on loopback: the code's check, the stored downloads (Downloaded.xml, Downloaded0.xml),
// and replies that are refused (no such code, too large, not a program, a document type, too slow).
#include <gmock/gmock.h>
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
#include "support/ScreenGeometry.h"
#include "support/TapTargets.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/ScrollRect.h"

namespace blocks_test {
namespace {

using Zukiworks::Orrery::Card;
using Zukiworks::Orrery::ProjectGrid;

// A complete code is one the server can give: a 32-bit number in decimal digits, and nothing else
// goes into the request's path.
TEST(ShareCodeCheck, OnlyCodesTheServerCanGiveGoIntoThePath) {
  struct Case {
    const char* code;
    bool ok;
  };
  for (const Case& c : {Case{"123456", true}, Case{"000000", true}, Case{"12345", true}, Case{"1234567", true}, Case{"4294967295", true},
                        Case{"4294967296", false}, Case{"12345678901", false}, Case{"12a456", false}, Case{" 123", false},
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
      std::string code;
      {
        std::lock_guard lock(mutex);
        if (req.has_file("file")) shared = req.get_file_value("file").content;
        ++uploads;
        code = uploadCode;
      }
      // Outside the lock: a stalled upload must not hold up the next one.
      if (stallUpload) gate.Wait();
      res.set_content(code, "text/plain");
    });
    server.server().Get(R"(/api/v1/download/(\d+))", [this](const httplib::Request& req, httplib::Response& res) {
      const std::string code = req.matches[1];
      if (code == "999999") {  // too slow: answers only when the test ends
        gate.Wait();
        res.set_content("late", "text/plain");
        return;
      }
      std::lock_guard lock(mutex);
      if (code == "123456" || code == "1234567" || code == "4294967295") res.set_content(shared, "application/xml");
      else if (code == "200001") res.set_content(std::string(1100000, ' ') + shared, "application/xml");
      else if (code == "200002") res.set_content("<html>not a program</html>", "text/html");
      else if (code == "200003") res.set_content("<!DOCTYPE x [<!ENTITY e \"e\">]>" + shared, "application/xml");
      else if (code == "302302") {  // a redirect to a real program: never followed
        res.status = 302;
        res.set_header("Location", server.Url("/api/v1/download/123456"));
      }
      else res.status = 404;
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
  // The hub's block page as the child finds it, with the programs saved so far.
  void OpenBlocksPage() {
    handover::hubPage = handover::kCodeProjectsPage;
    handover::codeSection = handover::kBlocksSection;
    Open("vu_doziv");
    Seconds(0.5);
  }
  // The block page with one saved program; its card, scrolled whole into view when `inView`.
  Card* OpenOneCard(bool inView = false) {
    EXPECT_TRUE(Zukiworks::Orrery::Project::Save<ScratchProjectXml>("Robot", std::nullopt, Program()));
    OpenBlocksPage();
    if (Cards().size() != 1) return nullptr;
    Card* card = Cards()[0];
    // The card's name row is below the fold on a tablet: the child scrolls the page up first.
    if (inView) {
      Drag(CentreOf(card->gameObject()), CentreOf(card->gameObject()) + engine::Vector2{0, 500});
      Seconds(1);
    }
    return card;
  }
  static ScratchDownloader* Downloader() { return engine::Scene::FindObjectOfType<ScratchDownloader>(true); }
  // The panel takes the keyboard when it opens: the child types at once.
  void TypeCode(const std::string& code) {
    Tap("GetShared");
    Frames(2);
    Type(code);
    Frames(1);
  }
  // Types the code and, when it is shorter than the boxes, taps "Get it".
  void GetCode(const std::string& code) {
    TypeCode(code);
    if (code.size() < ScratchDownloader::CodeDigits) Tap("Get");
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
  std::string uploadCode = "123456";
  std::atomic<bool> stallUpload = false;
  int uploads = 0;
};

TEST_P(ShareAndDownloadTest, ACardSharesItsProgramAndTheCodeBringsItBack) {
  ScratchProjectXml program = Program();
  program.blocks[0].connectors = {2};
  program.blocks.push_back(Block("wait", 2));
  ASSERT_TRUE(Zukiworks::Orrery::Project::Save<ScratchProjectXml>("Robot", std::nullopt, program));
  OpenBlocksPage();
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
  Tap("Get");
  ASSERT_TRUE(Until([] { return !Downloader()->gameObject()->activeSelf(); }));
  Screenshot("blocks-page-downloaded");
  EXPECT_EQ(Downloads(), (std::vector<std::string>{"Downloaded.xml"}));
  ASSERT_TRUE(Until([] { return Cards().size() == 2; }));
  auto records = ScratchProject::Load();
  ASSERT_EQ(records.size(), 2u);
  for (const auto& r : records) EXPECT_EQ(r.blocks.size(), 2u);
  EXPECT_FALSE(AppSettings::Instance().GetProjectCode(ScratchProject::FolderPath() + "Downloaded.xml")) << "a download starts unshared";

  GetCode("123456");
  ASSERT_TRUE(Until([] { return !Downloader()->gameObject()->activeSelf(); }));
  EXPECT_EQ(Downloads(), (std::vector<std::string>{"Downloaded.xml", "Downloaded0.xml"}));
}

TEST_P(ShareAndDownloadTest, RefusedRepliesTurnTheBoxesRedAndWriteNothing) {
  shared = Program().Write();
  Zukiworks::Orrery::ShareClient::settings().downloadTimeoutSeconds = 0.5;
  OpenBlocksPage();
  for (const char* code : {"404404", "200001", "200002", "200003", "302302", "999999"}) {
    SCOPED_TRACE(code);
    GetCode(code);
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
  Downloader()->CodeChanged("12a4567890");
  EXPECT_TRUE(Downloader()->failed());
  EXPECT_FALSE(Downloader()->busy());
}

// As the app is deployed: the sharing server's address comes from ROBOKIT_SHARE_URL, and the child
// shares a program from its card's pop-up and brings it back with its code.
TEST_P(ShareAndDownloadTest, TheServerFromTheEnvironmentServesTheCardPopUpAndTheCode) {
  ::setenv("ROBOKIT_SHARE_URL", server.Url("/").c_str(), 1);
  Zukiworks::Orrery::ShareClient::settings() = Zukiworks::Orrery::ShareClient::FromEnvironment();
  ::unsetenv("ROBOKIT_SHARE_URL");
  EXPECT_EQ(Zukiworks::Orrery::ShareClient::settings().server, server.Url(""));
  Card* card = OpenOneCard(true);
  ASSERT_NE(card, nullptr);
  Tap(card->view().options);
  Seconds(Card::kAnimateSeconds);
  Tap(card->view().share);
  ASSERT_TRUE(Until([&] { return card->shared(); }));
  EXPECT_EQ(card->view().shareText.front().Get()->text(), "123456");
  EXPECT_EQ(uploads, 1);
  Tap(card->view().hideOptions.back());
  Seconds(Card::kAnimateSeconds);

  GetCode("123456");
  ASSERT_TRUE(Until([] { return !Downloader()->gameObject()->activeSelf(); }));
  EXPECT_EQ(Downloads(), (std::vector<std::string>{"Downloaded.xml"}));
  ASSERT_TRUE(Until([] { return Cards().size() == 2; }));
}

// Codes of any length the server gives are typed back: a shorter one is fetched by "Get it", one
// as long as the boxes at once, and a ten-digit number past 32 bits is no code and is not sent.
TEST_P(ShareAndDownloadTest, CodesOfEveryLengthTheServerGivesAreTypedBack) {
  uploadCode = "1234567";
  ASSERT_NE(OpenOneCard(), nullptr);
  Cards()[0]->ShareProject();
  ASSERT_TRUE(Until([&] { return Cards()[0]->shared(); }));
  EXPECT_EQ(Cards()[0]->view().shareText.front().Get()->text(), "1234567");

  TypeCode("1234567");
  auto* get = Find("Get")->GetComponent<engine::Button>();
  EXPECT_EQ(Find("Digit6")->GetComponentInChildren<engine::Text>()->text(), "7") << "the keys reach the boxes";
  EXPECT_TRUE(get->interactable());
  Screenshot("downloader-seven-digits");
  Tap("Get");
  ASSERT_TRUE(Until([] { return !Downloader()->gameObject()->activeSelf(); }));
  EXPECT_EQ(Downloads(), (std::vector<std::string>{"Downloaded.xml"}));

  TypeCode("4294967295");  // the tenth digit fetches it
  ASSERT_TRUE(Until([] { return !Downloader()->gameObject()->activeSelf(); }));
  EXPECT_EQ(Downloads(), (std::vector<std::string>{"Downloaded.xml", "Downloaded0.xml"}));

  engine::LogCapture log;
  TypeCode("4294967296");
  EXPECT_TRUE(Downloader()->failed());
  EXPECT_FALSE(Downloader()->busy()) << "nothing is sent";
  EXPECT_FALSE(Find("Get")->GetComponent<engine::Button>()->interactable());
  EXPECT_TRUE(log.ContainsPrefix("Share code refused: "));
}

// A share and a download that wait say so in the place of their buttons, and Cancel ends them.
TEST_P(ShareAndDownloadTest, AWaitingShareOrDownloadShowsTheWaitingRowWithCancel) {
  stallUpload = true;
  Card* card = OpenOneCard();
  ASSERT_NE(card, nullptr);
  Tap(card->view().options);
  Seconds(Card::kAnimateSeconds);
  Tap(card->view().share);
  Frames(2);
  ASSERT_NE(Find("Waiting"), nullptr);
  EXPECT_EQ(Find("Share"), nullptr) << "the waiting row stands in for the buttons";
  EXPECT_EQ(Find("Cancel")->GetComponentInChildren<engine::Text>()->text(), "Cancel") << "Cancel shows its word whole";
  EXPECT_THAT(testsupport::TapTargetViolations(), ::testing::IsEmpty());
  Screenshot("card-share-waiting");
  Tap("Cancel");
  EXPECT_NE(Find("Share"), nullptr);
  EXPECT_EQ(Find("Waiting"), nullptr);
  ASSERT_TRUE(Until([] { return engine::Http::ActiveCount() == 0; }));
  EXPECT_FALSE(card->shared());
  stallUpload = false;  // the cancelled upload's handler waits on until the test ends
  Tap(card->view().share);  // a later tap tries again
  ASSERT_TRUE(Until([&] { return card->shared(); }));

  Tap(card->view().hideOptions.back());
  Seconds(Card::kAnimateSeconds);
  GetCode("999999");
  Frames(2);
  ASSERT_NE(Find("Waiting"), nullptr);
  EXPECT_TRUE(Downloader()->busy());
  EXPECT_EQ(Find("Get"), nullptr);
  EXPECT_THAT(testsupport::TapTargetViolations(), ::testing::IsEmpty()) << "the panel's backdrop covers the whole screen";
  Screenshot("downloader-waiting");
  Tap("Cancel");
  EXPECT_FALSE(Downloader()->busy());
  EXPECT_NE(Find("Get"), nullptr);
  EXPECT_TRUE(Downloader()->gameObject()->activeSelf()) << "the child can try again";
  EXPECT_TRUE(Downloads().empty());
}

// The card's pop-up shows whole inside the visible page with its code readable under its caption,
// in both layout styles and languages, and keeps its size and its buttons' places whatever the
// share's outcome.
TEST_P(ShareAndDownloadTest, TheCardPopUpShowsWholeAndKeepsItsSize) {
  uploadCode = "not a code";
  Card* card = OpenOneCard(true);
  ASSERT_NE(card, nullptr);
  Tap(card->view().options);
  Seconds(Card::kAnimateSeconds);
  // The visible page: the list's view of the cards.
  const auto* list = card->gameObject()->GetComponentInParent<engine::ScrollRect>();
  ASSERT_NE(list, nullptr);
  const auto page = testsupport::VisibleScreenRect(list->viewport.Get() ? *list->viewport.Get()->gameObject() : *list->gameObject());
  ASSERT_TRUE(page);
  const auto inPage = [&](const engine::GameObject* o) -> std::optional<engine::Rect> {
    const auto* rect = o->rectTransform<engine::RectTransform>();
    const engine::Rect r = engine::RectTransformUtility::ScreenBounds(*rect, nullptr);
    const bool inside = r.x >= page->x - 1 && r.y >= page->y - 1 && r.xMax() <= page->xMax() + 1 && r.yMax() <= page->yMax() + 1;
    return inside ? std::optional(r) : std::nullopt;
  };
  engine::GameObject* popUp = card->view().buttons.Get()->gameObject()->FindDeep("Window");
  ASSERT_NE(popUp, nullptr);
  const auto before = inPage(popUp);
  ASSERT_TRUE(before) << "the pop-up is cut";
  const auto shareBefore = inPage(card->view().share.Get()->gameObject());
  ASSERT_TRUE(shareBefore) << "Share is cut";
  EXPECT_THAT(testsupport::TapTargetViolations(), ::testing::IsEmpty());

  Tap(card->view().share);
  ASSERT_TRUE(Until([&] { return card->view().shareText.front().Get()->text() == "Error!"; }));
  Seconds(0.6);
  Screenshot("card-pop-up-error");
  const auto after = inPage(popUp);
  ASSERT_TRUE(after);
  EXPECT_NEAR(after->height, before->height, 0.5f) << "the pop-up does not grow with the error";
  EXPECT_NEAR(inPage(card->view().share.Get()->gameObject())->y, shareBefore->y, 0.5f) << "Share stays under the finger";

  uploadCode = "7654321";
  Tap(card->view().share);
  ASSERT_TRUE(Until([&] { return card->shared(); }));
  Seconds(0.6);
  Screenshot("card-pop-up-code");
  const engine::Text* code = card->view().shareText.front().Get();
  EXPECT_TRUE(inPage(code->gameObject())) << "the code is readable";
  EXPECT_EQ(code->text(), "7654321");
  EXPECT_LE(code->preferredWidth(), code->gameObject()->rectTransform<engine::RectTransform>()->rect().width + 0.5f) << "the code is not cut";
  EXPECT_NEAR(inPage(popUp)->height, before->height, 0.5f);
  EXPECT_THAT(testsupport::TapTargetViolations(), ::testing::IsEmpty());
  // The code reads as what it is: captioned on its plate, the caption over it, in either language.
  engine::GameObject* plate = card->view().sharePlate.Get();
  ASSERT_NE(plate, nullptr);
  const engine::Text* caption = plate->FindDeep("Caption") ? plate->FindDeep("Caption")->GetComponent<engine::Text>() : nullptr;
  ASSERT_NE(caption, nullptr);
  for (auto [language, words] : {std::pair{Zukiworks::Localization::Language::German, "Teilen-Code"},
                                 std::pair{Zukiworks::Localization::Language::English, "Share code"}}) {
    SetLanguage(language);
    Frames(2);
    EXPECT_EQ(caption->text(), words);
    const auto captionAt = inPage(caption->gameObject()), codeAt = inPage(code->gameObject()), plateAt = inPage(plate);
    ASSERT_TRUE(captionAt && codeAt && plateAt) << "caption, code and plate in the page";
    EXPECT_GE(captionAt->y, codeAt->yMax() - 0.5f) << "the caption stands over the code";
    EXPECT_TRUE(plateAt->x <= codeAt->x && plateAt->y <= codeAt->y && codeAt->yMax() <= plateAt->yMax() + 0.5f) << "the code on its plate";
    EXPECT_LE(caption->preferredWidth(), caption->gameObject()->rectTransform<engine::RectTransform>()->rect().width + 0.5f) << "the caption is not cut";
    if (language == Zukiworks::Localization::Language::German) Screenshot("card-pop-up-code-de");
  }

  // A tap beside the pop-up hides it, and the card takes taps again.
  TapAt({1, 1});
  Seconds(Card::kAnimateSeconds);
  EXPECT_FALSE(card->view().buttons.Get()->interactable());
  Tap(card->view().options);
  Seconds(Card::kAnimateSeconds);
  EXPECT_TRUE(card->view().buttons.Get()->interactable());
}

INSTANTIATE_TEST_SUITE_P(Styles, ShareAndDownloadTest, ::testing::ValuesIn(testsupport::kLayoutStyles),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace blocks_test
