#include "ui/localization/VocabularyTables.h"

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <vector>

#include "engine/core/Log.h"

namespace Zukiworks::Localization {

std::optional<std::string> LanguageExtension::ToISO639(Language value) {
  switch (value) {
    case Language::English: return "en";
    case Language::German: return "de";
  }
  return std::nullopt;
}

namespace {
constexpr int kMaxDepth = 32;

void Put(std::unordered_map<std::string, std::string>& table, const std::string& key, const nlohmann::json& entry,
         const char* language) {
  auto it = entry.find(language);
  if (it == entry.end() || !it->is_string()) {
    engine::Log::Warning(std::string("Vocabulary: key \"") + key + "\" has no " + language + " text");
    table.erase(key);
    return;
  }
  table[key] = it->get<std::string>();
}
}  // namespace

void VocabularyTables::Load(std::string_view text) {
  english_.clear();
  german_.clear();
  // Members in document order, repeated names included (the parsed object would fold them).
  std::vector<std::pair<std::string, nlohmann::json>> members;
  try {
    using Event = nlohmann::json::parse_event_t;
    std::string currentKey;
    auto cb = [&](int depth, Event ev, nlohmann::json& parsed) {
      // Entries are two levels deep; copying a far deeper member recurses once per level.
      if (depth > kMaxDepth) throw std::runtime_error("nested deeper than " + std::to_string(kMaxDepth) + " levels");
      if (depth != 1) return true;
      if (ev == Event::key) currentKey = parsed.get<std::string>();
      else if (ev == Event::value || ev == Event::object_end || ev == Event::array_end)
        members.emplace_back(currentKey, parsed);
      return true;
    };
    auto parsed = nlohmann::json::parse(text.begin(), text.end(), cb);
    if (!parsed.is_object()) {
      engine::Log::Error("Vocabulary: the dictionary is not a JSON object");
      return;
    }
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("Vocabulary: cannot read the dictionary: ") + e.what());
    return;
  }
  std::unordered_map<std::string, bool> seen;
  for (const auto& [key, entry] : members) {
    if (seen[key]) engine::Log::Warning("Vocabulary: key \"" + key + "\" is given twice, the last one counts");
    seen[key] = true;
    if (!entry.is_object()) {
      engine::Log::Warning("Vocabulary: key \"" + key + "\" is not an object");
      english_.erase(key);
      german_.erase(key);
      continue;
    }
    Put(english_, key, entry, "English");
    Put(german_, key, entry, "German");
  }
}

std::string VocabularyTables::Lookup(std::string_view key, Language language) const {
  const std::unordered_map<std::string, std::string>* table = nullptr;
  if (language == Language::English) table = &english_;
  if (language == Language::German) table = &german_;
  if (table) {
    auto it = table->find(std::string(key));
    if (it != table->end()) return it->second;
  }
  return std::string(key);
}

}  // namespace Zukiworks::Localization
