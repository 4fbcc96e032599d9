// The store of saved block programs on real files in a temporary data folder.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <chrono>
#include <csignal>
#include <filesystem>

#include "blocks/ElementHelpers.h"
#include "blocks/catalogue/ScratchFactory.h"
#include "blocks/editor/ScratchProject.h"
#include "engine/storage/Storage.h"
#include "projects/AppSettings.h"
#include "support/TempDataFolder.h"

namespace fs = std::filesystem;

namespace blocks_test {
namespace {

class ScratchProjectStore : public ElementTest {
protected:
  testsupport::TempDataFolder data;
  MotorSetup motors;
  ScratchMachine::VariableMap variables;
  ScratchFunctionTable functions;

  std::string Folder() const { return data.File("Projects/Scratch"); }
  ScratchProgramTarget Workspace(engine::GameObject* into) { return {into, &motors, &variables, &functions}; }
  // A "start" with a "wait" below it in the workspace.
  void Program() {
    ScratchFactory& f = ScratchFactory::Instance();
    f.parent = content;
    f.globalVariables = &variables;
    f.functions = &functions;
    auto* start = static_cast<ScratchBlock*>(f.Create("start"));
    start->connectors[0]->Connect(static_cast<ScratchBlock*>(f.Create("wait")));
  }
  static std::string Name(const std::optional<ScratchProjectXml>& saved) { return fs::path(saved->path).filename().string(); }
  static void Age(const std::string& path, int minutes) {
    fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::minutes(minutes));
  }
};

TEST_F(ScratchProjectStore, NewProgramsTakeTheFirstFreeNumberAndStayInTheFolder) {
  Program();
  std::vector<std::string> names;
  for (int i = 0; i < 3; ++i) names.push_back(Name(ScratchProject::Save("Project", std::nullopt, Workspace(content))));
  EXPECT_EQ(names, (std::vector<std::string>{"Project.xml", "Project0.xml", "Project1.xml"}));
  fs::remove(Folder() + "/Project0.xml");
  EXPECT_EQ(fs::path(ScratchProject::PathForName("Project")).filename(), "Project0.xml");

  for (const char* name : {"../../evil", "a/b\\c", ".."}) {
    SCOPED_TRACE(name);
    auto saved = ScratchProject::Save(name, std::nullopt, Workspace(content));
    ASSERT_TRUE(saved);
    EXPECT_EQ(fs::path(saved->path).parent_path(), fs::path(Folder()));
    auto back = ScratchProject::ReadFile(saved->path);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->name, name);  // the name shown keeps what the child typed
  }
}

TEST_F(ScratchProjectStore, SavedProgramsListNewestFirstAndReadBackWhole) {
  EXPECT_TRUE(ScratchProject::Load().empty());
  EXPECT_TRUE(log.ContainsPrefix("Load exception: "));
  Program();
  auto older = ScratchProject::Save("Older", std::nullopt, Workspace(content));
  auto newer = ScratchProject::Save("Newer", std::nullopt, Workspace(content));
  ASSERT_TRUE(older && newer);
  Age(older->path, 10);
  Age(newer->path, 5);
  engine::Storage::WriteFileAtomic(Folder() + "/broken.xml", "<ScratchProjectXml name=");
  engine::Storage::WriteFileAtomic(Folder() + "/other.xml", "<project name=\"x\"/>");
  engine::Storage::WriteFileAtomic(Folder() + "/doctype.xml", "<!DOCTYPE x><ScratchProjectXml name=\"D\"/>");
  engine::Storage::WriteFileAtomic(Folder() + "/notes.txt", "<ScratchProjectXml name=\"T\"/>");

  auto listed = ScratchProject::Load();
  ASSERT_EQ(listed.size(), 2u);
  EXPECT_EQ(listed[0].name, "Newer");
  EXPECT_EQ(listed[1].name, "Older");
  EXPECT_TRUE(fs::exists(Folder() + "/broken.xml")) << "other files are never deleted";

  ASSERT_TRUE(ScratchProject::Rename(listed[1], "Renamed"));
  auto again = ScratchProject::Load();
  EXPECT_EQ(again[0].name, "Renamed");
  EXPECT_EQ(again[0].path, older->path);

  engine::GameObject* into = Rect("Into", nullptr);
  ScratchProgramFile::Apply(again[0], Workspace(into));
  EXPECT_EQ(ScratchProgramFile::Capture(Workspace(into)).Write(), ScratchProgramFile::Capture(Workspace(content)).Write());
}

TEST_F(ScratchProjectStore, SavingForgetsTheShareCode) {
  Program();
  auto first = ScratchProject::Save("Shared", std::nullopt, Workspace(content));
  ASSERT_TRUE(first);
  AppSettings::Instance().SetProjectCode(first->path, "12345");
  ASSERT_TRUE(ScratchProject::Save("Shared", first->path, Workspace(content)));
  EXPECT_FALSE(AppSettings::Instance().GetProjectCode(first->path));
}

TEST_F(ScratchProjectStore, AFailedSaveKeepsTheFileAndTheWorkspace) {
  Program();
  auto saved = ScratchProject::Save("Kept", std::nullopt, Workspace(content));
  ASSERT_TRUE(saved);
  const std::string before = *engine::Storage::ReadText(saved->path);
  // The workspace grows, then its save fails for real: no file may grow past 256 bytes.
  ScratchFactory::Instance().Create("turn");
  rlimit limit{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &limit), 0);
  auto previous = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = limit;
  small.rlim_cur = 256;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  auto failed = ScratchProject::Save("Kept", saved->path, Workspace(content));
  ::setrlimit(RLIMIT_FSIZE, &limit);
  std::signal(SIGXFSZ, previous);
  EXPECT_FALSE(failed);
  EXPECT_TRUE(log.ContainsPrefix("Project not saved, the old file stays: "));
  EXPECT_EQ(*engine::Storage::ReadText(saved->path), before);
  EXPECT_EQ(content->GetComponentsInChildren<ScratchBlock>(true).size(), 3u);
}

}  // namespace
}  // namespace blocks_test
