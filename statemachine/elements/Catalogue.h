#pragma once
// The catalogue of action and trigger kinds: every kind key with its holder and saved record.
// A saved record's "type" picks the kind (exact, case-sensitive); the holder then reads it. Each
// family file (MotionKinds.cpp, LightKinds.cpp, ...) defines its kinds and gives their rows, the
// rows of their settings panels among them.
#include <memory>
#include <optional>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "link/ModuleType.h"
#include "ui/kit/Theme.h"
#include "statemachine/elements/DataHolder.h"
#include "statemachine/elements/PanelForm.h"

// The dock's group a kind is offered in; None: not a plain dock item (its items come from the
// robot's lists: built-in and recorded sounds, recorded infrared codes).
enum class DockGroup { None, Lights, Movement, Specials, Sensors, MotionSensors, Time };

// How a tile's module requirement counts its modules: the one module of its number, every drive
// motor of the motor setup, or the line tracker (which also needs the drive motors).
enum class TileNeed { Module, Drive, Linetracker };

// One row per kind: what the runtime and the file need, and what the editor shows; the editor
// builds the kind's tile and its settings panel (from `form`) from the row.
struct KindEntry {
  std::string_view key{};        // the kind key saved as "type"
  std::string_view recordClass{};  // the record the holder writes ("ActionXml" / "TriggerXml": the base)
  DataHolder* (*addHolder)(engine::GameObject* tile) = nullptr;  // puts the kind's holder on a tile object
  const std::type_info* holder = nullptr;                         // the class of that holder
  std::unique_ptr<ElementXml> (*newRecord)() = nullptr;  // an empty record of its class; null for the base
  std::string_view sprite{};     // UiSprites name of the kind's icon
  std::string_view glyph{};      // the icon's glyph alone, for a tile that shows its setting's colour under it
  std::string_view textKey{};    // vocabulary key of the kind's name
  kit::Kind kind{};              // its module kind, which gives its colour (kit::KindColour)
  ModuleType module = ModuleType::None;  // the module its tile needs (None: the main block alone)
  DockGroup dock = DockGroup::None;  // where the dock offers it, in catalogue order
  TileNeed need = TileNeed::Module;
  std::optional<PanelForm> form{};  // the rows of the kind's settings panel; none: the kind has no panel
};

// A family's row for a kind with holder H: the row as the family gives it (key, looks, module,
// dock), with the holder and, when H has a record of its own, the record class taken from H.
template <class H, class Base>
KindEntry KindOf(KindEntry row) {
  row.addHolder = [](engine::GameObject* tile) -> DataHolder* { return tile->AddComponent<H>(); };
  row.holder = &typeid(H);
  if constexpr (requires { typename H::Record; }) {
    static_assert(std::is_base_of_v<Base, typename H::Record>, "an action kind saves an action record, a trigger kind a trigger record");
    row.recordClass = H::Record::ClassName;
    row.newRecord = []() -> std::unique_ptr<ElementXml> { return std::make_unique<typename H::Record>(); };
  } else if (row.recordClass.empty()) {
    row.recordClass = std::is_same_v<Base, ActionXml> ? "ActionXml" : "TriggerXml";
  }
  return row;
}
template <class H>
KindEntry ActionKind(KindEntry row) { return KindOf<H, ActionXml>(row); }
template <class H>
KindEntry TriggerKind(KindEntry row) { return KindOf<H, TriggerXml>(row); }

// The rows of each family, in catalogue order (one file each).
namespace smkinds {
std::vector<KindEntry> MotionKinds();
std::vector<KindEntry> LightKinds();
std::vector<KindEntry> SoundKinds();
std::vector<KindEntry> ControlKinds();
std::vector<KindEntry> ScreenKinds();
std::vector<KindEntry> DisplayKinds();
std::vector<KindEntry> SensorTriggerKinds();
std::vector<KindEntry> TimeTriggerKinds();
}  // namespace smkinds

class Catalogue {
public:
  // The 19 action kinds and 17 trigger kinds, in catalogue order.
  static const std::vector<KindEntry>& Actions();
  static const std::vector<KindEntry>& Triggers();
  static const KindEntry* FindAction(std::string_view key);
  static const KindEntry* FindTrigger(std::string_view key);

  // A bare tile object for a kind: the tile component with the key, then the kind's holder, without
  // the editor's looks (the flow editor's builder, headless workspaces, tests). Null, and logged,
  // for an unknown key.
  static engine::GameObject* MakeActionTile(std::string_view key, engine::GameObject* parent = nullptr);
  static engine::GameObject* MakeTriggerTile(std::string_view key, engine::GameObject* parent = nullptr);
};
