#include <gtest/gtest.h>

#include "engine/device/Device.h"
#include "engine/storage/Preferences.h"
#include "support/TempDataFolder.h"
#include "engine/SceneFixture.h"
#include "ui/localization/Vocabulary.h"

using Zukiworks::Localization::Language;
using Zukiworks::Localization::Vocabulary;

namespace {
class VocabularyTest : public enginetest::SceneTest {
protected:
  testsupport::TempDataFolder data_;
};
}  // namespace

TEST_F(VocabularyTest, EnglishByDefaultGermanSurvivesARestart) {
  Vocabulary& v = Vocabulary::Instance();
  EXPECT_EQ(v.language(), Language::English);
  EXPECT_EQ(v["connect"], "Connect");
  EXPECT_EQ(v["no such key"], "no such key");
  EXPECT_TRUE(v.gameObject()->IsPersistent());

  int raised = 0;
  auto sub = v.LanguageChangedEvent.Subscribe([&](Language l) {
    EXPECT_EQ(l, Language::German);
    ++raised;
  });
  v.SetLanguage(Language::German);
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(engine::Preferences::GetInt("language", -1), 1);
  EXPECT_EQ(v["connect"], "Verbinden");

  engine::Scene::Reset();  // the process ends
  engine::Preferences::Reload();
  EXPECT_EQ(Vocabulary::Instance().language(), Language::German);
  EXPECT_EQ(&Vocabulary::Instance(), &Vocabulary::Instance());
}

// A first start follows the desktop's language; a language chosen in the app wins over it.
TEST_F(VocabularyTest, AFirstStartFollowsTheDesktopUntilALanguageIsChosen) {
  struct Case {
    const char* desktop;
    int stored;  // -1: nothing stored yet
    Language expected;
  };
  for (const Case& c : {Case{"de", -1, Language::German}, Case{"en", -1, Language::English},
                        Case{"fr", -1, Language::English}, Case{"", -1, Language::English},
                        Case{"de", 0, Language::English}, Case{"en", 1, Language::German}}) {
    SCOPED_TRACE(std::string(c.desktop) + " stored " + std::to_string(c.stored));
    engine::Scene::Reset();
    engine::Preferences::DeleteAll();
    if (c.stored >= 0) engine::Preferences::SetInt("language", c.stored);
    engine::Device::SetSystemLanguageCode(c.desktop);
    Vocabulary& v = Vocabulary::Instance();
    EXPECT_EQ(v.language(), c.expected);
    EXPECT_EQ(v["connect"], c.expected == Language::German ? "Verbinden" : "Connect");
    EXPECT_EQ(engine::Preferences::HasKey("language"), c.stored >= 0) << "following the desktop stores nothing";
  }
}

TEST_F(VocabularyTest, UnknownStoredLanguageShowsKeys) {
  engine::Preferences::SetInt("language", 5);
  EXPECT_EQ(Vocabulary::Instance()["connect"], "connect");
}

// The app reads the dictionary on a thread while its window opens: the first vocabulary takes
// those tables whole, the stored language still applies, and a vocabulary made again later (a
// new process's worth of objects) reads the dictionary itself.
TEST_F(VocabularyTest, TablesReadAheadAreTheSameAsTablesReadOnFirstUse) {
  const auto english = Vocabulary::Instance().tables().english();
  const auto german = Vocabulary::Instance().tables().german();
  ASSERT_FALSE(english.empty());
  engine::Scene::Reset();

  engine::Preferences::SetInt("language", static_cast<int>(Language::German));
  Vocabulary::Prepare();
  Vocabulary::Prepare();  // a second call starts nothing more
  Vocabulary& prepared = Vocabulary::Instance();
  EXPECT_EQ(prepared.language(), Language::German);
  EXPECT_EQ(prepared.tables().english(), english);
  EXPECT_EQ(prepared.tables().german(), german);
  EXPECT_EQ(prepared["connect"], "Verbinden");

  engine::Scene::Reset();
  EXPECT_EQ(Vocabulary::Instance().tables().english(), english);
}
