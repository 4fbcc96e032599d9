/*
 * Checks how a JSON dictionary becomes one table of texts per language, and what a lookup answers
 * when a text is missing. Small inline dictionaries cover duplicates, wrong types, broken input
 * and deep nesting, with log captures to check the messages. The built-in dictionary is then read
 * a second time with nlohmann::json and compared entry by entry. Lookup returns the key itself on
 * a miss, so tests that must tell a miss from a text look into the tables directly.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <unordered_map>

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
  // A language value outside the known ones also ends at the key, not at an error.
  EXPECT_EQ(t.Lookup("hello", static_cast<Language>(7)), "hello");
  // A missing German text does not fall back to the English one.
  EXPECT_EQ(t.Lookup("only_en", Language::German), "only_en");
  EXPECT_EQ(LanguageExtension::ToISO639(Language::German), "de");
  // The value 2 has no code, and the result is empty rather than a default.
  EXPECT_FALSE(LanguageExtension::ToISO639(static_cast<Language>(2)));
}

TEST(VocabularyTables, BadInputIsLoggedNotFatal) {
  engine::LogCapture log;
  VocabularyTables t;
  t.Load("{not json");
  EXPECT_TRUE(log.ContainsPrefix("Vocabulary: cannot read the dictionary: "));
  EXPECT_TRUE(t.english().empty());
  // Two faults in one dictionary: "k" is repeated and "n" is a number. Both are logged, and the
  // rest is still read.
  t.Load(R"({"k":{"English":"a","German":"b"},"k":{"English":"c","German":"d"},"n":5})");
  EXPECT_TRUE(log.Contains("Vocabulary: key \"k\" is given twice, the last one counts"));
  EXPECT_TRUE(log.Contains("Vocabulary: key \"n\" is not an object"));
  EXPECT_EQ(t.Lookup("k", Language::English), "c");
  t.Load("[1,2]");
  EXPECT_TRUE(log.Contains("Vocabulary: the dictionary is not a JSON object"));
}

TEST(VocabularyTables, DeeplyNestedInputIsRefusedWithoutOverflowingTheStack) {
  engine::LogCapture log;
  VocabularyTables t;
  // A sound entry placed before the deep part, to show whether a refusal spares what was already
  // read.
  const std::string member = R"("hello":{"English":"Hello","German":"Hallo"})";
  // 20,000 levels inside one member: every key then shows itself.
  t.Load("{" + member + R"(,"deep":)" + std::string(20000, '[') + std::string(20000, ']') + "}");
  EXPECT_TRUE(log.Contains("Vocabulary: the dictionary is nested deeper than 32 levels, not read"));
  // The limit rejects the dictionary as a whole, so even the sound entry is absent and its lookup
  // gives the key.
  EXPECT_TRUE(t.english().empty());
  EXPECT_EQ(t.Lookup("hello", Language::English), "hello");
  // Nesting within the limit is an ordinary member that is not an entry.
  log.Clear();
  // The outer object, the "nested" object and 29 arrays make 31 levels, just inside the limit of
  // 32. Only this member is then turned down, and "hello" is read.
  t.Load("{" + member + R"(,"nested":{"English":)" + std::string(29, '[') + std::string(29, ']') + "}}");
  EXPECT_FALSE(log.ContainsPrefix("Vocabulary: the dictionary is nested"));
  EXPECT_TRUE(log.Contains("Vocabulary: key \"nested\" has no English text"));
  EXPECT_EQ(t.Lookup("hello", Language::English), "Hello");
}

// How members read, each from a small dictionary: the texts of "k" in both tables (empty: not in
// that table) and a log line said on the way (empty: none looked for).
struct MemberCase {
  const char* name;
  const char* json;
  const char* english;
  const char* german;
  // Compared as a prefix, so a case can leave out the parser's own wording after "cannot read the
  // dictionary: ".
  const char* logged;
};

TEST(VocabularyTables, EachMemberReadsAsItsLastTextsInBothLanguages) {
  // A later value replaces an earlier one even when it is unusable: "English":"a" followed by
  // "English":5 leaves no English text but keeps the German one, and "k":null after a good "k"
  // removes both. Input that breaks off or goes on after the end gives no texts at all, although
  // "k" stood there complete.
  const MemberCase cases[] = {
      {"plain", R"({"k":{"English":"a","German":"b"}})", "a", "b", ""},
      {"a language given twice: the last", R"({"k":{"English":"a","English":"c","German":"b"}})", "c", "b", ""},
      {"the last is no string", R"({"k":{"English":"a","English":5,"German":"b"}})", "", "b", "Vocabulary: key \"k\" has no English text"},
      {"another member's text inside an entry", R"({"k":{"English":"a","more":{"German":"x"},"German":"b"}})", "a", "b", ""},
      {"a text only inside a nested object", R"({"k":{"English":"a","more":{"German":"x"}}})", "a", "", "Vocabulary: key \"k\" has no German text"},
      {"a text that is an object", R"({"k":{"English":{"English":"x"},"German":"b"}})", "", "b", "Vocabulary: key \"k\" has no English text"},
      {"escapes", R"({"k":{"English":"\u00fcber \ud83d\ude00","German":"\"q\"\n"}})", "\u00fcber \U0001F600", "\"q\"\n", ""},
      {"an array of entries", R"({"k":[{"English":"a","German":"b"}]})", "", "", "Vocabulary: key \"k\" is not an object"},
      {"an array of strings after an entry", R"({"k":{"English":"a","German":"b"},"l":["x","y"],"m":5})", "a", "b", "Vocabulary: key \"l\" is not an object"},
      {"a string", R"({"k":"a"})", "", "", "Vocabulary: key \"k\" is not an object"},
      {"an entry, then the same key as no object", R"({"k":{"English":"a","German":"b"},"k":null})", "", "", "Vocabulary: key \"k\" is not an object"},
      {"text after the dictionary", R"({"k":{"English":"a","German":"b"}} x)", "", "", "Vocabulary: cannot read the dictionary: "},
      {"cut short", R"({"k":{"English":"a","German":"b")", "", "", "Vocabulary: cannot read the dictionary: "},
      {"nothing", "", "", "", "Vocabulary: cannot read the dictionary: "},
      {"a string for a dictionary", R"("k")", "", "", "Vocabulary: the dictionary is not a JSON object"},
  };
  for (const MemberCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The log and the tables are new for each case, so no message or text of an earlier case can
    // satisfy a later one.
    engine::LogCapture log;
    VocabularyTables t;
    t.Load(c.json);
    // Reads the table itself, because Lookup would answer "k" for a missing text. An absent text
    // and an empty one look the same here.
    auto text = [](const std::unordered_map<std::string, std::string>& table) {
      auto it = table.find("k");
      return it == table.end() ? std::string() : it->second;
    };
    EXPECT_EQ(text(t.english()), c.english);
    EXPECT_EQ(text(t.german()), c.german);
    if (*c.logged) {
      EXPECT_TRUE(log.ContainsPrefix(c.logged));
    }
  }
}

// The shipped dictionary reads as the document it is: every key with its two texts, no more.
TEST(Dictionary, BuiltInResourceReadsAsItsDocument) {
  auto text = BuiltInText::Load("dictionary");
  // Stops here if the resource is missing, as the next lines dereference it.
  ASSERT_TRUE(text);
  VocabularyTables t;
  t.Load(*text);
  auto root = nlohmann::json::parse(*text);
  // Equal sizes together with the lookups below rule out both lost and extra keys; the lookups
  // alone would not notice an extra one.
  EXPECT_EQ(t.english().size(), root.size());
  EXPECT_EQ(t.german().size(), root.size());
  for (auto& [key, entry] : root.items()) {
    SCOPED_TRACE(key);
    EXPECT_EQ(t.Lookup(key, Language::English), entry["English"].get<std::string>());
    EXPECT_EQ(t.Lookup(key, Language::German), entry["German"].get<std::string>());
  }
}

TEST(Dictionary, BuiltInResourceHasBothLanguagesForEveryKey) {
  auto text = BuiltInText::Load("dictionary");
  ASSERT_TRUE(text);
  auto root = nlohmann::json::parse(*text);
  ASSERT_TRUE(root.is_object());
  // A low bar that catches an empty or badly shortened resource, for which the loop below would
  // pass with little or nothing to check.
  EXPECT_GT(root.size(), 50u);
  for (auto& [key, entry] : root.items()) {
    SCOPED_TRACE(key);
    // Must be an ASSERT: get<std::string>() below throws on a value that is no string.
    ASSERT_TRUE(entry.contains("English") && entry["English"].is_string());
    ASSERT_TRUE(entry.contains("German") && entry["German"].is_string());
    EXPECT_FALSE(entry["English"].get<std::string>().empty());
    EXPECT_FALSE(entry["German"].get<std::string>().empty());
  }
  // An unknown name gives an empty result instead of an error.
  EXPECT_FALSE(BuiltInText::Load("nothing"));
}
