// The flow program file: every kind written and read back, animations included, the store's free
// names, and crafted files (unknown kinds, NaN positions, a DTD, arrows to missing states).
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "FlowFileFixture.h"
#include "flow/OrreryProject.h"
#include "statemachine/runtime/StateMachine.h"
#include "support/TempDataFolder.h"

namespace {

using namespace flowtest;

// A program with every action kind (in two states) and every trigger kind on arrows.
void BuildEveryKind(FlowProgram& p) {
  flow::FlowState* a = p.AddState({0, 0}, true);
  flow::FlowState* b = p.AddState({400, 120});
  flow::FlowState* c = p.AddState({-300, 500});
  int i = 0;
  for (int k = 0; k < flow::kActionKindCount; ++k) {
    auto d = std::make_shared<FlowActionData>(FlowActionData::Make(static_cast<ActionKind>(k), k % 3));
    d->time = 1.5f + k;
    d->brightness = 33.25f;
    d->random = k % 2;
    d->color = {0.25f, 0.5f, 0.75f, 1};
    d->times = k;
    d->frequency = k + 1;
    d->distance = -12.5f * k;
    d->speed = 10.0f * k;
    d->reverse = k % 3 == 0;
    d->angle = -45.5f;
    d->text = "Hallo <&> \"Welt\"";
    d->animation->frames[k % 5]->values->Set(k, 15 - k, true);
    d->picture.Set(k % 8, 7 - k % 8, true);
    d->picture.Set(0, 0, true);
    flow::FlowState* into = i++ < 6 ? a : b;
    p.AddAction(into, d, into->position + Vector2{static_cast<float>(k), 2.0f * k});
  }
  flow::FlowTransition* ab = p.Connect(a, b);
  flow::FlowTransition* bc = p.Connect(b, c);
  flow::FlowTransition* ca = p.Connect(c, b);
  ab->orOperator = true;
  flow::FlowTransition* arrows[3] = {ab, bc, ca};
  for (int k = 0; k < flow::kTriggerKindCount; ++k) {
    auto t = std::make_shared<FlowTriggerData>(FlowTriggerData::Make(static_cast<TriggerKind>(k), k % 2));
    t->times = 3;
    t->type = FlowTriggerData::ButtonType::Released;
    t->above = false;
    t->value = k == 5 ? 1500 : 42.5f;
    t->motion = false;
    t->condition = FlowTriggerData::Tilt::All;
    t->hours = 7;
    t->minutes = 45;
    p.PushTrigger(arrows[k % 3], t);
  }
}

TEST(FlowFile, EveryKindRoundTripsTextAndPictureNodesWithTheirContent) {
  FlowProgram p;
  BuildEveryKind(p);
  const std::string text = Saved(p, "Alle");
  // The picture node (kind 3, index 0) and the text node (kind 5, index 2) with what they hold.
  EXPECT_NE(text.find(R"(xsi:type="Matrix" x="3" y="6" index="0" time="4.5")"), std::string::npos) << text;
  EXPECT_NE(text.find("<picture>128 0 0 8 0 0 0 0</picture>"), std::string::npos) << text;
  EXPECT_NE(text.find(R"(xsi:type="Text" x="5" y="10" index="2" text="Hallo &lt;&amp;> &quot;Welt&quot;" times="5")"), std::string::npos) << text;
  EXPECT_NE(text.find("xsi:type=\"Matrix16Anim\""), std::string::npos);
  EXPECT_EQ(text.find(" id=\"0"), std::string::npos);  // no project id on the root

  FlowProgram q;
  ExpectReadsBackWhole(text, "Alle", q);
  if (HasFatalFailure()) return;
  ASSERT_EQ(q.states().size(), p.states().size());
  ASSERT_EQ(q.arrows().size(), p.arrows().size());
  // Spot checks of what the text says.
  const FlowActionData* anim = nullptr;
  for (const auto& n : q.states()[0]->actions)
    if (n->data->kind == ActionKind::Matrix16Anim) anim = n->data.get();
  ASSERT_TRUE(anim);
  EXPECT_TRUE(anim->animation->frames[4]->values->Get(4, 11));
  EXPECT_EQ(anim->time, 5.5f);
  const FlowActionData* picture = nullptr;
  const FlowActionData* words = nullptr;
  for (const auto& st : q.states())
    for (const auto& n : st->actions) {
      if (n->data->kind == ActionKind::Matrix) picture = n->data.get();
      if (n->data->kind == ActionKind::Text) words = n->data.get();
    }
  ASSERT_TRUE(picture && words);
  EXPECT_TRUE(picture->picture.Get(3, 4));
  EXPECT_TRUE(picture->picture.Get(0, 0));
  EXPECT_FALSE(picture->picture.Get(4, 3));
  EXPECT_EQ(picture->time, 4.5f);
  EXPECT_EQ(words->text, "Hallo <&> \"Welt\"");
  EXPECT_EQ(words->times, 5);
  EXPECT_TRUE(q.arrows()[0]->orOperator);
  const FlowTriggerData& clock = *q.arrows()[1]->triggers.back().data;
  ASSERT_EQ(clock.kind, TriggerKind::Clock);
  EXPECT_EQ(clock.hours, 7);
  EXPECT_EQ(clock.minutes, 45);
}

TEST(FlowFile, CraftedFilesAreReadAsFarAsTheyMakeSense) {
  const std::string text = R"(<?xml version="1.0"?>
<!DOCTYPE FlowProjectXml [ <!ENTITY boom "boomboomboomboom"> ]>
<FlowProjectXml name="Crafted &boom;" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
  <state id="5" x="NaN" y="1e400">
    <start>true</start>
    <action xsi:type="Rocket" x="0" y="0" index="0"/>
    <action xsi:type="Led" x="inf" y="-nan" index="999999999999" time="nan" brightness="50" red="7" green="-1" blue="0.5"/>
    <action xsi:type="Matrix16Anim" x="0" y="0" index="0" time="2"><frame>1 2 3</frame></action>
  </state>
  <state id="5" x="10" y="10"><start>true</start></state>
  <state id="x" x="0" y="0"/>
  <transition from="5" to="77" op="and"><trigger xsi:type="Timer" index="0" value="1000"/></transition>
  <transition from="5" to="5" op="or"/>
  <transition from="5" op="or"/>
</FlowProjectXml>)";
  FlowProjectXml read;
  ASSERT_TRUE(ProjectFile::Read(text, read));
  ASSERT_EQ(read.states.size(), 2u);  // the state without an id is left out
  const flow::FlowStateXml& s = read.states[0];
  EXPECT_EQ(s.position, Vector2(0, 0));  // NaN and out-of-range numbers read as 0
  ASSERT_EQ(s.actions.size(), 1u);       // the unknown kind and the bad animation are left out
  const FlowActionData& led = s.actions[0].data;
  EXPECT_EQ(led.index, 255);
  EXPECT_EQ(led.time, 0);
  EXPECT_EQ(led.color.r, 1);
  EXPECT_EQ(led.color.g, 0);
  EXPECT_TRUE(std::isfinite(s.actions[0].position.x));
  EXPECT_EQ(read.transitions.size(), 2u);

  FlowProgram p;
  EXPECT_EQ(read.BuildInto(p), 2);  // the arrow to a missing state and the loop onto itself
  EXPECT_EQ(p.states().size(), 2u);
  int starts = 0;
  for (const auto& st : p.states()) starts += st->start;
  EXPECT_EQ(starts, 1);  // a second start flag makes a plain state
  EXPECT_TRUE(p.arrows().empty());

  // A node placed absurdly far from its state starts near it, and the layout stays finite.
  FlowProjectXml far;
  ASSERT_TRUE(ProjectFile::Read(R"(<FlowProjectXml><state id="1" x="0" y="0"><action xsi:type="Wait" x="4e17" y="0" index="0"/>
    <action xsi:type="Led" x="0" y="-4e17" index="0"/></state></FlowProjectXml>)", far));
  FlowProgram q;
  far.BuildInto(q);
  for (int i = 0; i < 120; ++i) q.Step();
  for (const auto& n : q.states()[0]->actions) EXPECT_TRUE(std::isfinite(n->position.x) && std::isfinite(n->position.y));

  for (const char* bad : {"", "<", "<project/>", "<FlowProjectXml><state id=\"1\"></FlowProjectXml>"}) {
    FlowProjectXml r;
    EXPECT_FALSE(ProjectFile::Read(bad, r)) << bad;
  }
}

// Text and picture records that hold nothing more than the common attributes (as files written
// before they kept their content) read as fresh nodes; a picture that is not eight rows of 0 to
// 255 leaves its node out with one log line.
TEST(FlowFile, TextAndPictureRecordsWithoutContentReadAsFreshNodes) {
  FlowProjectXml read;
  ASSERT_TRUE(ProjectFile::Read(R"(<FlowProjectXml name="Old" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
  <state id="1" x="0" y="0"><start>true</start>
    <action xsi:type="Text" x="1" y="2" index="1"/>
    <action xsi:type="Matrix" x="3" y="4" index="2"/>
    <action xsi:type="Matrix" x="0" y="0" index="3"><picture>1 2 3</picture></action>
    <action xsi:type="Matrix" x="0" y="0" index="4"><picture>1 2 3 4 5 6 7 256</picture></action>
    <action xsi:type="Matrix" x="0" y="0" index="5"><picture>255 0 0 0 0 0 0 129</picture></action>
  </state></FlowProjectXml>)", read));
  ASSERT_EQ(read.states.size(), 1u);
  const auto& actions = read.states[0].actions;
  ASSERT_EQ(actions.size(), 3u) << "the two bad pictures are left out";
  const FlowActionData fresh[2] = {FlowActionData::Make(ActionKind::Text, 1), FlowActionData::Make(ActionKind::Matrix, 2)};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(actions[static_cast<std::size_t>(i)].data.kind, fresh[i].kind);
    EXPECT_EQ(actions[static_cast<std::size_t>(i)].data.index, fresh[i].index);
    EXPECT_EQ(actions[static_cast<std::size_t>(i)].data.text, fresh[i].text);
    EXPECT_EQ(actions[static_cast<std::size_t>(i)].data.times, fresh[i].times);
    EXPECT_EQ(actions[static_cast<std::size_t>(i)].data.time, fresh[i].time);
    EXPECT_EQ(actions[static_cast<std::size_t>(i)].data.picture, fresh[i].picture);
  }
  const BoolGrid& corners = actions[2].data.picture;
  EXPECT_TRUE(corners.Get(0, 0) && corners.Get(0, 7) && corners.Get(7, 0) && corners.Get(7, 7));
  EXPECT_FALSE(corners.Get(7, 1));
  FlowProgram p;
  EXPECT_EQ(read.BuildInto(p), 0);
  EXPECT_EQ(p.states()[0]->actions.size(), 3u);
}

// Arrows into the start state cannot be drawn, but a file may hold them (a loop back to the
// start, both ways between two states, two arrows side by side): each record is one arrow.
TEST(FlowFile, EveryArrowOfAFileIsBuiltIntoTheStartStateToo) {
  const std::string text = R"(<FlowProjectXml name="Back">
  <state id="7" x="0" y="0"><start>true</start><action xsi:type="Wait" x="0" y="0" index="0" time="0.25"/></state>
  <state id="3" x="400" y="0"><action xsi:type="Wait" x="0" y="0" index="0" time="0.25"/></state>
  <transition from="7" to="3" op="and"/>
  <transition from="3" to="7" op="and"/>
  <transition from="3" to="7" op="or"><trigger xsi:type="Button" index="0" times="1" type="0"/></transition>
</FlowProjectXml>)";
  FlowProjectXml read;
  ASSERT_TRUE(ProjectFile::Read(text, read));
  FlowProgram p;
  EXPECT_EQ(read.BuildInto(p), 0);
  ASSERT_EQ(p.arrows().size(), 3u);
  flow::FlowState* start = p.StartState();
  flow::FlowState* other = p.states()[1].get();
  EXPECT_EQ(p.arrows()[1]->from, other);
  EXPECT_EQ(p.arrows()[1]->to, start);
  EXPECT_TRUE(p.arrows()[2]->orOperator);
  EXPECT_FALSE(p.CanConnect(other, start));  // the drawing rule stays

  // The second state's default arrow leads back to the start.
  StateMachine::StateMachine machine;
  p.Build(machine);
  StateMachine::State* compiled = machine.GetState(other->id);
  ASSERT_TRUE(compiled && compiled->DefaultTransition());
  EXPECT_EQ(compiled->DefaultTransition()->Id(), start->id);
  ASSERT_EQ(compiled->transitions().size(), 1u);
  EXPECT_EQ(compiled->transitions()[0]->Id(), start->id);

  // Saved again, nothing is lost.
  FlowProjectXml again = FlowProjectXml::From(p);
  ASSERT_EQ(again.transitions.size(), 3u);
  EXPECT_EQ(again.transitions[1].to, start->id);
  EXPECT_EQ(again.transitions[2].triggers.size(), 1u);
}

// A motor's expected time follows its distance as far as the command does: past the endless
// cap it stays at the cap's time, finite for any number a file holds.
TEST(FlowFile, AMotorsTimeStaysFiniteForAnyDistanceRead) {
  const float cap = 65000 * 10 / (50 * 0.26f);
  const struct {
    const char* distance;
    float time;
  } cases[] = {{"20", 200 / (50 * 0.26f)},   {"-150", 1500 / (50 * 0.26f)}, {"-3.2e38", cap},
               {"3.4028235e38", cap},        {"1e30", cap},                 {"-65000", cap}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.distance);
    FlowProjectXml read;
    ASSERT_TRUE(ProjectFile::Read(std::string(R"(<FlowProjectXml><state id="1" x="0" y="0"><start>true</start>)") +
                                      R"(<action xsi:type="Motor" x="0" y="0" index="0" distance=")" + c.distance +
                                      R"(" speed="50" reverse="false"/></state></FlowProjectXml>)",
                                  read));
    FlowProgram p;
    read.BuildInto(p);
    ASSERT_EQ(p.states()[0]->actions.size(), 1u);
    const float t = p.states()[0]->actions[0]->data->GetTime();
    EXPECT_TRUE(std::isfinite(t));
    EXPECT_NEAR(t, c.time, c.time * 1e-5f);
  }
}

TEST(FlowFile, TheStoreSavesOverAnOpenedProgramAndNamesNewOnesFreely) {
  testsupport::TempDataFolder data;
  FlowProgram p;
  p.AddState({0, 0}, true);
  auto first = flow::OrreryProject::Save(p, "Project");
  auto second = flow::OrreryProject::Save(p, "Project");
  ASSERT_TRUE(first && second);
  EXPECT_EQ(std::filesystem::path(first->path).filename(), "Project.xml");
  EXPECT_EQ(std::filesystem::path(second->path).filename(), "Project0.xml");
  auto again = flow::OrreryProject::Save(p, "Project", first->path);
  EXPECT_EQ(again->path, first->path);
  auto odd = flow::OrreryProject::Save(p, "../../etc/passwd");
  ASSERT_TRUE(odd);
  EXPECT_EQ(std::filesystem::path(odd->path).parent_path(), std::filesystem::path(first->path).parent_path());
  { std::ofstream(std::filesystem::path(first->path).parent_path() / "junk.xml") << "<nope/>"; }
  EXPECT_EQ(flow::OrreryProject::Load().size(), 3u);
}

}  // namespace
