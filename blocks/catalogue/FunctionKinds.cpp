// The function families: a function's definition and its calls, built from the workspace's function
// table, and the reporters of a definition's parameters.
#include <utility>

#include "blocks/catalogue/KindHelpers.h"
#include "blocks/catalogue/ScratchFactory.h"
#include "engine/core/Log.h"
#include "ui/drag/ObjectCreator.h"
#include "ui/localization/Vocabulary.h"

namespace blockkinds {
namespace {

// Each word is followed by a space and the chosen name, as in "function call hop". Blocks are
// created under these names and found again by them, so a changed word no longer matches names
// made with the old one.
constexpr std::string_view DefinitionWord = "function definition";
constexpr std::string_view CallWord = "function call";
constexpr std::string_view LocalNumberWord = "local number";
constexpr std::string_view LocalBooleanWord = "local boolean";

// Null means there is no table or no such function; a function with an empty list gives a valid
// pointer. The pointer leads into the factory's table and must not outlive a change to it.
const std::vector<ScratchFunctionArgument>* ArgumentsOf(const ScratchFactory& factory, const std::string& name) {
  if (factory.functions)
    for (const auto& [n, list] : *factory.functions)
      if (n == name) return &list;
  return nullptr;
}

// Dragging a parameter chip of a workspace definition makes that parameter's reporter.
void ChipsMakeReporters(ScratchElement& definition) {
  for (ScratchParameterChip* chip : definition.gameObject()->GetComponentsInChildren<ScratchParameterChip>(true))
    chip->gameObject()->AddComponent<ObjectCreator>()->instantiateFunc = [kind = chip->kindName,
                                                                         home = chip->ref<ScratchParameterChip>()]() -> engine::GameObject* {
      // The chip may be gone by the time of the drag; then nothing is made.
      if (!home) return nullptr;
      ScratchFactory& factory = ScratchFactory::Of(*home.Get());
      // The reporter must be made without a parent, so the factory's own is set aside and put back
      // before the result is tested, even when Create gives null.
      engine::GameObject* parent = std::exchange(factory.parent, nullptr);
      ScratchElement* made = factory.Create(kind);
      factory.parent = parent;
      return made ? made->gameObject() : nullptr;
    };
}

// The definition (a hat with the parameters' chips) or a call (a statement with their slots).
ScratchElement* Function(ScratchFactory& factory, const std::string& name, bool definition) {
  // Definition and call are built from the same list, so their labels and parameters come in the
  // same order.
  const std::vector<ScratchFunctionArgument>* arguments = ArgumentsOf(factory, name);
  if (arguments == nullptr) {
    engine::Log::Warning("ScratchFactory: no function \"" + name + "\"");
    return nullptr;
  }
  // The first entry carries the title and is no parameter. With the entries "hop high" and the
  // number "height", the title is "hop high" and "height" is the only parameter; an empty list
  // falls back to the name.
  const std::string title = arguments->empty() ? name : arguments->front().text;
  const engine::Color colour = factory.Colour(BlockColour::Functions);
  ScratchBuilder builder;
  if (definition) {
    builder.Create(BlockShape::Event, std::string(DefinitionWord) + " " + name, colour, factory.parent, factory.layOut);
    builder.Text(kit::Text::Plain(Zukiworks::Localization::Vocabulary::Instance().Item("blocks.define") + " " + title));
  } else {
    builder.Create(BlockShape::Single, std::string(CallWord) + " " + name, colour, factory.parent, factory.layOut);
    builder.Text(kit::Text::Plain(title), ScratchBuilder::StatementLabelWidth);
  }
  // Starts at 1 to pass over the title. An entry whose type is none of the three adds nothing.
  for (std::size_t i = 1; i < arguments->size(); ++i) {
    const ScratchFunctionArgument& a = (*arguments)[i];
    // A definition shows a chip where a call has a slot. The slot is named by the parameter's
    // text, the name by which Parameter's reporter asks for its argument.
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
    Add<ScratchFunctionDefinitionBlock>(*block)->_name = name;
    // When the factory has a dock, the chips stay plain and make no reporters.
    if (!factory.dock) ChipsMakeReporters(*block);
  } else {
    Add<ScratchFunctionBlock>(*block)->name = name;
  }
  return block;
}

// A family's build function takes only the factory and the name, so these two wrappers supply the
// flag.
ScratchElement* Definition(ScratchFactory& factory, const std::string& name) { return Function(factory, name, true); }
ScratchElement* Call(ScratchFactory& factory, const std::string& name) { return Function(factory, name, false); }

// A parameter's reporter reads the argument of the call that runs the body.
template <BlockShape Shape>
ScratchElement* Parameter(ScratchFactory& factory, const std::string& name) {
  // The shape is a template parameter for the same reason: it picks both the word and the block's
  // form without another argument.
  const std::string_view word = Shape == BlockShape::Number ? LocalNumberWord : LocalBooleanWord;
  ScratchBuilder builder;
  builder.Create(Shape, std::string(word) + " " + name, factory.Colour(BlockColour::Functions), factory.parent,
                 factory.layOut);
  builder.Text(kit::Text::Plain(name));
  ScratchElement* block = builder.Build();
  // The function table is not consulted, so a name that no function lists still gives a block.
  Add<ScratchSimpleVariable>(*block)->value = ScratchMachine::SimpleValue::Argument(name);
  return block;
}

}  // namespace

// Kind names are tested against the words in this order, after the variable families.
std::vector<BlockFamilyEntry> FunctionFamilies() {
  return {{DefinitionWord, Definition},
          {CallWord, Call},
          {LocalNumberWord, Parameter<BlockShape::Number>},
          {LocalBooleanWord, Parameter<BlockShape::Boolean>}};
}

}  // namespace blockkinds
