// The project grid and the parental gate on a headless screen, through pointer events and the
// keyboard: cards newest first, growing in only after the first visit, rename, delete with its
// glide, sharing against a loopback server, opening a project, and links behind the gate.
// Screenshots of the grid and the gate in both layout styles, English and German.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include "ProjectScreen.h"
#include "projects/AppSettings.h"
#include "projects/AnalyticsSink.h"
#include "projects/Card.h"
#include "projects/Project.h"
#include "projects/ShareClient.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/net/LoopbackHttpServer.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Textures.h"
#include "engine/storage/Storage.h"
#include "support/RequestFrames.h"
#include "support/RequiredHandles.h"
#include "support/ScreenTest.h"
#include "support/TapTargets.h"
#include "ui/localization/Vocabulary.h"

namespace apptest {
namespace {

using Zukiworks::Orrery::Card;
using Zukiworks::Orrery::ParentalGate;
using Zukiworks::Orrery::Project;
using Zukiworks::Orrery::ProjectGrid;

// Keeps the analytics calls in the order they come, as a word and the project's id, so a test can
// compare the whole sequence.
struct RecordingSink : Zukiworks::Orrery::AnalyticsSink {
  std::vector<std::string> events;
  void ProjectCreate(const engine::Guid& id) override { events.push_back("create " + id.ToString()); }
  void ProjectEnter(const engine::Guid& id) override { events.push_back("enter " + id.ToString()); }
  void ProjectDelete(const engine::Guid& id) override { events.push_back("delete " + id.ToString()); }
};

// SaveThree hands these out in saving order: index 0 is Old, 1 is Middle, 2 is Newest.
constexpr const char* kIds[] = {"11111111-1111-4111-8111-111111111111", "22222222-2222-4222-8222-222222222222",
                                "33333333-3333-4333-8333-333333333333"};

// The fixture for the projects screen: analytics calls land in `sink` and opened links in
// `opened`. A test saves its projects first and opens the screen afterwards, because the cards are
// made when the grid starts.
class ProjectGridScreen : public testsupport::ScreenTest {
protected:
  ProjectGridScreen() : ScreenTest(RegisterProjectsScreens) {}
  void SetUp() override {
    ScreenTest::SetUp();
    testsupport::WaitForRequestsEachFrame(clock);
    Zukiworks::Orrery::AnalyticsSink::SetInstance(&sink);
    engine::Device::SetBackend(std::make_unique<RecordingDevice>(&opened));
  }
  void TearDown() override {
    // The recording device writes into `opened`, a member of this fixture, so it is taken out
    // before that member goes.
    engine::Device::SetBackend(nullptr);
    ScreenTest::TearDown();
  }

  // Saves "Old", "Middle", "Newest" (written in that order, a picture beside "Middle").
  void SaveThree() {
    int i = 0;
    for (const char* name : {"Old", "Middle", "Newest"}) {
      // The id is shared state that Save writes into the project, so it has to be set before each
      // save; the delete and open tests find these ids again.
      Project::id = *engine::Guid::Parse(kIds[i]);
      // Write times of 0, 10 and 20 are set by hand, since files saved in quick succession could
      // not be relied on to differ, and the grid sorts by them.
      SetWriteTime(Project::Save<NoteProjectXml>(name)->path, i * 10);
      ++i;
    }
    engine::Bitmap picture(64, 40, {1, 163, 124, 255});
    for (int x = 0; x < 64; ++x)
      for (int y = 0; y < 20; ++y) picture.Set(x, y, {40, 62, 94, 255});
    // A preview belongs to a project by its name alone: the project's file name with .jpg after
    // it.
    ASSERT_TRUE(engine::ImageCodec::SaveImage(Project::Folder<NoteProjectXml>() + "Middle.xml.jpg", picture));
  }
  // The cards are made at the grid's start and follow their cells from their own start on.
  void OpenProjects() {
    Open("projects");
    Frames(2);
  }
  // Looked up anew on each call, so the helpers below work on the grid of the screen opened last.
  static ProjectGrid* Grid() { return engine::Scene::FindObjectOfType<ProjectGrid>(); }
  static std::vector<std::string> CardNames() {
    std::vector<std::string> out;
    for (Card* card : Grid()->cards()) out.push_back(card->xml().name);
    return out;
  }
  // Compares the name in the card's project, so a renamed card is found under its new name. Null
  // when no card has the name.
  static Card* CardNamed(const std::string& name) {
    for (Card* card : Grid()->cards())
      if (card->xml().name == name) return card;
    return nullptr;
  }
  // The argument includes inactive objects: the gate is inactive until a link is tapped and would
  // not be found otherwise.
  static ParentalGate* Gate() { return engine::Scene::FindObjectOfType<ParentalGate>(true); }
  // No Enter is needed: the gate judges the answer as soon as its last box is filled. The frame
  // afterwards lets the result take effect.
  void Answer(int value) {
    Type(std::to_string(value));
    Frames(1);
  }

  RecordingSink sink;
  std::vector<std::string> opened;
};

TEST_F(ProjectGridScreen, CardsComeNewestFirstAndOnlyNewOnesGrowInOnALaterVisit) {
  SaveThree();
  OpenProjects();
  EXPECT_THAT(CardNames(), ::testing::ElementsAre("Newest", "Middle", "Old"));
  EXPECT_THAT(testsupport::UnresolvedRequiredHandles(), ::testing::IsEmpty());
  for (Card* card : Grid()->cards()) EXPECT_FLOAT_EQ(card->transform().localScale().x, 1) << "the first visit shows every card at once";
  // The two are switched differently: the preview by its whole object, the placeholder by its
  // component. Old has no picture file, so its preview object stays inactive.
  EXPECT_TRUE(CardNamed("Middle")->view().preview.Get()->gameObject()->activeSelf());
  EXPECT_FALSE(CardNamed("Middle")->view().placeholder.Get()->enabled());
  EXPECT_FALSE(CardNamed("Old")->view().preview.Get()->gameObject()->activeSelf());
  // Cells follow the new-project card in reading order: the newest is right of it.
  const auto newCentre = CentreOf(Find("NewProject"));
  const auto newestCentre = CentreOf(CardNamed("Newest")->gameObject());
  EXPECT_GT(newestCentre.x, newCentre.x);
  EXPECT_NEAR(newestCentre.y, newCentre.y, 1);

  // Back from the editor with one more project: only that one grows in, in front.
  SetWriteTime(Project::Save<NoteProjectXml>("Latest")->path, 100);
  OpenProjects();
  EXPECT_THAT(CardNames(), ::testing::ElementsAre("Latest", "Newest", "Middle", "Old"));
  // Only the two frames of OpenProjects have passed, so the new card is still on its way to full
  // size.
  EXPECT_LT(CardNamed("Latest")->transform().localScale().x, 1);
  EXPECT_FLOAT_EQ(CardNamed("Newest")->transform().localScale().x, 1);
  // The 0.05 s on top carry the clock past the end of the animation, where the scale has to be
  // exactly 1.
  Seconds(Card::kAnimateSeconds + 0.05);
  EXPECT_FLOAT_EQ(CardNamed("Latest")->transform().localScale().x, 1);
}

TEST_F(ProjectGridScreen, RenamingWritesWhatWasTypedAndAnEmptyNameKeepsTheOld) {
  SaveThree();
  OpenProjects();
  Card* card = CardNamed("Newest");
  // The name is stored inside the file, so renaming must leave the path alone; share codes are
  // kept by path and would be lost with it.
  const std::string path = card->xml().path;
  Tap(card->view().name);
  Type("Rover");
  PressKey(engine::Key::Enter);
  // Read back from the disk, not from the card. The list starts with the newest project, which is
  // the renamed one.
  EXPECT_EQ(Project::Load<NoteProjectXml>(Project::Folder<NoteProjectXml>()).front().name, "Rover");
  EXPECT_EQ(card->xml().path, path);

  Tap(card->view().name);
  // One Backspace empties the field because the tap selects the whole name; for the same reason
  // Rover replaced Newest above and was not added to it.
  PressKey(engine::Key::Backspace);
  PressKey(engine::Key::Enter);
  EXPECT_EQ(card->view().name.Get()->text(), "Rover");
  EXPECT_EQ(card->xml().name, "Rover");
}

TEST_F(ProjectGridScreen, DeletingRemovesTheFilesReportsAndGlidesTheOthersIntoPlace) {
  SaveThree();
  OpenProjects();
  Card* middle = CardNamed("Middle");
  const std::string path = middle->xml().path;
  // Taken before the deletion: this is the cell that Old has to glide into.
  const auto middleCentre = CentreOf(middle->gameObject());
  // Delete waits behind the options: one tap on it while hidden opens the project instead of deleting.
  Tap(middle->view().options);
  // The options need their animation to finish before the delete button can take the tap.
  Seconds(Card::kAnimateSeconds);
  Tap(middle->view().remove);
  EXPECT_FALSE(engine::Storage::Exists(path));
  // The picture beside the project goes with it, or a later project of the same name would show
  // it.
  EXPECT_FALSE(engine::Storage::Exists(path + ".jpg"));
  EXPECT_THAT(sink.events, ::testing::ElementsAre(std::string("delete ") + kIds[1]));
  Frames(4);
  // The files are gone at once, but the card lives on while it shrinks. After the wait below it is
  // off the grid's list, so `middle` is not used again.
  EXPECT_LT(middle->transform().localScale().x, 1);
  Card* old = CardNamed("Old");
  EXPECT_NE(CentreOf(old->gameObject()).x, middleCentre.x) << "the glide takes time";
  // Long enough for both the shrinking and the glide to end. Old then stands within 2 pixels of
  // where Middle was.
  Seconds(1.1);
  EXPECT_THAT(CardNames(), ::testing::ElementsAre("Newest", "Old"));
  EXPECT_NEAR(CentreOf(old->gameObject()).x, middleCentre.x, 2);
  EXPECT_NEAR(CentreOf(old->gameObject()).y, middleCentre.y, 2);
}

// A preview whose header claims a huge picture (a grey 20000 x 20000 PNG would take 1.6 GB) is
// refused from its header off the main thread: its card keeps the placeholder, the others get
// their pictures, scaled to a card.
TEST_F(ProjectGridScreen, AnOversizedPreviewIsRefusedAndItsCardKeepsThePlaceholder) {
  SaveThree();
  std::vector<std::uint8_t> huge;
  const std::vector<std::uint8_t> grey(8 * 8, 100);
  // The encoder hands its output to a callback, possibly in several pieces, so each piece is
  // appended. The picture is a real 8 x 8 grey PNG whose header is changed afterwards.
  stbi_write_png_to_func([](void* out, void* data, int size) {
    auto* b = static_cast<std::vector<std::uint8_t>*>(out);
    b->insert(b->end(), static_cast<std::uint8_t*>(data), static_cast<std::uint8_t*>(data) + size);
  }, &huge, 8, 8, 1, grey.data(), 8);
  for (int i = 0; i < 4; ++i) {  // the header's width and height, big-endian
    // A PNG has 8 bytes of signature and 8 of chunk length and type before the width at byte 16
    // and the height at byte 20. 20000 becomes 0, 0, 78, 32, since 78 * 256 + 32 = 20000.
    huge[16 + i] = static_cast<std::uint8_t>(20000 >> (24 - 8 * i));
    huge[20 + i] = static_cast<std::uint8_t>(20000 >> (24 - 8 * i));
  }
  const std::string oversized = Project::Folder<NoteProjectXml>() + "Old.xml.jpg";
  // The file holds a PNG under a .jpg name. The size in the expected message shows that the format
  // is told from the content, not from the ending.
  ASSERT_TRUE(engine::Storage::WriteFileAtomic(oversized, huge));
  engine::Bitmap large(1500, 1000, {200, 40, 40, 255});
  ASSERT_TRUE(engine::ImageCodec::SaveImage(Project::Folder<NoteProjectXml>() + "Newest.xml.jpg", large));
  // Capturing starts before the screen opens, because the refusal is logged while the cards get
  // their pictures.
  engine::LogCapture log;
  OpenProjects();
  // Two frames more than OpenProjects runs, as previews are decoded off the main thread and reach
  // their cards later.
  Frames(2);
  EXPECT_TRUE(log.Contains("Cannot decode image " + oversized + ": 20000 x 20000 pixels is larger than a picture the app takes"));
  EXPECT_TRUE(CardNamed("Old")->view().placeholder.Get()->enabled());
  EXPECT_FALSE(CardNamed("Old")->view().preview.Get()->gameObject()->activeSelf());
  EXPECT_TRUE(CardNamed("Middle")->view().preview.Get()->gameObject()->activeSelf());
  ASSERT_TRUE(CardNamed("Newest")->view().preview.Get()->gameObject()->activeSelf());
  const auto shown = engine::Textures::Load(CardNamed("Newest")->view().preview.Get()->texture);
  ASSERT_NE(shown, nullptr);
  // The width is the longer side of the 1500 x 1000 picture, so it is the one brought down to the
  // limit.
  EXPECT_EQ(shown->width, ProjectGrid::kPreviewMaxSide) << "decoded at a card's size, not the file's";
  EXPECT_EQ(engine::Storage::ReadBytes(oversized), huge) << "the file stays as it was";
}

TEST_F(ProjectGridScreen, SharingShowsTheCodeOrError) {
  testing_support::LoopbackHttpServer server;
  std::vector<std::string> replies = {"<html>busy</html>", "271828"};
  // An upload without a part called "file" gets an empty reply, which is no share code, so the
  // success below also proves that the project was sent under that name.
  server.server().Post("/api/v1/upload/project", [&](const httplib::Request& req, httplib::Response& res) {
    res.set_content(req.has_file("file") ? replies.front() : "", "text/plain");
  });
  server.Start();
  Zukiworks::Orrery::ShareClient::settings().server = server.Url("");
  SaveThree();
  OpenProjects();
  Card* card = CardNamed("Newest");
  engine::Text* label = card->view().shareText.front().Get();
  Tap(card->view().options);
  Seconds(Card::kAnimateSeconds);
  engine::LogCapture log;
  Tap(card->view().share);
  // The label is empty until the first answer, so any text in it marks the end of the request.
  ASSERT_TRUE(RunUntil([&] { return !label->text().empty(); }));
  EXPECT_EQ(label->text(), "Error!");
  EXPECT_TRUE(log.ContainsPrefix("Share failed for " + card->xml().path + ": the reply is not a share code"));
  // The reply came with a success status; the card is still not shared, because the text itself
  // has to be a share code.
  EXPECT_FALSE(card->shared());

  replies.front() = "271828";
  Tap(card->view().share);
  // Waits for the shared state and not for a text: the label still says "Error!" from the first
  // try and would end the wait at once.
  ASSERT_TRUE(RunUntil([&] { return card->shared(); }));
  EXPECT_EQ(label->text(), "271828");
  EXPECT_EQ(AppSettings::Instance().GetProjectCode(card->xml().path), "271828");
  // A card made later shows the stored code at once.
  OpenProjects();
  EXPECT_EQ(CardNamed("Newest")->view().shareText.front().Get()->text(), "271828");
  EXPECT_TRUE(CardNamed("Newest")->shared());
}

// "Error!" keeps its word and gets the reason under it, in the child's words: a service that
// cannot be reached, one that answers with an error or with no share code; a later success
// takes the reason away.
TEST_F(ProjectGridScreen, AFailedShareSaysWhyUnderTheError) {
  testing_support::LoopbackHttpServer server;
  // The handler reads both variables by reference, so each case sets its answer before it taps
  // share.
  int status = 200;
  std::string reply;
  server.server().Post("/api/v1/upload/project", [&](const httplib::Request&, httplib::Response& res) {
    res.status = status;
    res.set_content(reply, "text/plain");
  });
  server.Start();
  SaveThree();
  OpenProjects();
  Card* card = CardNamed("Newest");
  engine::Text* label = card->view().shareText.front().Get();
  engine::Text* reason = card->view().shareReason.Get();
  ASSERT_TRUE(label && reason);
  EXPECT_FALSE(reason->gameObject()->activeInHierarchy());
  Tap(card->view().options);
  Seconds(Card::kAnimateSeconds);
  struct Case {
    const char* what;
    std::string url;
    int status;
    std::string reply;
    const char* key;
  };
  // The first case never reaches the loopback server. The other two share one reason: whether by
  // status or by content, the service did answer.
  const Case cases[] = {
      {"nothing listens", "http://127.0.0.1:1", 200, "", "projects.share_error.offline"},
      {"an error status", server.Url(""), 503, "busy", "projects.share_error.refused"},
      {"no share code", server.Url(""), 200, "<html>busy</html>", "projects.share_error.refused"},
  };
  auto& words = Zukiworks::Localization::Vocabulary::Instance();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Zukiworks::Orrery::ShareClient::settings().server = c.url;
    status = c.status;
    reply = c.reply;
    // Emptied by hand, or the "Error!" of the case before would end the wait below before this
    // request is answered.
    label->SetText("");
    Tap(card->view().share);
    ASSERT_TRUE(RunUntil([&] { return !label->text().empty(); }, 10));
    EXPECT_EQ(label->text(), "Error!") << "the error keeps its word";
    EXPECT_TRUE(reason->gameObject()->activeInHierarchy());
    // Compared through the vocabulary's key, so rewording the message does not break the test.
    EXPECT_EQ(reason->text(), words.Item(c.key));
    EXPECT_FALSE(card->shared());
  }
  Frames(2);
  Screenshot("card-share-error");
  EXPECT_THAT(testsupport::TapTargetViolations(), ::testing::IsEmpty());
  Zukiworks::Orrery::ShareClient::settings().server = server.Url("");
  status = 200;
  reply = "314159";
  Tap(card->view().share);
  ASSERT_TRUE(RunUntil([&] { return card->shared(); }));
  EXPECT_EQ(label->text(), "314159");
  EXPECT_FALSE(reason->gameObject()->activeInHierarchy()) << "a success takes the reason away";
}

TEST_F(ProjectGridScreen, OpeningHandsTheProjectToTheEditor) {
  SaveThree();
  // Left over as if from an earlier workshop; opening a plain project has to clear it, or the
  // editor would start that workshop with the wrong project.
  handover::workshop = "Flashlight";
  OpenProjects();
  Tap(CardNamed("Middle")->view().open);
  // The project is handed over by the tap, and the editor's screen is there one frame later.
  Frames(1);
  EXPECT_EQ(engine::Scene::currentScreen(), "notes");
  ASSERT_NE(Project::current.Get<NoteProjectXml>(), nullptr);
  EXPECT_EQ(Project::current.Get<NoteProjectXml>()->name, "Middle");
  EXPECT_EQ(Project::id.ToString(), kIds[1]);
  EXPECT_EQ(handover::workshop, std::nullopt);
  EXPECT_THAT(sink.events, ::testing::ElementsAre(std::string("enter ") + kIds[1]));

  // The other ways into the editor carry no saved project. Each sets the id and at most one of
  // workshop and tutorial; a text that is no guid gives a fresh id instead of failing.
  struct Case {
    const char* what;
    std::function<void(ProjectGrid&)> load;
    bool freshId;
    std::optional<std::string> workshop, tutorial;
  };
  const Case cases[] = {
      {"new", [](ProjectGrid& g) { g.NewProject(); }, true, std::nullopt, std::nullopt},
      {"workshop", [](ProjectGrid& g) { g.LoadWorkshop("Driver", kIds[2]); }, false, "Driver", std::nullopt},
      {"tutorial without id", [](ProjectGrid& g) { g.LoadTutorial("Tour", "not a guid"); }, true, std::nullopt, "Tour"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The first opening and each case end on the notes screen, so the grid has to be opened again
    // before the next load.
    OpenProjects();
    sink.events.clear();
    c.load(*Grid());
    // The first case starts with Middle still in here, so this shows that a new project does not
    // inherit the one opened before.
    EXPECT_FALSE(Project::current.has_value());
    EXPECT_EQ(handover::workshop, c.workshop);
    EXPECT_EQ(handover::tutorial, c.tutorial);
    // A fresh id is not known in advance, so it is only checked for not being empty; a given one
    // must arrive unchanged.
    if (c.freshId) EXPECT_FALSE(Project::id.IsEmpty());
    else EXPECT_EQ(Project::id.ToString(), kIds[2]);
    // Looks at the last event only, so a load may report something else before it enters the
    // project.
    EXPECT_EQ(sink.events.back(), "enter " + Project::id.ToString());
    Frames(1);
    EXPECT_EQ(engine::Scene::currentScreen(), "notes");
  }
}

TEST_F(ProjectGridScreen, LinksOpenOnlyAfterTheRightAnswer) {
  OpenProjects();
  ParentalGate* gate = Gate();
  ASSERT_NE(gate, nullptr);
  EXPECT_FALSE(gate->gameObject()->activeSelf());
  Tap("Instructions");
  ASSERT_TRUE(gate->gameObject()->activeInHierarchy());
  const auto& digits = gate->view().digits;
  // One digit fills only the first box.
  const int answer = gate->a() * gate->b();
  // For 7 * 8 = 56 this types 5, and the wrong digit further down is (6 + 1) % 10 = 7. The
  // remainder turns a last digit of 9 into 0, so it stays one key. The test relies on a two-digit
  // product.
  Type(std::to_string(answer / 10));
  EXPECT_EQ(digits[0].Get()->text(), std::to_string(answer / 10));
  EXPECT_EQ(digits[1].Get()->text(), "");
  // A wrong second digit: a new question, grown from twice its size, nothing opened.
  Type(std::to_string((answer % 10 + 1) % 10));
  EXPECT_TRUE(gate->gameObject()->activeSelf());
  EXPECT_TRUE(opened.empty());
  EXPECT_EQ(digits[0].Get()->text(), "");
  // The question starts at twice its size and is already shrinking when this is read, hence 1.5
  // and not 2.
  EXPECT_GT(gate->view().problem.Get()->transform().localScale().x, 1.5f);
  Seconds(ParentalGate::kWrongSeconds);
  EXPECT_FLOAT_EQ(gate->view().problem.Get()->transform().localScale().x, 1);
  // An answer longer than the boxes cannot be typed: the third digit never arrives.
  Type(std::to_string(gate->a() * gate->b()) + "7");
  // The wrong answer brought a new question, so the factors were read again for this one. The link
  // opens once, on the second digit.
  EXPECT_THAT(opened, ::testing::ElementsAre(kLinkUrl));
  EXPECT_FALSE(gate->gameObject()->activeSelf());
  // The gate lets go of its link once it has opened it, so a later right answer cannot open it
  // again.
  EXPECT_FALSE(gate->hasAction());

  // The link inside the help text goes through the gate too; cancelling opens nothing.
  Tap("Help");
  ASSERT_TRUE(gate->gameObject()->activeSelf());
  EXPECT_TRUE(gate->hasAction());
  Tap(gate->view().close);
  EXPECT_FALSE(gate->gameObject()->activeSelf());
  // Cancelling must drop the waiting link as well as hide the gate.
  EXPECT_FALSE(gate->hasAction());
  Tap("Help");
  Answer(gate->a() * gate->b());
  // The list holds everything opened during the test: one Help entry, from the answered gate, and
  // none from the cancelled one.
  EXPECT_THAT(opened, ::testing::ElementsAre(kLinkUrl, kHelpUrl));
}

// Screenshots: the grid with three projects (one with a picture, one shared, one with its
// options open) and the gate over it, in both layout styles and both languages.
class ProjectScreenshots : public ProjectGridScreen,
                           public ::testing::WithParamInterface<std::tuple<testsupport::LayoutStyle, Zukiworks::Localization::Language>> {
protected:
  // Layout and language are set on top of the ready fixture and before the test opens its screen,
  // so the cards are built with both.
  void SetUp() override {
    ProjectGridScreen::SetUp();
    UseLayout(std::get<0>(GetParam()));
    SetLanguage(std::get<1>(GetParam()));
  }
  // The language is part of the name, so the German picture does not replace the English one.
  std::string Name(const std::string& what) const {
    return what + (std::get<1>(GetParam()) == Zukiworks::Localization::Language::German ? "-de" : "-en");
  }
};

TEST_P(ProjectScreenshots, GridAndGate) {
  SaveThree();
  // Write time 5 puts this card between Middle (10) and Old (0). Its long name shows how a card
  // copes with text that hardly fits.
  SetWriteTime(Project::Save<NoteProjectXml>("Robot mit sehr langem Namen")->path, 5);
  // Stored before the screen opens, since a card takes its code when it is made. The path has to
  // match the project's exactly.
  AppSettings::Instance().SetProjectCode(Project::Folder<NoteProjectXml>() + "Newest.xml", "271828");
  OpenProjects();
  Tap(CardNamed("Newest")->view().options);
  Seconds(0.3);
  EXPECT_THAT(testsupport::TapTargetViolations(), ::testing::IsEmpty());
  EXPECT_THAT(testsupport::UnresolvedRequiredHandles(), ::testing::IsEmpty());
  ASSERT_TRUE(Screenshot(Name("projects-grid")));

  // Seeded right before the gate opens, so the picture shows the same question on every run.
  engine::Random::Shared().Seed(7);
  Tap("Instructions");
  Seconds(0.3);
  EXPECT_THAT(testsupport::TapTargetViolations(), ::testing::IsEmpty());
  ASSERT_TRUE(Screenshot(Name("projects-gate")));
}

// Runs the test once for each pair of layout style and language.
INSTANTIATE_TEST_SUITE_P(Styles, ProjectScreenshots,
                         ::testing::Combine(::testing::ValuesIn(testsupport::kLayoutStyles),
                                            ::testing::Values(Zukiworks::Localization::Language::English,
                                                              Zukiworks::Localization::Language::German)),
                         [](const auto& info) {
                           // The name joins style and language, which keeps it unique for each
                           // pair. GoogleTest accepts only letters, digits and underscores here,
                           // so a layout style's name must not hold anything else.
                           return std::string(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) == Zukiworks::Localization::Language::German ? "German" : "English");
                         });

}  // namespace
}  // namespace apptest
