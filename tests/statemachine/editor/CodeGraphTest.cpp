// The tiles as a graph: state ids, the five-tile states, loops and their row, arrows, and the
// program on the screen saved to a record and built again from it.
#include "statemachine/editor/CodeProgramFixture.h"
#include "statemachine/editor/ProgramCompiler.h"
#include "statemachine/editor/LoopCreator.h"
#include "statemachine/editor/LoopStateContainer.h"
#include "statemachine/editor/ProgramLoader.h"
#include "statemachine/editor/ProgramStep.h"
#include "statemachine/editor/ProjectCode.h"
#include "engine/core/Log.h"
#include "link/Module.h"
#include "link/ModuleRequirement.h"
#include "link/MotorSetup.h"
#include "statemachine/editor/CodeLooks.h"
#include "statemachine/editor/TriggerTile.h"
#include "statemachine/elements/Action.h"

using codetest::CodeProgramTest;

namespace {

// Tests lay out tiles on workspace with the base fixture's helpers, let frames pass where a
// destroy or a layout has to take effect, then compare tiles, compiled machine or saved text.
class CodeGraph : public CodeProgramTest {
protected:
  // Turns what is on workspace into the project file's text, so that two programs can be compared
  // as whole strings. It reads workspace and setup as they are at the call: a test that loads into
  // others must assign them here before saving again.
  std::string Saved(const State* start) {
    return Zukiworks::Orrery::ProjectFile::Write(ProjectCode::BuildProgram(*workspace, start, setup));
  }
  MotorSetup setup;
};

}  // namespace

TEST_F(CodeGraph, StatesTakeTheSmallestFreeIdAndThe256thIsRefused) {
  State* a = NewState(0);
  State* b = NewState(0);
  State* c = NewState(0);
  EXPECT_EQ(std::vector<int>({Id(a), Id(b), Id(c)}), std::vector<int>({1, 2, 3}));
  engine::Destroy(b->gameObject());
  Step(1);
  EXPECT_EQ(Id(NewState(0)), 2);  // the gap is filled; the others keep theirs
  EXPECT_EQ(Id(a), 1);
  // A state waiting for its destroy point holds no id; its end does not free the id of the one
  // that took it over.
  engine::Destroy(a->gameObject());
  State* heir = NewState(0);
  EXPECT_EQ(Id(heir), 1);
  Step(1);
  // The heir holds 1, the filled gap 2 and c 3, so the next id is 4; the late end of a must not
  // have freed 1 a second time.
  EXPECT_EQ(Id(NewState(0)), 4);
  EXPECT_EQ(Id(heir), 1);
  for (int i = 5; i <= 255; ++i) ASSERT_NE(NewState(0), nullptr);
  engine::LogCapture log;
  EXPECT_EQ(CodeTiles::MakeState(workspace->container(), {}), nullptr);
  EXPECT_TRUE(log.Contains("No state made: a program holds at most 255 states"));
}

TEST_F(CodeGraph, AStateHoldsFiveTilesAndGoesWhenTheLastLeaves) {
  State* s = NewState(0, {"sound", "sound", "sound", "sound", "sound"});
  auto* container = s->GetComponent<ActionContainer>();
  auto* sixth = Catalogue::MakeActionTile("motor")->GetComponent<::Action>();
  EXPECT_FALSE(container->AddAction(sixth));
  EXPECT_EQ(sixth->StateId(), 0);
  const auto tiles = container->Actions();
  EXPECT_EQ(tiles.front()->StateId(), Id(s));
  // A tile destroyed (say mid-drag) leaves no entry behind.
  engine::Destroy(tiles[1]->gameObject());
  // The count drops as soon as the destroy is asked for, before a frame passes, and must not drop
  // a second time when the tile really goes.
  EXPECT_EQ(container->Count(), 4);
  Step(1);
  EXPECT_EQ(container->Count(), 4);
  for (::Action* a : container->Actions()) container->RemoveAction(a);
  // Losing the last tile marks the container dead at once, though its object may linger for a
  // while. In that time it refuses tiles even with all five places free; otherwise a new tile
  // would land on a state about to go.
  EXPECT_TRUE(container->Dead());
  EXPECT_FALSE(container->AddAction(sixth));
  Seconds(0.25);
  EXPECT_TRUE(engine::Scene::FindObjectsOfType<ActionContainer>().empty());
}

TEST_F(CodeGraph, ALoopLinesUpItsMembersByXAndSizesItselfAroundThem) {
  State* loopState = CodeTiles::MakeLoop(workspace->container(), {0, 0, 0}, 1);
  auto* loop = loopState->GetComponent<LoopStateContainer>();
  // The wide state is made and pinned first but stands on the right, so the expected order of
  // small before wide can only come from x, not from the order of pinning.
  State* wide = CodeTiles::MakeState(loop->container(), {500, 0, 0});
  State* small = CodeTiles::MakeState(loop->container(), {-500, 0, 0});
  wide->gameObject()->rectTransform<engine::RectTransform>()->SetSizeDelta({286, 286});
  loop->PinState(wide);
  loop->PinState(small);
  loop->PlaceStates();
  ASSERT_EQ(loop->states(), (std::vector<State*>{small, wide}));
  // The numbers fit a small state 160 wide, the wide one at 286, and 50 between and around them.
  // The loop is 50 + 160 + 50 + 286 + 50 = 596 wide, from -298 to 298. The small state's centre is
  // -298 + 50 + 80 = -168, the wide one's 298 - 50 - 143 = 105, and the height is 286 + 100 = 386.
  EXPECT_FLOAT_EQ(small->transform().localPosition().x, -168);
  EXPECT_FLOAT_EQ(wide->transform().localPosition().x, 105);
  const auto size = loopState->gameObject()->rectTransform<engine::RectTransform>()->sizeDelta();
  EXPECT_FLOAT_EQ(size.x, 596);
  EXPECT_FLOAT_EQ(size.y, 386);
  EXPECT_EQ(loopState->GetInPlugin(), small->GetComponent<StatePlugin>());
  EXPECT_EQ(loopState->GetOutPlugin(), wide->GetComponent<StatePlugin>());

  // Members at the same x keep their order, however often the row is placed.
  State* twin = CodeTiles::MakeState(loop->container(), {0, 0, 0});
  loop->PinState(twin);
  // Sets a tie in x with small after the pinning. The row is placed three times because an
  // unstable order could hold once and swap the two on a later pass.
  twin->transform().SetPosition(small->transform().position());
  for (int i = 0; i < 3; ++i) loop->PlaceStates();
  EXPECT_EQ(loop->states(), (std::vector<State*>{small, twin, wide}));
}

TEST_F(CodeGraph, AnEmptiedLoopDissolvesAndAnErasedLoopReleasesItsMembers) {
  State* loop = NewLoop(300, 2, {{"sound"}, {"sound"}});
  auto members = loop->GetComponent<LoopStateContainer>()->states();
  engine::Destroy(loop->gameObject());
  Step(1);
  EXPECT_EQ(workspace->states(), members);

  State* single = NewLoop(0, 1, {{"sound"}});
  State* member = single->GetComponent<LoopStateContainer>()->states().front();
  single->GetComponent<LoopStateContainer>()->UnpinState(member);  // picked up
  Step(2);
  EXPECT_TRUE(engine::Scene::FindObjectsOfType<LoopStateContainer>().empty());
  // The member was unpinned before the loop went, so it now hangs under content, the workspace's
  // own parent, and outlives the loop.
  EXPECT_EQ(member->gameObject()->parent(), content);
}

TEST_F(CodeGraph, AStateThatGoesTakesItsArrowsAndTheirTiles) {
  State* a = NewState(0, {"sound"});
  State* b = NewState(300, {"sound"});
  Transition* ab = Arrow(a, b, {"clicked", "obstacle"});
  EXPECT_FALSE(ab->AddTrigger(Catalogue::MakeTriggerTile("timer")->GetComponent<::Trigger>()));
  Arrow(b, a);
  engine::Destroy(b->gameObject());
  Step(1);
  EXPECT_TRUE(a->outs().empty());
  EXPECT_TRUE(a->ins().empty());
  EXPECT_TRUE(engine::Scene::FindObjectsOfType<Transition>().empty());
  EXPECT_EQ(engine::Scene::FindObjectsOfType<::Trigger>().size(), 1u);  // only the refused one, never placed
}

TEST_F(CodeGraph, TheScreenSavesAndLoadsBackToTheSameFile) {
  State* one = NewState(-200, {"motor", "signal"});
  State* loop = NewLoop(300, 3, {{"sound"}, {"light"}});
  State* last = NewState(900);
  Arrow(one, loop, {"clicked"}, true);
  Arrow(loop, last);
  Arrow(last, one, {"timer"});
  setup.SetRotation(2, MotorController::Rotation::Ignore);
  // The start is a state inside the loop, the harder case: the file must name the member's own id,
  // and loading must find it again within the loop.
  const State* startMember = loop->GetComponent<LoopStateContainer>()->states()[1];
  const std::string text = Saved(startMember);
  EXPECT_NE(text.find(R"(start=")" + std::to_string(Id(startMember)) + "\""), std::string::npos);

  auto record = ProjectCode::Read(text);
  ASSERT_TRUE(record);
  // The old program goes first, so its ids are free when the loader makes states that need the
  // same ones for the texts to match.
  engine::Destroy(workspace->gameObject());
  Step(1);
  auto* root = engine::GameObject::CreateWith<engine::RectTransform>("Workspace", content);
  workspace = root->AddComponent<StateContainer>();
  MotorSetup loaded;
  engine::LogCapture log;
  LoadedProgram program = ProgramLoader::Load(*record, *workspace, &loaded);
  // The loader counts the two plain states and the loop's two members, not the loop itself: 1 + 2
  // + 1 = 4.
  EXPECT_EQ(program.states, 4);
  ASSERT_TRUE(program.start);
  EXPECT_NE(ProgramCompiler::LoopOf(program.start.Get()), nullptr);  // the marker goes back onto the member
  EXPECT_EQ(loaded.GetRotation(2), MotorController::Rotation::Ignore);
  // Saved reads setup, so the loaded settings must replace the old ones; with the old ones left in
  // place, the comparison would not notice settings lost on the way.
  setup = loaded;
  EXPECT_EQ(Saved(program.start.Get()), text);
  EXPECT_FALSE(log.ContainsPrefix("Program:"));
}

TEST_F(CodeGraph, OnlyArrowsWhoseTwoEndsAreSavedAreWritten) {
  State* one = NewState(0, {"sound"});
  State* hidden = NewState(300, {"sound"});
  Arrow(one, hidden);
  Arrow(one, one, {"clicked"});
  // Hiding the state keeps it out of the record. The arrow to it would then point at an id the
  // record lacks, so it is dropped too, while the arrow from one to itself has both ends saved and
  // stays.
  hidden->gameObject()->SetActive(false);
  auto record = ProjectCode::BuildProgram(*workspace, one, setup);
  EXPECT_EQ(record.states.size(), 1u);
  ASSERT_EQ(record.transitions.size(), 1u);
  EXPECT_EQ(record.transitions[0].to, Id(one));
}

TEST_F(CodeGraph, TheLoaderMapsMemberArrowsToTheLoopAndRefusesArrowsInsideIt) {
  // The loop shares id 8 with its first member. The arrow 7 to 9 ends at a member and 8 to 7
  // starts at one, so both are attached to the loop. 8 to 9 has both ends inside it and is left
  // out with one log line. No state has id 0, so the program gets no start.
  auto record = ProjectCode::Read(R"(<project name="P" start="0" id="x" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
    <states>
      <state x="0" y="0" loop="false" id="7"><actions><action type="signal" index="0" /></actions><states /></state>
      <state x="400" y="0" loop="true" id="8" count="2"><actions /><states>
        <state x="0" y="0" loop="false" id="8"><actions /><states /></state>
        <state x="200" y="0" loop="false" id="9"><actions /><states /></state>
      </states></state>
    </states>
    <transitions>
      <transition from="7" to="9" operator="and"><triggers /></transition>
      <transition from="8" to="7" operator="and"><triggers /></transition>
      <transition from="8" to="9" operator="and"><triggers /></transition>
    </transitions></project>)");
  ASSERT_TRUE(record);
  engine::LogCapture log;
  LoadedProgram program = ProgramLoader::Load(*record, *workspace, nullptr);
  EXPECT_EQ(program.states, 3);
  EXPECT_FALSE(program.start);
  EXPECT_EQ(log.Count("Program: an arrow between a loop and its own states is left out"), 1);
  auto arrows = engine::Scene::FindObjectsOfType<Transition>();
  ASSERT_EQ(arrows.size(), 2u);
  for (Transition* t : arrows) EXPECT_TRUE(t->from()->Loop() || t->to()->Loop());
}

// A state's outgoing arrows keep the file's order: the compiled default is the last arrow without
// a trigger tile in that list, and the next save writes the arrows as the file had them.
TEST_F(CodeGraph, TheLoaderMakesTheArrowsInTheFilesOrder) {
  const std::string text = R"(<project name="P" start="1" id="x" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
    <states>
      <state x="0" y="0" loop="false" id="1"><actions><action type="signal" index="0" /></actions><states /></state>
      <state x="300" y="0" loop="false" id="2"><actions /><states /></state>
      <state x="600" y="0" loop="false" id="3"><actions /><states /></state>
    </states>
    <transitions>
      <transition from="1" to="2" operator="and"><triggers /></transition>
      <transition from="1" to="3" operator="and"><triggers /></transition>
      <transition from="2" to="1" operator="and"><triggers /></transition>
      <transition from="1" to="2" operator="or"><triggers><trigger type="pickup" index="0" /></triggers></transition>
    </transitions></project>)";
  auto record = ProjectCode::Read(text);
  ASSERT_TRUE(record);
  engine::LogCapture log;
  LoadedProgram program = ProgramLoader::Load(*record, *workspace, nullptr);
  ASSERT_EQ(program.states, 3);
  ASSERT_TRUE(program.start);
  State* one = program.start.Get();
  const std::vector<Transition*> outs = one->outs();
  ASSERT_EQ(outs.size(), 3u);
  EXPECT_EQ(Id(outs[0]->to()), 2);
  EXPECT_EQ(Id(outs[1]->to()), 3);
  EXPECT_EQ(Id(outs[2]->to()), 2);
  EXPECT_EQ(outs[2]->Triggers().size(), 1u);

  StateMachine::StateMachine machine;
  ProgramCompiler::Build(*workspace, machine);
  StateMachine::State* compiled = machine.GetState(Id(one));
  ASSERT_TRUE(compiled && compiled->DefaultTransition());
  // State 1 has two arrows without a trigger tile, first to 2 and then to 3; the later one is the
  // default. The fourth arrow in the file comes after them but carries a trigger, so it does not
  // count.
  EXPECT_EQ(compiled->DefaultTransition()->Id(), 3);
  machine.Clear();

  auto saved = ProjectCode::BuildProgram(*workspace, one, setup);
  ASSERT_EQ(saved.transitions.size(), record->transitions.size());
  // Compared index by index, so a change of order fails even when the same arrows are written. The
  // file has two arrows from 1 to 2, and of the values compared here only the trigger counts, 0
  // and 1, tell them apart.
  for (std::size_t i = 0; i < saved.transitions.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(saved.transitions[i].from, record->transitions[i].from);
    EXPECT_EQ(saved.transitions[i].to, record->transitions[i].to);
    EXPECT_EQ(saved.transitions[i].triggers.size(), record->transitions[i].triggers.size());
  }
  EXPECT_FALSE(log.ContainsPrefix("Program:"));
}

TEST_F(CodeGraph, TheFirstStateGetsTheMarkerAndTheNearestGetsItWhenItsStateGoes) {
  State* a = NewState(0);
  State* far = NewState(1000);
  // Made last but standing 300 from a, against 1000 for far, so the marker's move must go by
  // distance and not by age.
  State* near = NewState(300);
  EXPECT_EQ(code->startState(), a);
  EXPECT_TRUE(a->GetComponent<ProgramStep>()->lit());
  EXPECT_FALSE(far->GetComponent<ProgramStep>()->lit());
  engine::Destroy(a->gameObject());
  Step(1);
  EXPECT_EQ(code->startState(), near);
  EXPECT_EQ(engine::Scene::FindObjectsOfType<ProgramPointer>().size(), 1u);
  EXPECT_TRUE(near->GetComponent<ProgramStep>()->lit());
  EXPECT_FALSE(far->GetComponent<ProgramStep>()->lit());
  engine::Destroy(far->gameObject());  // not the start: the marker stays
  Step(1);
  EXPECT_EQ(code->startState(), near);
}


TEST_F(CodeGraph, AHiddenProgramKeepsItsMarkerAndTheShownProgramGetsItsOwn) {
  State* hidden = NewState(0);
  hidden->gameObject()->SetActive(false);
  EXPECT_EQ(code->startState(), nullptr) << "a hidden marker is not the screen's start";
  State* shown = NewState(300);
  State* second = NewState(600);
  EXPECT_EQ(code->startState(), shown) << "the first state shown gets a marker of its own";
  EXPECT_EQ(engine::Scene::FindObjectsOfType<ProgramPointer>(true).size(), 2u);
  engine::Destroy(shown->gameObject());
  Step(1);
  // The lost start stood at 300, with the hidden state at 0 and the second at 600, both 300 away.
  // Distance cannot decide here; only being shown does.
  EXPECT_EQ(code->startState(), second) << "the nearest shown state, not the hidden one";
  hidden->gameObject()->SetActive(true);
  second->gameObject()->SetActive(false);
  // No frame passes between the switch and this question, so startState has to judge what is shown
  // at the moment it is asked.
  EXPECT_EQ(code->startState(), hidden) << "shown again, the hidden program's own marker counts";
}
TEST_F(CodeGraph, TheLoopToolWrapsAStateWhereItStandsAndKeepsItsArrows) {
  State* a = NewState(0, {"sound"});
  State* b = NewState(300, {"sound"});
  Arrow(a, b, {"clicked"});
  Session().Choose(CodeSession::Tool::Loop);
  const engine::Vector3 where = b->transform().position();
  State* loop = LoopCreator::Wrap(b);
  ASSERT_NE(loop, nullptr);
  EXPECT_NE(Session().tool(), CodeSession::Tool::Loop);
  EXPECT_EQ(loop->GetComponent<LoopStateContainer>()->states(), std::vector<State*>{b});
  EXPECT_EQ(loop->transform().position().x, where.x);
  EXPECT_EQ(b->ins().size(), 1u);  // the arrow stays on the wrapped state
  // The loop takes the wrapped state's place in the workspace list, and b is now listed only by
  // the loop.
  EXPECT_EQ(workspace->states(), (std::vector<State*>{a, loop}));
  EXPECT_EQ(LoopCreator::Wrap(b), nullptr);     // already in a loop
  EXPECT_EQ(LoopCreator::Wrap(loop), nullptr);  // loops do not nest
}

TEST_F(CodeGraph, EveryKindIsPlacedCompiledSavedAndLoadedBack) {
  // One state per action kind, each with an arrow to the next carrying one trigger kind.
  std::vector<State*> states;
  for (const KindEntry& kind : Catalogue::Actions()) {
    SCOPED_TRACE(std::string(kind.key));
    State* s = NewState(static_cast<float>(states.size()) * 200);
    ASSERT_NE(s, nullptr);
    AddAction(s, std::string(kind.key).c_str());
    states.push_back(s);
  }
  std::size_t next = 1;
  for (const KindEntry& kind : Catalogue::Triggers()) {
    SCOPED_TRACE(std::string(kind.key));
    // The arrows run round the states as a ring, so there may be more trigger kinds than states.
    // With 3 states, next = 1, 2, 3 gives 0 to 1, 1 to 2 and 2 to 0, and a fourth kind starts
    // again at 0 to 1.
    Arrow(states[(next - 1) % states.size()], states[next % states.size()], {std::string(kind.key).c_str()});
    ++next;
  }
  StateMachine::StateMachine machine;
  ProgramCompiler::Build(*workspace, machine);
  EXPECT_EQ(machine.states().size(), states.size());
  machine.Clear();

  engine::LogCapture log;
  const std::string text = Saved(states.front());
  auto record = ProjectCode::Read(text);
  ASSERT_TRUE(record);
  EXPECT_FALSE(log.ContainsPrefix("Project file:")) << ::testing::PrintToString(log.Lines());
  engine::Destroy(workspace->gameObject());
  Step(1);
  workspace = engine::GameObject::CreateWith<engine::RectTransform>("Workspace", content)->AddComponent<StateContainer>();
  LoadedProgram program = ProgramLoader::Load(*record, *workspace, &setup);
  EXPECT_EQ(program.states, static_cast<int>(states.size()));
  EXPECT_EQ(Saved(program.start.Get()), text);
  EXPECT_FALSE(log.ContainsPrefix("Program:"));
}

TEST_F(CodeGraph, AStateContainsTheModulesOfItsTilesAndOfItsArrowsTriggers) {
  auto require = [](engine::GameObject* tile, ModuleType type, int index) {
    auto* r = tile->AddComponent<ModuleRequirement>();  // the tiles' templates carry one
    r->type = type;
    r->index = index;
  };
  State* a = NewState(0);
  require(AddAction(a, "motor", 0)->gameObject(), ModuleType::Motor, 0);
  State* b = NewState(300);
  Transition* arrow = Arrow(a, b, {"obstacle"});
  require(arrow->Triggers().front()->gameObject(), ModuleType::Ultrasonic, 1);
  State* loop = NewLoop(600, 1, {{"sound"}});
  require(loop->GetComponent<LoopStateContainer>()->states().front()->GetComponent<ActionContainer>()->Actions().front()->gameObject(),
          ModuleType::Motor, 1);
  EXPECT_TRUE(a->ContainsRequirement(Module::BitmaskForType(ModuleType::Motor, 0)));
  EXPECT_TRUE(a->ContainsRequirement(Module::BitmaskForType(ModuleType::Ultrasonic, 1)));  // on its arrow
  EXPECT_FALSE(b->ContainsRequirement(Module::BitmaskForType(ModuleType::Ultrasonic, 1)));  // arrows count at their source
  EXPECT_TRUE(loop->ContainsRequirement(Module::BitmaskForType(ModuleType::Motor, 1)));
  // An empty mask asks for nothing and must be refused; a plain test that all asked bits are
  // present would accept it.
  EXPECT_FALSE(a->ContainsRequirement(0));
}

// Arrows at rest skip their layout; whatever they follow that changes later (an end moved, a
// partner arrow, an end swapped, "or") is followed in the next frame: a layout forced then
// changes nothing, and the tiles' icons stand upright at the arrow's new angle.
TEST_F(CodeGraph, AnArrowAtRestFollowsWhatChangesLater) {
  State* a = NewState(0);
  State* b = NewState(400);
  State* c = NewState(-300);
  Transition* t = Arrow(a, b);
  for (int i = 0; i < 2; ++i)
    ASSERT_TRUE(t->AddTrigger(CodeLooks::TriggerTile(*Catalogue::FindTrigger("timer"), t->gameObject(), i)->GetComponent<::Trigger>()));
  // A snapshot of what the layout sets for the arrow and its tiles. The defaulted comparison is
  // exact, without tolerance, so laying out an unchanged arrow again has to give the very same
  // floats.
  struct Look {
    engine::Vector3 position;
    engine::Quaternion rotation;
    engine::Vector2 size;
    std::vector<engine::Vector3> tiles, icons;
    bool operator==(const Look&) const = default;
  };
  auto look = [t] {
    Look l{t->transform().localPosition(), t->transform().localRotation(), t->gameObject()->rectTransform<engine::RectTransform>()->sizeDelta(), {}, {}};
    for (Trigger* tile : t->Triggers()) {
      l.tiles.push_back(tile->transform().localPosition());
      const auto* held = tile->GetComponent<TriggerTile>();
      EXPECT_NE(held, nullptr);
      if (!held) continue;
      // Turning the unit vector to the right by the icon's world rotation shows its tilt: (1, 0,
      // 0) means upright, while a quarter turn would give (0, 1, 0) or (0, -1, 0).
      for (const auto& icon : held->icons)
        if (icon) l.icons.push_back(icon->transform().rotation() * engine::Vector3{1, 0, 0});
    }
    return l;
  };
  struct Case {
    const char* what;
    std::function<void()> change;
  };
  // The changes add up on one arrow, in this order: the partner from b to a is still there when t
  // is turned to c, and the source moves with all the earlier changes in force.
  const Case cases[] = {
      {"the target moves", [&] { b->transform().SetLocalPosition({300, 250, 0}); }},
      {"a partner arrow comes", [&] { Arrow(b, a); }},
      {"the target is swapped", [&] { t->SetTo(c); }},
      {"the tiles turn to or", [&] { t->orOperator = true; }},
      {"the source moves", [&] { a->transform().SetLocalPosition({-100, -200, 0}); }},
  };
  // Lets the arrow come to rest first, so the cases test waking from rest and not the first
  // layout.
  Step(10);
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    const Look before = look();
    k.change();
    Step(2);
    const Look followed = look();
    // Guards the next check: a change that moved nothing would pass it without proving anything.
    EXPECT_FALSE(followed == before);
    t->Refresh();
    // The forced layout moves what was still out of date, so an arrow that failed to follow by
    // itself shows up as a difference.
    EXPECT_TRUE(look() == followed);
    for (const engine::Vector3& right : followed.icons) {
      EXPECT_NEAR(right.x, 1, 1e-4);
      EXPECT_NEAR(right.y, 0, 1e-4);
    }
  }
}
