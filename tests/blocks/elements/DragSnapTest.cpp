// Dragging blocks and reporters with the pointer on a screen: snapping within 150 units of the
// workspace content, the preview, stacks and arms growing, typed slots, and the palette's bin
// (a stand-in for the palette, through the bin hook the palette sets); a tap on a picture field
// opens its window through the screen's opener.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "blocks/catalogue/ScratchFactory.h"
#include "blocks/elements/ScratchBin.h"
#include "blocks/elements/ScratchBlock.h"
#include "blocks/elements/ScratchFields.h"
#include "blocks/elements/ScratchFieldWindow.h"
#include "blocks/elements/ScratchMatrix.h"
#include "blocks/elements/ScratchSlots.h"
#include "blocks/elements/ScratchVariable.h"
#include "blocks/elements/ScratchVariableConnector.h"
#include "blocks/machine/Variable.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/ScreenGeometry.h"
#include "support/ScreenTest.h"
#include "ui/flow/ColorParent.h"
#include "ui/kit/Screen.h"
#include "blocks/elements/ScratchSession.h"

namespace blocks_test {
namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;

struct Stage {
  engine::Ref<GameObject> content, palette;
  std::vector<bool> binShown;
};
Stage stage;

void BuildStage() {
  stage = {};
  GameObject* canvas = kit::ScreenCanvas({.name = "BlocksScreen"});
  auto* session = canvas->AddComponent<ScratchSession>();  // the editor's session, as on the screen
  GameObject* content = GameObject::CreateWith<RectTransform>("Content", canvas);
  content->SetTag("Content");
  session->SetContent(content->ref());
  auto* rect = content->rectTransform<RectTransform>();
  rect->SetAnchors({0, 0}, {0, 0});
  rect->SetPivot({0, 0});
  rect->SetSizeDelta({1400, 1080});
  GameObject* palette = GameObject::CreateWith<RectTransform>("Palette", canvas);
  auto* prect = palette->rectTransform<RectTransform>();
  prect->SetAnchors({1, 0}, {1, 1});
  prect->SetPivot({1, 0.5f});
  prect->SetSizeDelta({400, 0});
  palette->AddComponent<engine::Image>();
  palette->AddComponent<ScratchBin>()->show = [](bool show) { stage.binShown.push_back(show); };
  stage.content = content->ref();
  stage.palette = palette->ref();
}

// The stage with blocks on it, over either base: one layout style, or both (TEST_P).
template <class Base>
class DragStage : public Base {
protected:
  DragStage() : Base([] { engine::Scene::RegisterScreen("blocks_drag", BuildStage); }) {}
  void SetUp() override {
    Base::SetUp();
    this->Open("blocks_drag");
  }
  ScratchMachine::VariableMap variables;
  ScratchFunctionTable functions;

  GameObject* content() const { return stage.content.Get(); }
  float scale() const { return content()->transform().lossyScale().x; }
  // A block of `kind` lying free at `at` (content units), with a plain body the pointer can hold,
  // or, `asBuilt`, as the look made it.
  template <class T = ScratchBlock>
  T* Make(const std::string& kind, Vector2 at, bool asBuilt = false) {
    ScratchFactory& f = ScratchFactory::Of(*content());
    f.parent = content();
    f.globalVariables = &variables;
    f.functions = &functions;
    auto* e = dynamic_cast<T*>(f.Create(kind));
    EXPECT_NE(e, nullptr) << kind;
    if (!asBuilt) {
      e->template GetComponent<RectTransform>()->SetSizeDelta({200, 46});
      // Only the body catches the pointer here: the parts' own pictures are not laid out in it.
      for (auto* g : e->gameObject()->template GetComponentsInChildren<engine::Graphic>(true)) g->raycastTarget = false;
      e->gameObject()->template AddComponent<engine::Image>();
    }
    e->transform().SetLocalPosition({at.x, at.y, 0});
    return e;
  }
  // Presses on `what` and moves it by `world` (world units are pixels on this screen); the last
  // move happens before `beforeRelease` runs, then the pointer is let go.
  template <class F>
  void DragBy(engine::Component* what, Vector3 world, F&& beforeRelease) {
    const Vector2 from = this->CentreOf(what->gameObject());
    const Vector2 to = from + Vector2{world.x, world.y};
    this->Press(from);
    for (int i = 1; i <= 8; ++i) this->MoveTo(from + (to - from) * (static_cast<float>(i) / 8));
    beforeRelease();
    this->Release(to);
    this->Frames(2);
  }
  void DragBy(engine::Component* what, Vector3 world) {
    DragBy(what, world, [] {});
  }
  // Drags `what` so that its position ends at `target` (world).
  void DragTo(engine::Component* what, Vector3 target) { DragBy(what, target - what->transform().position()); }
  static Vector3 Pos(const engine::Component* c) { return c->transform().position(); }
};

class DragSnap : public DragStage<testsupport::ScreenTest> {};

TEST_F(DragSnap, AStackJoinsWithin150UnitsAndNotBeyond) {
  struct Case {
    float distance;
    bool joins;
  };
  for (const Case c : {Case{149, true}, Case{151, false}}) {
    SCOPED_TRACE(c.distance);
    auto* top = Make("start", {100, 900});
    auto* below = Make("wait", {0, 0});
    top->MainConnector()->Connect(below);
    auto* dragged = Make("wait", {600, 300});
    // Beside the main connector of `top`, farther than 150 from that of `below`.
    const Vector3 target = Pos(top->MainConnector()) + Vector3{c.distance * scale(), 0, 0};
    DragBy(dragged, target - Pos(dragged), [&] {
      ScratchBlock* preview = dragged->placeholder();
      ASSERT_NE(preview, nullptr);
      EXPECT_EQ(preview->gameObject()->activeSelf(), c.joins);
      EXPECT_EQ(top->Next() == preview, c.joins);
    });
    if (c.joins) {
      EXPECT_EQ(top->Next(), dragged);
      EXPECT_EQ(dragged->Next(), below) << "the dropped block goes between the two";
    } else {
      EXPECT_EQ(top->Next(), below);
      EXPECT_EQ(dragged->gameObject()->parent(), content()) << "a loose stack in the workspace";
    }
    EXPECT_FALSE(dragged->placeholder()->gameObject()->activeSelf());
    EXPECT_TRUE(dragged->placeholder()->gameObject()->IsChildOf(content()));
    for (auto* b : {top, below, dragged}) engine::Destroy(b->gameObject());
    Frames(1);
  }
}

TEST_F(DragSnap, AStackTakesWhatHangsBelowAndGrowsTheArmItJoins) {
  auto* loop = Make<ScratchLoop>("forever", {100, 900});
  auto* top = Make("start", {700, 900});
  auto* second = Make("wait", {0, 0});
  auto* third = Make("wait", {0, 0});
  top->MainConnector()->Connect(second);
  second->MainConnector()->Connect(third);
  EXPECT_FLOAT_EQ(loop->tail->rect().height, 112);

  DragTo(second, Pos(loop->connectors[1].Get()));
  EXPECT_EQ(top->Next(), nullptr) << "the first block's connector is empty";
  EXPECT_EQ(loop->connectors[1]->next(), second);
  EXPECT_EQ(second->Next(), third);
  EXPECT_FLOAT_EQ(loop->tail->rect().height, 158) << "two blocks of 46 inside";
  EXPECT_FLOAT_EQ(Pos(loop->MainConnector()).y, Pos(loop).y - loop->ElementHeight() * scale())
      << "the main connector moved down with the arm";

  // A start block never goes below another, but a loose stack goes below it.
  auto* loose = Make("wait", {400, 300});
  DragTo(top, Pos(loose) + Vector3{0, 40 * scale(), 0} - (Pos(top->MainConnector()) - Pos(top)));
  EXPECT_EQ(top->Next(), loose);
  EXPECT_EQ(top->ParentConnector(), nullptr);
}

TEST_F(DragSnap, AReporterGoesOnlyIntoAnEmptySlotOfItsType) {
  auto* ifBlock = Make("if", {100, 900});
  auto* wait = Make("wait", {100, 800});
  auto* number = Make<ScratchVariable>("add", {700, 300});
  auto* boolean = Make<ScratchVariable>("and", {700, 150});
  ScratchVariableConnector* condition = ifBlock->GetElement<ScratchVariableConnector>("condition");
  ScratchVariableConnector* time = wait->GetElement<ScratchVariableConnector>("time");
  // Dropped on the boolean slot, with the number slot within reach: the number slot takes it.
  const Vector3 drop = Pos(condition);
  ASSERT_LT((Pos(time) - drop).Magnitude() / scale(), 150);
  DragTo(number, drop);
  EXPECT_EQ(time->variable(), number);
  EXPECT_EQ(condition->variable(), nullptr);
  DragTo(boolean, Pos(time));
  EXPECT_EQ(condition->variable(), boolean) << "the full number slot is no candidate";

  // Taken out again and let go in the open, it lies free.
  DragBy(number, Vector3{500, -300, 0} * scale());
  EXPECT_EQ(time->variable(), nullptr);
  EXPECT_EQ(number->gameObject()->parent(), content());
}

// A reporter plugged into a number slot covers the slot's own number: hidden, not lost.
TEST_F(DragSnap, APluggedReporterHidesTheSlotsOwnNumberAndKeepsIt) {
  auto* wait = Make("wait", {100, 800});
  auto* sum = Make<ScratchVariable>("add", {700, 300});
  auto* time = wait->GetElement<ScratchNumberVariable>("time");
  ScratchNumpad* pad = time->numpad();
  pad->SetValue(2.5f);
  engine::Text* own = pad->label.Get();
  ASSERT_TRUE(own && own->gameObject()->activeInHierarchy());
  DragTo(sum, Pos(time));
  ASSERT_EQ(time->connector()->variable(), sum);
  EXPECT_FALSE(own->gameObject()->activeSelf()) << "the number is not drawn behind the reporter";
  DragBy(sum, Vector3{500, -300, 0} * scale());
  ASSERT_EQ(time->connector()->variable(), nullptr);
  EXPECT_TRUE(own->gameObject()->activeInHierarchy()) << "pulled out, the number shows again";
  EXPECT_EQ(own->text(), "2.5");
  EXPECT_EQ(pad->Value(), 2.5f);
}

TEST_F(DragSnap, ADropOnThePaletteDeletesWithEverythingOnIt) {
  auto* top = Make("wait", {100, 900});
  auto* below = Make("wait", {0, 0});
  top->MainConnector()->Connect(below);
  auto* reporter = Make<ScratchVariable>("add", {100, 500});
  engine::Ref<ScratchBlock> topRef = top->ref<ScratchBlock>(), belowRef = below->ref<ScratchBlock>();
  engine::Ref<ScratchBlock> preview;
  DragTo(top, Pos(stage.palette.Get()->GetComponent<RectTransform>()) - Vector3{300 * scale(), 0, 0});
  EXPECT_FALSE(topRef.Get());
  EXPECT_FALSE(belowRef.Get());
  ASSERT_FALSE(stage.binShown.empty());
  EXPECT_TRUE(stage.binShown[stage.binShown.size() - 2]) << "shown while over the palette";
  EXPECT_FALSE(stage.binShown.back()) << "hidden when the drag ends";

  engine::Ref<ScratchVariable> reporterRef = reporter->ref<ScratchVariable>();
  DragTo(reporter, Pos(stage.palette.Get()->GetComponent<RectTransform>()) - Vector3{300 * scale(), 0, 0});
  EXPECT_FALSE(reporterRef.Get());
  EXPECT_EQ(engine::Scene::FindObjectsOfType<ScratchBlock>(true).size(), 0u) << "previews go with their blocks";
}

TEST_F(DragSnap, ATapOnAPictureFieldOpensItsWindowAboveIt) {
  auto* block = Make("show image", {100, 700});
  auto* field = block->GetElement<ScratchMatrix>("matrix");
  ASSERT_NE(field, nullptr);
  field->GetComponent<engine::Image>()->raycastTarget = true;
  ScratchMatrix* opened = nullptr;
  ScratchFieldWindowPlace place;
  ScratchSession::Of(field)->openMatrix = [&](ScratchMatrix& m, const ScratchFieldWindowPlace& p) {
    opened = &m;
    place = p;
  };
  Tap(field->gameObject());
  EXPECT_EQ(opened, field);
  EXPECT_EQ(place.colour, block->GetComponent<ColorParent>()->color()) << "the window takes the block's colour";
  EXPECT_NEAR(place.position.y - Pos(field).y, 64 * scale(), 0.01);
  EXPECT_EQ(block->gameObject()->parent(), content()) << "a tap moves nothing";
}

// A reporter wider than the slot it fills widens the block's body to hold the whole row, at any
// depth; taken out, the body narrows back.
class DragSnapStyles : public DragStage<testsupport::ScreenStyleTest> {
protected:
  // The parts of `block`'s rows, and of whatever is plugged into them, that reach outside its body.
  static std::vector<std::string> Overhanging(const ScratchElement& block) {
    std::vector<std::string> out;
    const auto body = testsupport::VisibleScreenRect(*block.gameObject());
    if (!body) return {"the body is not on the screen"};
    for (const auto& row : block.content)
      for (ScratchElement* part : row.Get()->GetComponentsInChildren<ScratchElement>()) {
        const auto r = testsupport::VisibleScreenRect(*part->gameObject());
        if (r && (r->xMin() < body->xMin() - 0.5f || r->xMax() > body->xMax() + 0.5f)) out.push_back(testsupport::PathOf(*part->gameObject()));
      }
    return out;
  }
};

TEST_P(DragSnapStyles, APluggedReporterWidensTheBodyToItsRowAndLeavingNarrowsIt) {
  struct Case {
    const char* kind;
    const char* slot;
    bool insideLoop;  // the block hangs in a loop's arm
    bool nested;      // a second reporter goes into the first one's slot
  };
  for (const Case c : {Case{"wait", "time", false, false}, Case{"set all motors", "speed", false, false},
                       Case{"repeat times", "times", false, false}, Case{"wait", "time", true, false},
                       Case{"wait", "time", false, true}}) {
    const std::string name = std::string(c.kind) + (c.insideLoop ? " in a loop" : "") + (c.nested ? " nested" : "");
    SCOPED_TRACE(name);
    auto* block = Make(c.kind, {100, 600}, true);
    ScratchLoop* loop = nullptr;
    if (c.insideLoop) {
      loop = Make<ScratchLoop>("forever", {100, 700}, true);
      loop->connectors[1]->Connect(block);
    }
    // Reporters go in one by one, each into the slot of the one before, and come out last first.
    std::vector<ScratchVariableConnector*> slots{block->GetElement<ScratchVariableConnector>(c.slot)};
    std::vector<ScratchVariable*> plugged;
    std::vector<float> widths;
    const auto width = [&] { return block->GetComponent<RectTransform>()->rect().width; };
    Frames(2);
    Screenshot("reporter-in-" + name + "-before");
    for (int depth = 0; depth < (c.nested ? 2 : 1); ++depth) {
      widths.push_back(width());
      EXPECT_THAT(Overhanging(*block), ::testing::IsEmpty()) << depth << " plugged";
      auto* sum = Make<ScratchVariable>("add", {700, 300}, true);
      DragTo(sum, Pos(slots.back()));
      ASSERT_EQ(slots.back()->variable(), sum) << depth;
      plugged.push_back(sum);
      slots.push_back(sum->GetElement<ScratchVariableConnector>("left"));
      Frames(2);
      EXPECT_GT(width(), widths.back()) << depth;
    }
    Screenshot("reporter-in-" + name + "-plugged");
    EXPECT_THAT(Overhanging(*block), ::testing::IsEmpty()) << "all plugged";
    if (c.nested) {
      EXPECT_THAT(Overhanging(*plugged[0]), ::testing::IsEmpty()) << "the outer reporter holds the inner";
    }
    while (!plugged.empty()) {
      slots.pop_back();
      DragBy(plugged.back(), Vector3{500, -300 + 100.0f * static_cast<float>(plugged.size()), 0} * scale());
      ASSERT_EQ(slots.back()->variable(), nullptr);
      Frames(2);
      EXPECT_NEAR(width(), widths.back(), 0.01) << plugged.size() << " pulled out";
      EXPECT_THAT(Overhanging(*block), ::testing::IsEmpty()) << plugged.size() << " pulled out";
      engine::Destroy(plugged.back()->gameObject());
      plugged.pop_back();
      widths.pop_back();
    }
    Frames(1);
    Screenshot("reporter-in-" + name + "-after");
    engine::Destroy((loop ? static_cast<engine::Component*>(loop) : block)->gameObject());
    Frames(1);
  }
}

INSTANTIATE_TEST_SUITE_P(Styles, DragSnapStyles, ::testing::ValuesIn(testsupport::kLayoutStyles),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace blocks_test
