#include "blocks/catalogue/ScratchFactory.h"

#include <utility>

#include "blocks/catalogue/KindHelpers.h"
#include "blocks/elements/Requirements.h"
#include "blocks/elements/ScratchSession.h"
#include "engine/core/Log.h"
#include "link/Module.h"
#include "link/ZukiInterface.h"
#include "ui/drag/ObjectCreator.h"
#include "ui/kit/Theme.h"
#include "ui/localization/Vocabulary.h"

namespace {

// Holds a screen's factory on the object of its session.
class ScratchFactorySlot : public engine::InheritedComponent {
public:
  ScratchFactory factory;
};

// The function and variable blocks' words before the name.
constexpr std::string_view VariableWord = "variable";
constexpr std::string_view DefinitionWord = "function definition";
constexpr std::string_view CallWord = "function call";
constexpr std::string_view LocalNumberWord = "local number";
constexpr std::string_view LocalBooleanWord = "local boolean";

BlockShape ReporterShape(const ScratchMachine::RuntimeValue& value) {
  if (ScratchMachine::IsBoolean(value)) return BlockShape::Boolean;
  if (ScratchMachine::IsString(value)) return BlockShape::String;
  return BlockShape::Number;
}

}  // namespace

ScratchFactory& ScratchFactory::Of(const engine::GameObject& o) {
  const ScratchSession* session = ScratchSession::Of(&o);
  engine::GameObject* home = session ? session->gameObject() : o.transform().root()->gameObject();
  if (auto* slot = home->GetComponent<ScratchFactorySlot>()) return slot->factory;
  return home->AddComponent<ScratchFactorySlot>()->factory;
}

ScratchFactory& ScratchFactory::Of(const engine::Component& c) { return Of(*c.gameObject()); }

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
  if (name.substr(0, word.size()) != word) return std::nullopt;
  name.remove_prefix(word.size());
  // Only the blank that follows the word is cut: "variable" alone carries the empty name, and
  // "variablex" carries "x".
  if (!name.empty() && name.front() == ' ') name.remove_prefix(1);
  return std::string(name);
}

ScratchElement* ScratchFactory::Create(std::string_view name) {
  ScratchElement* block = nullptr;
  if (auto carried = Carried(name, VariableWord))
    block = CreateVariable(*carried);
  else if (auto carried = Carried(name, DefinitionWord))
    block = CreateFunction(*carried, true);
  else if (auto carried = Carried(name, CallWord))
    block = CreateFunction(*carried, false);
  else if (auto carried = Carried(name, LocalNumberWord))
    block = CreateLocal(*carried, BlockShape::Number);
  else if (auto carried = Carried(name, LocalBooleanWord))
    block = CreateLocal(*carried, BlockShape::Boolean);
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
  builder.Create(entry.shape, std::string(entry.name), Colour(entry.colour), parent);
  entry.parts(builder);
  ScratchElement* block = builder.Build();
  BindRuntime(*block, entry);
  if (entry.requirement.module != ModuleType::None) WireRequirement(*block, entry.requirement);
  // A workspace copy lists the variables of its type at once.
  if (!dock)
    if (auto* statement = block->GetComponent<ScratchUserVariableBlock>())
      if (globalVariables) statement->GlobalVariablesChanged(*globalVariables);
  return block;
}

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
  if (major <= r.majorAbove || major >= r.majorBelow) return false;
  if (r.motors > 0 && Module::NumberAvailableModulesForType(ModuleType::Motor) < r.motors) return false;
  return Module::NumberAvailableModulesForType(r.module) >= r.count;
}

bool ScratchFactory::WorkspaceTest(const BlockRequirement& r, const ScratchElement& block) {
  if (!r.selected) return PaletteTest(r);
  BlockRequirement rest = r;
  rest.module = ModuleType::Motor;
  rest.count = 0;
  if (!PaletteTest(rest)) return false;
  auto* index = block.GetElement<ScratchPopdown>("index");
  return Module::ModuleAvailable(r.module, index ? index->selected : 0);
}

void ScratchFactory::WireRequirement(ScratchElement& block, const BlockRequirement& requirement) {
  auto* req = block.gameObject()->AddComponent<ScratchRequirement>();
  if (dock) {
    req->requirement = [requirement] { return PaletteTest(requirement); };
    return;
  }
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
  if (auto* index = block.GetElement<ScratchPopdown>("index")) index->onSelected = [redim](int) { redim(); };
  block.gameObject()->AddComponent<ScratchConfigurationDependent>()->SetOnConfigurationChanged(redim);
}

ScratchElement* ScratchFactory::CreateVariable(const std::string& name) {
  const ScratchMachine::RuntimeValue* value = globalVariables ? globalVariables->Find(name) : nullptr;
  if (value == nullptr) {
    engine::Log::Warning("ScratchFactory: no variable \"" + name + "\"");
    return nullptr;
  }
  ScratchBuilder builder;
  builder.Create(ReporterShape(*value), "variable " + name, Colour(BlockColour::Variables), parent);
  builder.Text(kit::Text::Plain(name));
  ScratchElement* block = builder.Build();
  block->gameObject()->AddComponent<ScratchUserVariable>()->name = name;
  return block;
}

ScratchElement* ScratchFactory::CreateFunction(const std::string& name, bool definition) {
  const std::vector<ScratchFunctionArgument>* arguments = nullptr;
  if (functions)
    for (const auto& [n, list] : *functions)
      if (n == name) arguments = &list;
  if (arguments == nullptr) {
    engine::Log::Warning("ScratchFactory: no function \"" + name + "\"");
    return nullptr;
  }
  const std::string title = arguments->empty() ? name : arguments->front().text;
  ScratchBuilder builder;
  if (definition) {
    builder.Create(BlockShape::Event, "function definition " + name, Colour(BlockColour::Functions), parent);
    builder.Text(kit::Text::Plain(Zukiworks::Localization::Vocabulary::Instance().Item("blocks.define") + " " + title));
  } else {
    builder.Create(BlockShape::Single, "function call " + name, Colour(BlockColour::Functions), parent);
    builder.Text(kit::Text::Plain(title), ScratchBuilder::StatementLabelWidth);
  }
  for (std::size_t i = 1; i < arguments->size(); ++i) {
    const ScratchFunctionArgument& a = (*arguments)[i];
    if (a.type == "number") {
      if (definition)
        builder.ParamNumber(a.text, a.text);
      else
        builder.Number(a.text, 0, -9999, 9999, "");
    } else if (a.type == "boolean") {
      if (definition)
        builder.ParamBoolean(a.text, a.text);
      else
        builder.Boolean(a.text);
    } else if (a.type == "label") {
      builder.Text(kit::Text::Plain(a.text));
    }
  }
  ScratchElement* block = builder.Build();
  if (definition) {
    block->gameObject()->AddComponent<ScratchFunctionDefinitionBlock>()->_name = name;
    // Dragging a parameter chip of a workspace definition makes that parameter's reporter.
    if (!dock)
      for (ScratchParameterChip* chip : block->gameObject()->GetComponentsInChildren<ScratchParameterChip>(true))
        chip->gameObject()->AddComponent<ObjectCreator>()->instantiateFunc = [kind = chip->kindName,
                                                                             home = chip->ref<ScratchParameterChip>()]() -> engine::GameObject* {
          if (!home) return nullptr;
          ScratchFactory& factory = ScratchFactory::Of(*home.Get());
          engine::GameObject* parent = std::exchange(factory.parent, nullptr);
          ScratchElement* made = factory.Create(kind);
          factory.parent = parent;
          return made ? made->gameObject() : nullptr;
        };
  }
  else
    block->gameObject()->AddComponent<ScratchFunctionBlock>()->name = name;
  return block;
}

ScratchElement* ScratchFactory::CreateLocal(const std::string& name, BlockShape shape) {
  ScratchBuilder builder;
  builder.Create(shape, std::string(shape == BlockShape::Number ? LocalNumberWord : LocalBooleanWord) + " " + name,
                 Colour(BlockColour::Functions), parent);
  builder.Text(kit::Text::Plain(name));
  ScratchElement* block = builder.Build();
  block->gameObject()->AddComponent<ScratchFunctionVariable>()->name = name;
  return block;
}
