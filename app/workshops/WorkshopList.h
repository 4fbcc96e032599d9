#pragma once
// The builds of the workshop gallery as shipped in assets/workshops/workshops.json: for each build
// what it opens, for which robot generation it is meant, its passive parts and its model, a list of
// parts that are boxes or cylinders placed in model units (one unit is about half the robot's
// height). The file is outside input: a file that does not parse gives one log line and no builds;
// a build or part with a bad field gives one log line and is left out, the others stay.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Vector.h"
#include "link/ModuleType.h"

namespace workshops {

// The editor a build belongs to; the values are those of the shipped file's "app" names.
enum class App { Live = 0, Code = 1, Blockly = 2 };

// How a part is drawn: its solid and its colour.
enum class PartShape { Box, Cylinder };
enum class PartLook {
  Module,     // the colour of its module's kind
  MainBlock,  // the main block, with its light as the seventh material
  Wheel,
  Connector,
  Frame,      // passive plates and beams
};

struct PartRecord {
  std::string name;
  PartShape shape = PartShape::Box;
  PartLook look = PartLook::Module;
  engine::Vector3 size{0.3f, 0.3f, 0.3f};  // model units: box edges; cylinder diameter (x) and height (y)
  engine::Vector3 rotation{};              // degrees, the part's local Euler angles
  engine::Vector3 offset{};                // assembled place before the generation's scale
  engine::Vector3 assembly{};              // model units moved out per unit of assembly, local frame
  ModuleType type = ModuleType::None;      // the module slot the part stands for
  int index = 0;
  ModuleType type3 = ModuleType::None;     // on a third-generation robot; None: as type and index
  int index3 = 0;
  bool checkmark = false;                  // a module the build needs: it counts in the requirement
  std::string wire;                        // the part a cable runs to from this one; empty: none
  bool coloured = false;                   // `colour` replaces the look's own colour
  engine::Color colour{1, 1, 1, 1};
};

struct BuildRecord {
  std::string id;         // unique in the file; names the build's objects
  std::string title;      // vocabulary key of its title
  App app = App::Code;
  std::string file, file3, tutorial, guid, url;
  bool zw2 = true, zw3 = true, authorizedOnly = false;
  float nativeScale = 1;
  std::uint64_t ignore = 0;  // module mask bits that never count as missing
  int connectorBlock = 0, connectorFlat = 0, connectorFlat3 = 0, connectorLego = 0, wheelLarge = 0, wheelSmall = 0;
  std::vector<PartRecord> parts;
};

struct WorkshopList {
  std::string howToUrl;  // the building-instructions page (a setting of the shipped file)
  std::vector<BuildRecord> builds;
};

// The list in `json`, builds in file order; `source` names the input in log lines. Empty with one
// log line when the text is not a workshop list.
WorkshopList ParseWorkshopList(std::string_view json, std::string_view source);
// The shipped list (assets/workshops/workshops.json); empty with one log line when it is missing or bad.
WorkshopList LoadWorkshopList();
inline constexpr std::string_view kWorkshopListFile = "workshops/workshops.json";

// The module kind named as in the file ("Motor", "LedRgb", ...); empty for an unknown name.
std::optional<ModuleType> ModuleTypeNamed(std::string_view name);

}  // namespace workshops
