#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Storage.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// A real write failure: while held, no file of the process may grow past 64 bytes.
class FileSizeLimit {
public:
  FileSizeLimit() {
    previous_ = std::signal(SIGXFSZ, SIG_IGN);
    if (::getrlimit(RLIMIT_FSIZE, &old_) != 0) return;
    rlimit small = old_;
    small.rlim_cur = 64;
    set_ = ::setrlimit(RLIMIT_FSIZE, &small) == 0;
  }
  ~FileSizeLimit() { Lift(); }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;
  bool set() const { return set_; }
  void Lift() {
    if (lifted_) return;
    lifted_ = true;
    if (set_) ::setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, previous_);
  }

private:
  rlimit old_{};
  void (*previous_)(int) = SIG_DFL;
  bool set_ = false;
  bool lifted_ = false;
};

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
  FileSizeLimit limit;
  ASSERT_TRUE(limit.set());
  LogCapture capture;
  bool ok = Storage::WriteFileAtomic(path, std::string(4096, 'x'));
  limit.Lift();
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

TEST_F(StorageTest, PreferenceNumbersOutsideIntAreLoggedAndLeftOut) {
  struct Case {
    const char* text;
    std::optional<int> read;  // nullopt: left out, the default shows
  };
  for (const Case& c : {Case{"2147483647", 2147483647}, Case{"-2147483648", -2147483647 - 1}, Case{"0", 0},
                        Case{"2147483648", std::nullopt}, Case{"-2147483649", std::nullopt},
                        Case{"88888888888888888888", std::nullopt}, Case{"3e9", std::nullopt},
                        Case{"-1e300", std::nullopt}, Case{"2.5", std::nullopt}, Case{"\"7\"", std::nullopt},
                        Case{"null", std::nullopt}}) {
    SCOPED_TRACE(c.text);
    ASSERT_TRUE(Storage::WriteFileAtomic(Preferences::FilePath(), std::string(R"({"ints": {"launched": 1, "x": )") +
                                                                       c.text + R"(}, "strings": {"language": "German"}})"));
    Preferences::Reload();
    LogCapture capture;
    EXPECT_EQ(Preferences::GetInt("x", -7), c.read.value_or(-7));
    EXPECT_EQ(Preferences::HasKey("x"), c.read.has_value());
    // The other keys of the file still load.
    EXPECT_EQ(Preferences::GetInt("launched"), 1);
    EXPECT_EQ(Preferences::GetString("language"), "German");
    EXPECT_EQ(capture.Contains("Preferences: \"x\" in " + Preferences::FilePath() +
                               " is not a whole number in the range of int, ignored"),
              !c.read.has_value());
  }
}

}  // namespace

// An unreadable preferences file is kept aside before defaults replace it, and what can be read
// of it is read.
TEST_F(StorageTest, UnreadablePreferencesAreKeptAsideWithWhatCanBeRead) {
  const std::string good = R"({"ints": {"launched": 4}, "strings": {"language": "German", "user_email": "kid@example.org"}})";
  auto utf16 = [](std::string_view ascii, bool little) {
    std::string out = little ? std::string("\xFF\xFE", 2) : std::string("\xFE\xFF", 2);
    for (char c : ascii) out += little ? std::string{c, '\0'} : std::string{'\0', c};
    return out;
  };
  struct Case {
    const char* name;
    std::string bytes;
    int launched;          // -1: not read
    std::string language;  // empty: not read
  };
  const Case cases[] = {
      {"cut short", good.substr(0, good.find("\"user_email\"")), 4, "German"},
      {"syntax error after the ints", R"({"ints": {"launched": 4}, "strings": {"language": "German",, }})", 4, "German"},
      {"UTF-16 little-endian", utf16(good, true), 4, "German"},
      {"UTF-16 big-endian", utf16(good, false), 4, "German"},
      {"binary", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), -1, ""},
      {"empty", "", -1, ""},
      {"not an object", "[1, 2, 3]", -1, ""},
      {"strings is a list", R"({"ints": {"launched": 4}, "strings": ["German"]})", 4, ""},
  };
  const std::string path = Preferences::FilePath();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(Storage::WriteFileAtomic(path, c.bytes));
    Preferences::Reload();
    LogCapture capture;
    EXPECT_EQ(Preferences::GetInt("launched", -1), c.launched);
    EXPECT_EQ(Preferences::GetString("language"), c.language);
    EXPECT_TRUE(capture.ContainsPrefix("Preferences: cannot read " + path + ": "));
    for (const std::string& line : capture.Lines())
      EXPECT_TRUE(std::all_of(line.begin(), line.end(), [](char b) { return b >= 32 && b < 127; })) << "raw bytes in: " << EscapeForLog(line);
    EXPECT_TRUE(capture.ContainsPrefix("Kept the unreadable " + path + " aside as " + path + ".bad"));
    // One copy of the last unreadable file, byte for byte; the file itself waits for the next change.
    EXPECT_EQ(Storage::ReadText(path + ".bad"), c.bytes);
    EXPECT_EQ(Storage::ReadText(path), c.bytes);
    Preferences::SetInt("launched", 9);
    Preferences::Reload();
    EXPECT_EQ(Preferences::GetInt("launched"), 9);
    EXPECT_EQ(Preferences::GetString("language"), c.language) << "what was read is written back";
    EXPECT_EQ(Storage::ReadText(path + ".bad"), c.bytes) << "a readable file keeps the copy as it was";
  }
  EXPECT_EQ(Storage::ListFiles(dir.string()), (std::vector<std::string>{path, path + ".bad"}));
}

// A failed write says why, in the terms a child is told; a later success does not hide it.
TEST_F(StorageTest, AFailedWriteReportsItsCause) {
  const std::string path = (dir / "Projects" / "Code" / "a.xml").string();
  Storage::ClearWriteFailure();
  ASSERT_TRUE(Storage::WriteFileAtomic(path, "<a/>"));
  EXPECT_EQ(Storage::LastWriteFailure(), WriteFailure::None);

  // No room.
  std::optional<FileSizeLimit> limit(std::in_place);
  ASSERT_TRUE(limit->set());
  const bool full = Storage::WriteFileAtomic(path, std::string(4096, 'x'));
  limit.reset();
  EXPECT_FALSE(full);
  EXPECT_EQ(Storage::LastWriteFailure(), WriteFailure::NoRoom);
  ASSERT_TRUE(Storage::WriteFileAtomic(path, "<b/>"));
  EXPECT_EQ(Storage::LastWriteFailure(), WriteFailure::NoRoom) << "the first failure stays until cleared";

  // Something else: a folder stands where the file goes.
  Storage::ClearWriteFailure();
  fs::create_directories(dir / "Projects" / "Code" / "b.xml");
  EXPECT_FALSE(Storage::WriteFileAtomic((dir / "Projects" / "Code" / "b.xml").string(), "<b/>"));
  EXPECT_EQ(Storage::LastWriteFailure(), WriteFailure::Other);
}

// Not allowed: a folder the process may not write. Root writes into any folder, so there the
// folder is a read-only file system of its own (when the process may mount one).
TEST_F(StorageTest, AWriteIntoAReadOnlyFolderIsNotAllowed) {
  const fs::path locked = dir / "Locked";
  fs::create_directories(locked);
  const bool root = ::geteuid() == 0;
  if (root && ::mount("robokit-test", locked.c_str(), "tmpfs", MS_RDONLY, "size=16k") != 0)
    GTEST_SKIP() << "root may write into any folder, and no read-only file system can be mounted here";
  if (!root) fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
  Storage::ClearWriteFailure();
  const bool written = Storage::WriteFileAtomic((locked / "a.xml").string(), "<a/>");
  const bool folderWritten = Storage::MakeDirs((locked / "Sub").string());
  const WriteFailure cause = Storage::LastWriteFailure();
  if (root) ::umount(locked.c_str());
  else fs::permissions(locked, fs::perms::owner_all);
  EXPECT_FALSE(written);
  EXPECT_FALSE(folderWritten);
  EXPECT_EQ(cause, WriteFailure::NotAllowed);
}

namespace {

// Deferred writes: made on the writer thread, each still whole-then-renamed, in the order asked,
// the newest bytes of a path winning; a read, a plain write or the end of the process waits for them.
class DeferredWriteTest : public StorageTest {
protected:
  void SetUp() override {
    StorageTest::SetUp();
    Storage::DeferWrites(true);
  }
  void TearDown() override {
    Storage::DeferWrites(false);
    StorageTest::TearDown();
  }
  // Files left in the folder besides the saved ones: a temporary file means a write was torn.
  std::vector<std::string> Files() const { return Storage::ListFiles(dir.string()); }
};

TEST_F(DeferredWriteTest, WritesInARowLeaveTheNewestWhatEverReadsItFirst) {
  const std::string prefs = Storage::DataFile("Preferences.json"), other = Storage::DataFile("other.txt");
  // Large enough that the writer is still busy with one while the next ones are asked for.
  const std::string big(4 << 20, 'a');
  struct Case {
    const char* name;
    std::function<void()> after;  // what reads or writes the path right after the deferred writes
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"a read waits for them", [] {}, "third"},
      {"a plain write lands after them", [&] { ASSERT_TRUE(Storage::WriteFileAtomic(other, "plain")); }, "plain"},
      {"a newer deferred write replaces them", [&] { ASSERT_TRUE(Storage::WriteFileSoon(other, "fourth")); }, "fourth"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(Storage::WriteFileSoon(other, big));
    ASSERT_TRUE(Storage::WriteFileSoon(other, "second"));
    ASSERT_TRUE(Storage::WriteFileSoon(other, "third"));
    c.after();
    const std::optional<std::string> read = Storage::ReadText(other);
    EXPECT_TRUE(read == c.expected) << "read " << (read ? read->substr(0, 16) : "nothing");
  }
  // Preferences save themselves this way: the file read back has every change.
  for (int i = 1; i <= 20; ++i) Preferences::SetInt("count", i);
  Preferences::SetString("name", "Ada");
  Preferences::Reload();
  EXPECT_EQ(Preferences::GetInt("count"), 20);
  EXPECT_EQ(Preferences::GetString("name"), "Ada");
  Storage::FinishWrites();
  EXPECT_EQ(Files(), (std::vector<std::string>{prefs, other}));
}

TEST_F(DeferredWriteTest, AWriteAskedForJustBeforeTheProcessEndsIsWrittenWhole) {
  // The child is a fresh run of this test (no writer thread of the parent's in it); it keeps the
  // parent's file.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  constexpr const char* kPathVariable = "ROBOKIT_TEST_DEFERRED_EXIT_FILE";
  ::setenv(kPathVariable, Storage::DataFile("Analytics.dat").c_str(), 0);
  const std::string path = std::getenv(kPathVariable);
  const std::string big(8 << 20, 'z');
  ASSERT_TRUE(Storage::WriteFileAtomic(path, "old"));
  // The child asks for the write and ends at once, as the app does when its window closes.
  EXPECT_EXIT(
      {
        Storage::DeferWrites(true);
        Storage::WriteFileSoon(path, big);
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
  ::unsetenv(kPathVariable);
  const std::optional<std::string> read = Storage::ReadText(path);
  EXPECT_TRUE(read == big) << "read " << (read ? read->size() : 0) << " bytes: " << (read ? read->substr(0, 8) : "nothing");
  EXPECT_EQ(Files(), (std::vector<std::string>{path}));
}

TEST_F(DeferredWriteTest, AFailedWriteIsLoggedOnceAndLeavesTheOldFile) {
  const std::string path = Storage::DataFile("Analytics.dat");
  struct Case {
    const char* name;
    std::string target;
    std::string logged;  // the start of the one line logged
    bool limitFileSize;  // the disk is full: no file of the process may grow past 64 bytes
  };
  ASSERT_TRUE(Storage::WriteFileAtomic(Storage::DataFile("blocked"), "a file"));  // where a folder should be
  const std::vector<Case> cases = {
      {"the disk is full", path, "Cannot write " + path + ": ", true},
      {"its folder cannot be made", Storage::DataFile("blocked/Analytics.dat"), "Cannot create folder " + Storage::DataFile("blocked") + ": ", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(Storage::WriteFileAtomic(path, "old contents"));
    std::optional<FileSizeLimit> limit;
    if (c.limitFileSize) {
      limit.emplace();
      ASSERT_TRUE(limit->set());
    }
    LogCapture capture;
    EXPECT_TRUE(Storage::WriteFileSoon(c.target, std::string(4096, 'x')));  // the caller is not held up
    Storage::FinishWrites();
    limit.reset();
    EXPECT_EQ(capture.Lines().size(), 1u);
    EXPECT_TRUE(capture.ContainsPrefix(c.logged));
    EXPECT_EQ(Storage::ReadText(path), "old contents");
    EXPECT_EQ(Files(), (std::vector<std::string>{path, Storage::DataFile("blocked")}));
    // The writer goes on: the next write lands.
    EXPECT_TRUE(Storage::WriteFileSoon(path, "new contents"));
    EXPECT_EQ(Storage::ReadText(path), "new contents");
    EXPECT_EQ(capture.Lines().size(), 1u);
  }
}

}  // namespace
