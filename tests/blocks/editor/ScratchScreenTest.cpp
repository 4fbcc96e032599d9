// The block editor as a child uses it, in both layout styles, on the simulated robot: from the
// hub's block page "new", blocks dragged from the palette snap under the start block, a number
// edited on the keypad, a variable made, start runs the program on the robot, back saves, the
// card is there and reopens the program unchanged; the wheel zooms.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <tuple>

#include "EditorFixture.h"
#include "blocks/catalogue/ScratchFactory.h"
#include "blocks/editor/ScratchProject.h"
#include "blocks/elements/ScratchBlock.h"
#include "blocks/elements/ScratchDrag.h"
#include "blocks/elements/ScratchFields.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiInput.h"
#include "link/Module.h"
#include "projects/Card.h"
#include "projects/ProjectGrid.h"
#include "support/RequiredHandles.h"
#include "support/TapTargets.h"
#include "ui/drag/ObjectCreator.h"
#include "ui/localization/Vocabulary.h"
#include "ui/workspace/WorkspaceScaler.h"

namespace blocks_test {
namespace {

using engine::GameObject;
using engine::Vector2;
using Zukiworks::Orrery::Card;
using Zukiworks::Orrery::ProjectGrid;

class ScratchScreenTest : public EditorTest {
protected:
  static Card* CardNamed(const std::string& name) {
    auto* grid = engine::Scene::FindObjectOfType<ProjectGrid>();
    if (!grid) return nullptr;
    for (Card* card : grid->cards())
      if (card->xml().name == name) return card;
    return nullptr;
  }
};

TEST_P(ScratchScreenTest, MakeRunSaveAndReopenAProgram) {
  Connect(Module::BitmaskForType(ModuleType::Motor, 0) | Module::BitmaskForType(ModuleType::Motor, 1));
  handover::hubPage = handover::kCodeProjectsPage;
  handover::codeSection = handover::kBlocksSection;
  Open("vu_doziv");
  Seconds(0.5);
  Screenshot("blocks-page");
  Tap("NewProject");
  ASSERT_TRUE(RunUntil([] { return Workspace() != nullptr; }));
  Frames(4);
  ScratchBlock* start = StartBlock();
  ASSERT_NE(start, nullptr) << "a new program has its start block";
  EXPECT_THAT(testsupport::UnresolvedRequiredHandles(), ::testing::IsEmpty());
  Screenshot("editor-new");

  OpenCategory(1);
  EXPECT_EQ(Dock()->selectedCategory(), 1);
  Screenshot("editor-drawer");
  EXPECT_THAT(testsupport::TapTargetViolations(), ::testing::IsEmpty());
  DragOut("set all motors", start->gameObject());
  ScratchBlock* motors = start->Next();
  ASSERT_NE(motors, nullptr) << "the block snapped under the start block";
  EXPECT_EQ(motors->gameObject()->name(), "set all motors");

  // The keypad: 5, 0, done.
  ScratchNumpad* speed = motors->GetElement<ScratchNumpad>("speed");
  ASSERT_NE(speed, nullptr);
  Tap(speed->label);
  ASSERT_TRUE(Find("Keypad")) << "a tap on the number opens the keypad";
  Tap("Key5");
  Tap("Key0");
  Screenshot("editor-keypad");
  EXPECT_EQ(speed->Value(), 50);
  Tap("KeyDone");
  Frames(2);
  EXPECT_FALSE(Find("Keypad"));

  // A variable: its entry comes first in the variables row, and "set number" shows up.
  OpenCategory(5);
  EXPECT_FALSE(Entry("set number")->activeSelf()) << "no number variable yet";
  Tap("CreateVariable");
  Tap("Name");
  Type("laps");
  Screenshot("editor-variable-dialog");
  Tap("Ok");
  Frames(3);
  EXPECT_TRUE(Workspace()->globalVariables().Contains("laps"));
  ASSERT_NE(Entry("variable laps"), nullptr);
  EXPECT_TRUE(Entry("set number")->activeSelf());
  Screenshot("editor-variable");

  // Start: the robot receives both motors at speed 50, then the stop sequence.
  const std::size_t before = Sent();
  ASSERT_TRUE(Find("Start")->GetComponent<engine::Button>()->interactable());
  Tap("Start");
  ASSERT_TRUE(RunUntil([&] { return Bodies(0x50, before).size() >= 2; }, 2));
  EXPECT_EQ(Bodies(0x50, before)[0], (std::vector<std::uint8_t>{0, static_cast<std::uint8_t>(-50)})) << "motor 1 drives on the left";
  EXPECT_EQ(Bodies(0x50, before)[1], (std::vector<std::uint8_t>{1, 50}));
  ASSERT_TRUE(RunUntil([] { return !Workspace()->running(); }, 3));
  Frames(4);
  EXPECT_EQ(Bodies(0x30, before), (std::vector<std::vector<std::uint8_t>>{{0}}));

  // Zoom with the wheel over the workspace: out to the smallest scale, back to exactly full size.
  auto* content = Workspace()->content()->rectTransform<engine::RectTransform>();
  // Left of the program, where no block covers the background.
  MoveTo(CentreOf(Find("WorkspaceBackground")) + Vector2{-0.4f * static_cast<float>(layout().width), 0});
  for (int i = 0; i < 12; ++i) {
    engine::UiInput::MouseWheel({0, -1});
    Frames(1);
  }
  EXPECT_EQ(content->localScale().x, workspace::WorkspaceScaler::MaxScale);
  Screenshot("editor-zoomed-out");
  for (int i = 0; i < 12; ++i) {
    engine::UiInput::MouseWheel({0, 1});
    Frames(1);
  }
  EXPECT_EQ(content->localScale().x, workspace::WorkspaceScaler::MinScale);

  // Back saves; the card is on the block page and reopens the program as it was.
  Tap("Back");
  ASSERT_TRUE(RunUntil([] { return CardNamed("Project") != nullptr; }, 3));
  Seconds(0.5);
  Screenshot("blocks-page-card");
  Tap(CardNamed("Project")->view().open);
  ASSERT_TRUE(RunUntil([] { return Workspace() != nullptr && StartBlock() != nullptr; }));
  Frames(3);
  ScratchBlock* again = StartBlock()->Next();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->gameObject()->name(), "set all motors");
  EXPECT_EQ(again->GetElement<ScratchNumpad>("speed")->Value(), 50);
  EXPECT_TRUE(Workspace()->globalVariables().Contains("laps"));
  EXPECT_NE(Entry("variable laps"), nullptr) << "a loaded variable has its palette entry";
}

TEST_P(ScratchScreenTest, ADropOnThePaletteDeletesTheBlock) {
  Open("scratch");
  Frames(3);
  OpenCategory(6);
  GameObject* entry = Entry("forever");
  ASSERT_TRUE(entry);
  const std::size_t blocks = Workspace()->content()->GetComponentsInChildren<ScratchBlock>().size();
  // Out of the palette, then back over it: the bin shows, and the drop deletes.
  const Vector2 from = CentreOf(entry);
  Press(from);
  for (int i = 1; i <= 8; ++i) MoveTo(from + Vector2{0, 40.0f * i});
  ASSERT_TRUE(entry->GetComponent<ObjectCreator>()->inHand()) << "a mostly upward drag makes the block";
  for (int i = 7; i >= 0; --i) MoveTo(from + Vector2{0, 40.0f * i});
  EXPECT_TRUE(Find("TrashBin")) << "the bin shows while a block is over the palette";
  Screenshot("editor-bin");
  Release(from);
  Frames(3);
  EXPECT_FALSE(Find("TrashBin"));
  EXPECT_EQ(Workspace()->content()->GetComponentsInChildren<ScratchBlock>().size(), blocks);
}

// A block whose module the robot lacks is drawn dimmed, so the greyed Start shows which block is
// to blame; plugging the module in brings its colour back and Start with it.
TEST_P(ScratchScreenTest, ABlockWhoseModuleIsMissingIsDimmedBesideTheGreyStart) {
  Connect(Module::BitmaskForType(ModuleType::Motor, 0));
  Open("scratch");
  Frames(3);
  ScratchBlock* start = StartBlock();
  ASSERT_NE(start, nullptr);
  auto* both = static_cast<ScratchBlock*>(MakeInContent("drive all"));  // needs two motors
  auto* one = static_cast<ScratchBlock*>(MakeInContent("set motor"));
  start->MainConnector()->Connect(one);
  one->MainConnector()->Connect(both);
  Frames(3);
  const engine::Color full = ScratchFactory::Of(*start).Colour(BlockColour::Motion);
  const engine::Color dim{full.r * 0.5f, full.g * 0.5f, full.b * 0.5f, full.a};
  // The colour the block's body is drawn in.
  const auto drawn = [](ScratchBlock* b) {
    auto* body = b->gameObject()->GetComponent<engine::Image>();
    return body ? body->color() : engine::Color::Clear();
  };
  EXPECT_FALSE(Find("Start")->GetComponent<engine::Button>()->interactable());
  EXPECT_EQ(drawn(both), dim) << "the block to blame is dimmed";
  EXPECT_EQ(drawn(one), full);
  Screenshot("blocks-missing-module");
  robot()->SetModules(Module::BitmaskForType(ModuleType::Motor, 0) | Module::BitmaskForType(ModuleType::Motor, 1));
  ASSERT_TRUE(RunUntil([] { return Find("Start")->GetComponent<engine::Button>()->interactable(); }, 2));
  EXPECT_EQ(drawn(both), full);
}

// The palette's create buttons show their whole words in German too.
TEST_P(ScratchScreenTest, TheCreateButtonsAreNotCutInGerman) {
  SetLanguage(Zukiworks::Localization::Language::German);
  Open("scratch");
  Frames(3);
  auto& words = Zukiworks::Localization::Vocabulary::Instance();
  for (auto [category, button, key] : {std::tuple{4, "CreateFunction", "scratch.create_function"}, std::tuple{5, "CreateVariable", "scratch.create_variable"}}) {
    SCOPED_TRACE(button);
    OpenCategory(category);
    Frames(2);
    GameObject* b = Find(button);
    ASSERT_TRUE(b && b->activeInHierarchy());
    auto* label = b->FindDeep("Label")->GetComponent<engine::Text>();
    EXPECT_EQ(label->text(), words.Item(key)) << "the whole words, not cut";
    if (category == 4) Screenshot("blocks-create-function-german");
  }
  SetLanguage(Zukiworks::Localization::Language::English);
}

// The grey drop previews of every drag, hidden after the drop or showing under the finger, never
// reach the file; a save while one shows in a stack keeps the stack as the child built it.
TEST_P(ScratchScreenTest, SavesNeverWriteTheDragPreviews) {
  Connect(Module::BitmaskForType(ModuleType::Motor, 0) | Module::BitmaskForType(ModuleType::Motor, 1));
  handover::hubPage = handover::kCodeProjectsPage;
  handover::codeSection = handover::kBlocksSection;
  Open("vu_doziv");
  Seconds(0.5);
  Tap("NewProject");
  ASSERT_TRUE(RunUntil([] { return Workspace() != nullptr; }));
  Frames(4);
  ScratchBlock* start = StartBlock();
  ASSERT_NE(start, nullptr);
  std::string path;
  auto saved = Workspace()->Saved.Subscribe([&](const std::string& p) { path = p; });
  auto fileText = [&] {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  auto previews = [] {
    int n = 0;
    for (auto* p : engine::Scene::FindObjectsOfType<ScratchDropPreview>(true)) n += !p->gameObject()->IsDestroying();
    return n;
  };

  OpenCategory(1);
  DragOut("set all motors", start->gameObject());
  ASSERT_NE(start->Next(), nullptr);
  // Under the start block again (on a phone the first one lies behind the open drawer): the new
  // one goes between them.
  DragOut("set all motors", start->gameObject());
  ScratchBlock* first = start->Next();
  ASSERT_NE(first, nullptr);
  ScratchBlock* second = first->Next();
  ASSERT_NE(second, nullptr);
  // The last block of the stack dragged off it, to a stack of its own (the drawer closed, so it
  // covers no block).
  OpenCategory(1);
  const float w = static_cast<float>(layout().width);
  Drag(CentreOf(second->gameObject()), CentreOf(start->gameObject()) + Vector2{-0.25f * w, 0}, 16);
  Frames(3);
  ASSERT_EQ(start->Next(), first);
  ASSERT_EQ(first->Next(), nullptr);
  ASSERT_EQ(second->ParentConnector(), nullptr) << "a stack of its own";
  EXPECT_GE(previews(), 2) << "each dragged block keeps its hidden preview";

  // That block held over the start block: its preview shows between the start block and the rest.
  const Vector2 from = CentreOf(second->gameObject()), to = CentreOf(start->gameObject()) + Vector2{10, -20};
  Press(from);
  for (int i = 1; i <= 16; ++i) MoveTo(from + (to - from) * (static_cast<float>(i) / 16));
  Frames(2);
  Screenshot("blocks-preview-showing");
  ScratchBlock* shown = start->Next();
  ASSERT_NE(shown, nullptr);
  ASSERT_NE(shown->gameObject()->GetComponent<ScratchDropPreview>(), nullptr) << "the preview shows in the stack";
  ASSERT_TRUE(Workspace()->Save());
  ASSERT_FALSE(path.empty());
  const std::string during = fileText();
  EXPECT_EQ(during.find("placeholder"), std::string::npos) << during;
  {
    auto programs = ScratchProject::Load();
    ASSERT_EQ(programs.size(), 1u);
    ASSERT_EQ(programs[0].blocks.size(), 2u) << "the start block and the one below it (the held one rides above the workspace)";
    std::map<int, const ScratchBlockXml*> byId;
    for (const auto& b : programs[0].blocks) byId[b.id] = &b;
    const ScratchBlockXml* b = nullptr;
    for (const auto& r : programs[0].blocks)
      if (r.name == "start") b = &r;
    std::vector<std::string> chain;
    while (b && !b->connectors.empty() && byId.count(b->connectors.back())) {
      b = byId[b->connectors.back()];
      chain.push_back(b->name);
    }
    EXPECT_EQ(chain, (std::vector<std::string>{"set all motors"})) << "the stack runs on past the preview";
  }
  Release(to);
  Frames(3);

  // Back: the program saved once more, still without a preview, with all three blocks.
  Tap("Back");
  ASSERT_TRUE(RunUntil([] { return CardNamed("Project") != nullptr; }, 3));
  EXPECT_EQ(fileText().find("placeholder"), std::string::npos);
  auto programs = ScratchProject::Load();
  ASSERT_EQ(programs.size(), 1u);
  EXPECT_EQ(programs[0].blocks.size(), 3u);
  for (const auto& b : programs[0].blocks) EXPECT_NE(b.name, "placeholder");
}

// The keypad opens beside the number field it edits, inside the screen and clear of the watch
// panel, whose heading stays readable; a block scrolled on under the panel goes under it.
TEST_P(ScratchScreenTest, TheKeypadOpensBesideItsFieldAndClearOfTheWatchPanel) {
  Open("scratch");
  Frames(3);
  ScratchBlock* start = StartBlock();
  ASSERT_NE(start, nullptr);
  auto* motors = static_cast<ScratchBlock*>(MakeInContent("set all motors"));
  start->MainConnector()->Connect(motors);
  Frames(3);
  ScratchNumpad* speed = motors->GetElement<ScratchNumpad>("speed");
  ASSERT_NE(speed, nullptr);
  GameObject* panel = Find("WatchPanel");
  GameObject* title = Find("WatchTitle");
  ASSERT_TRUE(panel && title);
  const float mm = layout().dpi / 25.4f;
  const auto rectOf = [](const GameObject* o) {
    auto r = testsupport::VisibleScreenRect(*o);
    return r ? *r : engine::Rect{};
  };
  // The topmost thing drawn at a point (a clear catcher of taps draws nothing).
  const auto firstHit = [](Vector2 at) -> GameObject* {
    engine::PointerEventData e;
    e.position = at;
    std::vector<engine::RaycastResult> hits;
    engine::EventSystem::current().RaycastAll(e, hits);
    for (const auto& h : hits) {
      auto* g = h.object() ? h.object()->GetComponent<engine::Graphic>() : nullptr;
      if (!g || g->color().a > 0) return h.object();
    }
    return nullptr;
  };
  const auto inPanel = [&](const GameObject* o) { return o && (o == panel || o->IsChildOf(panel)); };
  // The child scrolls the program with a finger on the free background, left of it.
  const float w = static_cast<float>(layout().width);
  const auto scroll = [&](Vector2 by) {
    const Vector2 from{0.06f * w, CentreOf(Find("WorkspaceBackground")).y};
    Drag(from, from + by, 12);
    Frames(2);
  };

  // The number field just left of the panel, level with its heading: a keypad at the field's
  // right edge would cover the heading.
  const engine::Rect field0 = rectOf(speed->gameObject());
  scroll({rectOf(panel).xMin() - 3 * mm - field0.xMax(), CentreOf(title).y - field0.center().y});
  const engine::Rect field = rectOf(speed->gameObject());
  ASSERT_NEAR(field.xMax(), rectOf(panel).xMin() - 3 * mm, 2) << "scrolled beside the panel";
  Tap(speed->label);
  GameObject* keypad = Find("Keypad");
  ASSERT_TRUE(keypad) << "a tap on the number opens the keypad";
  Frames(2);
  Screenshot("keypad-beside-watch");
  const engine::Rect pad = rectOf(keypad);
  const engine::Rect screen{0, 0, w, static_cast<float>(layout().height)};
  EXPECT_GE(pad.xMin(), screen.xMin());
  EXPECT_GE(pad.yMin(), screen.yMin());
  EXPECT_LE(pad.xMax(), screen.xMax());
  EXPECT_LE(pad.yMax(), screen.yMax()) << "inside the screen";
  EXPECT_FALSE(pad.Overlaps(rectOf(panel))) << "clear of the watch panel";
  EXPECT_FALSE(pad.Overlaps(field)) << "the field it edits stays in sight";
  const float apart = std::max({field.xMin() - pad.xMax(), pad.xMin() - field.xMax(), field.yMin() - pad.yMax(), pad.yMin() - field.yMax()});
  EXPECT_LE(apart, 3 * mm) << "beside the field";
  EXPECT_TRUE(inPanel(firstHit(CentreOf(title)))) << "the heading is on top";
  EXPECT_LE(pad.yMax(), rectOf(Find("TopBar")).yMin() + 1) << "the top bar stays in sight";
  std::vector<std::string> keys;  // the blocks' own small parts are the catalogue's matter
  for (const std::string& v : testsupport::TapTargetViolations())
    if (v.find("Keypad") != std::string::npos) keys.push_back(v);
  EXPECT_THAT(keys, ::testing::IsEmpty());
  Tap("Key7");
  EXPECT_EQ(speed->Value(), 7) << "the keypad edits its field";
  Tap(keypad->FindDeep("Head"));
  EXPECT_TRUE(Find("Keypad")) << "a tap on the keypad's own room keeps it open";
  // A tap beside it closes it, the number kept.
  TapAt({0.5f * (rectOf(panel).xMin() + std::max(pad.xMax(), field.xMax())), rectOf(panel).yMin() + 2 * mm});
  Frames(2);
  EXPECT_FALSE(Find("Keypad"));
  EXPECT_EQ(speed->Value(), 7);

  // Scrolled on, the block goes under the panel: the panel stays on top where they meet.
  scroll({0.5f * rectOf(panel).width, 0});
  const engine::Rect body = rectOf(motors->gameObject());
  const engine::Rect meet = engine::Rect::MinMax(std::max(body.xMin(), rectOf(panel).xMin()), body.yMin(),
                                                 std::min(body.xMax(), rectOf(panel).xMax()), body.yMax());
  ASSERT_GT(meet.width, 0) << "the block reaches under the panel";
  GameObject* top = firstHit(meet.center());
  EXPECT_TRUE(inPanel(top)) << (top ? testsupport::PathOf(*top) : "nothing");
  Screenshot("block-under-watch");
}

// A block hung under the start block reaches under the watch panel; once it runs, the workspace
// slides it clear of the panel, marker and all, so that the child sees what runs.
TEST_P(ScratchScreenTest, ABlockThatRunsUnderTheWatchPanelSlidesClearOfIt) {
  Connect(Module::BitmaskForType(ModuleType::Motor, 0));
  Open("scratch");
  Frames(3);
  ScratchBlock* start = StartBlock();
  ASSERT_NE(start, nullptr);
  GameObject* panel = Find("WatchPanel");
  ASSERT_NE(panel, nullptr);
  const auto rectOf = [](const GameObject* o) {
    auto r = testsupport::VisibleScreenRect(*o);
    return r ? *r : engine::Rect{};
  };
  const float mm = layout().dpi / 25.4f;
  // The child scrolls the start block up to the panel, with a finger on the free background, and
  // high enough that the open drawer leaves room below it (on a phone it covers the lower half).
  const float w = static_cast<float>(layout().width);
  const engine::Rect area = rectOf(Find("WorkspaceBackground"));
  const Vector2 from{0.06f * w, area.center().y};
  const engine::Rect start0 = rectOf(start->gameObject());
  Drag(from, from + Vector2{rectOf(panel).xMin() - 2 * mm - start0.xMax(), area.yMax() - 4 * mm - start0.yMax()}, 12);
  Frames(2);
  OpenCategory(6);
  DragOut("wait", start->gameObject());
  ScratchBlock* wait = start->Next();
  ASSERT_NE(wait, nullptr);
  ASSERT_EQ(wait->gameObject()->name(), "wait");
  OpenCategory(6);  // closed again
  Seconds(0.3);
  const engine::Rect before = rectOf(wait->gameObject());
  ASSERT_GT(before.xMax(), rectOf(panel).xMin()) << "the new block reaches under the panel";
  const engine::Rect startBefore = rectOf(start->gameObject());

  Tap("Start");
  Frames(2);
  ASSERT_TRUE(Workspace()->running());
  Seconds(0.6);
  ASSERT_TRUE(Workspace()->running()) << "the wait still runs";
  const engine::Rect running = rectOf(wait->gameObject());
  EXPECT_LE(running.xMax(), rectOf(panel).xMin()) << "the running block is clear of the panel";
  EXPECT_GE(running.xMin(), rectOf(Find("WorkspaceBackground")).xMin()) << "and inside the workspace";
  const auto marker = testsupport::VisibleScreenRect(*Find("RunMarker"));
  ASSERT_TRUE(marker.has_value()) << "its marker is in sight";
  EXPECT_LE(marker->xMax(), rectOf(panel).xMin());
  EXPECT_NEAR(rectOf(start->gameObject()).y, startBefore.y, 1) << "it slides sideways only, as far as it takes";
  Screenshot("run-clear-of-watch");
  Tap("Stop");
  Frames(2);
  EXPECT_FALSE(Workspace()->running());
}

INSTANTIATE_TEST_SUITE_P(Styles, ScratchScreenTest, ::testing::ValuesIn(testsupport::kLayoutStyles),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace blocks_test
