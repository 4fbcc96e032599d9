// The project store on real files in a temporary data folder: free names, safe file names,
// listing beside foreign files, rename, delete with the preview, and a save that fails part-way.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>

#include "TestRecords.h"
#include "projects/AppSettings.h"
#include "projects/Project.h"
#include "projects/ProjectFileName.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/storage/Storage.h"
#include "support/TempDataFolder.h"

namespace apptest {
namespace {

using engine::Storage;
using Zukiworks::Orrery::Project;
using Zukiworks::Orrery::SafeFileStem;
namespace fs = std::filesystem;

class ProjectStore : public ::testing::Test {
protected:
  // GoogleTest builds a new fixture object for each test, so each gets its own TempDataFolder and
  // file numbering starts afresh.
  testsupport::TempDataFolder data;

  // Keeps the order of the records, so ElementsAre on the result also checks the sorting.
  template <class T>
  static std::vector<std::string> Names(const std::vector<T>& records) {
    std::vector<std::string> out;
    for (const auto& r : records) out.push_back(r.name);
    return out;
  }
  static std::string Folder() { return Project::Folder<NoteProjectXml>(); }
};

TEST_F(ProjectStore, SameNameTakesTheNextFreeNumberFromZero) {
  EXPECT_EQ(Folder(), data.path() + "/Projects/Notes/");
  // Has to come before the first Save, which needs the folder to exist.
  EXPECT_FALSE(Storage::Exists(Folder())) << "Folder alone creates nothing";
  std::vector<std::string> files;
  // The first file takes the bare stem and numbering starts with the second: Robot, then Robot0,
  // then Robot1. Only the file name is compared here, as the folder was checked above.
  for (int i = 0; i < 3; ++i) files.push_back(Storage::FileName(Project::Save<NoteProjectXml>("Robot")->path));
  EXPECT_THAT(files, ::testing::ElementsAre("Robot.xml", "Robot0.xml", "Robot1.xml"));
  // Another kind keeps its own folder.
  EXPECT_EQ(Project::Save<PanelProjectXml>("Robot")->path, data.path() + "/Projects/Panels/Robot.xml");
}

TEST_F(ProjectStore, NamesBecomeFileNamesInsideTheFolderAndStayAsTyped) {
  struct Case {
    const char* name;
    const char* stem;
  };
  // Leading dots go and each separator becomes an underscore: "../../escape" loses its first two
  // dots, and "/../escape" then turns into "_.._escape". A name with nothing usable left falls
  // back to "Project". In the last case the literal is split because "\xff" followed directly by
  // "b" would be read as one longer hex escape.
  const Case cases[] = {
      {"Robot", "Robot"},
      {"../../escape", "_.._escape"},
      {"/etc/passwd", "_etc_passwd"},
      {"..", "Project"},
      {".", "Project"},
      {"", "Project"},
      {"   ", "Project"},
      {".hidden ", "hidden"},
      {"a\\b:c*d?e\"f<g>h|i", "a_b_c_d_e_f_g_h_i"},
      {"tab\there\nnew", "tab_here_new"},
      {"Müller's Roboter", "Müller's Roboter"},
      {"bad\xff" "byte", "bad_byte"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SafeFileStem(c.name), c.stem);
    // All cases save into one folder, and four of them share the stem "Project". They must get
    // separate files by the free number rule, or the count after the loop would fall short.
    auto saved = Project::Save<NoteProjectXml>(c.name);
    ASSERT_TRUE(saved);
    // parent_path drops the trailing slash, so it is put back before comparing. A separator that
    // survived in the stem would show up here as a different parent.
    EXPECT_EQ(fs::path(saved->path).parent_path().string() + "/", Folder());
    EXPECT_EQ(saved->name, c.name);
  }
  // Long names are cut at a character boundary.
  std::string longName;
  // Each "ü" is two bytes in UTF-8, so the name is 80 bytes long.
  for (int i = 0; i < 40; ++i) longName += "ü";
  const std::string stem = SafeFileStem(longName);
  EXPECT_LE(stem.size(), Zukiworks::Orrery::kMaxFileStemBytes);
  EXPECT_EQ(stem, longName.substr(0, stem.size()));
  // An odd length would mean the cut went through the middle of a two-byte character.
  EXPECT_EQ(stem.size() % 2, 0u);
  // Every one loads back under its typed name.
  auto loaded = Project::Load<NoteProjectXml>(Folder());
  // The long name was only turned into a stem and never saved, so the table alone gives the count.
  EXPECT_EQ(loaded.size(), std::size(cases));
  EXPECT_THAT(Names(loaded), ::testing::Contains("../../escape"));
}

TEST_F(ProjectStore, ListsItsOwnKindNewestFirstAndLeavesOtherFilesAlone) {
  {
    engine::LogCapture log;
    // Loading from a folder that does not exist gives an empty list and a log entry, not a
    // failure, and leaves the folder in place for later saves.
    EXPECT_TRUE(Project::Load<NoteProjectXml>(Folder()).empty());
    EXPECT_TRUE(log.Contains("path=" + Folder()));
    EXPECT_TRUE(log.ContainsPrefix("Load exception: "));
    EXPECT_TRUE(Storage::IsDirectory(Folder())) << "a missing folder is made";
  }
  // The files get the times 0, 10 and 20 in the order they are saved. "Newest" is then moved to
  // 100, so the expected order Newest (100), Middle (20), Old (0) matches neither the order of
  // saving nor the alphabet.
  int second = 0;
  for (const char* name : {"Old", "Newest", "Middle"}) {
    NoteProjectXml record;
    record.note = std::string("about ") + name;
    SetWriteTime(Project::Save<NoteProjectXml>(name, {}, record)->path, second);
    second += 10;
  }
  SetWriteTime(Folder() + "Newest.xml", 100);
  // Four files that must not be listed: another kind's root, cut-off XML, an empty file and a
  // wrong extension.
  const std::vector<std::string> foreign = {Folder() + "Panel.xml", Folder() + "Broken.xml", Folder() + "Empty.xml", Folder() + "notes.txt"};
  ASSERT_TRUE(Storage::WriteFileAtomic(foreign[0], "<project name=\"Panel\" controls=\"3\"/>"));
  ASSERT_TRUE(Storage::WriteFileAtomic(foreign[1], "<NoteProjectXml name=\"Broken\"><note>"));
  ASSERT_TRUE(Storage::WriteFileAtomic(foreign[2], ""));
  // The content is a complete record, so only the ".txt" ending keeps it out of the list. The file
  // in "Inner" below is complete as well, and only its subfolder keeps it out.
  ASSERT_TRUE(Storage::WriteFileAtomic(foreign[3], "<NoteProjectXml name=\"Text\"><note/></NoteProjectXml>"));
  ASSERT_TRUE(Storage::WriteFileAtomic(Folder() + "Inner/Deep.xml", "<NoteProjectXml name=\"Deep\"><note/></NoteProjectXml>"));
  // At 200 these are newer than every real project, so one listed by mistake would come first.
  for (const auto& f : foreign) SetWriteTime(f, 200);

  const auto loaded = Project::Load<NoteProjectXml>(Folder());
  EXPECT_THAT(Names(loaded), ::testing::ElementsAre("Newest", "Middle", "Old"));
  EXPECT_EQ(loaded[0].note, "about Newest");
  EXPECT_EQ(loaded[0].path, Folder() + "Newest.xml");
  for (const auto& f : foreign) EXPECT_TRUE(Storage::Exists(f)) << f;
}

// Every "*.xml" file of the folder that is not listed gets one log line naming it and why; none is
// changed, deleted or overwritten.
TEST_F(ProjectStore, EverySkippedFileGetsOneLineNamingItAndWhy) {
  ASSERT_TRUE(Project::Save<NoteProjectXml>("Good").has_value());
  struct Case {
    const char* file;
    std::string bytes;
    std::string why;  // the start of the reason
  };
  // Each row breaks a different step: parsing, the root element's name, then the record's own
  // ReadContent, which fails here for want of a "note" child. The binary row passes its length of
  // 16 because the zero bytes would otherwise end the string early. The file name with a line
  // break checks that the path is escaped in the log.
  const Case cases[] = {
      {"Empty.xml", "", "not XML ("},
      {"Cut.xml", "<NoteProjectXml name=\"Cut\"><note>", "not XML ("},
      {"Binary.xml", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), "not XML ("},
      {"Other.xml", "<project name=\"Panel\" controls=\"3\"/>", "its root element is not <NoteProjectXml>"},
      {"NoNote.xml", "<NoteProjectXml name=\"NoNote\"/>", "its content cannot be read"},
      {"Line\nBreak.xml", "<x/>", "its root element is not"},
  };
  for (const Case& c : cases) ASSERT_TRUE(Storage::WriteFileAtomic(Folder() + c.file, c.bytes)) << c.file;
  // Past the size limit: a sparse file, read by nobody.
  const std::string huge = Folder() + "Huge.xml";
  { std::ofstream(huge) << "<NoteProjectXml name=\"Huge\"><note/></NoteProjectXml>"; }
  // 16 << 20 is 16777216, so this is one byte over the limit. The file starts with a complete
  // record, which leaves its size as the reason to skip it.
  fs::resize_file(huge, (16u << 20) + 1);

  // Starts after the files are written, so the counts below come from this one Load.
  engine::LogCapture log;
  EXPECT_THAT(Names(Project::Load<NoteProjectXml>(Folder())), ::testing::ElementsAre("Good"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // The path is escaped in the same way as in the log, or the name with the line break would not
    // match.
    const std::string line = "Project file skipped: " + engine::EscapeForLog(Folder() + c.file) + ": ";
    EXPECT_EQ(log.Count(line), 1);
    // Only the start of the reason is compared, because "not XML (" is followed by further detail.
    EXPECT_TRUE(log.ContainsPrefix(line + c.why));
    EXPECT_EQ(Storage::ReadText(Folder() + c.file), c.bytes) << "the file stays as it was";
  }
  EXPECT_TRUE(log.Contains("Project file skipped: " + huge + ": 16777217 bytes, larger than 16777216"));
  EXPECT_EQ(fs::file_size(huge), (16u << 20) + 1);
  // Six table rows and the huge file make seven lines.
  EXPECT_EQ(log.Count("Project file skipped: "), static_cast<int>(std::size(cases)) + 1) << "the good file is no skipped one";
}

TEST_F(ProjectStore, EachKindWritesTheRootAttributesItCarries) {
  // The id is static and shared by all kinds, so it is set before both saves. The note file must
  // carry it, while the panel format has hasId off and must leave it out.
  Project::id = engine::Guid::Parse("0f8fad5b-d9cb-469f-a165-70867728950e").value();
  NoteProjectXml note;
  note.note = "hello";
  const std::string notePath = Project::Save<NoteProjectXml>("N", {}, note)->path;
  PanelProjectXml panel;
  panel.controls = 4;
  const std::string panelPath = Project::Save<PanelProjectXml>("P", {}, panel)->path;
  // Reads the files with pugixml directly, so the attributes are checked as written and not as
  // Project::Load understands them.
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_file(notePath.c_str()));
  auto root = doc.document_element();
  EXPECT_STREQ(root.name(), "NoteProjectXml");
  EXPECT_STREQ(root.attribute("id").as_string(), "0f8fad5b-d9cb-469f-a165-70867728950e");
  EXPECT_TRUE(root.attribute("version"));
  EXPECT_STREQ(root.child("note").text().as_string(), "hello");
  ASSERT_TRUE(doc.load_file(panelPath.c_str()));
  // Loading the second file discards the first tree, so the old root handle must be fetched again.
  root = doc.document_element();
  EXPECT_STREQ(root.name(), "project");
  EXPECT_STREQ(root.attribute("name").as_string(), "P");
  EXPECT_FALSE(root.attribute("id"));
  EXPECT_FALSE(root.attribute("version"));
  EXPECT_EQ(Project::Load<PanelProjectXml>(Project::Folder<PanelProjectXml>()).at(0).controls, 4);
}

TEST_F(ProjectStore, RenameKeepsThePathAndTheContent) {
  NoteProjectXml record;
  record.note = "content";
  auto saved = *Project::Save<NoteProjectXml>("Robot", {}, record);
  // The slashes and dots are harmless to the path because a rename changes only the name stored in
  // the file, which stays "Robot.xml".
  ASSERT_TRUE(Project::Rename(saved, "Rover/../Cat"));
  const auto loaded = Project::Load<NoteProjectXml>(Folder());
  ASSERT_EQ(loaded.size(), 1u);
  EXPECT_EQ(loaded[0].path, Folder() + "Robot.xml");
  EXPECT_EQ(loaded[0].name, "Rover/../Cat");
  EXPECT_EQ(loaded[0].note, "content");
}

TEST_F(ProjectStore, DeleteTakesThePictureBesideTheFile) {
  auto note = *Project::Save<NoteProjectXml>("Robot");
  auto panel = *Project::Save<PanelProjectXml>("Robot");
  // The note kind adds its suffix after the extension, giving "Robot.xml.jpg", while the panel
  // kind replaces the extension, giving "Robot.png". "Robot.xml.png" follows the note pattern in
  // the panel folder, so it must survive.
  for (const char* picture : {"/Projects/Notes/Robot.xml.jpg", "/Projects/Panels/Robot.png", "/Projects/Panels/Robot.xml.png"})
    ASSERT_TRUE(Storage::WriteFileAtomic(Storage::DataFile(picture), "picture"));
  EXPECT_TRUE(Project::Delete(note));
  EXPECT_TRUE(Project::Delete(panel));
  EXPECT_FALSE(Storage::Exists(note.path));
  EXPECT_FALSE(Storage::Exists(Storage::DataFile("/Projects/Notes/Robot.xml.jpg")));
  EXPECT_FALSE(Storage::Exists(Storage::DataFile("/Projects/Panels/Robot.png")));
  EXPECT_TRUE(Storage::Exists(Storage::DataFile("/Projects/Panels/Robot.xml.png"))) << "not this kind's picture";
  EXPECT_TRUE(Project::Delete(note)) << "deleting what is gone is no error";
}

TEST_F(ProjectStore, SavingClearsTheShareCodeOnlyWhenTheFileWasWritten) {
  auto saved = *Project::Save<NoteProjectXml>("Robot");
  // The code is stored under the file's path, not the project's name.
  AppSettings::Instance().SetProjectCode(saved.path, "123456");
  // Passing the path overwrites that file. Without it the save would take the next free name,
  // "Robot0.xml".
  ASSERT_TRUE(Project::Save<NoteProjectXml>("Robot", saved.path));
  EXPECT_EQ(AppSettings::Instance().GetProjectCode(saved.path), std::nullopt);
}

TEST_F(ProjectStore, ASaveThatFailsPartWayKeepsTheOldFile) {
  NoteProjectXml old;
  old.note = "the child's work";
  const auto saved = *Project::Save<NoteProjectXml>("Robot", {}, old);
  AppSettings::Instance().SetProjectCode(saved.path, "42");
  // Taken before the limit is lowered, to compare the file byte for byte afterwards.
  const auto before = Storage::ReadText(saved.path);
  NoteProjectXml bigger;
  // 8192 bytes of content cannot fit under the 256-byte limit set below, so the write breaks off
  // part-way.
  bigger.note = std::string(8192, 'x');
  // A real write failure: the process may not grow any file past 256 bytes.
  rlimit limit{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &limit), 0);
  // Growing a file past the limit raises SIGXFSZ, which ends the process by default. Once it is
  // ignored, the write call returns an error that the store can handle.
  auto previous = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = limit;
  // Only the soft limit goes down. The hard limit stays, so the process may raise the soft one
  // again without extra rights.
  small.rlim_cur = 256;
  // The limit holds for the whole process, so results are only collected until it is lifted. A
  // fatal assertion in between would leave the test with the limit still in force.
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  engine::LogCapture log;
  const auto result = Project::Save<NoteProjectXml>("Robot", saved.path, bigger);
  // Rename works on a copy, since saved is const and its path is still needed below. The new name
  // of 4096 bytes makes this write too large as well.
  auto renamed = saved;
  const bool renameOk = Project::Rename(renamed, std::string(4096, 'n'));
  ::setrlimit(RLIMIT_FSIZE, &limit);
  // Restored after the limit, so no oversized write can meet the default action in between.
  std::signal(SIGXFSZ, previous);
  EXPECT_FALSE(result);
  EXPECT_TRUE(log.Contains("Project not saved, the old file stays: " + saved.path));
  EXPECT_EQ(Storage::ReadText(saved.path), before);
  EXPECT_FALSE(renameOk);
  EXPECT_EQ(renamed.name, "Robot") << "a failed rename keeps the old name";
  // The exact list shows that neither failed write left a partial file behind or took a new name.
  EXPECT_EQ(Storage::ListFiles(Folder()), (std::vector<std::string>{saved.path})) << "no temporary left";
  // The counterpart to the successful save in the test above, which clears the code.
  EXPECT_EQ(AppSettings::Instance().GetProjectCode(saved.path), "42") << "the old file keeps its code";
}

}  // namespace
}  // namespace apptest
