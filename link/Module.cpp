#include "link/Module.h"

#include <array>
#include <bit>

#include "link/ZukiInterface.h"

namespace {

// How a kind's indices map to bits: one bit for every index; a low run of
// `lowCount` bits from `lowBit` (the old layout) continued from `highBit`; or one
// run from `lowBit` (kinds that came after the old layout).
enum class Mapping { Single, Split, Linear };

struct Layout {
  int slots = 0;
  Mapping mapping = Mapping::Single;
  int lowBit = 0;
  int lowCount = 0;
  int highBit = 0;
};

constexpr std::array<Layout, static_cast<int>(ModuleType::Count)> kLayouts = {{
    {},                               // None
    {6, Mapping::Split, 0, 4, 18},    // Motor
    {6, Mapping::Split, 4, 2, 20},    // Servo
    {8, Mapping::Split, 6, 2, 24},    // LedRgb
    {8, Mapping::Split, 8, 1, 30},    // LedMatrix
    {1, Mapping::Single, 9},          // Ir
    {1, Mapping::Single, 10},         // Camera
    {4, Mapping::Split, 11, 2, 37},   // Button
    {4, Mapping::Split, 13, 1, 39},   // Lightsensor
    {1, Mapping::Single, 14},         // Meteo
    {4, Mapping::Split, 16, 1, 42},   // Ultrasonic
    {4, Mapping::Split, 17, 1, 45},   // Motion
    {4, Mapping::Linear, 48},         // Linetracker
    {4, Mapping::Linear, 52},         // Accelerometer
    {4, Mapping::Linear, 56},         // LedDisplay
}};

const Layout* LayoutOf(ModuleType type) {
  int t = static_cast<int>(type);
  if (t <= 0 || t >= static_cast<int>(kLayouts.size())) return nullptr;
  return &kLayouts[static_cast<std::size_t>(t)];
}

}  // namespace

int Module::NumberForType(ModuleType type) {
  const Layout* layout = LayoutOf(type);
  return layout ? layout->slots : 0;
}

bool Module::ValidIndex(ModuleType type, int index) {
  return index >= 0 && index < NumberForType(type);
}

std::uint64_t Module::BitmaskForType(ModuleType type, int index) {
  const Layout* layout = LayoutOf(type);
  if (!layout) return 0;
  long long i = index;
  long long bit = layout->lowBit;
  switch (layout->mapping) {
    case Mapping::Single: break;
    // Indices below the old layout's count (negative ones included) stay in the low run.
    case Mapping::Split: bit = i < layout->lowCount ? layout->lowBit + i : layout->highBit + (i - layout->lowCount); break;
    case Mapping::Linear: bit = layout->lowBit + i; break;
  }
  // Out-of-range indices wrap modulo 64 instead of shifting past the word.
  return std::uint64_t{1} << static_cast<unsigned>(bit & 63);
}

bool Module::ModuleAvailable(ModuleType type, int index, std::uint64_t config) {
  std::uint64_t mask = BitmaskForType(type, index);
  return (config & mask) == mask;
}

void Module::ForEachAvailable(ModuleType type, std::uint64_t config, const std::function<void(int)>& action) {
  int slots = NumberForType(type);
  for (int i = 0; i < slots; ++i)
    if (ModuleAvailable(type, i, config)) action(i);
}

int Module::NumberAvailableModulesForType(ModuleType type, std::uint64_t config) {
  int count = 0;
  ForEachAvailable(type, config, [&](int) { ++count; });
  return count;
}

int Module::NumberAvailableModules(std::uint64_t config) { return std::popcount(config); }

std::uint64_t Module::Config() { return static_cast<std::uint64_t>(ZukiInterface::configInt()); }

bool Module::ModuleAvailable(ModuleType type, int index) { return ModuleAvailable(type, index, Config()); }

void Module::ForEachAvailable(ModuleType type, const std::function<void(int)>& action) {
  ForEachAvailable(type, Config(), action);
}

int Module::NumberAvailableModulesForType(ModuleType type) { return NumberAvailableModulesForType(type, Config()); }

int Module::NumberAvailableModules() { return NumberAvailableModules(Config()); }
