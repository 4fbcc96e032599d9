// The doors into the editor: what each writes for the editor to read, what it reports, and the
// date a program card shows.
#include <gtest/gtest.h>

#include <chrono>

#include "projects/AnalyticsSink.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "statemachine/editor/CardCode.h"
#include "statemachine/editor/ProjectCodeController.h"
#include "support/TempDataFolder.h"
#include "ui/localization/Vocabulary.h"

namespace {

// The tests compare this text with what ToString returns, so it must stay in the form ToString
// writes: lower case, hyphens, no braces.
constexpr const char* kGuid = "0f8fad5b-d9cb-469f-a165-70867728950e";

// Turns each report into one string, the verb and the id, so a single vector comparison checks the
// kind, the id, the order and that nothing else was reported.
struct RecordingSink : Zukiworks::Orrery::AnalyticsSink {
  std::vector<std::string> events;
  void ProjectCreate(const engine::Guid& id) override { events.push_back("create " + id.ToString()); }
  void ProjectEnter(const engine::Guid& id) override { events.push_back("enter " + id.ToString()); }
  void ProjectDelete(const engine::Guid& id) override { events.push_back("delete " + id.ToString()); }
};

class CodeDoors : public ::testing::Test {
protected:
  void SetUp() override {
    // Both screens get a callback that does nothing: the tests check that a change of screen is
    // pending and need no editor to be built.
    engine::Scene::RegisterScreen("code", [] {});
    engine::Scene::RegisterScreen("live", [] {});
    // The sink is a member of the fixture and is registered by address, so the registration must
    // end before the fixture does; TearDown sees to that.
    Zukiworks::Orrery::AnalyticsSink::SetInstance(&sink);
    // The slot is passed by address, so what the controller does to it shows in
    // handover::codeProject, which the tests read.
    controller = engine::GameObject::Create("Grid")->AddComponent<ProjectCodeController>(
        Zukiworks::Orrery::ProjectGridDef{.editorScreen = "code", .slot = &handover::codeProject, .cardTemplate = {}});
    // The hand-over values are globals. Filling them with leftovers lets a test tell a door that
    // clears a value from one that never touches it.
    handover::challenge = 3;  // a challenge was open
    handover::workshop = "Old workshop";
    handover::tutorial = "Old tutorial";
  }
  void TearDown() override { Zukiworks::Orrery::AnalyticsSink::SetInstance(nullptr); }

  testsupport::TempDataFolder data;
  RecordingSink sink;
  ProjectCodeController* controller = nullptr;
  // The text of a default-constructed id, which the doors fall back to when a GUID is missing or
  // does not parse.
  const std::string empty = engine::Guid{}.ToString();
};

}  // namespace

TEST_F(CodeDoors, ANewProgramGetsAFreshIdReportedAsCreatedAndEntered) {
  controller->NewProject();
  EXPECT_FALSE(handover::codeProject);
  // The fresh id cannot be known beforehand, so the test asks that it differs from the empty one
  // and that both events carry it, "create" before "enter".
  EXPECT_NE(Zukiworks::Orrery::Project::id.ToString(), empty);
  EXPECT_EQ(sink.events, (std::vector<std::string>{"create " + Zukiworks::Orrery::Project::id.ToString(), "enter " + Zukiworks::Orrery::Project::id.ToString()}));
  EXPECT_EQ(handover::challenge, handover::kNoChallenge);
  EXPECT_FALSE(handover::tutorial);
  EXPECT_FALSE(handover::workshop);
  EXPECT_TRUE(engine::Scene::HasPendingScreen());
}

TEST_F(CodeDoors, ASavedProgramOpensWithTheIdFromItsFile) {
  // An empty expected text stands for the empty id: "garbled" does not parse, yet the program
  // still opens, keeps its name and is reported as entered.
  for (const auto& [text, expected] : std::vector<std::pair<std::string, std::string>>{{kGuid, kGuid}, {"garbled", ""}}) {
    SCOPED_TRACE(text);
    sink.events.clear();
    ProjectCodeXml record;
    record.name = "Car";
    record.id = text;
    controller->LoadProject(&record);
    const std::string id = expected.empty() ? empty : expected;
    EXPECT_EQ(Zukiworks::Orrery::Project::id.ToString(), id);
    ASSERT_TRUE(handover::codeProject);
    EXPECT_EQ(handover::codeProject.Get<ProjectCodeXml>()->name, "Car");
    EXPECT_EQ(sink.events, (std::vector<std::string>{"enter " + id}));
    EXPECT_EQ(handover::challenge, handover::kNoChallenge);
  }
}

TEST_F(CodeDoors, TutorialsAndWorkshopsOpenWithTheirGuidOrTheEmptyOne) {
  struct Door {
    const char* what;
    std::function<void()> open;
    std::string id;
    // nullopt means the door must leave that value unset, so a tutorial door also has to drop an
    // old workshop and the other way round.
    std::optional<std::string> tutorial, workshop;
  };
  const std::vector<Door> doors = {
      {"tutorial", [&] { controller->LoadTutorial("First steps", kGuid); }, kGuid, "First steps", std::nullopt},
      {"tutorial without a GUID", [&] { controller->LoadTutorial("First steps", ""); }, empty, "First steps", std::nullopt},
      {"tutorial with a bad GUID", [&] { controller->LoadTutorial("First steps", "{nope}"); }, empty, "First steps", std::nullopt},
      {"workshop", [&] { controller->LoadCodeWorkshop("Dance", kGuid); }, kGuid, std::nullopt, "Dance"},
      {"workshop through the gallery's door", [&] { controller->LoadWorkshop("Dance", ""); }, empty, std::nullopt, "Dance"},
  };
  for (const Door& d : doors) {
    SCOPED_TRACE(d.what);
    sink.events.clear();
    // Slot and challenge are filled again before each door, so each has to clear them itself.
    // Tutorial and workshop carry over from the row before: the first workshop row finds "First
    // steps" still set.
    handover::codeProject.Set(ProjectCodeXml{});
    handover::challenge = 2;
    d.open();
    EXPECT_FALSE(handover::codeProject);
    EXPECT_EQ(Zukiworks::Orrery::Project::id.ToString(), d.id);
    EXPECT_EQ(sink.events, (std::vector<std::string>{"enter " + d.id}));  // never "create"
    EXPECT_EQ(handover::tutorial, d.tutorial);
    EXPECT_EQ(handover::workshop, d.workshop);
    EXPECT_EQ(handover::challenge, handover::kNoChallenge);
  }
}

// Unlike the other doors this one reports nothing to the sink; it still clears the slot, the
// tutorial and the challenge.
TEST_F(CodeDoors, ThePlayWorkshopOpensTheLivePanelAndLeavesTheWorkshopAsItWas) {
  handover::codeProject.Set(ProjectCodeXml{});
  controller->LoadPlayWorkshop(4);
  EXPECT_FALSE(handover::codeProject);
  EXPECT_FALSE(handover::tutorial);
  EXPECT_EQ(handover::workshop, "Old workshop");
  EXPECT_EQ(handover::challenge, handover::kNoChallenge);
  EXPECT_TRUE(sink.events.empty());
  EXPECT_TRUE(engine::Scene::HasPendingScreen());
}

TEST(CodeCardDate, DayInTwoDigitsAndTheMonthsFullNameInTheCurrentLanguage) {
  testsupport::TempDataFolder data;  // the language is a preference
  using namespace std::chrono;
  // Noon, so no time zone moves the day.
  const auto march7 = sys_days{year{2026} / March / 7} + hours{12};
  // The day 31 needs no padding, while the 7 of the other date must become "07".
  const auto december31 = sys_days{year{1999} / December / 31} + hours{12};
  Zukiworks::Localization::Vocabulary::Instance().SetLanguage(Zukiworks::Localization::Language::English);
  EXPECT_EQ(CodeCardDate(march7), "07 March 2026");
  EXPECT_EQ(CodeCardDate(december31), "31 December 1999");
  Zukiworks::Localization::Vocabulary::Instance().SetLanguage(Zukiworks::Localization::Language::German);
  EXPECT_EQ(CodeCardDate(march7), "07 März 2026");
  EXPECT_EQ(CodeCardDate(december31), "31 Dezember 1999");
}
