/*
 * Shows or hides a scene object by the robot's reported modules, model or firmware version. Awake
 * subscribes and applies the present state at once; later reports run the same change method,
 * which hands visible() to SetActive. Most variants replace only the visible() test, while the
 * firmware one follows the firmware event.
 */
#include "link/ModuleVisible.h"

#include <charconv>
#include <optional>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/scene/GameObject.h"
#include "link/Module.h"

namespace {

// "3.1.9": two to four dot-separated decimal numbers, nothing else.
std::optional<std::vector<int>> ParseDottedVersion(std::string_view text) {
  std::vector<int> parts;
  std::size_t start = 0;
  while (true) {
    std::size_t dot = text.find('.', start);
    std::string_view part = text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
    int value = 0;
    auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
    // from_chars stops at the first character that is no digit, so it must have reached the end of
    // the part: "3.1b" fails on that, "3..1" on its empty part, and a number too large for int on
    // the error code.
    if (part.empty() || error != std::errc{} || end != part.data() + part.size() || value < 0) return std::nullopt;
    parts.push_back(value);
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  if (parts.size() < 2 || parts.size() > 4) return std::nullopt;
  return parts;
}

int MotorsAvailable() { return Module::NumberAvailableModulesForType(ModuleType::Motor); }

}  // namespace

bool ModuleVisible::BaseVisible() const {
  // A nonzero requirement wins over type and index, and all its bits must be present.
  std::uint64_t mask = requirement != 0 ? requirement : Module::BitmaskForType(type, index);
  return (Module::Config() & mask) == mask;
}

bool ModuleVisible::visible() const { return BaseVisible(); }

// The bytes go unused, as visible() reads the cached mask; that lets Awake pass an empty list.
void ModuleVisible::ConfigurationChanged(const ZukiInterface::Bytes&) { gameObject()->SetActive(visible()); }

void ModuleVisible::Awake() {
  configuration_ = ZukiInterface::ZukiConfigurationEvent.Subscribe(
      [this](const ZukiInterface::Bytes& config) { ConfigurationChanged(config); });
  ConfigurationChanged({});
}

// The handler captures this, so the subscription has to end before the object does.
void ModuleVisible::OnDestroy() { configuration_.Reset(); }

// Index 0 needs Zuki_2 besides its mask bit; other indices need the mask alone.
bool ModuleVisibleAccelerometer::visible() const { return BaseVisible() && (index != 0 || ZukiInterface::Zuki_2()); }

bool ModuleVisibleDrive::visible() const { return MotorsAvailable() > 1; }

bool ModuleVisibleLinetracker::visible() const { return BaseVisible() && MotorsAvailable() > 1; }

bool ModuleVisibleMotorAngle::visible() const { return BaseVisible() && ZukiInterface::Zuki_3(); }

bool ModuleVisibleFirmwareVersion::visible() const {
  if (!BaseVisible()) return false;
  auto robot = ParseDottedVersion(ZukiInterface::firmwareVersion());
  auto wanted = ParseDottedVersion(version);
  // Only called with both parsed (FirmwareVersionChanged checks); a missing part counts lower.
  if (!robot || !wanted) return false;
  // Compares part by part as numbers: 3.1.10 is above 3.1.9, and 3.1 is below 3.1.0, so those two
  // are not Equal.
  auto order = *robot <=> *wanted;
  switch (comparison) {
    case ComparisonPredicate::Equal: return order == 0;
    case ComparisonPredicate::Unequal: return order != 0;
    case ComparisonPredicate::LessThan: return order < 0;
    case ComparisonPredicate::LessThanOrEqualTo: return order <= 0;
    case ComparisonPredicate::GreaterThan: return order > 0;
    case ComparisonPredicate::GreaterThanOrEqualTo: return order >= 0;
  }
  return false;
}

void ModuleVisibleFirmwareVersion::FirmwareVersionChanged(const std::string&) {
  // A text that is no version number cannot decide anything: keep what is shown.
  const std::string& robot = ZukiInterface::firmwareVersion();
  // The cast gives both pointers one type, without which the braced list would not compile.
  for (const std::string* text : {&robot, static_cast<const std::string*>(&version)})
    if (!ParseDottedVersion(*text)) {
      engine::Log::Warning("ModuleVisibleFirmwareVersion: \"" + engine::StripControl(*text) +
                           "\" is not a version number; " + gameObject()->name() + " left as it was");
      return;
    }
  gameObject()->SetActive(visible());
}

void ModuleVisibleFirmwareVersion::Awake() {
  firmware_ = ZukiInterface::FirmwareVersionEvent.Subscribe(
      [this](const std::string& v) { FirmwareVersionChanged(v); });
  FirmwareVersionChanged(ZukiInterface::firmwareVersion());
}

void ModuleVisibleFirmwareVersion::OnDestroy() { firmware_.Reset(); }
