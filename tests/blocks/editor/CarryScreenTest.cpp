// Blocks carried out of the palette and about the workspace as a child does it, in both layout
// styles and on screens whose canvas is drawn smaller than its design size: the point of the
// block the finger took stays under the finger while it is carried and where it is let go, with
// the workspace at full size and zoomed out; every block is drawn as wide as its parts after it
// was dropped, joined to a stack, taken off it and carried.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EditorFixture.h"
#include "blocks/elements/ScratchBlock.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UiInput.h"
#include "link/Module.h"
#include "support/ScreenGeometry.h"
#include "ui/workspace/WorkspaceScaler.h"

namespace blocks_test {
namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

constexpr const auto& kStyles = testsupport::kScaledLayoutStyles;

engine::Rect ScreenRect(const GameObject* o) {
  engine::Canvas* canvas = engine::Canvas::Of(o);
  return engine::RectTransformUtility::ScreenBounds(*o->rectTransform<RectTransform>(), canvas ? canvas->eventCamera() : nullptr);
}

// A screen point in an object's own units.
Vector2 LocalOf(const GameObject* o, Vector2 screen) {
  engine::Canvas* canvas = engine::Canvas::Of(o);
  auto local = engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*o->rectTransform<RectTransform>(), screen,
                                                                               canvas ? canvas->eventCamera() : nullptr);
  return local ? *local : Vector2{-1e6f, -1e6f};
}

class CarryScreenTest : public EditorTest {
protected:
  void OpenNewProgram() {
    Connect(Module::BitmaskForType(ModuleType::Motor, 0) | Module::BitmaskForType(ModuleType::Motor, 1));
    Open("scratch");
    ASSERT_TRUE(RunUntil([] { return Workspace() != nullptr && StartBlock() != nullptr; }));
    Frames(3);
  }
  // The picture of a palette entry (the block drawn in its cell).
  static GameObject* Picture(const std::string& kind) {
    GameObject* cell = Entry(kind);
    for (int i = 0; cell && i < cell->transform().childCount(); ++i)
      if (GameObject* child = cell->transform().GetChild(i)->gameObject(); child->name() == kind) return child;
    return nullptr;
  }
  // The block being carried out of the palette.
  static GameObject* InHand(const std::string& kind) {
    GameObject* cell = Entry(kind);
    auto* creator = cell ? cell->GetComponent<ObjectCreator>() : nullptr;
    return creator ? creator->inHand() : nullptr;
  }
  // Each part of a stack block ends inside its body: the body is as wide as what it shows.
  static std::vector<std::string> PartsOutsideTheirBody() {
    std::vector<std::string> out;
    for (ScratchBlock* b : engine::Scene::FindObjectsOfType<ScratchBlock>()) {
      GameObject* o = b->gameObject();
      if (o->name() == "placeholder" || !o->activeInHierarchy() || o->GetComponentInParent<ObjectCreator>(true)) continue;
      const engine::Rect body = ScreenRect(o);
      for (const auto& row : b->content)
        if (GameObject* r = row.Get(); r && r->activeInHierarchy())
          for (int i = 0; i < r->transform().childCount(); ++i) {
            GameObject* part = r->transform().GetChild(i)->gameObject();
            if (!part->activeInHierarchy()) continue;
            const engine::Rect p = ScreenRect(part);
            if (p.x + p.width > body.x + body.width + 0.5f)
              out.push_back(o->name() + "/" + r->name() + "/" + part->name() + " ends " + std::to_string(p.x + p.width - body.x - body.width) +
                            " px past the body");
          }
    }
    return out;
  }

  // Takes `kind` out of the palette by the point a quarter along its picture, carries it up to
  // `to` and checks, at every step, that the point taken stays under the pointer.
  GameObject* CarryOut(const std::string& kind, Vector2 to, bool release = true) {
    GameObject* picture = Picture(kind);
    EXPECT_TRUE(picture && picture->activeInHierarchy()) << kind;
    if (!picture) return nullptr;
    const engine::Rect r = ScreenRect(picture);
    const Vector2 from{r.x + 0.25f * r.width, r.y + 0.5f * r.height};
    const Vector2 grabbed = LocalOf(picture, from);
    Press(from);
    GameObject* block = nullptr;
    constexpr int kSteps = 12;
    for (int i = 1; i <= kSteps; ++i) {
      const Vector2 at = from + (to - from) * (static_cast<float>(i) / kSteps);
      MoveTo(at);
      if (!block) block = InHand(kind);
      if (!block) continue;
      SCOPED_TRACE("step " + std::to_string(i));
      const Vector2 under = LocalOf(block, at);
      // Within a unit of the block: a pixel or so, whatever the scales.
      EXPECT_NEAR(under.x, grabbed.x, 1.5f) << "the carried block slid sideways from under the finger";
      EXPECT_NEAR(under.y, grabbed.y, 1.5f) << "the carried block slid up or down from under the finger";
    }
    EXPECT_NE(block, nullptr) << "a mostly upward drag makes the block";
    EXPECT_THAT(PartsOutsideTheirBody(), ::testing::IsEmpty()) << "while carried";
    if (!release || !block) return block;
    Release(to);
    Frames(2);
    return block;
  }
};

TEST_P(CarryScreenTest, TheGrabbedPointStaysUnderTheFingerAndWhereItIsLetGo) {
  OpenNewProgram();
  OpenCategory(1);
  const float w = static_cast<float>(layout().width), h = static_cast<float>(layout().height);
  // Let go on free ground, far from the start block: the block lies where it was let go, taken by
  // the same point.
  const Vector2 free{0.15f * w, 0.47f * h};
  GameObject* picture = Picture("drive");
  ASSERT_NE(picture, nullptr);
  const engine::Rect pr = ScreenRect(picture);
  const Vector2 grabbed = LocalOf(picture, {pr.x + 0.25f * pr.width, pr.y + 0.5f * pr.height});
  GameObject* block = CarryOut("drive", free);
  ASSERT_NE(block, nullptr);
  EXPECT_TRUE(block->IsChildOf(Workspace()->content())) << "a dropped block lies in the workspace";
  const Vector2 under = LocalOf(block, free);
  EXPECT_NEAR(under.x, grabbed.x, 1.5f) << "the block landed beside the point it was let go";
  EXPECT_NEAR(under.y, grabbed.y, 1.5f);
  Screenshot("carry-dropped");

  // Zoomed out to half size: the block taken from the palette (drawn at full size) shrinks about
  // the finger, so the point taken stays under it.
  MoveTo({0.04f * w, 0.72f * h});  // left of the program, where no block covers the background
  for (int i = 0; i < 12; ++i) {
    engine::UiInput::MouseWheel({0, -1});
    Frames(1);
  }
  ASSERT_EQ(Workspace()->content()->transform().localScale().x, workspace::WorkspaceScaler::MaxScale);
  GameObject* small = CarryOut("drive", {0.5f * w, 0.5f * h});
  ASSERT_NE(small, nullptr);
  Screenshot("carry-zoomed-out");
}

TEST_P(CarryScreenTest, EveryBlockIsDrawnAsWideAsItsPartsAfterADropADetachAndACarry) {
  OpenNewProgram();
  ScratchBlock* start = StartBlock();
  ASSERT_NE(start, nullptr);
  OpenCategory(1);
  // Dropped under the start block, then another below it: each joins the stack.
  for (const char* kind : {"drive", "set motor"}) {
    SCOPED_TRACE(kind);
    DragOut(kind, start->gameObject());
    EXPECT_THAT(PartsOutsideTheirBody(), ::testing::IsEmpty()) << "after a drop";
  }
  ASSERT_NE(start->Next(), nullptr);
  ASSERT_NE(start->Next()->Next(), nullptr) << "both blocks joined the stack";
  Screenshot("stack-whole");
  // Taken off the stack and carried, then let go on free ground.
  GameObject* drive = start->Next()->gameObject();
  const engine::Rect r = ScreenRect(drive);
  const Vector2 from{r.x + 10, r.y + 0.5f * r.height};
  const Vector2 to = from + Vector2{0.1f * static_cast<float>(layout().width), -0.2f * static_cast<float>(layout().height)};
  Press(from);
  for (int i = 1; i <= 8; ++i) {
    MoveTo(from + (to - from) * (static_cast<float>(i) / 8));
    SCOPED_TRACE("carry step " + std::to_string(i));
    EXPECT_THAT(PartsOutsideTheirBody(), ::testing::IsEmpty());
  }
  Release(to);
  Frames(2);
  EXPECT_EQ(start->Next(), nullptr) << "the stack went with the finger";
  EXPECT_THAT(PartsOutsideTheirBody(), ::testing::IsEmpty()) << "after a detach";
  Screenshot("stack-detached");
}

INSTANTIATE_TEST_SUITE_P(Styles, CarryScreenTest, ::testing::ValuesIn(kStyles),
                         testsupport::LayoutStyleName);

}  // namespace
}  // namespace blocks_test
