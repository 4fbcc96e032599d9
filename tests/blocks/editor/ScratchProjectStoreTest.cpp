// The store of saved block programs on real files in a temporary data folder.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>

#include "blocks/ElementHelpers.h"
#include "blocks/catalogue/ScratchFactory.h"
#include "blocks/editor/ScratchProject.h"
#include "blocks/elements/ScratchBlock.h"
#include "blocks/elements/ScratchFields.h"
#include "blocks/elements/ScratchSlots.h"
#include "blocks/elements/ScratchVariable.h"
#include "blocks/elements/ScratchVariableConnector.h"
#include "engine/storage/Storage.h"
#include "projects/AppSettings.h"
#include "support/TempDataFolder.h"

namespace fs = std::filesystem;

namespace blocks_test {
namespace {

// Saves block programs, reads them back and compares the results, checking file names, listing
// order, drop previews, share codes and failed writes. Program() has to run before a test saves or
// captures content, because it gives the factory its parent and tables. Workspace() pairs a parent
// object with the fixture's own motors, variables and functions, so two workspaces in one test
// differ only in the blocks under them. Whole programs are compared through the text that Capture
// writes.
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
    // The factory found through content keeps these settings, so a later Create in the same test
    // also puts its block under content.
    ScratchFactory& f = ScratchFactory::Of(*content);
    f.parent = content;
    f.globalVariables = &variables;
    f.functions = &functions;
    auto* start = static_cast<ScratchBlock*>(f.Create("start"));
    start->connectors[0]->Connect(static_cast<ScratchBlock*>(f.Create("wait")));
  }
  // Only for a save that succeeded: the optional is read without a check.
  static std::string Name(const std::optional<ScratchProjectXml>& saved) { return fs::path(saved->path).filename().string(); }
  // Moves the file's write time into the past, so the order of the list does not hang on how
  // quickly two saves follow each other.
  static void Age(const std::string& path, int minutes) {
    fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::minutes(minutes));
  }
};

TEST_F(ScratchProjectStore, NewProgramsTakeTheFirstFreeNumberAndStayInTheFolder) {
  Program();
  std::vector<std::string> names;
  // Without a path each save makes a new file, even under a name already taken: the first gets the
  // bare name, the next ones count up from 0.
  for (int i = 0; i < 3; ++i) names.push_back(Name(ScratchProject::Save("Project", std::nullopt, Workspace(content))));
  EXPECT_EQ(names, (std::vector<std::string>{"Project.xml", "Project0.xml", "Project1.xml"}));
  // With Project0.xml gone, Project.xml and Project1.xml remain, so the next name fills the gap at
  // 0 and does not go on to 2.
  fs::remove(Folder() + "/Project0.xml");
  EXPECT_EQ(fs::path(ScratchProject::PathForName("Project")).filename(), "Project0.xml");

  // Separators and parent steps in a name must not lead out of the folder. The file name may
  // therefore differ from the typed name, which is kept inside the file.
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
  // Nothing has been saved yet: the list comes back empty with a line in the log, and the caller
  // sees no exception.
  EXPECT_TRUE(ScratchProject::Load().empty());
  EXPECT_TRUE(log.ContainsPrefix("Load exception: "));
  Program();
  auto older = ScratchProject::Save("Older", std::nullopt, Workspace(content));
  auto newer = ScratchProject::Save("Newer", std::nullopt, Workspace(content));
  ASSERT_TRUE(older && newer);
  Age(older->path, 10);
  Age(newer->path, 5);
  // Four files the list must pass over: XML that breaks off, another root element, a document type
  // before the right root, and a good program without the .xml ending.
  engine::Storage::WriteFileAtomic(Folder() + "/broken.xml", "<ScratchProjectXml name=");
  engine::Storage::WriteFileAtomic(Folder() + "/other.xml", "<project name=\"x\"/>");
  engine::Storage::WriteFileAtomic(Folder() + "/doctype.xml", "<!DOCTYPE x><ScratchProjectXml name=\"D\"/>");
  engine::Storage::WriteFileAtomic(Folder() + "/notes.txt", "<ScratchProjectXml name=\"T\"/>");

  auto listed = ScratchProject::Load();
  ASSERT_EQ(listed.size(), 2u);
  EXPECT_EQ(listed[0].name, "Newer");
  EXPECT_EQ(listed[1].name, "Older");
  EXPECT_TRUE(fs::exists(Folder() + "/broken.xml")) << "other files are never deleted";

  // Renaming writes the file anew, so it is now younger than the other one, aged five minutes, and
  // moves from second place to first. The path stays: only the name inside changes.
  ASSERT_TRUE(ScratchProject::Rename(listed[1], "Renamed"));
  auto again = ScratchProject::Load();
  EXPECT_EQ(again[0].name, "Renamed");
  EXPECT_EQ(again[0].path, older->path);

  engine::GameObject* into = Rect("Into", nullptr);
  ScratchProgramFile::Apply(again[0], Workspace(into));
  EXPECT_EQ(ScratchProgramFile::Capture(Workspace(into)).Write(), ScratchProgramFile::Capture(Workspace(content)).Write());
}

// A program saved by an earlier version holds drag previews ("placeholder" records): one left in a
// stack, one hidden, one in a value slot. They are no blocks of the program: none is made, none
// warns, the stack through the one in it comes back whole, and the next save writes none.
TEST_F(ScratchProjectStore, DropPreviewsOfAnEarlierVersionAreLeftOutQuietly) {
  const std::string path = Folder() + "/Old.xml";
  fs::create_directories(Folder());
  // The stack runs from 1 through preview 2 to 3, whose number slot points at preview 5. Preview 4
  // stands alone, and the watches name preview 5 and the real block 6.
  ASSERT_TRUE(engine::Storage::WriteFileAtomic(path, R"(<?xml version="1.0" encoding="utf-8"?>
<ScratchProjectXml xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xmlns:xsd="http://www.w3.org/2001/XMLSchema" name="Old" version="1.4">
  <motorsetup reverse="false"><rotation>Left</rotation><rotation>Right</rotation><rotation>Ignore</rotation><rotation>Ignore</rotation><rotation>Ignore</rotation><rotation>Ignore</rotation></motorsetup>
  <block name="start" id="1" x="0" y="0"><connector id="2"/></block>
  <block name="placeholder" id="2" x="0" y="-46"><connector id="3"/></block>
  <block name="wait" id="3" x="0" y="-46"><element xsi:type="ScratchNumberVariable" id="time" value="2" hide="false" next="5"/><connector id="0"/></block>
  <block name="placeholder" id="4" x="300" y="20"><connector id="0"/></block>
  <block name="placeholder" id="5" x="0" y="0"/>
  <block name="add" id="6" x="400" y="-200"/>
  <watch>5</watch>
  <watch>6</watch>
</ScratchProjectXml>)"));
  auto read = ScratchProject::ReadFile(path);
  ASSERT_TRUE(read);
  log.Clear();
  engine::GameObject* into = Rect("Into", nullptr);
  const auto watched = ScratchProgramFile::Apply(*read, Workspace(into));

  EXPECT_FALSE(log.ContainsPrefix("ScratchFactory:")) << "no unknown kind";
  std::vector<std::string> lines;
  // Every line that mentions the loader is gathered, so an extra warning, say about the watch on
  // 5, would break the count of one.
  for (const std::string& line : log.Lines())
    if (line.find("ScratchProgramFile") != std::string::npos) lines.push_back(line);
  ASSERT_EQ(lines.size(), 1u) << "one quiet line for the file";
  EXPECT_EQ(lines[0], "ScratchProgramFile: 3 drop preview(s) of an earlier version left out");
  std::vector<std::string> made;
  // Inactive objects are searched too, or a hidden preview could slip through. Expected are start,
  // wait and add.
  for (ScratchElement* e : into->GetComponentsInChildren<ScratchElement>(true))
    if (dynamic_cast<ScratchBlock*>(e) || dynamic_cast<ScratchVariable*>(e)) made.push_back(e->gameObject()->name());
  EXPECT_EQ(made.size(), 3u);
  EXPECT_EQ(std::count(made.begin(), made.end(), "placeholder"), 0);
  ScratchBlock* start = nullptr;
  for (ScratchBlock* b : into->GetComponentsInChildren<ScratchBlock>(true))
    if (b->startBlock) start = b;
  ASSERT_NE(start, nullptr);
  ASSERT_NE(start->Next(), nullptr) << "what the preview in the stack held hangs under the start block";
  EXPECT_EQ(start->Next()->gameObject()->name(), "wait");
  auto* time = start->Next()->GetElement<ScratchNumberVariable>("time");
  ASSERT_NE(time, nullptr);
  EXPECT_EQ(time->connector()->variable(), nullptr) << "the slot that held a preview is empty";
  EXPECT_EQ(time->numpad()->Value(), 2);
  ASSERT_EQ(watched.size(), 1u);
  EXPECT_EQ(watched[0]->gameObject()->name(), "add");

  auto saved = ScratchProject::Save(read->name, path, Workspace(into), watched);
  ASSERT_TRUE(saved);
  const std::string text = *engine::Storage::ReadText(path);
  EXPECT_EQ(text.find("placeholder"), std::string::npos) << text;
  log.Clear();
  engine::GameObject* again = Rect("Again", nullptr);
  ScratchProgramFile::Apply(*ScratchProject::ReadFile(path), Workspace(again));
  EXPECT_FALSE(log.ContainsPrefix("ScratchProgramFile:")) << "nothing left to leave out";
  EXPECT_EQ(ScratchProgramFile::Capture(Workspace(again)).Write(), ScratchProgramFile::Capture(Workspace(into)).Write());
}

TEST_F(ScratchProjectStore, SavingForgetsTheShareCode) {
  Program();
  auto first = ScratchProject::Save("Shared", std::nullopt, Workspace(content));
  ASSERT_TRUE(first);
  // The code is stored under the file's path and the second save goes to that same path, so it
  // would still be found if saving did not drop it.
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
  ScratchFactory::Of(*content).Create("turn");
  rlimit limit{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &limit), 0);
  // Writing past the limit raises SIGXFSZ, which by default ends the process; ignored, it lets the
  // write fail with an error instead.
  auto previous = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = limit;
  // Only the soft limit is lowered. The hard one stays, so the process may raise the soft limit
  // again afterwards.
  small.rlim_cur = 256;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  // The limit holds for the whole process, so nothing but this save runs under it.
  auto failed = ScratchProject::Save("Kept", saved->path, Workspace(content));
  ::setrlimit(RLIMIT_FSIZE, &limit);
  std::signal(SIGXFSZ, previous);
  EXPECT_FALSE(failed);
  EXPECT_TRUE(log.ContainsPrefix("Project not saved, the old file stays: "));
  EXPECT_EQ(*engine::Storage::ReadText(saved->path), before);
  // The start, the wait and the loose turn are all still there.
  EXPECT_EQ(content->GetComponentsInChildren<ScratchBlock>(true).size(), 3u);
}

}  // namespace
}  // namespace blocks_test
