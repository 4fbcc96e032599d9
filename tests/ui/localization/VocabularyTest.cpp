#include <gtest/gtest.h>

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

TEST_F(VocabularyTest, UnknownStoredLanguageShowsKeys) {
  engine::Preferences::SetInt("language", 5);
  EXPECT_EQ(Vocabulary::Instance()["connect"], "connect");
}
