#pragma once
// kit::Text: what a label shows, either a vocabulary key (every wording a child reads, in both
// languages) or plain text that is never translated (names, numbers, what the user typed).
#include <string>
#include <utility>

namespace engine {
class Text;
}

namespace kit {

class Text {
public:
  Text() = default;
  // A key of assets/dictionary.json ("hub.find_robot"); the label follows language changes.
  static Text Key(std::string key) { return Text(std::move(key), true); }
  // Shown as it stands.
  static Text Plain(std::string text) { return Text(std::move(text), false); }

  bool isKey() const { return key_; }
  bool empty() const { return value_.empty(); }
  const std::string& value() const { return value_; }

private:
  Text(std::string value, bool key) : value_(std::move(value)), key_(key) {}
  std::string value_;
  bool key_ = false;
};

// Shows `text` on `label`: a key attaches (or re-keys) the label's LocalizedText; plain text
// detaches it, so a later language change leaves the plain text alone. Null `label` does nothing.
void SetText(engine::Text* label, const Text& text);

}  // namespace kit
