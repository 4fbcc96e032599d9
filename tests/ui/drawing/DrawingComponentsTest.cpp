/*
 * Exercises the small visual components on a headless canvas: labels and icons chosen by index, a
 * frame counter, a tile that greys out, an empty-list placeholder, generated meshes, a repeating
 * background and a model turned by touch. A test attaches the component, feeds it frames, module
 * reports or touches, and reads the resulting text, sprite, mesh or transform. Sprites are made in
 * memory and compared by pointer, so two with the same name still count as different.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/scene/FrameLoop.h"
#include "engine/ui/UiInput.h"
#include "link/MainThreadRunner.h"
#include "link/Module.h"
#include "link/ModuleRequirement.h"
#include "link/ZukiInterface.h"
#include "ui/WidgetKit.h"
#include "ui/drawing/Grayer.h"
#include "ui/drawing/PolygonLine.h"
#include "ui/drawing/StyleComponents.h"

namespace {

// By default the sprite fills its 32 x 32 texture; the mesh and pattern tests pass their own
// rectangles.
engine::SpritePtr MakeSprite(const char* name, engine::Rect rect = {0, 0, 32, 32}, engine::Vector2 texture = {32, 32}) {
  auto s = std::make_shared<engine::Sprite>();
  s->texture = name;
  s->rect = rect;
  s->textureSize = texture;
  return s;
}

class DrawingComponentsTest : public uitest::WidgetTest {};

}  // namespace

TEST_F(DrawingComponentsTest, ObjectStyleLabelAndIconByIndex) {
  auto* root = Rect("Element", canvasObject, {0, 0}, {100, 100});
  auto* style = root->gameObject()->AddComponent<ObjectStyle>();
  style->label = Rect("Label", root->gameObject(), {0, 0}, {10, 10})->gameObject()->AddComponent<engine::Text>();
  style->number = Rect("Number", root->gameObject(), {0, 0}, {10, 10})->gameObject()->AddComponent<engine::Text>();
  style->icon = Box("Icon", root->gameObject(), {0, 0}, {10, 10})->gameObject()->GetComponent<engine::Image>();
  style->name = "Motor";
  style->defaultIcon = MakeSprite("default");
  for (int i = 0; i < 4; ++i) style->icons.push_back(MakeSprite("icon"));
  // The label counts from one, so index 5 reads 6. Four icons cover indices 0 to 3, which makes 5
  // the second index without its own icon: it gets the default icon and the number 2.
  style->SetStyle(5);
  EXPECT_EQ(style->label->text(), "Motor 6");
  EXPECT_EQ(style->number->text(), "2");
  EXPECT_EQ(style->icon->sprite(), style->defaultIcon);
  // Six icons now cover index 5, so its own icon appears, the number goes blank and the icon's box
  // takes the sprite's 32 x 32 size in place of 10 x 10.
  for (int i = 0; i < 2; ++i) style->icons.push_back(MakeSprite("icon"));
  style->SetStyle(5);
  EXPECT_EQ(style->number->text(), "");
  EXPECT_EQ(style->icon->sprite(), style->icons[5]);
  EXPECT_TRUE(engine::RectOf(style->icon->gameObject())->sizeDelta() == engine::Vector2(32, 32));
}

TEST_F(DrawingComponentsTest, FpsAveragesThirtyFrames) {
  auto* o = Rect("Fps", canvasObject, {0, 0}, {100, 30})->gameObject();
  auto* t = o->AddComponent<engine::Text>();
  o->AddComponent<FPS>();
  // Steps the loop directly, because the rate checked here needs frames of 1/60 s. The average is
  // always over 30 slots: one frame of 60 gives 60 / 30 = 2, and the display reaches 60 once all
  // are filled.
  engine::FrameLoop::Step(1.0 / 60);  // starts and counts its first frame
  EXPECT_EQ(t->text(), "2");
  engine::FrameLoop::Run(29, 1.0 / 60);
  EXPECT_EQ(t->text(), "60");
  engine::FrameLoop::Step(0);  // a paused frame changes nothing
  EXPECT_EQ(t->text(), "60");
}

TEST_F(DrawingComponentsTest, GrayerFollowsTheConfigurationReports) {
  auto* o = Box("Tile", canvasObject, {0, 0}, {50, 50})->gameObject();
  auto* image = o->GetComponent<engine::Image>();
  auto original = MakeSprite("servo");
  image->SetSprite(original);
  auto* req = o->AddComponent<ModuleRequirement>();
  req->type = ModuleType::Servo;
  auto* g = o->AddComponent<Grayer>();
  g->target = image;
  g->gray = MakeSprite("gray");
  // Sends the mask as eight bytes, lowest first, so 0x0102 begins with 02, 01. Parsing only queues
  // the result for the main thread, and RunPass delivers it; that is why the checks after later
  // reports need no frame.
  auto report = [](std::uint64_t mask) {
    ZukiInterface::Bytes body;
    for (int i = 0; i < 8; ++i) body.push_back(static_cast<std::uint8_t>(mask >> (8 * i)));
    ZukiInterface::ParseCommand(0x01, body);
    MainThreadRunner::RunPass();
  };
  // This report comes before the component's first frame, so the tile must start from the
  // configuration already known.
  report(Module::BitmaskForType(ModuleType::Servo, 0));
  Step();
  EXPECT_EQ(image->sprite(), original);
  report(0);
  EXPECT_EQ(image->sprite(), g->gray);
  // Going back requires the component to have kept the original sprite when it put the grey one
  // in.
  report(Module::BitmaskForType(ModuleType::Servo, 0));
  EXPECT_EQ(image->sprite(), original);
}

TEST_F(DrawingComponentsTest, PlaceholderShownWhileTheContainerIsEmpty) {
  auto* list = Rect("List", canvasObject, {0, 0}, {100, 100});
  auto* placeholder = Box("Placeholder", list->gameObject(), {0, 0}, {100, 100});
  // The placeholder is itself a child of the list, so it must leave itself out when it looks for
  // items. It toggles its graphic and not its object, and so goes on running while hidden.
  placeholder->gameObject()->AddComponent<NoActions>();
  auto* item = Rect("Item", list->gameObject(), {0, 0}, {10, 10})->gameObject();
  Step(2);
  auto* graphic = placeholder->gameObject()->GetComponent<engine::Graphic>();
  EXPECT_FALSE(graphic->enabled());
  // An inactive item counts as no item.
  item->SetActive(false);
  Step();
  EXPECT_TRUE(graphic->enabled());
}

TEST_F(DrawingComponentsTest, MeshesOfTheLineAndTheSlicedSprite) {
  auto* lineObject = Rect("Line", canvasObject, {0, 0}, {100, 100})->gameObject();
  auto* line = lineObject->AddComponent<PolygonLine>();
  line->fill = false;
  line->SetPoints({{0, 0}, {10, 0}, {10, 10}});
  // Each segment has four vertices of its own: three segments when closed make 12, and two when
  // open make 8.
  EXPECT_EQ(line->mesh().vertices().size(), 12u);
  line->loop = false;
  // Writing the field does not mark the mesh as changed, so it has to be flagged by hand before it
  // is read again.
  line->SetVerticesDirty();
  EXPECT_EQ(line->mesh().vertices().size(), 8u);

  auto* barObject = Rect("Bar", canvasObject, {0, 0}, {100, 20})->gameObject();
  auto* bar = barObject->AddComponent<SlicedSprite>();
  bar->sprite = MakeSprite("sheet", {64, 0, 64, 32}, {128, 128});  // top-right of the texture
  // The bar runs from x -50 to 50. Fill A ends the slice at 60% and fill B starts it at 20%, so it
  // covers -30 to 10, and its left u is (64 + 12.8) / 128 = 0.6.
  bar->SetFillA(0.6f);
  bar->SetFillB(0.2f);
  const auto& v = bar->mesh().vertices();
  ASSERT_EQ(v.size(), 4u);
  EXPECT_FLOAT_EQ(v[0].position.x, -50 + 20);
  EXPECT_FLOAT_EQ(v[1].position.x, -50 + 60);
  EXPECT_FLOAT_EQ(v[0].uv.x, (64 + 0.2f * 64) / 128);
  EXPECT_FLOAT_EQ(v[0].uv.y, 32.0f / 128);  // bottom edge of the sprite, from the texture's top
  EXPECT_FLOAT_EQ(v[2].uv.y, 0);
}

TEST_F(DrawingComponentsTest, PatternStaysNearItsParentAndScaleZeroDoesNotStall) {
  auto* parent = Rect("Workspace", canvasObject, {0, 0}, {100, 100});
  auto* pattern = Box("Pattern", parent->gameObject(), {0, 0}, {64, 64});
  pattern->gameObject()->GetComponent<engine::Image>()->SetSprite(MakeSprite("pattern", {0, 0, 64, 64}, {64, 64}));
  pattern->gameObject()->AddComponent<PatternBackground>();
  Step();
  parent->SetLocalPosition({1000, -333, 0});
  Step();
  // Adds the parent's shift back to get the drawn position. Half of the 64-pixel sprite is the
  // limit, so the local x must lie between -1032 and -968.
  float drawn = 1000 + pattern->localPosition().x;
  EXPECT_LE(std::abs(drawn), 32);
  // At scale zero no shift moves the pattern on screen, so a search for a closer position could
  // run for ever. The test passes if the next step returns.
  parent->SetLocalScale({0, 0, 1});
  Step();
  SUCCEED();
}

TEST_F(DrawingComponentsTest, SceneControlTurnsWithOneFingerAndScalesWithTwo) {
  // Without a mouse, the touches are the only pointers.
  engine::UiInput::SetMousePresent(false);
  auto* model = engine::GameObject::Create("Model");
  model->AddComponent<SceneControl>();
  Step();
  engine::UiInput::TouchDown(1, {100, 100});
  Step();
  engine::UiInput::TouchMove(1, {110, 100});  // 10 pixels right: a turn about y by -10 degrees
  Step();
  // Euler angles are read from 0 to 360, so -10 appears as 350.
  EXPECT_NEAR(model->transform().eulerAngles().y, 350, 0.01f);
  engine::UiInput::TouchDown(2, {200, 100});
  Step();  // the first two-finger frame only takes the distance
  engine::UiInput::TouchMove(2, {310, 100});
  Step();
  EXPECT_NEAR(model->transform().localScale().x, 200.0f / 90, 1e-4);  // fingers 90 apart, then 200
  engine::UiInput::TouchUp(1, {110, 100});
  engine::UiInput::TouchUp(2, {310, 100});
  Step();
}
