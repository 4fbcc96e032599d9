// The dictionary: the text tables read from the input, then a few keys looked up in both languages.
#include "FuzzSupport.h"
#include "ui/localization/VocabularyTables.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (fuzzsupport::Quiet(), true);
  (void)quiet;
  Zukiworks::Localization::VocabularyTables tables;
  tables.Load(fuzzsupport::Text(data, size));
  for (auto language : {Zukiworks::Localization::Language::English, Zukiworks::Localization::Language::German})
    for (const auto& [key, text] : tables.english()) tables.Lookup(key, language);
  return 0;
}
