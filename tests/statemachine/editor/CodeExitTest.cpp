// Leaving the editor: the save decision for every kind of opening, and the save with its preview.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/storage/Storage.h"
#include "statemachine/editor/CodeExit.h"
#include "statemachine/editor/ProjectCode.h"
#include "support/TempDataFolder.h"

namespace {

using Path = ExitPlan::Path;

// One row of the exit table: situation and hasFile go into PlanExit, and the other fields are what
// the plan must answer. The test compares path and preview only when save is true, so in a row
// that does not save those two are filler.
struct ExitCase {
  const char* name;
  ExitSituation situation;
  bool hasFile;
  bool window, save;
  Path path;
  bool preview, unlock;
  int page;
};

class CodeExitPlan : public ::testing::TestWithParam<ExitCase> {};

TEST_P(CodeExitPlan, DecidesWhatLeavingDoes) {
  const ExitCase& c = GetParam();
  const ExitPlan plan = PlanExit(c.situation, c.hasFile);
  EXPECT_EQ(plan.showSaveWindow, c.window);
  EXPECT_EQ(plan.save, c.save);
  if (c.save) {
    EXPECT_EQ(plan.path, c.path);
    EXPECT_EQ(plan.writePreview, c.preview);
  }
  EXPECT_EQ(plan.unlockNextWorkshop, c.unlock);
  EXPECT_EQ(plan.hubPage, c.page);
}

// Fields a row does not name keep the defaults of ExitSituation, so the second row differs from
// the first by tilesOnScreen alone, and that is enough to turn save from false to true. Likewise
// the two workshop rows differ only in projectChanged, which decides whether the save window is
// shown; both unlock the next workshop and lead to page 1.
INSTANTIATE_TEST_SUITE_P(
    Openings, CodeExitPlan,
    ::testing::Values(
        ExitCase{"NewEmptyUnchanged", {}, false, false, false, Path::New, false, false, 2},
        ExitCase{"NewWithATileButFlagCleared", {.tilesOnScreen = true}, false, false, true, Path::New, true, false, 2},
        ExitCase{"SavedAndChanged", {.projectChanged = true, .tilesOnScreen = true}, true, false, true, Path::Current, true, false, 2},
        ExitCase{"ChangedWorkshopAsks", {.workshopOpen = true, .projectChanged = true, .tilesOnScreen = true}, false, true, false,
                 Path::New, false, true, 1},
        ExitCase{"UnchangedWorkshopLeaves", {.workshopOpen = true, .tilesOnScreen = true}, false, false, false, Path::New, false, true, 1},
        ExitCase{"TutorialNeverSaves", {.tutorialOpen = true, .projectChanged = true, .tilesOnScreen = true}, false, false, false,
                 Path::New, false, false, 1},
        ExitCase{"UnsolvedChallengeNeverSaves", {.challenge = 2, .projectChanged = true, .tilesOnScreen = true}, false, false, false,
                 Path::New, false, false, 2},
        ExitCase{"SolvedChallengeSavesItsSolutionWithoutPreview",
                 {.challenge = 2, .challengeSolved = true, .projectChanged = true, .tilesOnScreen = true}, true, false, true,
                 Path::Solution, false, false, 2}),
    [](const auto& info) { return std::string(info.param.name); });

class CodeSave : public ::testing::Test {
protected:
  testsupport::TempDataFolder data;
  ProjectCodeXml content;
};

}  // namespace

TEST_F(CodeSave, WritesTheProgramAndItsPreviewBesideIt) {
  // No path is given, so SaveProgram chooses one and the checks take it from saved->path.
  auto saved = SaveProgram("Car", std::nullopt, content, [] { return std::vector<std::uint8_t>{0x89, 'P', 'N', 'G'}; });
  ASSERT_TRUE(saved);
  // The escape \x89 ends before P, which is no hex digit, so this is the same four bytes the
  // callback returned.
  EXPECT_EQ(engine::Storage::ReadText(saved->path + ".png"), std::string("\x89PNG"));
}

TEST_F(CodeSave, AFailedPreviewIsLoggedAndTheProgramStillSaved) {
  engine::LogCapture log;
  // An empty byte list stands for a preview that could not be made.
  auto saved = SaveProgram("Car", std::nullopt, content, [] { return std::vector<std::uint8_t>{}; });
  ASSERT_TRUE(saved);
  EXPECT_TRUE(std::filesystem::exists(saved->path));
  EXPECT_FALSE(std::filesystem::exists(saved->path + ".png"));
  EXPECT_TRUE(log.Contains("No preview made for " + saved->path));
}

TEST_F(CodeSave, AFailedSaveReportsNothingSavedAndMakesNoPreview) {
  const std::string blocked = data.File("Projects/Code/Blocked.xml");
  // A folder stands where the file should go, and the entry inside keeps it from being replaced or
  // removed as an empty folder could be, so the write must fail.
  std::filesystem::create_directories(blocked + "/inside");
  bool previewed = false;
  EXPECT_FALSE(SaveProgram("Blocked", blocked, content, [&] {
    previewed = true;
    return std::vector<std::uint8_t>{1};
  }));
  EXPECT_FALSE(previewed);
}

TEST_F(CodeSave, ASolutionGoesToItsOwnFolder) {
  const std::string path = SolutionPath(3);
  EXPECT_EQ(path, data.File("Solutions/Solution3.xml"));
  // Checked before the save: the folder must already exist once SolutionPath has returned.
  EXPECT_TRUE(std::filesystem::is_directory(data.File("Solutions")));
  // With no preview callback, the save must still succeed.
  ASSERT_TRUE(SaveProgram("Challenge", path, content, {}));
  EXPECT_TRUE(std::filesystem::exists(path));
}
