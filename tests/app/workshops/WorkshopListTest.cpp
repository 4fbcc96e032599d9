// The shipped workshop list and the loader's answer to bad input.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/workshops/WorkshopList.h"
#include "engine/core/Log.h"
#include "ui/localization/BuiltInText.h"
#include "ui/localization/VocabularyTables.h"

namespace {

using workshops::App;
using workshops::BuildRecord;
using workshops::ParseWorkshopList;

// The log check and the loop cover different failures: the first catches builds the loader
// dropped, the second judges the builds it kept.
TEST(WorkshopList, ShipsABuildForEveryEditorAndGeneration) {
  // Must exist before the load, or the loader's lines would go by uncaught.
  engine::LogCapture log;
  const auto list = workshops::LoadWorkshopList();
  // A bad build is left out with such a line while the others still load, so a non-empty list
  // alone would not show the loss.
  EXPECT_THAT(log.Lines(), ::testing::Not(::testing::Contains(::testing::StartsWith("Workshops:"))));
  ASSERT_FALSE(list.builds.empty());
  EXPECT_FALSE(list.howToUrl.empty());
  std::set<App> apps;
  // Gathered over the whole list: one build may set both flags, and one build for each is enough.
  bool belowThird = false, third = false;
  for (const BuildRecord& b : list.builds) {
    SCOPED_TRACE(b.id);
    apps.insert(b.app);
    belowThird |= b.zw2;
    third |= b.zw3;
    EXPECT_TRUE(!b.file.empty() || !b.tutorial.empty()) << "opens nothing";
    EXPECT_FALSE(b.guid.empty());
    int marked = 0;
    // Adds 1 for each marked part. The parser accepts a build with no parts at all, so the shipped
    // list is held to this rule here.
    for (const auto& p : b.parts) marked += p.checkmark;
    EXPECT_GT(marked, 0) << "needs no module";
  }
  // Set equality fails for an app without a build as well as for an unexpected one.
  EXPECT_EQ(apps, (std::set<App>{App::Live, App::Code, App::Blockly}));
  EXPECT_TRUE(belowThird);
  EXPECT_TRUE(third);
}

TEST(WorkshopList, EveryTitleIsInBothLanguages) {
  Zukiworks::Localization::VocabularyTables tables;
  tables.Load(BuiltInText::Load("dictionary").value_or(""));
  for (const BuildRecord& b : workshops::LoadWorkshopList().builds)
    for (auto language : {Zukiworks::Localization::Language::English, Zukiworks::Localization::Language::German}) {
      SCOPED_TRACE(b.title);
      // A lookup that gives back the title itself counts as untranslated, so a translation spelled
      // exactly like its title fails too.
      EXPECT_NE(tables.Lookup(b.title, language), b.title);
    }
}

// A list with one good build around the case's build, so that a bad one leaves the others.
std::string WithBuild(const std::string& build) {
  // The case's build has index 0 and the good one index 1. With the id "good" used twice, the
  // first therefore stays and the line names build 1.
  return R"({"builds": [)" + build + R"(, {"id": "good", "parts": [{"type": "Motor", "checkmark": true}]}]})";
}

// The text is an owned string because WithBuild returns a temporary; the other texts are literals.
struct BadCase {
  const char* name;
  std::string text;
  const char* line;  // the one log line
  // 0 when the whole text is refused, 1 when only one of two builds is left out.
  std::size_t builds;
};

TEST(WorkshopList, BadInputGivesOneLineAndKeepsTheGoodBuilds) {
  // Most cases break a single rule. For example, 1e300 is a valid JSON number but exceeds a
  // float's range, about 3.4e38.
  const BadCase cases[] = {
      {"not json", "{builds: [", "Workshops: t is not a workshop list (no \"builds\" list); no builds shown", 0},
      {"no list", R"({"builds": 3})", "Workshops: t is not a workshop list (no \"builds\" list); no builds shown", 0},
      {"unknown app", WithBuild(R"({"id": "a", "app": "paint", "parts": []})"), "Workshops: t build 0 left out: app \"paint\" is not known", 1},
      {"no id", WithBuild(R"({"parts": []})"), "Workshops: t build 0 left out: id is missing", 1},
      {"twice the same id", WithBuild(R"({"id": "good", "parts": []})"), "Workshops: t build 1 left out: id \"good\" is used twice", 1},
      {"index past the slots", WithBuild(R"({"id": "a", "parts": [{"type": "Ir", "index": 1}]})"),
       "Workshops: t build 0 left out: part 0: index is past the kind's slots", 1},
      {"unknown module", WithBuild(R"({"id": "a", "parts": [{"type": "Laser"}]})"), "Workshops: t build 0 left out: part 0: type \"Laser\" is not known", 1},
      {"huge offset", WithBuild(R"({"id": "a", "parts": [{"offset": [1e300, 0, 0]}]})"), "Workshops: t build 0 left out: part 0: offset is out of range", 1},
      {"flat part", WithBuild(R"({"id": "a", "parts": [{"size": [1, 0, 1]}]})"), "Workshops: t build 0 left out: part 0: size is not positive", 1},
      {"short vector", WithBuild(R"({"id": "a", "parts": [{"assembly": [1, 0]}]})"), "Workshops: t build 0 left out: part 0: assembly is not three numbers", 1},
      {"mark without module", WithBuild(R"({"id": "a", "parts": [{"checkmark": true}]})"),
       "Workshops: t build 0 left out: part 0: a part with a check mark stands for no module", 1},
      {"mask not hexadecimal", WithBuild(R"({"id": "a", "ignore": "0xZZ", "parts": []})"), "Workshops: t build 0 left out: ignore is not a hexadecimal mask", 1},
      {"negative count", WithBuild(R"({"id": "a", "wheelLarge": -1, "parts": []})"), "Workshops: t build 0 left out: wheelLarge is out of range", 1},
  };
  for (const BadCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh capture for each case keeps earlier cases' lines out of the match.
    engine::LogCapture log;
    const auto list = ParseWorkshopList(c.text, "t");
    EXPECT_EQ(list.builds.size(), c.builds);
    // Matches the full text and allows no second line.
    EXPECT_THAT(log.Lines(), ::testing::ElementsAre(c.line));
  }
}

// The mask sets bits 63 and 14: a signed 64-bit value can't hold it as a positive number, and 32
// bits would lose the upper one.
TEST(WorkshopList, KeepsAllSixtyFourBitsOfAnIgnoreMask) {
  const auto list = ParseWorkshopList(R"({"builds": [{"id": "a", "ignore": "0x8000000000004000", "parts": []}]})", "t");
  // Stops here on an empty list, since the next line indexes into it.
  ASSERT_EQ(list.builds.size(), 1u);
  EXPECT_EQ(list.builds[0].ignore, 0x8000000000004000ull);
}

}  // namespace
