/*
 * Turns status numbers and vocabulary keys into label texts, looking wordings up in the
 * vocabulary's current entries.
 */
#include "app/firmware/FirmwareTexts.h"

#include <array>

#include "ui/kit/Text.h"
#include "ui/localization/Vocabulary.h"

namespace firmware {

// The status is the index into the table, so the order of the keys must not change: 5 gives
// "firmware.status.no_power", 9 gives null.
const char* UpdateStatusKey(std::uint8_t status) {
  static constexpr std::array<const char*, 9> keys = {
      "firmware.status.no_update", "firmware.status.connecting", "firmware.status.downloading",
      nullptr,                     "firmware.status.installed",  "firmware.status.no_power",
      "firmware.status.no_server", "firmware.status.interrupted", "firmware.status.install_failed"};
  return status < keys.size() ? keys[status] : nullptr;
}

std::string Format(const std::string& key, const std::string& value) {
  std::string text = Zukiworks::Localization::Vocabulary::Instance().Item(key);
  // Replaces the first "{0}" alone; an entry without one is returned unchanged.
  if (auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, value);
  return text;
}
std::string Format(const std::string& key, long long value) { return Format(key, std::to_string(value)); }

void SetKey(const engine::Ref<engine::Text>& label, const std::string& key) { kit::SetText(label.Get(), kit::Text::Key(key)); }
void SetPlain(const engine::Ref<engine::Text>& label, const std::string& text) { kit::SetText(label.Get(), kit::Text::Plain(text)); }

}  // namespace firmware
