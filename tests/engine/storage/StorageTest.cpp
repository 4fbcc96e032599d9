#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Storage.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// A fresh data folder per test.
class StorageTest : public ::testing::Test {
protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("robokit-storage-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    Storage::SetDataPath(dir.string());
    Preferences::Reload();
  }
  void TearDown() override {
    Preferences::Reload();
    fs::remove_all(dir);
  }
  fs::path dir;
};

TEST_F(StorageTest, WriteReadListAndRemove) {
  std::string projects = Storage::DataFile("/Projects/Code");
  EXPECT_EQ(projects, dir.string() + "/Projects/Code");
  ASSERT_TRUE(Storage::WriteFileAtomic(projects + "/b.xml", "<b/>"));
  ASSERT_TRUE(Storage::WriteFileAtomic(projects + "/a.xml", std::string("<a>\0</a>", 8)));
  ASSERT_TRUE(Storage::WriteFileAtomic(projects + "/a.xml.png", "png"));
  EXPECT_EQ(Storage::ReadText(projects + "/a.xml"), std::string("<a>\0</a>", 8));
  EXPECT_EQ(Storage::ListFiles(projects, ".xml"), (std::vector<std::string>{projects + "/a.xml", projects + "/b.xml"}));
  EXPECT_EQ(Storage::ListFiles(projects).size(), 3u);
  EXPECT_EQ(Storage::ListDirectories(Storage::DataFile("Projects")), (std::vector<std::string>{projects}));
  EXPECT_TRUE(Storage::Remove(projects + "/b.xml"));
  EXPECT_FALSE(Storage::ReadText(projects + "/b.xml"));
  EXPECT_TRUE(Storage::ListFiles(Storage::DataFile("missing")).empty());
  EXPECT_EQ(Storage::FileNameWithoutExtension(projects + "/a.xml"), "a");
}

TEST_F(StorageTest, FailedWriteKeepsTheOldFileAndLeavesNoTemporary) {
  std::string path = (dir / "Settings.xml").string();
  ASSERT_TRUE(Storage::WriteFileAtomic(path, "old contents"));
  // A real write failure: the process may not grow any file past 64 bytes.
  rlimit old{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
  auto previous = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = old;
  small.rlim_cur = 64;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  LogCapture capture;
  bool ok = Storage::WriteFileAtomic(path, std::string(4096, 'x'));
  ::setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, previous);
  EXPECT_FALSE(ok);
  EXPECT_TRUE(capture.ContainsPrefix("Cannot write " + path + ": "));
  EXPECT_EQ(Storage::ReadText(path), "old contents");
  EXPECT_EQ(Storage::ListFiles(dir.string()), (std::vector<std::string>{path}));
}

TEST_F(StorageTest, ShippedFolderComesFromTheSetting) {
  Storage::SetShippedPath(dir.string() + "/assets/");
  EXPECT_EQ(Storage::ShippedFile("/Challenges/Challenge1.xml"), dir.string() + "/assets/Challenges/Challenge1.xml");
  Storage::SetShippedPath("");
  EXPECT_FALSE(Storage::ShippedPath().empty());
}

TEST_F(StorageTest, PreferencesPersistAndKeepOneKindPerKey) {
  EXPECT_EQ(Preferences::GetInt("launched", 7), 7);
  Preferences::SetInt("launched", 1);
  Preferences::SetString("user_email", "kid@example.org");
  Preferences::SetString("language", "German");
  Preferences::SetInt("language", 2);  // a key holds one kind: the int replaces the string
  Preferences::Reload();               // as after a restart
  EXPECT_EQ(Preferences::GetInt("launched"), 1);
  EXPECT_EQ(Preferences::GetString("user_email"), "kid@example.org");
  EXPECT_EQ(Preferences::GetString("language", "none"), "none");
  EXPECT_EQ(Preferences::GetInt("language"), 2);
  Preferences::DeleteKey("launched");
  Preferences::Reload();
  EXPECT_FALSE(Preferences::HasKey("launched"));
  EXPECT_TRUE(Preferences::HasKey("user_email"));
}

TEST_F(StorageTest, CorruptPreferencesAreLoggedAndReadAsEmpty) {
  ASSERT_TRUE(Storage::WriteFileAtomic(Preferences::FilePath(), "{not json"));
  LogCapture capture;
  EXPECT_EQ(Preferences::GetInt("launched", -1), -1);
  EXPECT_TRUE(capture.ContainsPrefix("Preferences: cannot read " + Preferences::FilePath() + ": "));
  Preferences::SetInt("launched", 1);
  Preferences::Reload();
  EXPECT_EQ(Preferences::GetInt("launched"), 1);
}

TEST_F(StorageTest, PreferencesWithANumberOutsideIntAreUnreadable) {
  for (const char* number : {"88888888888888888888", "3e9", "2147483648", "-2147483649", "1.5"}) {
    SCOPED_TRACE(number);
    ASSERT_TRUE(Storage::WriteFileAtomic(Preferences::FilePath(),
                                         std::string(R"({"ints":{"launched":)") + number + R"(},"strings":{}})"));
    Preferences::Reload();
    LogCapture capture;
    EXPECT_EQ(Preferences::GetInt("launched", -1), -1);
    EXPECT_TRUE(capture.Contains("Preferences: cannot read " + Preferences::FilePath() +
                                 ": \"launched\" is not a whole number in the range of int"));
  }
  ASSERT_TRUE(Storage::WriteFileAtomic(Preferences::FilePath(), R"({"ints":{"a":2147483647,"b":-2147483648},"strings":{}})"));
  Preferences::Reload();
  EXPECT_EQ(Preferences::GetInt("a"), 2147483647);
  EXPECT_EQ(Preferences::GetInt("b"), -2147483648);
}

}  // namespace
