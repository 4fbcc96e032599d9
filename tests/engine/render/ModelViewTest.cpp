// The 3D stand-in: models of several materials coloured by name, turned about a point, seen
// through orthographic and perspective cameras, depth-sorted, inside a UI rectangle.
#include <gtest/gtest.h>

#include "engine/render/Camera3D.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelView.h"
#include "engine/render/Offscreen.h"
#include "engine/sdl/SdlRender.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTestKit.h"

namespace engine {
namespace {

constexpr Color32 kBackground{0, 0, 0, 255};

class ModelViewTest : public testing::UiTest {
protected:
  void SetUp() override {
    UiTest::SetUp();
    SdlRender::Install();
    Box("Backdrop", canvasObject, {0, 0}, {800, 600})->GetComponent<Image>()->SetColor(kBackground.ToColor());
    // A 400 × 400 view in the middle of the screen (pixels 200..600, 100..500).
    view = UiTest::Rect("View", canvasObject, {0, 0}, {400, 400})->gameObject()->AddComponent<ModelView>();
    GameObject* cam = GameObject::Create("Camera");
    cam->transform().SetPosition({0, 0, -10});
    camera = cam->AddComponent<Camera3D>();
    camera->orthographicSize = 2;  // the view spans 4 × 4 world units: 100 pixels a unit
    view->camera = camera;
    world = GameObject::Create("World");
    view->model = world;
  }
  void TearDown() override {
    SdlRender::Shutdown();
    UiTest::TearDown();
  }
  MeshRenderer* Solid(const std::string& name, Mesh mesh, std::vector<MaterialPtr> materials, Vector3 position) {
    GameObject* o = GameObject::Create(name, world);
    o->transform().SetLocalPosition(position);
    auto* r = o->AddComponent<MeshRenderer>();
    r->mesh = std::make_shared<Mesh>(std::move(mesh));
    r->materials = std::move(materials);
    return r;
  }
  Bitmap Render() {
    Step();
    auto b = Offscreen::RenderCanvas(*canvas);
    EXPECT_TRUE(b.has_value());
    return b ? *b : Bitmap();
  }
  // Screen pixel of a world point in front of the orthographic camera.
  static Color32 At(const Bitmap& b, float wx, float wy) { return b.AtScreen(static_cast<int>(400 + wx * 100), static_cast<int>(300 + wy * 100)); }

  ModelView* view = nullptr;
  Camera3D* camera = nullptr;
  GameObject* world = nullptr;
};

TEST_F(ModelViewTest, MaterialsColourTheirSubmeshesByName) {
  // Two boxes in one mesh, one submesh each: left red, right by a second material.
  Mesh mesh;
  mesh.Append(MeshShapes::Box({1, 1, 1}), {-0.75f, 0, 0});
  mesh.Append(MeshShapes::Box({1, 1, 1}), {0.75f, 0, 0});
  auto red = std::make_shared<Material>("Red", Color{1, 0, 0, 1});
  auto light = std::make_shared<Material>("Light", Color{0, 0, 0, 1});
  Solid("Pair", std::move(mesh), {red, light}, {});
  Bitmap b = Render();
  Color32 left = At(b, -0.75f, 0), right = At(b, 0.75f, 0);
  EXPECT_GT(left.r, 100);
  EXPECT_LT(left.g, 10);
  EXPECT_EQ(right, (Color32{0, 0, 0, 255}));
  // Emission shows even on a black surface; "_Color" changes take effect in the next drawing.
  light->SetColor("_EmissionColor", {0, 0.5f, 0, 1});
  red->SetColor("_Color", {0, 0, 1, 1});
  b = Render();
  EXPECT_NEAR(At(b, 0.75f, 0).g, 128, 2);
  EXPECT_GT(At(b, -0.75f, 0).b, 100);
  EXPECT_LT(At(b, -0.75f, 0).r, 10);
  EXPECT_EQ(At(b, 0, 1.5f), kBackground);
}

TEST_F(ModelViewTest, NearerTrianglesCoverFartherOnesWhateverTheirOrder) {
  Solid("Near", MeshShapes::Box({1, 1, 0.2f}), {std::make_shared<Material>("N", Color{0, 1, 0, 1})}, {0, 0, -1});
  Solid("Far", MeshShapes::Box({2, 2, 0.2f}), {std::make_shared<Material>("F", Color{1, 0, 0, 1})}, {0, 0, 1});
  Bitmap b = Render();
  EXPECT_GT(At(b, 0, 0).g, 100);
  EXPECT_LT(At(b, 0, 0).r, 10);
  EXPECT_GT(At(b, 0.8f, 0.8f).r, 100);
  EXPECT_EQ(view->drawnTriangles(), 4u) << "back faces and the sides seen edge-on are culled";
}

TEST_F(ModelViewTest, DrawingStaysInsideTheRectangle) {
  Solid("Wide", MeshShapes::Box({10, 0.5f, 0.5f}), {std::make_shared<Material>("W", Color::White())}, {});
  Bitmap b = Render();
  EXPECT_GT(At(b, 1.9f, 0).r, 50);
  EXPECT_EQ(At(b, 2.1f, 0), kBackground);
  EXPECT_EQ(At(b, -2.1f, 0), kBackground);
}

// The window rebuilds its draw list every frame into the same buffers: a model drawn anew each
// frame takes a reused item like every graphic, so no spare items pile up; the same for a model
// that turns out to show nothing.
TEST_F(ModelViewTest, ARebuiltListKeepsNoMoreSpareItemsThanItHolds) {
  Solid("Box", MeshShapes::Box({1, 1, 1}), {std::make_shared<Material>("B", Color::White())}, {});
  auto* second = UiTest::Rect("Second", canvasObject, {0, 0}, {100, 100})->gameObject()->AddComponent<ModelView>();
  second->camera = camera;
  second->model = GameObject::Create("Empty");  // draws nothing
  DrawList list;
  for (int frame = 0; frame < 50; ++frame) {
    Step();
    UiSystem::BuildDrawList(list);
  }
  EXPECT_EQ(list.items.size(), 2u) << "the backdrop and the box";
  EXPECT_LE(list.spareCount(), list.items.size());
}

TEST_F(ModelViewTest, PerspectiveMakesFartherModelsSmaller) {
  camera->orthographic = false;
  camera->fieldOfView = 60;
  auto white = std::make_shared<Material>("W", Color::White());
  MeshRenderer* box = Solid("Box", MeshShapes::Box({1, 1, 1}), {white}, {});
  auto litWidth = [&]() {
    Bitmap b = Render();
    int n = 0;
    for (int x = 200; x < 600; ++x) n += b.AtScreen(x, 300).r > 40 ? 1 : 0;
    return n;
  };
  int nearWidth = litWidth();
  box->transform().SetLocalPosition({0, 0, 10});
  int farWidth = litWidth();
  EXPECT_GT(nearWidth, 0);
  EXPECT_NEAR(static_cast<float>(farWidth) / static_cast<float>(nearWidth), 9.5f / 19.5f, 0.06f);
  box->transform().SetLocalPosition({0, 0, -20});  // behind the camera: nothing
  EXPECT_EQ(litWidth(), 0);
}

TEST_F(ModelViewTest, TurningAboutAPointMovesAndTurnsTheModel) {
  MeshRenderer* box = Solid("Box", MeshShapes::Box({0.5f, 0.5f, 0.5f}), {std::make_shared<Material>("W", Color::White())}, {1, 0, 0});
  Transform& t = box->transform();
  t.RotateAround({0, 0, 0}, {0, 0, 1}, 90);
  EXPECT_EQ(t.position(), (Vector3{0, 1, 0}));
  EXPECT_EQ(t.rotation(), Quaternion::Euler(0, 0, 90));
  Bitmap b = Render();
  EXPECT_GT(At(b, 0, 1).r, 50);
  EXPECT_EQ(At(b, 1, 0), kBackground);
}

}  // namespace
}  // namespace engine
