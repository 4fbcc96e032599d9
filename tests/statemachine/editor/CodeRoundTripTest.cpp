// State-machine programs made at random with the editor's tiles (every action and trigger kind,
// loops and their members, arrows into the start state, both ways between two states, into and out
// of loops, "or" and "and" arrows), saved, loaded into a fresh workspace and saved again: the two
// files are the same, the loaded tiles equal the made ones (ids up to a renaming), each state's
// outgoing arrows keep their order, and both compile into the same runtime.
#include <map>
#include <random>
#include <set>

#include "statemachine/editor/CodeProgramFixture.h"
#include "statemachine/editor/LoopStateContainer.h"
#include "statemachine/editor/ProgramCompiler.h"
#include "statemachine/editor/ProgramLoader.h"
#include "statemachine/editor/ProjectCode.h"
#include "engine/core/Log.h"
#include "link/MotorSetup.h"
#include "statemachine/elements/Action.h"
#include "statemachine/elements/Trigger.h"
#include "support/RuntimeShape.h"

using codetest::CodeProgramTest;

namespace {

class CodeRoundTrip : public CodeProgramTest {
protected:
  std::string Saved(const State* start) {
    return Zukiworks::Orrery::ProjectFile::Write(ProjectCode::BuildProgram(*workspace, start, setup));
  }
  void FreshWorkspace() {
    engine::Destroy(workspace->gameObject());
    Step(1);
    workspace = engine::GameObject::CreateWith<engine::RectTransform>("Workspace", content)->AddComponent<StateContainer>();
  }
  // A tile of `key` with element number `element` on `s`; false when the state refuses it.
  static bool Put(State* s, const std::string& key, int element) {
    engine::GameObject* tile = CodeTiles::MakeActionTile(key, nullptr);
    if (!tile) return false;
    tile->GetComponent<DataHolder>()->SetElementNumber(element);
    auto* container = s->GetComponent<ActionContainer>();
    if (!container->AddAction(tile->GetComponent<::Action>())) {
      engine::Destroy(tile);
      return false;
    }
    // As a drop onto the state does: the state grows to its tiles.
    container->RefreshSize(false);
    container->RefreshActionPositions(false);
    return true;
  }

  // Names that survive a save and a load: a top-level tile's place, a member's place in its loop.
  std::map<const State*, std::string> Names() const {
    std::map<const State*, std::string> out;
    int i = 0;
    for (const State* s : workspace->states()) {
      out[s] = std::to_string(i);
      if (LoopStateContainer* loop = s->Loop()) {
        int j = 0;
        for (const State* m : loop->states()) out[m] = std::to_string(i) + "." + std::to_string(j++);
      }
      ++i;
    }
    return out;
  }
  std::string NameOf(const State* s) const {
    auto names = Names();
    auto it = names.find(s);
    return it == names.end() ? "?" : it->second;
  }
  // Every tile as text, in the workspace's order, with ids replaced by names.
  std::vector<std::string> Tiles() const {
    std::vector<std::string> out;
    auto tile = [&](const State* s) {
      std::string line = NameOf(s) + " at " + std::to_string(s->transform().localPosition().x) + "," +
                         std::to_string(s->transform().localPosition().y) + ":";
      if (const auto* c = s->GetComponent<ActionContainer>())
        for (const ::Action* a : c->Actions()) {
          const auto* holder = a->GetComponent<DataHolder>();
          line += " " + a->gameObject()->name() + "#" + std::to_string(holder ? holder->CreateActionXml()->index : -1);
        }
      line += " out:";
      for (const Transition* t : s->outs()) {
        line += std::string(" ") + (t->orOperator ? "or" : "and") + "->" + (t->to() ? NameOf(t->to()) : "none") + "[";
        for (const ::Trigger* tr : t->Triggers()) line += tr->gameObject()->name() + " ";
        line += "]";
      }
      return line;
    };
    for (const State* s : workspace->states()) {
      out.push_back(tile(s));
      if (LoopStateContainer* loop = s->Loop()) {
        out.back() += " loop " + std::to_string(loop->count());
        for (const State* m : loop->states()) out.push_back("  " + tile(m));
      }
    }
    return out;
  }
  std::vector<std::string> Runtime() const {
    StateMachine::StateMachine machine;
    ProgramCompiler::Build(*workspace, machine);
    // Runtime states are the plain states and the loop members, by their entry ids.
    std::map<int, std::string> byId;
    for (const auto& [tile, name] : Names())
      if (!tile->Loop()) byId[Id(tile)] = name;
    auto shape = testsupport::RuntimeShape(machine, [&](int id) {
      auto it = byId.find(id);
      return it == byId.end() ? "id " + std::to_string(id) : it->second;
    });
    machine.Clear();
    return shape;
  }

  MotorSetup setup;
};

}  // namespace

TEST_F(CodeRoundTrip, RandomProgramsComeBackAsTheyWereMade) {
  const auto& actions = Catalogue::Actions();
  const auto& triggers = Catalogue::Triggers();
  std::set<std::string> actionKinds, triggerKinds;
  int loops = 0;
  for (unsigned seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    int nextAction = static_cast<int>(seed * 7), nextTrigger = static_cast<int>(seed * 5);
    auto fill = [&](State* s, int count) {
      for (int k = 0; k < count; ++k) {
        const std::string key(actions[static_cast<std::size_t>(nextAction++) % actions.size()].key);
        if (Put(s, key, pick(0, 3))) actionKinds.insert(key);
      }
    };

    // Plain states and loops side by side; the first plain state starts.
    std::vector<State*> tiles;  // the arrows' ends: plain states and loops
    std::vector<State*> members;
    const int count = pick(3, 7);
    for (int i = 0; i < count; ++i) {
      const float x = static_cast<float>(i * 400 - 1200), y = static_cast<float>(pick(-5, 5) * 40);
      if (i > 0 && pick(0, 3) == 0) {
        State* loop = CodeTiles::MakeLoop(workspace->container(), {x, y, 0}, pick(0, 4));
        auto* c = loop->GetComponent<LoopStateContainer>();
        const int inside = pick(1, 3);
        for (int j = 0; j < inside; ++j) {
          State* m = CodeTiles::MakeState(c->container(), {static_cast<float>(j * 200), 0, 0});
          fill(m, pick(1, 3));
          c->PinState(m);
          members.push_back(m);
        }
        c->PlaceStates();
        workspace->PinState(loop);
        tiles.push_back(loop);
        ++loops;
      } else {
        State* s = CodeTiles::MakeState(workspace->container(), {x, y, 0});
        fill(s, pick(i == 0 ? 1 : 0, 5));
        workspace->PinState(s);
        tiles.push_back(s);
      }
    }
    auto arrow = [&](State* from, State* to) {
      Transition* t = CodeTiles::MakeArrow(workspace->container(), from, to, pick(0, 1) == 1);
      const int n = pick(0, Transition::kMaxTriggers);
      for (int k = 0; k < n; ++k) {
        const std::string key(triggers[static_cast<std::size_t>(nextTrigger++) % triggers.size()].key);
        engine::GameObject* tile = CodeTiles::MakeTriggerTile(key, nullptr);
        ASSERT_NE(tile, nullptr) << key;
        tile->GetComponent<DataHolder>()->SetElementNumber(pick(0, 3));
        ASSERT_TRUE(t->AddTrigger(tile->GetComponent<::Trigger>())) << key;
        triggerKinds.insert(key);
      }
    };
    arrow(tiles.back(), tiles.front());  // back into the start
    arrow(tiles[1], tiles[2]);           // both ways
    arrow(tiles[2], tiles[1]);
    const int more = pick(0, 2 * count);
    for (int k = 0; k < more; ++k) {
      State* from = tiles[static_cast<std::size_t>(pick(0, count - 1))];
      State* to = tiles[static_cast<std::size_t>(pick(0, count - 1))];
      arrow(from, to);
    }
    if (HasFatalFailure()) return;
    Step(1);
    // Now and then the start marker sits on a loop member.
    State* start = !members.empty() && pick(0, 2) == 0 ? members.front() : tiles.front();

    const std::vector<std::string> tilesMade = Tiles();
    const std::vector<std::string> runtimeMade = Runtime();
    const std::string first = Saved(start);
    const std::string startName = NameOf(start);
    auto record = ProjectCode::Read(first);
    ASSERT_TRUE(record);

    FreshWorkspace();
    engine::LogCapture log;
    LoadedProgram program = ProgramLoader::Load(*record, *workspace, &setup);
    Step(1);
    ASSERT_TRUE(program.start);
    EXPECT_EQ(Saved(program.start.Get()), first);
    EXPECT_EQ(NameOf(program.start.Get()), startName);
    EXPECT_EQ(Tiles(), tilesMade);
    EXPECT_EQ(Runtime(), runtimeMade);
    EXPECT_FALSE(log.ContainsPrefix("Program:")) << ::testing::PrintToString(log.Lines());
    FreshWorkspace();
  }
  EXPECT_EQ(actionKinds.size(), actions.size());
  EXPECT_EQ(triggerKinds.size(), triggers.size());
  EXPECT_GT(loops, 5);
}
