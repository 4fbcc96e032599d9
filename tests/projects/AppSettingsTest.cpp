/*
 * Checks the settings file that keeps the workshop unlocks and the share codes with their expiry.
 * Each test builds an AppSettings on a Settings.xml in a temporary folder, changes it, and looks
 * at the result in memory, on the disk or through a second AppSettings that reads the same path.
 * The clock stands still at a second the fixture sets, so an expiry can be checked to the second.
 */
#include "projects/AppSettings.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/storage/Storage.h"
#include "support/TempDataFolder.h"

using engine::Storage;
using engine::WallClock;
using engine::WallTime;

namespace {

class AppSettingsTest : public ::testing::Test {
protected:
  void SetUp() override { SetNow(1'000'000); }
  // The clock source captures this fixture, so it is taken out before the fixture is destroyed.
  void TearDown() override { WallClock::SetSource(nullptr); }
  void SetNow(std::int64_t seconds) {
    now_ = seconds;
    // The 999 ms on top show that the part of a second is cut off, not rounded: 1'000'000'999 ms
    // must still count as second 1'000'000.
    WallClock::SetSource([this] { return WallTime{now_ * 1000 + 999, 0}; });
  }
  std::string Path() const { return folder_.File("Settings.xml"); }
  std::vector<std::string> WorkshopNames(const AppSettings& s) const {
    std::vector<std::string> names;
    for (const auto& w : s.xml().workshops) names.push_back(w.name);
    return names;
  }

  testsupport::TempDataFolder folder_;
  std::int64_t now_ = 0;
};

TEST_F(AppSettingsTest, FirstRunHasTheDefaultWorkshopsAndWritesNothing) {
  AppSettings s(Path());
  EXPECT_EQ(WorkshopNames(s), (std::vector<std::string>{"Flashlight", "Distance Meter", "Distance Alarm", "Driver",
                                                        "Obstacle Avoider"}));
  for (const auto& w : s.xml().workshops) EXPECT_EQ(w.unlocked, w.name == "Flashlight") << w.name;
  EXPECT_FALSE(Storage::Exists(Path()));
  EXPECT_TRUE(s.IsWorkshopUnlocked("Driver"));
  EXPECT_EQ(AppSettings::Path(), folder_.path() + "/Settings.xml");
}

TEST_F(AppSettingsTest, FileOrderIsKeptAndMissingDefaultsAppended) {
  // Driver is a default that the file already names: it keeps the file's place and flag and is not
  // appended a second time.
  ASSERT_TRUE(Storage::WriteFileAtomic(Path(), R"(<?xml version="1.0"?>
<Xml><workshop name="Driver" unlocked="true"/><workshop name="Custom" unlocked="false"/></Xml>)"));
  AppSettings s(Path());
  EXPECT_EQ(WorkshopNames(s), (std::vector<std::string>{"Driver", "Custom", "Flashlight", "Distance Meter",
                                                        "Distance Alarm", "Obstacle Avoider"}));
  EXPECT_TRUE(s.xml().workshops[0].unlocked);
}

TEST_F(AppSettingsTest, BrokenFileGivesDefaultsAndIsKeptAsideBeforeItIsReplaced) {
  // Three ways to be unreadable: XML that breaks off, well-formed XML with another root, and an
  // empty file.
  for (const char* content : {"<Xml><project", "<Other/>", ""}) {
    SCOPED_TRACE(content);
    // Without this, the copy from the pass before could satisfy the check of this one.
    Storage::Remove(Path() + ".bad");
    ASSERT_TRUE(Storage::WriteFileAtomic(Path(), std::string(content)));
    engine::LogCapture log;
    AppSettings s(Path());
    EXPECT_EQ(s.xml().workshops.size(), 5u);
    EXPECT_TRUE(log.ContainsPrefix("Kept the unreadable " + Path() + " aside as " + Path() + ".bad"));
    EXPECT_TRUE(s.SetProjectCode("/p/Robot.xml", "123"));
    EXPECT_EQ(Storage::ReadText(Path() + ".bad"), content) << "the share codes and unlocks it held can still be found";
    AppSettings again(Path());
    EXPECT_EQ(WorkshopNames(again), WorkshopNames(s));
    EXPECT_EQ(again.GetProjectCode("/p/Robot.xml"), "123");
  }
  // A readable file is not copied.
  Storage::Remove(Path() + ".bad");
  AppSettings readable(Path());
  EXPECT_FALSE(Storage::Exists(Path() + ".bad"));
}

TEST_F(AppSettingsTest, UnlockNextWorkshopFollowsTheListAndAlwaysWrites) {
  AppSettings s(Path());
  EXPECT_TRUE(s.UnlockNextWorkshop("Flashlight"));
  EXPECT_TRUE(s.xml().workshops[1].unlocked);
  // The last workshop and an unknown name have no successor. The file is removed first, so its
  // being there afterwards proves a write although nothing was unlocked.
  for (const char* name : {"Obstacle Avoider", "Nope"}) {
    Storage::Remove(Path());
    EXPECT_TRUE(s.UnlockNextWorkshop(name));
    EXPECT_TRUE(Storage::Exists(Path())) << name;
  }
  AppSettings reloaded(Path());
  EXPECT_TRUE(reloaded.xml().workshops[1].unlocked);
  EXPECT_FALSE(reloaded.xml().workshops[2].unlocked);
}

TEST_F(AppSettingsTest, ShareCodeLastsExactly24Hours) {
  AppSettings s(Path());
  ASSERT_TRUE(s.SetProjectCode("/p/a.xml", std::string("123456")));
  // The code was stored at 1'000'000, so it expires at 1'086'400: that second still counts, the
  // next one does not.
  SetNow(1'000'000 + 86400);
  EXPECT_EQ(s.GetProjectCode("/p/a.xml"), "123456");
  EXPECT_EQ(s.GetProjectCode("/P/A.xml"), std::nullopt);  // paths compare exactly
  SetNow(1'000'000 + 86401);
  Storage::Remove(Path());
  EXPECT_EQ(s.GetProjectCode("/p/a.xml"), std::nullopt);
  EXPECT_TRUE(Storage::Exists(Path()));  // the drop was written
  EXPECT_TRUE(AppSettings(Path()).xml().projects.empty());
}

TEST_F(AppSettingsTest, OneEntryPerPathAndClearingAlwaysWrites) {
  ASSERT_TRUE(Storage::WriteFileAtomic(Path(), R"(<Xml><project path="/a" code="1" expires="5"/>)"
                                               R"(<project path="/a" code="2" expires="6"/></Xml>)"));
  AppSettings s(Path());
  ASSERT_EQ(s.xml().projects.size(), 2u);
  // Loading keeps both entries for the path; setting a code leaves a single one.
  s.SetProjectCode("/a", std::string("3"));
  ASSERT_EQ(s.xml().projects.size(), 1u);
  EXPECT_EQ(s.xml().projects[0].expires, 1'000'000 + 86400);
  Storage::Remove(Path());
  EXPECT_TRUE(s.SetProjectCode("/none", std::nullopt));
  EXPECT_TRUE(Storage::Exists(Path()));
}

TEST_F(AppSettingsTest, ExpiryPast2038RoundTrips) {
  // This is beyond 2'147'483'647, the largest signed 32-bit number, so an expiry narrowed to 32
  // bits on its way through the file would come back changed.
  SetNow(4'000'000'000LL);
  AppSettings s(Path());
  s.SetProjectCode("/a", std::string("9"));
  AppSettings reloaded(Path());
  ASSERT_EQ(reloaded.xml().projects.size(), 1u);
  EXPECT_EQ(reloaded.xml().projects[0].expires, 4'000'000'000LL + 86400);
  EXPECT_EQ(reloaded.GetProjectCode("/a"), "9");
}

}  // namespace
