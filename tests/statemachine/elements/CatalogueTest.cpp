// The kinds' table as the editors read it: every row names an icon that is shipped and a name in
// both languages.
#include <gtest/gtest.h>

#include <string>

#include "statemachine/StateMachineFixture.h"
#include "statemachine/elements/Catalogue.h"
#include "ui/drawing/UiSprites.h"
#include "ui/localization/Language.h"
#include "ui/localization/Vocabulary.h"

namespace {

using Zukiworks::Localization::Language;
using Zukiworks::Localization::Vocabulary;

class CatalogueRows : public smtest::StateMachineTest {};

TEST_F(CatalogueRows, EveryKindHasAnIconAndANameInBothLanguages) {
  const auto& tables = Vocabulary::Instance().tables();
  for (const auto* list : {&Catalogue::Actions(), &Catalogue::Triggers()}) {
    for (const KindEntry& kind : *list) {
      SCOPED_TRACE(std::string(kind.key));
      EXPECT_NE(UiSprites::Get(kind.sprite), nullptr) << kind.sprite;
      for (Language language : {Language::English, Language::German}) {
        const std::string name = tables.Lookup(kind.textKey, language);
        EXPECT_FALSE(name.empty());
        EXPECT_NE(name, std::string(kind.textKey)) << "missing from the dictionary";
      }
    }
  }
}

}  // namespace
