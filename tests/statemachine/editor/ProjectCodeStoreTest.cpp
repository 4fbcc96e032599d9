// The store of saved state programs on real files in a temporary data folder, and the shipped
// example programs.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/storage/Storage.h"
#include "app/workshops/WorkshopList.h"
#include "statemachine/editor/ProjectCode.h"
#include "support/TempDataFolder.h"

namespace fs = std::filesystem;

namespace {

class ProjectCodeStore : public ::testing::Test {
protected:
  // The folder for programs must not exist at the start: the test of loading without it depends on
  // that, and the first Save creates it.
  testsupport::TempDataFolder data;

  std::string Folder() const { return data.File("Projects/Code"); }
  // Ids count from 1 because 0 is not a valid state id, and x is ten times the id, so Program(3)
  // has states at 10, 20 and 30. The start is state 1, or 0 for a program without states.
  static ProjectCodeXml Program(int states) {
    ProjectCodeXml p;
    for (int i = 1; i <= states; ++i) {
      StateXml s;
      s.id = i;
      s.x = 10.0f * static_cast<float>(i);
      p.states.push_back(s);
    }
    p.startId = states > 0 ? 1 : 0;
    p.motorSetup = MotorSetupXml::FromSetup(MotorSetup{});
    return p;
  }
  // A file that cannot be read gives a marker text, so a comparison fails with a readable message
  // and does not stop on an empty optional.
  static std::string Read(const std::string& path) { return engine::Storage::ReadText(path).value_or("<missing>"); }
  // Moves the write time into the past, which fixes the order of files without waiting between two
  // saves.
  static void Age(const std::string& path, int minutes) {
    fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::minutes(minutes));
  }
};

}  // namespace

TEST_F(ProjectCodeStore, NewProgramsTakeTheNextFreeNumber) {
  // Save takes the id from this global and not from the record, so it has to be set first.
  Zukiworks::Orrery::Project::id = *engine::Guid::Parse("0f8fad5b-d9cb-469f-a165-70867728950e");
  std::vector<std::string> names;
  for (int i = 0; i < 3; ++i) {
    // No path means a new file. The first takes the plain name and later ones count from 0, hence
    // Car, Car0, Car1.
    auto saved = ProjectCode::Save("Car", std::nullopt, Program(1));
    ASSERT_TRUE(saved);
    names.push_back(fs::path(saved->path).filename().string());
    EXPECT_EQ(saved->id, "0f8fad5b-d9cb-469f-a165-70867728950e");
  }
  EXPECT_EQ(names, (std::vector<std::string>{"Car.xml", "Car0.xml", "Car1.xml"}));
  EXPECT_EQ(fs::path(names[0]).parent_path(), fs::path());
  EXPECT_TRUE(fs::exists(Folder() + "/Car1.xml"));
  // The suffix is added to the whole file name, so ".xml" stays in it.
  EXPECT_EQ(ProjectCode::PreviewPath(Folder() + "/Car.xml"), Folder() + "/Car.xml.png");
}

TEST_F(ProjectCodeStore, NamesThatLeaveTheFolderStayInIt) {
  // Path parts, both kinds of slash, the parent folder and no name at all: each must still yield a
  // file directly in the folder. The file name is thus made separately from the name stored
  // inside.
  for (const char* name : {"../../evil", "a/b\\c", "..", ""}) {
    SCOPED_TRACE(name);
    auto saved = ProjectCode::Save(name, std::nullopt, Program(0));
    ASSERT_TRUE(saved);
    EXPECT_EQ(fs::path(saved->path).parent_path(), fs::path(Folder()));
    EXPECT_EQ(saved->name, name);  // the name shown keeps what the child typed
    auto back = ProjectCode::ReadFile(saved->path);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->name, name);
  }
}

TEST_F(ProjectCodeStore, LoadListsProgramsNewestFirstAndSkipsOtherFiles) {
  auto older = ProjectCode::Save("Older", std::nullopt, Program(2));
  auto newer = ProjectCode::Save("Newer", std::nullopt, Program(1));
  ASSERT_TRUE(older && newer);
  // The times are set by hand because two saves in a row could get the same time stamp, and the
  // order would then be open.
  Age(older->path, 10);
  Age(newer->path, 5);
  engine::Storage::WriteFileAtomic(Folder() + "/broken.xml", "<project name=");
  engine::Storage::WriteFileAtomic(Folder() + "/doctype.xml", "<!DOCTYPE x><project name=\"D\" />");
  // This file and the one in the subfolder hold readable programs. They are left out for their
  // place: the listing takes .xml files and does not descend into folders.
  engine::Storage::WriteFileAtomic(Folder() + "/notes.txt", "<project name=\"T\" />");
  fs::create_directories(Folder() + "/sub");
  engine::Storage::WriteFileAtomic(Folder() + "/sub/deep.xml", "<project name=\"Deep\" />");

  auto list = ProjectCode::Load();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].name, "Newer");
  EXPECT_EQ(list[1].name, "Older");
  EXPECT_EQ(list[1].path, older->path);
  EXPECT_EQ(list[1].states.size(), 2u);
}

// Every file the listing leaves out has one line that names it and why, and a program that is
// repaired on reading names its file too.
TEST_F(ProjectCodeStore, EverySkippedOrRepairedFileIsNamedInTheLog) {
  ProjectCodeXml repaired = Program(2);
  // Program(2) has the ids 1 and 2, so a start of 3 names nothing. Save writes it as it is; the
  // repair happens on reading.
  repaired.startId = 3;
  auto saved = ProjectCode::Save("Robot", std::nullopt, repaired);
  ASSERT_TRUE(saved);
  const std::string program = Read(saved->path);
  struct Case {
    const char* file;
    std::string bytes;
    std::string why;
  };
  // Three of the four are made from the saved program, so each is wrong in one respect. The nested
  // one drops the XML declaration, which may stand only at the start of a document. The UTF-16
  // bytes need an explicit length, because a plain C string would end at the first zero byte.
  const Case cases[] = {
      {"Doctype.xml", "<!DOCTYPE x>" + program, "it declares a document type"},
      {"Nested.xml", "<Box>" + program.substr(program.find("?>") + 2) + "</Box>", "its root element is not <project>"},
      {"Utf16.xml", std::string("\xFF\xFE<\0P\0/\0>\0", 8), "not XML ("},
      {"Cut.xml", program.substr(0, program.size() / 2), "not XML ("},
  };
  for (const Case& c : cases) ASSERT_TRUE(engine::Storage::WriteFileAtomic(Folder() + "/" + c.file, c.bytes));
  // A folder with the right extension passes a check of the name and has to be caught by its type.
  fs::create_directories(Folder() + "/Folder.xml");

  // Capturing starts after the save, so the lines below all come from Load.
  engine::LogCapture log;
  auto list = ProjectCode::Load();
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].name, "Robot");
  EXPECT_TRUE(log.Contains("Project file " + saved->path + ": start 3 names no state: the program has no start"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    EXPECT_TRUE(log.ContainsPrefix("Project file skipped: " + Folder() + "/" + c.file + ": " + c.why)) << ::testing::PrintToString(log.Lines());
  }
  EXPECT_TRUE(log.Contains("Project file skipped: " + Folder() + "/Folder.xml: it is a folder"));
  // Four crafted files and the folder make five lines. The repaired program is listed, so its line
  // has no "skipped" in it.
  EXPECT_EQ(log.Count("Project file skipped: "), static_cast<int>(std::size(cases)) + 1) << "one line a file";
  for (const std::string& line : log.Lines()) EXPECT_NE(line.find(Folder()), std::string::npos) << "names no file: " << line;
}

// Load must turn the missing folder into an empty list and a log line and let no exception out.
TEST_F(ProjectCodeStore, LoadWithoutTheFolderIsEmptyAndLogged) {
  engine::LogCapture log;
  EXPECT_TRUE(ProjectCode::Load().empty());
  EXPECT_TRUE(log.ContainsPrefix("Load exception: "));
}

TEST_F(ProjectCodeStore, RenameChangesOnlyTheName) {
  auto saved = ProjectCode::Save("Car", std::nullopt, Program(3));
  ASSERT_TRUE(saved);
  std::string before = Read(saved->path);
  ASSERT_TRUE(ProjectCode::Rename(*saved, "Truck"));
  EXPECT_TRUE(fs::exists(Folder() + "/Car.xml"));
  EXPECT_FALSE(fs::exists(Folder() + "/Truck.xml"));
  // The text name="Car" is 10 characters long. After this replacement the old bytes must equal the
  // new file, so a rename may touch nothing else, and the file name stays too.
  before.replace(before.find("name=\"Car\""), 10, "name=\"Truck\"");
  EXPECT_EQ(Read(saved->path), before);
}

TEST_F(ProjectCodeStore, AFailedWriteKeepsTheOldFileAndSaysSo) {
  auto saved = ProjectCode::Save("Car", std::nullopt, Program(2));
  ASSERT_TRUE(saved);
  const std::string before = Read(saved->path);
  // The file's place is taken by a folder: neither save nor rename can replace it.
  const std::string blocked = Folder() + "/Blocked.xml";
  // The folder has content, so it cannot be cleared away like an empty one to make room for the
  // file.
  fs::create_directories(blocked + "/inside");
  engine::LogCapture log;
  EXPECT_FALSE(ProjectCode::Save("Blocked", blocked, Program(1)));
  EXPECT_TRUE(fs::is_directory(blocked + "/inside"));
  EXPECT_TRUE(log.ContainsPrefix("Project not saved"));

  // A copy that points at the blocked place. When the write fails its name must stay "Car", so
  // that the record in memory still agrees with the file.
  ProjectCodeXml moved = *saved;
  moved.path = blocked;
  EXPECT_FALSE(ProjectCode::Rename(moved, "Other"));
  EXPECT_EQ(moved.name, "Car");
  EXPECT_EQ(Read(saved->path), before);
}

TEST(ProjectCodeBuiltIn, EveryShippedProgramReadsCleanlyAndRunsFromAStart) {
  const std::string folder = engine::Storage::ShippedFile("Code");
  ASSERT_TRUE(fs::is_directory(folder)) << folder;
  int programs = 0;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().extension() != ".xml") continue;
    SCOPED_TRACE(entry.path().string());
    // A new capture for each program, so a complaint is counted against the file named in the
    // trace.
    engine::LogCapture log;
    // LoadBuiltIn takes the bare name, without folder or extension.
    auto record = ProjectCode::LoadBuiltIn(entry.path().stem().string());
    ASSERT_TRUE(record);
    EXPECT_EQ(log.Count("Project file:"), 0) << ::testing::PrintToString(log.Lines());
    EXPECT_NE(record->startId, 0);
    EXPECT_FALSE(record->transitions.empty());
    // Shipped files are in the written form, so a save of one changes nothing.
    EXPECT_EQ(Zukiworks::Orrery::ProjectFile::Write(*record), *engine::Storage::ReadText(entry.path().string()));
    ++programs;
  }
  // Without a minimum, a folder with no programs would pass, since the loop would check nothing.
  EXPECT_GE(programs, 3);
  engine::LogCapture log;
  EXPECT_FALSE(ProjectCode::LoadBuiltIn("No such program"));
  EXPECT_TRUE(log.ContainsPrefix("Built-in program not found or not readable: "));
}

// The gallery's state-machine builds open these programs: each one must be shipped.
TEST(ProjectCodeBuiltIn, EveryCodeWorkshopOfTheGalleryIsShipped) {
  const workshops::WorkshopList list = workshops::LoadWorkshopList();
  int builds = 0;
  for (const auto& build : list.builds) {
    // Builds of other apps and builds with a tutorial are passed over; the rest must name a
    // program that loads.
    if (build.app != workshops::App::Code || !build.tutorial.empty()) continue;
    EXPECT_TRUE(ProjectCode::LoadBuiltIn(build.file)) << build.id << ": " << build.file;
    ++builds;
  }
  EXPECT_GE(builds, 3);
}
