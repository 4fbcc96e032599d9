#pragma once
// The update dialogs' wordings: keys of the vocabulary, the robot's update statuses as a table,
// and texts with a number in them.
#include <cstdint>
#include <string>

#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"

namespace firmware {

// The key for a robot's update status 0 to 8 (the download's own statuses), or null for one the
// dialogs do not show (3, the download finished, and anything above 8).
const char* UpdateStatusKey(std::uint8_t status);

// The entry of `key` in the current language with "{0}" replaced by `value`.
std::string Format(const std::string& key, long long value);
std::string Format(const std::string& key, const std::string& value);

void SetKey(const engine::Ref<engine::Text>& label, const std::string& key);
void SetPlain(const engine::Ref<engine::Text>& label, const std::string& text);

}  // namespace firmware
