/*
 * Resolves a kind name in two stages: prefix families, whose names carry a word chosen by the
 * child, are tried first, then the table of fixed kinds. A fixed kind is built by its row's parts
 * function, given its runtime, and then wired to a requirement test if it needs a module. The
 * factory's public fields steer all of this, so a caller sets parent, dock, layOut and the tables
 * before calling Create. Palette and workspace copies part ways at the requirement: the first
 * tests module counts, the second can test the chosen slot and dims itself again on changes.
 */
#include "blocks/catalogue/ScratchFactory.h"

#include <utility>

#include "blocks/catalogue/KindHelpers.h"
#include "blocks/elements/Requirements.h"
#include "blocks/elements/ScratchSession.h"
#include "blocks/elements/ScratchVariableChoice.h"
#include "engine/core/Log.h"
#include "link/Module.h"
#include "link/ZukiInterface.h"
#include "ui/kit/Theme.h"

namespace {

// Holds a screen's factory on the object of its session.
class ScratchFactorySlot : public engine::InheritedComponent {
public:
  // Held by value, so references handed out by Of last no longer than this component.
  ScratchFactory factory;
};

}  // namespace

ScratchFactory& ScratchFactory::Of(const engine::GameObject& o) {
  const ScratchSession* session = ScratchSession::Of(&o);
  engine::GameObject* home = session ? session->gameObject() : o.transform().root()->gameObject();
  if (auto* slot = home->GetComponent<ScratchFactorySlot>()) return slot->factory;
  return home->AddComponent<ScratchFactorySlot>()->factory;
}

ScratchFactory& ScratchFactory::Of(const engine::Component& c) { return Of(*c.gameObject()); }

// Event and Flow start with the same colour; Servo and Operators are even blends of two kit
// colours.
ScratchFactory::ScratchFactory() {
  using kit::Kind;
  const auto set = [this](BlockColour c, engine::Color value) { colours[static_cast<std::size_t>(c)] = value; };
  set(BlockColour::Event, kit::KindColour(Kind::Control));
  set(BlockColour::Motion, kit::KindColour(Kind::Motion));
  // Servo kinds sit among the motion kinds but must be told apart from them at a glance.
  set(BlockColour::Servo, engine::Color::Lerp(kit::KindColour(Kind::Motion), kit::KindColour(Kind::Display), 0.5f));
  set(BlockColour::Visuals, kit::KindColour(Kind::Light));
  set(BlockColour::Sounds, kit::KindColour(Kind::Sound));
  set(BlockColour::Functions, kit::KindColour(Kind::Display));
  set(BlockColour::Variables, kit::KindColour(Kind::Time));
  set(BlockColour::Flow, kit::KindColour(Kind::Control));
  set(BlockColour::Operators, engine::Color::Lerp(kit::KindColour(Kind::Control), kit::KindColour(Kind::Sensors), 0.5f));
  set(BlockColour::Sensing, kit::KindColour(Kind::Sensors));
}

std::optional<std::string> ScratchFactory::Carried(std::string_view name, std::string_view word) {
  // A name shorter than the word is safe here: substr stops at its end and the comparison fails.
  if (name.substr(0, word.size()) != word) return std::nullopt;
  name.remove_prefix(word.size());
  // Only the blank that follows the word is cut: "variable" alone carries the empty name, and
  // "variablex" carries "x".
  if (!name.empty() && name.front() == ' ') name.remove_prefix(1);
  // Copied, since the view points into the caller's text. "local number speed" with the word
  // "local number" gives "speed".
  return std::string(name);
}

ScratchElement* ScratchFactory::Create(std::string_view name) {
  ScratchElement* block = nullptr;
  const BlockFamilyEntry* family = nullptr;
  std::optional<std::string> carried;
  // The condition tests whether a value is present, not its text, so an empty carried name still
  // matches. The first matching row wins, so the order of the rows matters where one word begins
  // another.
  for (const BlockFamilyEntry& row : BlockKinds::Families())
    if ((carried = Carried(name, row.word))) {
      family = &row;
      break;
    }
  if (family)
    block = family->build(*this, *carried);
  else if (const BlockKindEntry* entry = BlockKinds::Find(name))
    block = CreateFixed(*entry);
  else
    engine::Log::Warning("ScratchFactory: unknown block kind \"" + std::string(name) + "\"");
  // The object keeps the kind name as given, which the program file saves.
  if (block) block->gameObject()->SetName(std::string(name));
  return block;
}

ScratchElement* ScratchFactory::CreateFixed(const BlockKindEntry& entry) {
  ScratchBuilder builder;
  builder.Create(entry.shape, std::string(entry.name), Colour(entry.colour), parent, layOut);
  entry.parts(builder);
  ScratchElement* block = builder.Build();
  // Runs after Build, so a row's own binding finds the finished parts.
  BindRuntime(*block, entry);
  if (entry.requirement.module != ModuleType::None) WireRequirement(*block, entry.requirement);
  // A workspace copy lists the variables of its type at once.
  if (!dock)
    if (auto* choice = block->GetComponent<ScratchVariableChoice>())
      if (globalVariables) choice->GlobalVariablesChanged(*globalVariables);
  return block;
}

// Unset fields are skipped, so a row with an empty runtime and no binding gets nothing here. The
// row's binding goes last and can rely on the generic components.
void ScratchFactory::BindRuntime(ScratchElement& block, const BlockKindEntry& entry) {
  const KindRuntime& runtime = entry.runtime;
  if (runtime.run) blockkinds::CommandBlock(block, runtime.run);
  if (runtime.sensor) block.gameObject()->AddComponent<ScratchSensorVariable>()->source = runtime.sensor;
  if (runtime.loop) block.gameObject()->AddComponent<ScratchLoopBlock>()->rule = runtime.loop;
  if (runtime.evaluate) block.gameObject()->AddComponent<ScratchOperatorVariable>()->evaluate = runtime.evaluate;
  if (entry.bind) entry.bind(block);
}

bool ScratchFactory::PaletteTest(const BlockRequirement& r) {
  const int major = ZukiInterface::MajorVersion(ZukiInterface::firmwareVersion());
  // Both bounds are exclusive: with majorBelow 3, major version 2 passes and 3 does not.
  if (major <= r.majorAbove || major >= r.majorBelow) return false;
  if (r.motors > 0 && Module::NumberAvailableModulesForType(ModuleType::Motor) < r.motors) return false;
  return Module::NumberAvailableModulesForType(r.module) >= r.count;
}

bool ScratchFactory::WorkspaceTest(const BlockRequirement& r, const ScratchElement& block) {
  if (!r.selected) return PaletteTest(r);
  // Reuses the palette test for firmware and motors only: a count of 0 makes its final module
  // check pass, leaving the module itself to the slot test below.
  BlockRequirement rest = r;
  rest.module = ModuleType::Motor;
  rest.count = 0;
  if (!PaletteTest(rest)) return false;
  auto* index = block.GetElement<ScratchPopdown>("index");
  // A block without an "index" drop-down is tested on slot 0.
  return Module::ModuleAvailable(r.module, index ? index->selected : 0);
}

void ScratchFactory::WireRequirement(ScratchElement& block, const BlockRequirement& requirement) {
  auto* req = block.gameObject()->AddComponent<ScratchRequirement>();
  if (dock) {
    // Captures the requirement by value, so the test does not depend on the caller's reference
    // later.
    req->requirement = [requirement] { return PaletteTest(requirement); };
    return;
  }
  // The test outlives this call, so it holds a Ref and reports the requirement as unmet when the
  // block is gone.
  engine::Ref<ScratchElement> self = block.ref<ScratchElement>();
  req->requirement = [requirement, self] {
    const ScratchElement* e = self.Get();
    return e != nullptr && WorkspaceTest(requirement, *e);
  };
  auto* dimmer = block.gameObject()->AddComponent<ScratchDimmer>();
  engine::Ref<ScratchDimmer> dim = dimmer->ref<ScratchDimmer>();
  const auto redim = [dim] {
    if (ScratchDimmer* d = dim.Get()) d->Dim();
  };
  // The new index is ignored because the test reads the drop-down itself. Choosing another slot
  // can change the result, as can a change of the robot's configuration, so both lead to the same
  // redim.
  if (auto* index = block.GetElement<ScratchPopdown>("index")) index->onSelected = [redim](int) { redim(); };
  block.gameObject()->AddComponent<ScratchConfigurationDependent>()->SetOnConfigurationChanged(redim);
}
