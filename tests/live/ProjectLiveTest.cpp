/*
 * Checks that live layouts survive the way to disk and back: how they are saved, listed, renamed
 * and named, what XML they become, and which controls can be placed. The file tests first set up a
 * temporary data folder, then save layouts or plant files in it and compare what Load returns. The
 * XML tests pass text straight through Read and Write without a file. The last test walks the
 * gallery's live builds and reads the shipped layout of each.
 */
#include "live/ProjectLive.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/workshops/WorkshopList.h"
#include "engine/storage/Storage.h"
#include "projects/ProjectFile.h"
#include "engine/core/Log.h"
#include "live/ControlKinds.h"
#include "support/TempDataFolder.h"

namespace {

using Rotation = MotorController::Rotation;
using Z = Zukiworks::Orrery::ProjectFile;

// One control of every kind, each with the record its kind carries.
std::vector<ControlXml> EveryKind() {
  std::vector<ControlXml> out;
  int column = 0;
  // Built from the table of kinds, so a newly added kind joins the round trip by itself.
  for (const ControlKind& kind : ControlKinds::All()) {
    // Takes the highest index the kind allows, for example 5 for a motor with its six indices, and
    // a column of its own, so that mixed-up controls compare unequal.
    ControlXml xml{.type = std::string(kind.key), .index = kind.indices - 1, .x = column++, .y = 1, .record = kind.record};
    if (kind.record == ControlXml::Record::Motor) xml.rotation = Rotation::Right;
    if (kind.record == ControlXml::Record::Drive) {
      xml.reverse = true;
      // Right and Left differ, so a setup read back in the wrong order fails the comparison.
      xml.setup = {Rotation::Right, Rotation::Left, Rotation::Ignore, Rotation::Ignore, Rotation::Ignore, Rotation::Ignore};
    }
    out.push_back(xml);
  }
  return out;
}

// Gives nullopt when Read refuses the text; whatever was filled in by then is dropped with the
// local value.
std::optional<ProjectLiveXml> Parse(const std::string& text) {
  ProjectLiveXml xml;
  if (!Z::Read(text, xml)) return std::nullopt;
  return xml;
}

void WriteFile(const std::string& path, const std::string& text) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  // The stream is a temporary that closes at the end of this statement, so the text is in the file
  // before a following Load.
  std::ofstream(path) << text;
}

// Leaves the controls and project elements open: a caller appends its controls and then both
// closing tags.
constexpr const char* kHead = R"(<?xml version="1.0" encoding="utf-8"?>
<project xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xmlns:xsd="http://www.w3.org/2001/XMLSchema" name="Shipped"><controls>)";

}  // namespace

TEST(ProjectLive, RoundTripsEveryControlKind) {
  testsupport::TempDataFolder folder;
  auto saved = ProjectLive::Save("Project", std::nullopt, EveryKind());
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->path, folder.File("Projects/Live/Project.xml"));
  auto listed = ProjectLive::Load();
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed[0].name, "Project");
  EXPECT_EQ(listed[0].controls, EveryKind());
  for (const ControlXml& c : listed[0].controls) EXPECT_EQ(ControlKinds::Problem(c), std::nullopt) << c.type;
}

TEST(ProjectLive, WritesTheFileLayoutOthersRead) {
  ProjectLiveXml xml;
  xml.name = "Project";
  // Fields left out here keep their defaults, and the pieces below expect those written out too:
  // index 0, Left, Bottom. The led carries no record, so its element has no xsi:type.
  xml.controls = {{.type = "led"},
                  {.type = "motor", .index = 1, .x = 1, .record = ControlXml::Record::Motor, .rotation = Rotation::Right},
                  {.type = "joystick", .x = 2, .record = ControlXml::Record::Drive,
                   .setup = {Rotation::Left, Rotation::Right}}};
  const std::string text = Z::Write(xml);
  // Each piece is searched for on its own, which fixes the attribute order inside an element but
  // not the order of the elements.
  for (const char* piece : {
           "<?xml version=\"1.0\"",
           "<project name=\"Project\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
           "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">",
           "<control type=\"led\" index=\"0\" x=\"0\" y=\"0\" alignx=\"Left\" aligny=\"Bottom\" />",
           "<control xsi:type=\"MotorXml\" type=\"motor\" index=\"1\" x=\"1\" y=\"0\" alignx=\"Left\" aligny=\"Bottom\" "
           "rotation=\"Right\" />",
           "<control xsi:type=\"DriveXml\" type=\"joystick\" index=\"0\" x=\"2\" y=\"0\" alignx=\"Left\" aligny=\"Bottom\" "
           "reverse=\"false\">",
           "<rotation>Left</rotation>",
       })
    EXPECT_NE(text.find(piece), std::string::npos) << piece << "\n" << text;
  EXPECT_EQ(text.find(" id="), std::string::npos);
  // The XML declaration has its own version attribute, starting at position 5; searching from 10
  // steps over it.
  EXPECT_EQ(text.find(" version=\"", 10), std::string::npos) << "no version on the root";
}

TEST(ProjectLive, ReadsCraftedFiles) {
  struct Case {
    const char* name;
    std::string controls;
    bool readable;
  };
  const Case cases[] = {
      {"defaults for missing attributes", R"(<control type="led"/>)", true},
      {"alignment kept as read", R"(<control type="led" alignx="Center" aligny="Top"/>)", true},
      {"unknown attributes and elements ignored", R"(<control type="led" colour="red"><extra/></control><note/>)", true},
      {"other prefix for the schema instance", R"(<control q:type="MotorXml" xmlns:q="x" type="motor"/>)", true},
      {"enumeration text no member", R"(<control type="led" alignx="Middle"/>)", false},
      {"rotation no member", R"(<control xsi:type="MotorXml" type="motor" rotation="left"/>)", false},
      {"number no number", R"(<control type="led" x="two"/>)", false},
      {"number with trailing text", R"(<control type="led" x="2cells"/>)", false},
      {"number too large", R"(<control type="led" x="99999999999"/>)", false},
      {"setup entry no member", R"(<control xsi:type="DriveXml" type="joystick"><setup><rotation>Up</rotation></setup></control>)", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto xml = Parse(std::string(kHead) + c.controls + "</controls></project>");
    // A mismatch leaves the whole test here, so the lines below read the value only when there is
    // one.
    ASSERT_EQ(xml.has_value(), c.readable);
    if (!c.readable) continue;
    EXPECT_EQ(xml->name, "Shipped");
    ASSERT_FALSE(xml->controls.empty());
  }
  // Repeats a text the table has already shown to be readable, so the optional holds a value; the
  // same goes for the prefixed one below.
  auto aligned = Parse(std::string(kHead) + R"(<control type="led" alignx="Center" aligny="Top"/></controls></project>)");
  EXPECT_EQ(aligned->controls[0].alignx, ControlXml::HorizontalAlign::Center);
  EXPECT_EQ(aligned->controls[0].aligny, ControlXml::VerticalAlign::Top);
  // The prefix q is bound to "x" rather than to the schema instance's namespace, and the control
  // must still come out with a Motor record.
  auto prefixed = Parse(std::string(kHead) + R"(<control q:type="MotorXml" xmlns:q="x" type="motor"/></controls></project>)");
  EXPECT_EQ(prefixed->controls[0].record, ControlXml::Record::Motor);
}

TEST(ProjectLive, NamesAControlThatCannotBePlaced) {
  struct Case {
    ControlXml xml;
    std::optional<std::string> problem;
  };
  // No problem text means the control can be placed. The upper bound in a message is the last
  // valid index, not the count: eight screens give 0-7. Type names match by case, so "Motor" is
  // unknown.
  const Case cases[] = {
      {{.type = "motor", .index = 5, .record = ControlXml::Record::Motor}, std::nullopt},
      {{.type = "motor", .index = 6, .record = ControlXml::Record::Motor}, "index 6 out of 0-5"},
      {{.type = "servo", .index = -1}, "index -1 out of 0-5"},
      {{.type = "led", .index = 7}, std::nullopt},
      {{.type = "screen", .index = 8}, "index 8 out of 0-7"},
      {{.type = "playSound", .index = 9}, std::nullopt},
      {{.type = "playSound", .index = 10}, "index 10 out of 0-9"},
      {{.type = "proximity", .index = 4}, "index 4 out of 0-3"},
      {{.type = "joystick", .index = 1, .record = ControlXml::Record::Drive}, "index 1 out of 0-0"},
      {{.type = "gyro", .index = 0}, "missing DriveXml"},
      {{.type = "motor", .index = 0}, "missing MotorXml"},
      {{.type = "servo", .index = 0, .record = ControlXml::Record::Motor}, std::nullopt},  // a slider driving a servo
      {{.type = "Motor"}, "unknown type \"Motor\""},
      {{.type = ""}, "unknown type \"\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xml.type + " " + std::to_string(c.xml.index));
    EXPECT_EQ(ControlKinds::Problem(c.xml), c.problem);
  }
}

TEST(ProjectLive, NewLayoutsTakeTheFirstFreeName) {
  testsupport::TempDataFolder folder;
  EXPECT_EQ(ProjectLive::PathForName("Project"), folder.File("Projects/Live/Project.xml"));
  ASSERT_TRUE(ProjectLive::Save("Project", std::nullopt, {}));
  // Without a path the save counts as a new layout, so the taken name gets a number, starting at
  // 0, instead of the first file being overwritten.
  EXPECT_EQ(ProjectLive::Save("Project", std::nullopt, {})->path, folder.File("Projects/Live/Project0.xml"));
  // Opens a gap: Project and Project1 are taken, Project0 is free. The next name must fill the gap
  // rather than go on to Project2.
  std::filesystem::rename(folder.File("Projects/Live/Project0.xml"), folder.File("Projects/Live/Project1.xml"));
  EXPECT_EQ(ProjectLive::PathForName("Project"), folder.File("Projects/Live/Project0.xml"));
  // Names reach the file system only through the library's sanitizer.
  EXPECT_EQ(ProjectLive::PathForName("../../x/y"), folder.File("Projects/Live/_.._x_y.xml"));
}

TEST(ProjectLive, ListsNewestFirstAndSkipsForeignFiles) {
  testsupport::TempDataFolder folder;
  engine::LogCapture log;
  EXPECT_TRUE(ProjectLive::Load().empty());
  EXPECT_TRUE(log.ContainsPrefix("Load exception: ")) << "listing before the first save";
  auto older = ProjectLive::Save("Older", std::nullopt, {{.type = "led"}});
  auto newer = ProjectLive::Save("Newer", std::nullopt, {});
  // Two saves in a row can carry the same write time; setting one back a minute makes the order
  // certain.
  std::filesystem::last_write_time(older->path, std::filesystem::file_time_type::clock::now() - std::chrono::minutes(1));
  WriteFile(folder.File("Projects/Live/Other.xml"), "<ScratchProjectXml name=\"x\"/>");
  WriteFile(folder.File("Projects/Live/Broken.xml"), "not xml at all");
  WriteFile(folder.File("Projects/Live/Bad.xml"), std::string(kHead) + R"(<control type="led" y="?"/></controls></project>)");
  // This one is a readable layout, unlike the three above, so its absence from the list shows that
  // Load does not descend into subfolders.
  WriteFile(folder.File("Projects/Live/Sub/Deep.xml"), Z::Write(*older));
  auto listed = ProjectLive::Load();
  ASSERT_EQ(listed.size(), 2u);
  EXPECT_EQ(listed[0].name, "Newer");
  EXPECT_EQ(listed[1].name, "Older");
  EXPECT_TRUE(std::filesystem::exists(folder.File("Projects/Live/Broken.xml"))) << "foreign files are never deleted";
}

TEST(ProjectLive, RenameKeepsTheControlsAndTheNextSaveKeepsTheName) {
  testsupport::TempDataFolder folder;
  auto saved = ProjectLive::Save("Project", std::nullopt, EveryKind());
  ASSERT_TRUE(ProjectLive::Rename(*saved, "Rover"));
  auto listed = ProjectLive::Load();
  // Still one layout: renaming must not leave a second one under the old name.
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed[0].name, "Rover");
  EXPECT_EQ(listed[0].controls, EveryKind());
  EXPECT_EQ(ProjectLive::NameForSave(), "Project") << "a new layout";
  // NameForSave takes no argument and answers from the layout handed over here, so the check for a
  // new layout has to come before this call.
  handover::liveProject.Set(listed[0]);
  EXPECT_EQ(ProjectLive::NameForSave(), "Rover");
  // The ending is added to the full path, not swapped: Project.xml would get Project.xml.png.
  EXPECT_EQ(listed[0].format().PreviewPath(listed[0].path), listed[0].path + ".png");
}

// The gallery's live builds open these layouts: each one must be shipped and readable.
TEST(LiveWorkshops, EveryLiveBuildOfTheGalleryHasItsLayout) {
  int builds = 0;
  for (const auto& build : workshops::LoadWorkshopList().builds) {
    if (build.app != workshops::App::Live) continue;
    auto text = engine::Storage::ReadText(engine::Storage::ShippedFile("Play/Workshop" + build.file + ".xml"));
    ProjectLiveXml xml;
    // The text is tested first, so a missing file fails the check without being dereferenced. A
    // layout with no controls fails as well, and the loop goes on to report further builds.
    EXPECT_TRUE(text && Zukiworks::Orrery::ProjectFile::Read(*text, xml) && !xml.controls.empty()) << build.file;
    ++builds;
  }
  // Without a live build in the list the loop would check nothing and still pass.
  EXPECT_GE(builds, 1);
}
