// The grid and its controls on a real canvas: sizing, placing, module presence, dragging by
// pointer events through the toolkit.
#include "live/Grid.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/scene/Messages.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "link/Module.h"
#include "link/ZukiInterface.h"
#include "ui/drag/DeleteArea.h"
#include "live/ZukiComponent.h"
#include "support/ScreenTest.h"
#include "ui/kit/Screen.h"

namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

// Gives null when the object carries another kind of transform. The callers dereference the result
// unchecked, so they pass objects made with CreateWith<RectTransform>.
RectTransform* RectOf(GameObject* o) { return dynamic_cast<RectTransform*>(&o->transform()); }

// A control behaviour that records the mode messages it gets.
class ModeProbe : public engine::Component {
public:
  std::vector<std::string> modes;
  // The base declares its own messages first, then the two mode names are bound to the methods
  // that log them in modes.
  void DeclareMessages(engine::MessageTable& t) override {
    engine::Component::DeclareMessages(t);
    t.On("PlayMode", &ModeProbe::PlayMode).On("EditMode", &ModeProbe::EditMode);
  }
  void PlayMode() { modes.push_back("PlayMode"); }
  void EditMode() { modes.push_back("EditMode"); }
};

// A menu entry as the grid's controls see it.
class CreatorProbe : public engine::Component, public IComponentCreator {
public:
  int index = 0;
  std::vector<int> destroyed;
  std::vector<bool> overMenu;
  // Stores the index it is handed, not its own, so a test can check which number the control
  // reports.
  void ComponentDestroyed(ZukiComponent&, int i) override { destroyed.push_back(i); }
  int creatorIndex() const override { return index; }
  void ShowWhileDragged(bool over) override { overMenu.push_back(over); }
};

struct Stage {
  engine::Ref<GameObject> area;
  engine::Ref<Grid> grid;
  engine::Ref<GameObject> menu;
};
// BuildStage is registered as a plain function and returns nothing, so it hands its objects to the
// tests through this variable, which is overwritten each time the screen is built.
Stage stage;

void BuildStage() {
  GameObject* canvas = kit::ScreenCanvas({.name = "GridScreen"});
  GameObject* area = GameObject::CreateWith<RectTransform>("Area", canvas);
  // With both anchors on one corner the size delta is the absolute size: 1000 x 700 holds 5 x 3
  // cells of 196 and leaves 20 and 112 over.
  RectOf(area)->SetAnchors({0, 0}, {0, 0});
  RectOf(area)->SetPivot({0, 0});
  RectOf(area)->SetSizeDelta({1000, 700});
  GameObject* gridObject = GameObject::CreateWith<RectTransform>("Grid", area);
  // Stretched anchors with a zero delta start the grid at the full size of its area; it then trims
  // itself to whole cells.
  RectOf(gridObject)->SetAnchors({0, 0}, {1, 1});
  RectOf(gridObject)->SetSizeDelta({0, 0});
  GameObject* highlight = GameObject::CreateWith<RectTransform>("Highlight", gridObject);
  auto* image = highlight->AddComponent<engine::Image>();
  // The highlight lies inside the grid and must not catch the pointer in place of a control.
  image->raycastTarget = false;
  GameObject* menu = GameObject::CreateWith<RectTransform>("Menu", canvas);
  // A strip 300 wide along the canvas's right edge, at full height; the pivot on that edge makes
  // it extend inwards.
  RectOf(menu)->SetAnchors({1, 0}, {1, 1});
  RectOf(menu)->SetPivot({1, 0.5f});
  RectOf(menu)->SetSizeDelta({300, 0});
  menu->AddComponent<engine::Image>();
  menu->AddComponent<DeleteArea>();
  stage = {area->ref(), gridObject->AddComponent<Grid>(GridView{.highlight = image->ref<engine::Image>()})->ref<Grid>(),
           menu->ref()};
}

class GridTest : public testsupport::ScreenTest {
protected:
  GridTest() : ScreenTest([] { engine::Scene::RegisterScreen("grid_test", BuildStage); }) {}
  // Opening the screen runs BuildStage, so the references in stage are filled before a test body
  // uses them.
  void SetUp() override {
    ScreenTest::SetUp();
    Open("grid_test");
  }
  Grid& grid() { return *stage.grid.Get(); }
  // x and y are only the wanted place: PlaceComponent may move the control to another free one, so
  // callers read the result from the returned control. Placing must succeed, or the running test
  // is marked as failed.
  ZukiComponent* Add(int x, int y, ZukiComponentDef def = {}, int index = 0) {
    GameObject* o = GameObject::CreateWith<RectTransform>("Control", grid().gameObject());
    o->AddComponent<engine::Image>();
    auto* c = o->AddComponent<ZukiComponent>(def, index);
    c->x = x;
    c->y = y;
    EXPECT_TRUE(grid().PlaceComponent(*c, false));
    return c;
  }
  static void Config(std::uint64_t mask) {
    ZukiInterface::Bytes bytes;
    // Lowest byte first, always eight bytes: a mask of 0x0102 becomes 02 01 followed by six zeros.
    for (int i = 0; i < 8; ++i) bytes.push_back(static_cast<std::uint8_t>(mask >> (8 * i)));
    // Set before the event is raised, so the fake configuration is in place by the time the
    // listeners run.
    ZukiInterface::FakeConfig(bytes);
    ZukiInterface::ZukiConfigurationEvent.Raise(bytes);
  }
  // Screen pixels per cell, from two controls one cell apart.
  Vector2 CellPixels(ZukiComponent* a, ZukiComponent* b) { return CentreOf(b->gameObject()) - CentreOf(a->gameObject()); }
};

}  // namespace

TEST_F(GridTest, TakesWholeCellsOfItsParentAndReplacesOnResize) {
  EXPECT_EQ(grid().width(), 5);
  EXPECT_EQ(grid().height(), 3);
  EXPECT_EQ(RectOf(grid().gameObject())->size(), (Vector2{980, 588}));
  ZukiComponent* tall = Add(0, 0, {.width = 1, .height = 2});
  ZukiComponent* right = Add(4, 0);
  ZukiComponent* wide = Add(1, 2, {.width = 4, .height = 1});
  // Positions count from the grid's centre: -490 is the left edge of 980, and column 4's middle
  // lies 784 + 98 further on, at 392. Row 0's middle is at -294 + 98 = -196.
  EXPECT_EQ(grid().GridToComponent(*right, 4, 0), (Vector2{-490 + 196 * 4 + 98, -294 + 98}));
  // The grid loses a column and a row: the right control moves to the first free place, the
  // wide one has no place left and stays without cells.
  RectOf(stage.area.Get())->SetSizeDelta({800, 400});
  // The new size reaches the grid during a frame; 800 x 400 then holds 4 x 2 cells.
  Frames(1);
  ASSERT_EQ(grid().width(), 4);
  ASSERT_EQ(grid().height(), 2);
  EXPECT_EQ((CellPos{tall->x, tall->y}), (CellPos{0, 0}));
  EXPECT_EQ((CellPos{right->x, right->y}), (CellPos{1, 0}));
  // The tall control fills column 0 in both rows, so no run of four cells is left. The wide one
  // keeps its old numbers, though row 2 no longer exists.
  EXPECT_EQ((CellPos{wide->x, wide->y}), (CellPos{1, 2}));
  EXPECT_FALSE(grid().cells().Taken(2, 1)) << "a control that found no place takes no cells";
}

TEST_F(GridTest, ALoadedPlaceThatIsTakenOrOffTheGridFallsBackToFirstFit) {
  Add(0, 0);
  struct Case {
    CellPos saved;
    CellPos placed;
  };
  // The order matters, because each control stays and takes its cell: (0,0) is held from the
  // start, so the first three cases fill row 0 from left to right. The last finds its own place
  // free and keeps it.
  const Case cases[] = {{{0, 0}, {1, 0}}, {{9, 9}, {2, 0}}, {{-3, 1}, {3, 0}}, {{2, 2}, {2, 2}}};
  for (const Case& c : cases) {
    ZukiComponent* control = Add(c.saved.x, c.saved.y);
    EXPECT_EQ((CellPos{control->x, control->y}), c.placed);
  }
}

TEST_F(GridTest, AMissingModuleGreysTheControlAndSwitchesItsBehavioursToEditMode) {
  ZukiComponent* servo = Add(0, 0, {.type = ModuleType::Servo}, 1);
  auto* probe = servo->gameObject()->AddComponent<ModeProbe>();
  servo->controls = {probe->ref<engine::Component>()};
  auto* image = servo->gameObject()->GetComponent<engine::Image>();
  // A colour of its own, so the test can tell greying from the exact colour coming back.
  image->SetColor({1, 0, 0, 1});
  servo->EnableControls(true);  // play
  EXPECT_EQ(probe->modes.back(), "PlayMode");
  // Must exist before the configuration changes, to catch the line logged then.
  engine::LogCapture log;
  const std::uint64_t mask = Module::BitmaskForType(ModuleType::Servo, 1);
  // Only servo 0 is present now, while the control is bound to servo 1: the same type with another
  // index does not count.
  Config(Module::BitmaskForType(ModuleType::Servo, 0));
  EXPECT_FALSE(servo->elementEnabled());
  EXPECT_FALSE(probe->enabled());
  EXPECT_EQ(probe->modes.back(), "EditMode");
  EXPECT_NE(image->color(), (engine::Color{1, 0, 0, 1}));
  EXPECT_TRUE(log.Contains("RefreshConfig " + std::to_string(mask) + " config " +
                           std::to_string(Module::BitmaskForType(ModuleType::Servo, 0))));
  Config(mask);
  EXPECT_TRUE(servo->elementEnabled());
  EXPECT_TRUE(probe->enabled());
  // Play was never switched off, so the returning module brings back play mode without another
  // EnableControls call.
  EXPECT_EQ(probe->modes.back(), "PlayMode");
  EXPECT_EQ(image->color(), (engine::Color{1, 0, 0, 1}));
  servo->SetEnabledSelf(false);  // the tilt control's own switch
  EXPECT_FALSE(probe->enabled());
  servo->EnableControls(false);
  EXPECT_EQ(probe->modes.back(), "EditMode");
}

TEST_F(GridTest, DraggingMovesOneControlToTheNearestFreePlace) {
  ZukiComponent* a = Add(0, 0);
  ZukiComponent* b = Add(1, 0);
  // Measured on screen, because drags are given in screen pixels while cells are sized in canvas
  // units.
  const Vector2 cell = CellPixels(a, b);
  // Onto b's cell: the nearest free place of the ring is the one to its right.
  Drag(a->gameObject(), {cell.x, 0});
  // Leaves time for the glide, since the centre is compared below.
  Seconds(0.3);
  EXPECT_EQ((CellPos{a->x, a->y}), (CellPos{2, 0}));
  EXPECT_TRUE(grid().cells().Taken(2, 0));
  EXPECT_FALSE(grid().cells().Taken(0, 0));
  EXPECT_TRUE(grid().projectChanged);
  EXPECT_FALSE(grid().dragging());
  EXPECT_NEAR(CentreOf(a->gameObject()).x, CentreOf(b->gameObject()).x + cell.x, 1) << "glides into its place";
  // While one drag is under way another control does not lift.
  ASSERT_TRUE(grid().StartDrag());
  Drag(b->gameObject(), {0, cell.y});
  EXPECT_EQ((CellPos{b->x, b->y}), (CellPos{1, 0}));
  grid().EndDrag();
}

TEST_F(GridTest, ReleasingOverTheMenuDeletesTheControlAndTellsItsEntry) {
  ZukiComponent* a = Add(0, 0, {}, 3);
  auto* entry = stage.menu.Get()->AddComponent<CreatorProbe>();
  entry->index = 3;
  a->creator = entry->ref<engine::Component>();
  // The control is destroyed by the drop, so it is checked through a reference that turns null;
  // the raw pointer must not be used after that.
  auto handle = a->ref<ZukiComponent>();
  const Vector2 from = CentreOf(a->gameObject());
  Drag(from, CentreOf(stage.menu.Get()));
  // Lets the deletion take effect before the reference is read.
  Frames(1);
  EXPECT_EQ(handle.Get(), nullptr);
  EXPECT_EQ(entry->destroyed, std::vector<int>{3});
  EXPECT_TRUE(entry->overMenu.back());
  EXPECT_FALSE(grid().cells().Taken(0, 0));
  // Released over the grid, a control is never deleted.
  ZukiComponent* b = Add(0, 0);
  // A purely vertical move keeps the control's column and so stays clear of the menu on the right.
  Drag(CentreOf(b->gameObject()), CentreOf(b->gameObject()) + Vector2{0, 300});
  Frames(1);
  EXPECT_NE(b->ref<ZukiComponent>().Get(), nullptr);
}
