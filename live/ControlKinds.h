#pragma once
// The live panel's thirteen control kinds as rows of one table: the kind text saved in files,
// the robot module it belongs to, how many indices it has, which derived record it must carry,
// its size in grid cells, its sprite, caption key and colour. Templates, the menu, the loader
// and the checks all read this table; nothing switches over kinds.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "link/ModuleType.h"
#include "live/ControlXml.h"
#include "ui/kit/Theme.h"

struct ControlKind {
  std::string_view key;        // the kind text of files ("motor")
  ModuleType module;           // the module whose presence the control needs; None: the main block
  int indices;                 // module indices 0 .. indices - 1
  ControlXml::Record record;   // the derived record a saved control of this kind must carry
  int width, height;           // cells
  std::string_view sprite;     // UiSprites name
  std::string_view textKey;    // vocabulary key of the caption
  kit::Kind colour;            // theme kind colour (the drop highlight, the menu entry)
  std::string_view indexIcons{};  // prefix of one sprite per index ("sound_": sound_1 ...); empty: `sprite` for all
};

struct ControlKinds {
  // All thirteen, in the order of the kind texts of the file format.
  static std::span<const ControlKind> All();
  // The row of a kind text; null for any other text.
  static const ControlKind* Find(std::string_view key);
  // Why a loaded control cannot be placed ("unknown type", "index 7 out of 0-5", "missing
  // MotorXml"), or nullopt when it can.
  static std::optional<std::string> Problem(const ControlXml& xml);
  // The picture of one index: its own when the kind has one per index, else the kind's.
  static std::string Icon(const ControlKind& kind, int index);
};
