#include "ui/localization/VocabularyTables.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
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

// A dictionary needs two levels (member objects holding strings). Deeper input is refused while it
// is read.
constexpr int kMaxDepth = 32;

// One member of the dictionary as the document gives it: its key, and its two texts when it is an
// object (a text that is not a string reads as missing; a language given twice, the last one).
struct Member {
  std::string key;
  bool object = false;
  std::optional<std::string> english, german;
};

// Reads the members in document order, repeated names included, without building the document:
// the whole dictionary as objects of objects cost the start more than all of its lookups.
class MemberReader : public nlohmann::json_sax<nlohmann::json> {
public:
  std::vector<Member> members;
  bool tooDeep = false;
  bool topObject = false;
  std::string error;

  bool null() override { return Scalar(); }
  bool boolean(bool) override { return Scalar(); }
  bool number_integer(number_integer_t) override { return Scalar(); }
  bool number_unsigned(number_unsigned_t) override { return Scalar(); }
  bool number_float(number_float_t, const string_t&) override { return Scalar(); }
  bool binary(binary_t&) override { return Scalar(); }
  bool string(string_t& value) override {
    if (depth_ == 2 && text_) *text_ = std::move(value);
    else Scalar();
    return true;
  }
  bool start_object(std::size_t) override { return Open(true); }
  bool start_array(std::size_t) override { return Open(false); }
  bool end_object() override { return Close(); }
  bool end_array() override { return Close(); }
  bool key(string_t& name) override {
    if (depth_ == 1) {
      key_ = std::move(name);
    } else if (depth_ == 2) {
      Member& m = members.back();
      text_ = name == "English" ? &m.english : name == "German" ? &m.german : nullptr;
      if (text_) text_->reset();  // until its value turns out to be a string
    }
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
    error = e.what();
    return false;
  }

private:
  // A value that is no string: a member that is not an object, or a text that is missing.
  bool Scalar() {
    if (depth_ == 1) members.push_back({key_, false, {}, {}});
    return true;
  }
  bool Open(bool object) {
    if (depth_ >= kMaxDepth) {
      tooDeep = true;
      return false;
    }
    if (depth_ == 0) topObject = object;
    // A nested value inside an entry is no text, and a new member moves the ones before it.
    text_ = nullptr;
    if (depth_ == 1) members.push_back({key_, object, {}, {}});
    ++depth_;
    return true;
  }
  bool Close() {
    --depth_;
    text_ = nullptr;
    return true;
  }
  int depth_ = 0;
  std::string key_;
  // The text the next value at depth 2 goes to: set by an entry's key only, so the strings of an
  // array member (keyless values at depth 2) go nowhere.
  std::optional<std::string>* text_ = nullptr;
};

void Put(std::unordered_map<std::string, std::string>& table, const std::string& key, std::optional<std::string>& text,
         const char* language) {
  if (!text) {
    engine::Log::Warning(std::string("Vocabulary: key \"") + key + "\" has no " + language + " text");
    table.erase(key);
    return;
  }
  table[key] = std::move(*text);
}
}  // namespace

void VocabularyTables::Load(std::string_view text) {
  english_.clear();
  german_.clear();
  MemberReader reader;
  const bool read = nlohmann::json::sax_parse(text.begin(), text.end(), &reader);
  if (reader.tooDeep) {
    engine::Log::Error("Vocabulary: the dictionary is nested deeper than " + std::to_string(kMaxDepth) +
                       " levels, not read");
    return;
  }
  if (!read) {
    engine::Log::Error("Vocabulary: cannot read the dictionary: " + reader.error);
    return;
  }
  if (!reader.topObject) {
    engine::Log::Error("Vocabulary: the dictionary is not a JSON object");
    return;
  }
  std::unordered_map<std::string, bool> seen;
  for (Member& m : reader.members) {
    if (seen[m.key]) engine::Log::Warning("Vocabulary: key \"" + m.key + "\" is given twice, the last one counts");
    seen[m.key] = true;
    if (!m.object) {
      engine::Log::Warning("Vocabulary: key \"" + m.key + "\" is not an object");
      english_.erase(m.key);
      german_.erase(m.key);
      continue;
    }
    Put(english_, m.key, m.english, "English");
    Put(german_, m.key, m.german, "German");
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
