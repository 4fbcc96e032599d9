// Heights of stacks and nested arms, reporter padding and outlines.
#include "blocks/ElementHelpers.h"
#include "blocks/elements/ScratchVariableBlock.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "ui/drawing/PolygonLine.h"

namespace blocks_test {
namespace {

// Builds loops with a real arm rectangle, so the tests can compare the computed height with the
// size actually set on it.
class ShapesTest : public ElementTest {
protected:
  // A loop whose arm rectangle is `tail`.
  ScratchLoop* Loop(const std::string& name) {
    auto* kind = MakeBlock<ScratchLoopBlock, ScratchLoop>(name, 2);
    auto* loop = kind->GetComponent<ScratchLoop>();
    // The arm is attached after the block is made, so its rectangle is sized by later changes to
    // the stack; `TailHeight` can be asked before that.
    loop->tail = engine::Ref<engine::RectTransform>(Rect("tail", kind->gameObject())->rectTransform<engine::RectTransform>());
    return loop;
  }
  static float Arm(const engine::Ref<engine::RectTransform>& r) { return r->rect().height; }
};

TEST_F(ShapesTest, LoopArmFollowsItsInnerStack) {
  ScratchLoop* loop = Loop("forever");
  // An empty arm is 112 high, the same as with one block of 46. From there each further 46 is
  // added: two blocks give 92 - 46 + 112 = 158.
  EXPECT_EQ(loop->TailHeight(), 112);
  auto* a = MakeBlock<ScratchSimpleBlock>("a");
  loop->connectors[1]->Connect(BlockOf(a));
  EXPECT_EQ(BlockOf(a)->ElementHeight(), 46);
  EXPECT_EQ(Arm(loop->tail), 112);
  auto* b = MakeBlock<ScratchSimpleBlock>("b");
  Hang(a, b);
  EXPECT_EQ(Arm(loop->tail), 158);
  // The loop's own height is its head of 46 plus the arm, 204 here, which is what an enclosing arm
  // has to make room for.
  EXPECT_EQ(loop->Height(), 46 + 158);
  BlockOf(b)->Disconnect();
  EXPECT_EQ(Arm(loop->tail), 112);
}

TEST_F(ShapesTest, NestedChangesResizeEveryEnclosingArm) {
  auto* kind = MakeBlock<ScratchIfElseBlock, ScratchIfElse>("if else", 3, 40);
  auto* ifElse = kind->GetComponent<ScratchIfElse>();
  ifElse->tail = engine::Ref<engine::RectTransform>(Rect("tail", kind->gameObject())->rectTransform<engine::RectTransform>());
  ifElse->tassel = engine::Ref<engine::RectTransform>(Rect("tassel", kind->gameObject())->rectTransform<engine::RectTransform>());
  // The head of 40, a further 2, and two empty arms of 112 make 266.
  EXPECT_EQ(ifElse->ElementHeight(), 40 + 2 + 112 + 112);
  ScratchLoop* inner = Loop("forever");
  // Connector 2 belongs to the arm held in `tassel`, so `tail` must keep its 112 throughout.
  ifElse->connectors[2]->Connect(inner);
  EXPECT_TRUE(log.Contains("ConnectorChanged!"));
  float before = Arm(ifElse->tassel);
  // The inner loop counts with its full height: 46 + 112 = 158, so the arm is 158 - 46 + 112 =
  // 224.
  EXPECT_EQ(before, inner->Height() - 46 + 112);
  // A second block inside the inner loop lengthens its arm and, through the message travelling
  // up, the if-else's "else" arm.
  auto* first = MakeBlock<ScratchSimpleBlock>("wait");
  inner->connectors[1]->Connect(BlockOf(first));
  // The first block fits in the empty arm and changes no height. This second one adds 46 to the
  // inner arm and the same 46 to the outer one, from 224 to 270.
  Hang(first, MakeBlock<ScratchSimpleBlock>("wait 2"));
  EXPECT_EQ(Arm(inner->tail), 158);
  EXPECT_EQ(Arm(ifElse->tassel), before + 46);
  EXPECT_EQ(Arm(ifElse->tail), 112);
}

TEST_F(ShapesTest, ReporterPaddingFollowsItsEndParts) {
  struct Case { ScratchVariable::Type type; const char* first; const char* last; int left, right; };
  // Each side depends on the part at that end: a boolean field on the left gives 10 and a
  // drop-down on the right 40, while a label at the left end needs none.
  for (const Case& c : {Case{ScratchVariable::Number, "field number", "field number", 8, 8},
                        Case{ScratchVariable::Boolean, "field boolean", "popdown", 10, 40},
                        Case{ScratchVariable::Boolean, "label", "field boolean", 0, 10}}) {
    SCOPED_TRACE(std::string(c.first) + " " + c.last);
    engine::GameObject* o = Rect("reporter", content);
    auto* group = o->AddComponent<engine::HorizontalLayoutGroup>();
    auto* reporter = o->AddComponent<ScratchVariable>();
    reporter->type = c.type;
    // The reporter serves as its own row, so the padding lands on the layout group of the same
    // object.
    reporter->content.push_back(o->ref());
    // The label in the middle is there to show that inner parts do not affect the padding.
    for (const char* kind : {c.first, "label", c.last}) {
      auto* part = Rect(kind, o)->AddComponent<ScratchElement>();
      part->elementType = kind;
      reporter->AddElement("", part, 0);
    }
    // The end parts are known only once all have been added, so `Build` comes after the loop.
    reporter->Build();
    EXPECT_EQ(group->padding().left, c.left);
    EXPECT_EQ(group->padding().right, c.right);
  }
}

TEST_F(ShapesTest, OutlinesFollowTheirRectangle) {
  engine::GameObject* o = Rect("outline", content);
  auto* hexagon = o->AddComponent<ScratchBooleanBlock>();
  hexagon->body = engine::Ref<PolygonLine>(Rect("body", o)->AddComponent<PolygonLine>());
  o->rectTransform<engine::RectTransform>()->SetSizeDelta({100, 40});
  hexagon->Refresh();
  EXPECT_EQ(hexagon->body->Points(), ScratchBooleanBlock::Hexagon(100, 40));
  // Points are measured from the centre. The slanted ends take half the height, so the first
  // corner is at x = -(50 - 20) = -30 and y = -20.
  EXPECT_EQ(ScratchBooleanBlock::Hexagon(100, 40)[0], (engine::Vector2{-30, -20}));

  engine::GameObject* r = Rect("rounded", content);
  auto* rounded = r->AddComponent<ScratchVariableBlock>();
  rounded->left = engine::Ref<engine::RectTransform>(Rect("left", r)->rectTransform<engine::RectTransform>());
  engine::GameObject* center = Rect("center", r);
  auto* centerImage = center->AddComponent<engine::Image>();
  rounded->center = engine::Ref<engine::RectTransform>(center->rectTransform<engine::RectTransform>());
  // Stretched anchors make the middle follow its parent's width, so `Refresh` has to inset it for
  // the round ends.
  center->rectTransform<engine::RectTransform>()->SetAnchors({0, 0}, {1, 1});
  r->rectTransform<engine::RectTransform>()->SetSizeDelta({120, 30});
  rounded->Refresh();
  // Each end is as wide as half the height, 30 / 2 = 15, which leaves 120 - 2 * 15 = 90 for the
  // middle.
  EXPECT_EQ(rounded->left->rect().width, 15);
  EXPECT_EQ(rounded->center->rect().width, 90);
  rounded->SetColor(engine::Color{1, 0, 0, 1});
  EXPECT_EQ(centerImage->color(), (engine::Color{1, 0, 0, 1}));
}

TEST_F(ShapesTest, BooleanSlotTurnsWhileAReporterIsPlugged) {
  auto* owner = MakeBlock<ScratchIfElseBlock>("if");
  auto* slot = BooleanPart(owner, "condition", false);
  auto* outline = slot->gameObject()->AddComponent<ScratchVariableBlock>();
  // Set before the first frame, because this is the colour the slot must return to when the
  // reporter leaves.
  outline->SetColor(engine::Color{0, 0, 1, 1});
  Frame();  // the slot starts and remembers its colour
  auto* reporter = MakeReporter<ScratchSimpleVariable>("variable flag", ScratchVariable::Boolean);
  slot->connector()->Connect(reporter->GetComponent<ScratchVariable>());
  Frame();
  EXPECT_EQ(outline->color(), engine::Color::White());
  slot->connector()->Disconnect();
  Frame();
  EXPECT_EQ(outline->color(), (engine::Color{0, 0, 1, 1}));
}

}  // namespace
}  // namespace blocks_test

#include "blocks/elements/ScratchFunctionInput.h"

namespace blocks_test {
namespace {

TEST_F(ElementTest, FunctionDialogRowSendsItsBackgroundBackAndHidesLater) {
  engine::GameObject* row = Rect("row", content);
  Rect("label", row);
  engine::GameObject* background = Rect("background", row);
  Rect("field", row)->AddComponent<engine::InputField>();
  auto* input = row->AddComponent<ScratchFunctionInput>();
  input->background = engine::Ref<engine::RectTransform>(background->rectTransform<engine::RectTransform>());
  // The component was added before it had a background, so switching the row off and on starts it
  // again with the background in place.
  input->gameObject()->SetActive(false);
  input->gameObject()->SetActive(true);
  input->SetText("speed");
  EXPECT_EQ(input->text(), "speed");
  Frame();
  // The move to the first sibling place is delayed: after one frame the background is still where
  // it was built, after the second it is at index 0.
  EXPECT_NE(background->siblingIndex(), 0);
  Frame();
  EXPECT_EQ(background->siblingIndex(), 0);

  engine::GameObject* hint = Rect("hint", content);
  input->Hide(hint);
  // `Hide` works after a delay: the hint is still shown 12 frames on and gone by the 14th.
  Frame(12);
  EXPECT_TRUE(hint->activeSelf());
  Frame(2);
  EXPECT_FALSE(hint->activeSelf());

  int removed = 0;
  // Adds one only if the request names this very row, so a request carrying another row would
  // leave the count at 0.
  auto sub = session->functionInputRemoveRequested().Subscribe([&](ScratchFunctionInput& r) { removed += &r == input; });
  input->Remove();
  EXPECT_EQ(removed, 1);
}

}  // namespace
}  // namespace blocks_test
