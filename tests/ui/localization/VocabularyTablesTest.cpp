#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Log.h"
#include "ui/localization/BuiltInText.h"
#include "ui/localization/VocabularyTables.h"

using namespace Zukiworks::Localization;

TEST(VocabularyTables, LooksUpByLanguageAndFallsBackToTheKey) {
  VocabularyTables t;
  t.Load(R"({"hello":{"English":"Hello","German":"Hallo"},"only_en":{"English":"Only"}})");
  EXPECT_EQ(t.Lookup("hello", Language::English), "Hello");
  EXPECT_EQ(t.Lookup("hello", Language::German), "Hallo");
  EXPECT_EQ(t.Lookup("missing", Language::German), "missing");
  EXPECT_EQ(t.Lookup("hello", static_cast<Language>(7)), "hello");
  EXPECT_EQ(t.Lookup("only_en", Language::German), "only_en");
  EXPECT_EQ(LanguageExtension::ToISO639(Language::German), "de");
  EXPECT_FALSE(LanguageExtension::ToISO639(static_cast<Language>(2)));
}

TEST(VocabularyTables, BadInputIsLoggedNotFatal) {
  engine::LogCapture log;
  VocabularyTables t;
  t.Load("{not json");
  EXPECT_TRUE(log.ContainsPrefix("Vocabulary: cannot read the dictionary: "));
  EXPECT_TRUE(t.english().empty());
  t.Load(R"({"k":{"English":"a","German":"b"},"k":{"English":"c","German":"d"},"n":5})");
  EXPECT_TRUE(log.Contains("Vocabulary: key \"k\" is given twice, the last one counts"));
  EXPECT_TRUE(log.Contains("Vocabulary: key \"n\" is not an object"));
  EXPECT_EQ(t.Lookup("k", Language::English), "c");
  t.Load("[1,2]");
  EXPECT_TRUE(log.Contains("Vocabulary: the dictionary is not a JSON object"));
  // 20,000 levels would overflow the stack while the member is copied.
  t.Load(R"({"ok":{"English":"a","German":"b"},"deep":)" + std::string(20000, '[') + std::string(20000, ']') + "}");
  EXPECT_TRUE(log.Contains("Vocabulary: the dictionary is nested deeper than 32 levels, not read"));
  EXPECT_TRUE(t.english().empty());
}

TEST(VocabularyTables, DeeplyNestedInputIsRefusedWithoutOverflowingTheStack) {
  engine::LogCapture log;
  VocabularyTables t;
  const std::string member = R"("hello":{"English":"Hello","German":"Hallo"})";
  // 20,000 levels inside one member: every key then shows itself.
  t.Load("{" + member + R"(,"deep":)" + std::string(20000, '[') + std::string(20000, ']') + "}");
  EXPECT_TRUE(log.Contains("Vocabulary: the dictionary is nested deeper than 32 levels, not read"));
  EXPECT_TRUE(t.english().empty());
  EXPECT_EQ(t.Lookup("hello", Language::English), "hello");
  // Nesting within the limit is an ordinary member that is not an entry.
  log.Clear();
  t.Load("{" + member + R"(,"nested":{"English":)" + std::string(29, '[') + std::string(29, ']') + "}}");
  EXPECT_FALSE(log.ContainsPrefix("Vocabulary: the dictionary is nested"));
  EXPECT_TRUE(log.Contains("Vocabulary: key \"nested\" has no English text"));
  EXPECT_EQ(t.Lookup("hello", Language::English), "Hello");
}

TEST(Dictionary, BuiltInResourceHasBothLanguagesForEveryKey) {
  auto text = BuiltInText::Load("dictionary");
  ASSERT_TRUE(text);
  auto root = nlohmann::json::parse(*text);
  ASSERT_TRUE(root.is_object());
  EXPECT_GT(root.size(), 50u);
  for (auto& [key, entry] : root.items()) {
    SCOPED_TRACE(key);
    ASSERT_TRUE(entry.contains("English") && entry["English"].is_string());
    ASSERT_TRUE(entry.contains("German") && entry["German"].is_string());
    EXPECT_FALSE(entry["English"].get<std::string>().empty());
    EXPECT_FALSE(entry["German"].get<std::string>().empty());
  }
  EXPECT_FALSE(BuiltInText::Load("nothing"));
}
