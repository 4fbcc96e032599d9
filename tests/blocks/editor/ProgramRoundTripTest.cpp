// Block programs made at random through the factory and the connectors, as the editor makes them
// (every fixed kind, variables of each type and their blocks, functions with parameters, their
// definitions, calls and locals, reporters in number, boolean and text slots, loops and if-else
// nested, watched reporters, a stack of 1,000 blocks and a nesting 40 deep), saved, loaded into a
// fresh workspace and saved again: the two files are the same, the loaded blocks equal the made
// ones and draw the same words, and every start block compiles into the same runtime chain.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include "blocks/catalogue/BlockKinds.h"
#include "blocks/machine/Block.h"
#include "blocks/machine/IBlock.h"
#include "blocks/machine/Variable.h"
#include "blocks/editor/ProgramFixture.h"
#include "engine/ui/Text.h"

namespace blocks_test {
namespace {

class ProgramRoundTrip : public ProgramFixture {
protected:

  // The words a block draws itself, in order (not those of the blocks plugged into it or hanging
  // below it): what the child sees, a slot's stray "false" included.
  static std::string Drawn(const ScratchElement& block) {
    std::string out;
    for (const engine::Text* t : block.gameObject()->GetComponentsInChildren<engine::Text>()) {
      if (t->text().empty()) continue;
      const engine::GameObject* owner = t->gameObject();
      while (owner && !owner->GetComponent<ScratchBlock>() && !owner->GetComponent<ScratchVariable>()) owner = owner->parent();
      if (owner == block.gameObject()) out += " '" + t->text() + "'";
    }
    return out;
  }

  // The blocks under `root` as text, from the scene (not from the record): each top-level block
  // with its place, then depth first its parts' values and drawn words, what hangs on each
  // connector and what is plugged into each slot. Iterative, so a long stack is no deep recursion
  // here either.
  static std::vector<std::string> Shape(engine::GameObject* root) {
    std::vector<std::string> out;
    std::vector<std::pair<const ScratchElement*, std::string>> todo;
    for (int i = root->childCount() - 1; i >= 0; --i)
      if (auto* e = root->child(i)->GetComponent<ScratchElement>()) {
        const engine::Vector3 p = e->transform().localPosition();
        todo.emplace_back(e, "top " + std::to_string(p.x) + "," + std::to_string(p.y));
      }
    while (!todo.empty()) {
      auto [e, where] = todo.back();
      todo.pop_back();
      std::string line = where + ": " + e->gameObject()->name();
      std::vector<std::pair<const ScratchElement*, std::string>> inner;
      for (const auto& [id, part] : e->Elements()) {
        if (!part) continue;
        if (auto* n = dynamic_cast<const ScratchNumberVariable*>(part.Get()))
          line += " " + id + "=" + std::to_string(n->numpad() ? n->numpad()->Value() : 0);
        if (auto* s = dynamic_cast<const ScratchStringVariable*>(part.Get())) line += " " + id + "='" + s->text() + "'";
        if (auto* pop = part.Get()->GetComponent<ScratchPopdown>()) line += " " + id + "#" + std::to_string(pop->selected);
        if (auto* slot = dynamic_cast<const ScratchSlot*>(part.Get()))
          if (ScratchVariableConnector* c = slot->connector(); c && c->variable()) inner.emplace_back(c->variable(), "slot " + id);
      }
      if (auto* b = dynamic_cast<const ScratchBlock*>(e))
        for (std::size_t c = 0; c < b->connectors.size(); ++c)
          if (ScratchBlock* next = b->connectors[c] ? b->connectors[c]->next() : nullptr)
            inner.emplace_back(next, "connector " + std::to_string(c));
      out.push_back(line + " drawn" + Drawn(*e));
      for (auto it = inner.rbegin(); it != inner.rend(); ++it) todo.push_back(*it);
    }
    return out;
  }

  // Each start block's compiled chain: the runtime class of every block and of its inputs.
  static std::vector<std::string> Runtime(engine::GameObject* root) {
    std::vector<std::string> out;
    for (ScratchBlock* b : root->GetComponentsInChildren<ScratchBlock>(true)) {
      if (!b->startBlock) continue;
      auto* source = b->GetComponent<ScratchMachine::IBlock>();
      if (!source) continue;
      ScratchMachine::Interpreter interpreter;
      ScratchMachine::Machine machine(interpreter);
      std::string line;
      for (ScratchMachine::Block* block = source->Compile()(machine); block; block = block->Next()) {
        line += std::string(block->ClassName()) + "(";
        std::vector<ScratchMachine::Variable*> inputs = block->Inputs();
        for (std::size_t i = 0; i < inputs.size(); ++i) {
          if (!inputs[i]) continue;
          line += std::string(typeid(*inputs[i]).name()) + " ";
          for (ScratchMachine::Variable* v : inputs[i]->Inputs()) inputs.push_back(v);
        }
        line += ") ";
      }
      out.push_back(line);
    }
    return out;
  }
};

struct Kinds {
  std::vector<std::string> statements, numbers, booleans, strings;
};

Kinds Catalogue() {
  Kinds k;
  for (const BlockKindEntry& kind : BlockKinds::All()) {
    const std::string name(kind.name);
    if (name == "start") continue;
    switch (kind.shape) {
      case BlockShape::Single: case BlockShape::Double: case BlockShape::Triple: k.statements.push_back(name); break;
      case BlockShape::Number: k.numbers.push_back(name); break;
      case BlockShape::Boolean: k.booleans.push_back(name); break;
      case BlockShape::String: k.strings.push_back(name); break;
      default: break;
    }
  }
  return k;
}

TEST_F(ProgramRoundTrip, RandomProgramsComeBackAsTheyWereMade) {
  const Kinds kinds = Catalogue();
  std::set<std::string> seen;
  // The kinds are taken in turn across all seeds, so each one is made somewhere.
  int nextStatement = 0;
  int nextReporter[3] = {};  // one turn for each list of reporters: numbers, booleans, texts
  for (unsigned seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    variables.Clear();
    functions.clear();
    motors = MotorSetup{};
    motors.SetRotation(pick(0, 5), MotorController::Rotation::Ignore);
    motors.reverse = pick(0, 1) == 1;
    variables.Set("speed", static_cast<float>(pick(-10, 10)) / 2);
    variables.Set("done", pick(0, 1) == 1);
    variables.Set("word", std::string(pick(0, 1) ? "hi, <there>" : ""));
    functions.push_back({"hop", {{"label", "jump"}, {"number", "height"}, {"boolean", "fast"}}});
    const std::vector<std::string> numbers = [&] {
      auto v = kinds.numbers;
      v.insert(v.end(), {"variable speed", "local number height"});
      return v;
    }();
    const std::vector<std::string> booleans = [&] {
      auto v = kinds.booleans;
      v.insert(v.end(), {"variable done", "local boolean fast"});
      return v;
    }();
    const std::vector<std::string> strings = [&] {
      auto v = kinds.strings;
      v.push_back("variable word");
      return v;
    }();
    std::vector<std::string> statements = kinds.statements;
    statements.push_back("function call hop");

    // Plugs reporters into some empty slots of `e`, and into theirs, two levels deep.
    std::function<void(ScratchElement*, int)> plug = [&](ScratchElement* e, int depth) {
      if (depth > 2) return;
      for (const auto& [id, part] : e->Elements()) {
        auto* slot = dynamic_cast<ScratchSlot*>(part.Get());
        ScratchVariableConnector* c = slot ? slot->connector() : nullptr;
        if (!c || c->variable() || pick(0, 1) != 0) continue;
        const int which = (c->type & ScratchVariable::Number) ? 0 : (c->type & ScratchVariable::Boolean) ? 1 : 2;
        const std::vector<std::string>& list = which == 0 ? numbers : which == 1 ? booleans : strings;
        // Each list in turn, so every reporter kind is plugged somewhere across the seeds.
        const std::string kind = list[static_cast<std::size_t>(nextReporter[which]++) % list.size()];
        ScratchElement* r = Make(kind, content);
        if (!r) continue;
        seen.insert(kind);
        c->Connect(static_cast<ScratchVariable*>(r));
        plug(r, depth + 1);
      }
    };
    auto statement = [&]() -> ScratchBlock* {
      const std::string kind = statements[static_cast<std::size_t>(nextStatement++) % statements.size()];
      ScratchElement* e = Make(kind, content);
      if (!e) return nullptr;
      seen.insert(kind);
      if (auto* pop = e->GetComponent<ScratchPopdown>(); pop && !pop->values().empty()) pop->Select(pick(0, static_cast<int>(pop->values().size()) - 1));
      for (const auto& [id, part] : e->Elements())
        if (auto* n = dynamic_cast<ScratchNumberVariable*>(part.Get()); n && n->numpad()) n->numpad()->SetValue(static_cast<float>(pick(-20, 20)) / 4);
      plug(e, 0);
      return static_cast<ScratchBlock*>(e);
    };
    // A stack below `top`, with inner stacks in its loops and if-else blocks.
    std::function<void(ScratchBlock*, int, int)> grow = [&](ScratchBlock* top, int length, int depth) {
      ScratchBlock* at = top;
      for (int i = 0; i < length; ++i) {
        ScratchBlock* b = statement();
        if (!b) continue;
        at->MainConnector()->Connect(b);
        at = b;
        for (std::size_t inner = 1; inner < b->connectors.size(); ++inner)
          if (depth < 3 && pick(0, 1) == 0)
            if (ScratchBlock* first = statement()) {
              b->connectors[inner]->Connect(first);
              grow(first, pick(0, 3), depth + 1);
            }
      }
    };

    const int stacks = pick(1, 3);
    for (int s = 0; s < stacks; ++s) {
      ScratchElement* start = Make("start", content);
      start->transform().SetLocalPosition({static_cast<float>(s * 600), static_cast<float>(pick(-10, 10) * 50), 0});
      grow(static_cast<ScratchBlock*>(start), pick(1, 12), 0);
    }
    ScratchElement* definition = Make("function definition hop", content);
    definition->transform().SetLocalPosition({-800, 0, 0});
    grow(static_cast<ScratchBlock*>(definition), pick(0, 4), 0);
    if (seed == 1) {  // one stack of 1,000 blocks
      ScratchElement* start = Make("start", content);
      start->transform().SetLocalPosition({3000, 0, 0});
      ScratchBlock* at = static_cast<ScratchBlock*>(start);
      for (int i = 1; i < 1000; ++i) {
        ScratchBlock* b = static_cast<ScratchBlock*>(Make(i % 3 ? "wait" : "set led", content));
        at->MainConnector()->Connect(b);
        at = b;
      }
    }
    if (seed == 2) {  // loops nested 40 deep
      ScratchElement* start = Make("start", content);
      start->transform().SetLocalPosition({-3000, 0, 0});
      ScratchBlock* at = static_cast<ScratchBlock*>(start);
      std::size_t into = 0;
      for (int i = 0; i < 40; ++i) {
        ScratchBlock* loop = static_cast<ScratchBlock*>(Make(i % 2 ? "forever" : "if else", content));
        at->connectors[into]->Connect(loop);
        at = loop;
        into = 1;
      }
    }
    std::vector<ScratchVariable*> watches;
    if (pick(0, 1)) watches.push_back(static_cast<ScratchVariable*>(Make("variable speed", content)));
    if (pick(0, 1)) watches.push_back(static_cast<ScratchVariable*>(Make("variable word", content)));
    Frame(2);

    const std::vector<std::string> shapeMade = Shape(content), runtimeMade = Runtime(content);
    const ScratchMachine::VariableMap savedVariables = variables;
    const std::string first = SaveAndForget(watches);

    log.Clear();
    ASSERT_GE(Load(first), 0);
    Frame(2);
    EXPECT_FALSE(log.ContainsPrefix("ScratchProgramFile:")) << ::testing::PrintToString(log.Lines());
    EXPECT_EQ(variables.Entries(), savedVariables.Entries());
    EXPECT_EQ(watched.size(), watches.size());
    EXPECT_EQ(SavedAgain(), first);
    EXPECT_EQ(Shape(loaded), shapeMade);
    EXPECT_EQ(Runtime(loaded), runtimeMade);

    engine::StaticState::ResetAll();
    content = Rect("Content", nullptr);
    content->SetTag("Content");
  }
  for (const auto* list : {&kinds.statements, &kinds.numbers, &kinds.booleans, &kinds.strings})
    for (const std::string& kind : *list) EXPECT_TRUE(seen.count(kind)) << kind << " was never made";
}

}  // namespace
}  // namespace blocks_test
