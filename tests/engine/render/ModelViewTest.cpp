// The 3D stand-in: models of several materials coloured by name, turned about a point, seen
// through orthographic and perspective cameras, depth-sorted, inside a UI rectangle.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/SameBits.h"
#include "engine/render/Camera3D.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelView.h"
#include "engine/render/Offscreen.h"
#include "engine/sdl/SdlRender.h"
#include "engine/ui/CanvasGroup.h"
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

// A model at rest is drawn from what it was last built of: its triangles are made once, however
// many frames pass, and the draw list stays the same list. An effect that sets a material's colour
// to the colour it has every frame changes nothing; one that pulses it builds every frame.
TEST_F(ModelViewTest, AStillModelIsBuiltOnceAndAPulsingOneEveryFrame) {
  auto material = std::make_shared<Material>("M", Color{0.8f, 0.2f, 0.2f, 1});
  Solid("Box", MeshShapes::Box({1, 1, 1}), {material}, {});
  DrawList list;
  Step();
  UiSystem::BuildDrawList(list);
  const std::uint64_t revision = UiSystem::DrawListRevision();
  ASSERT_EQ(view->builds(), 1u);
  ASSERT_GT(view->drawnTriangles(), 0u);
  for (int frame = 0; frame < 30; ++frame) {
    material->SetColor("_Color", {0.8f, 0.2f, 0.2f, 1});
    Step();
    UiSystem::BuildDrawList(list);
  }
  EXPECT_EQ(view->builds(), 1u);
  EXPECT_EQ(UiSystem::DrawListRevision(), revision);
  EXPECT_GT(view->drawnTriangles(), 0u) << "the kept triangles count as drawn";
  for (int frame = 1; frame <= 10; ++frame) {
    material->SetColor("_EmissionColor", {0.02f * static_cast<float>(frame), 0, 0, 1});
    Step();
    UiSystem::BuildDrawList(list);
  }
  EXPECT_EQ(view->builds(), 11u);
  EXPECT_NE(UiSystem::DrawListRevision(), revision);
}

// A model inside a masked list but scrolled out of sight draws nothing, so its pulsing material
// does not make the list change; scrolled in, it pulses on screen.
TEST_F(ModelViewTest, AModelOutsideItsMaskPulsesWithoutChangingTheList) {
  RectTransform* content = nullptr;
  VerticalList(1000, content);
  RectTransform* holder = UiTest::Rect("Holder", content->gameObject(), {100, -700}, {100, 100}, {0, 1});
  auto* hidden = holder->gameObject()->AddComponent<ModelView>();
  GameObject* part = GameObject::Create("Part", holder->gameObject());
  part->transform().SetLocalScale({40, 40, 40});
  auto glow = std::make_shared<Material>("G", Color{0.2f, 0.2f, 0.8f, 1});
  auto* r = part->AddComponent<MeshRenderer>();
  r->mesh = std::make_shared<const Mesh>(MeshShapes::Box({1, 1, 1}));
  r->materials = {glow};
  int beat = 0;
  auto pulse = [&](int frames) {
    DrawList list;
    for (int i = 0; i < frames; ++i) {
      glow->SetColor("_EmissionColor", {0, 0, 0.1f * static_cast<float>(++beat % 2), 1});
      Step();
      UiSystem::BuildDrawList(list);
    }
  };
  pulse(2);
  const std::uint64_t revision = UiSystem::DrawListRevision();
  pulse(10);
  EXPECT_EQ(UiSystem::DrawListRevision(), revision);
  EXPECT_EQ(hidden->builds(), 0u);
  holder->SetAnchoredPosition({100, -100});  // inside the 200-pixel viewport
  pulse(2);
  const std::uint64_t shown = UiSystem::DrawListRevision();
  const std::size_t builds = hidden->builds();
  EXPECT_GE(builds, 1u);
  pulse(5);
  EXPECT_NE(UiSystem::DrawListRevision(), shown);
  EXPECT_EQ(hidden->builds(), builds + 5);
}

// Each change below alters what the model looks like on screen: the next list must draw it anew
// (the check mode, on in every test, compares the list with a fresh build), and the list after
// that takes it over again.
class ModelViewChangeTest;
struct ModelChange {
  const char* name;
  std::function<void(ModelViewChangeTest&)> apply;
};
void PrintTo(const ModelChange& change, std::ostream* os) { *os << change.name; }

class ModelViewChangeTest : public ModelViewTest, public ::testing::WithParamInterface<ModelChange> {
protected:
  void SetUp() override {
    ModelViewTest::SetUp();
    group = view->gameObject()->AddComponent<CanvasGroup>();
    material = std::make_shared<Material>("M", Color{0.9f, 0.5f, 0.2f, 1});
    box = Solid("Box", MeshShapes::Box({1, 1, 1}), {material}, {0.3f, 0, 0});
    box->transform().SetLocalRotation(Quaternion::Euler(20, 30, 0));  // three faces lit differently
  }
  // The model's vertices in the list after one more frame.
  std::vector<DrawVertex> Drawn() {
    Step();
    UiSystem::BuildDrawList(list);
    for (const DrawItem& item : list.items)
      if (item.objectId == view->gameObject()->id()) return item.vertices;
    return {};
  }

public:
  using ModelViewTest::camera;
  using ModelViewTest::view;
  using ModelViewTest::world;
  MeshRenderer* box = nullptr;
  MaterialPtr material;
  CanvasGroup* group = nullptr;
  DrawList list;
};

TEST_P(ModelViewChangeTest, TheModelIsDrawnAnew) {
  Drawn();
  const std::vector<DrawVertex> before = Drawn();
  const std::size_t builds = view->builds();
  ASSERT_FALSE(before.empty());
  GetParam().apply(*this);
  const std::vector<DrawVertex> after = Drawn();
  EXPECT_GT(view->builds(), builds);
  EXPECT_FALSE(SameBits(before, after)) << "the change shows";
  const std::size_t settled = view->builds();
  EXPECT_TRUE(SameBits(Drawn(), after));
  EXPECT_EQ(view->builds(), settled) << "nothing changed since";
}

Vector3 Turned(Vector3 v) { return Quaternion::Euler(0, 0, 10) * v; }

INSTANTIATE_TEST_SUITE_P(
    Changes, ModelViewChangeTest,
    ::testing::Values(
        ModelChange{"CameraMoved", [](ModelViewChangeTest& t) { t.camera->transform().SetPosition({0.2f, 0, -10}); }},
        ModelChange{"CameraTurned", [](ModelViewChangeTest& t) { t.camera->transform().SetRotation(Quaternion::Euler(0, 5, 0)); }},
        ModelChange{"CameraZoomed", [](ModelViewChangeTest& t) { t.camera->orthographicSize = 3; }},
        ModelChange{"CameraInPerspective", [](ModelViewChangeTest& t) { t.camera->orthographic = false; }},
        ModelChange{"FarPlaneBeforeTheModel", [](ModelViewChangeTest& t) { t.camera->farClip = 9; }},
        ModelChange{"NearPlaneBeyondTheModel", [](ModelViewChangeTest& t) { t.camera->nearClip = 10.2f; }},
        ModelChange{"CameraLeftOut", [](ModelViewChangeTest& t) { t.view->camera = Ref<Camera3D>(); }},
        ModelChange{"ModelMoved", [](ModelViewChangeTest& t) { t.box->transform().SetLocalPosition({-0.3f, 0.1f, 0}); }},
        ModelChange{"ModelTurned", [](ModelViewChangeTest& t) { t.box->transform().SetLocalRotation(Quaternion::Euler(20, 60, 0)); }},
        ModelChange{"ModelScaled", [](ModelViewChangeTest& t) { t.box->transform().SetLocalScale({1.5f, 1, 1}); }},
        ModelChange{"ParentTurned", [](ModelViewChangeTest& t) { t.world->transform().SetLocalRotation(Quaternion::Euler(0, 0, 15)); }},
        ModelChange{"MeshReplaced", [](ModelViewChangeTest& t) { t.box->mesh = std::make_shared<const Mesh>(MeshShapes::Sphere(0.6f)); }},
        ModelChange{"ColourChanged", [](ModelViewChangeTest& t) { t.material->SetColor({0.2f, 0.9f, 0.3f, 1}); }},
        ModelChange{"EmissionChanged", [](ModelViewChangeTest& t) { t.material->SetColor("_EmissionColor", {0.2f, 0.2f, 0.2f, 1}); }},
        ModelChange{"MaterialReplaced", [](ModelViewChangeTest& t) { t.box->materials[0] = std::make_shared<Material>("N", Color{0, 0, 1, 1}); }},
        ModelChange{"RendererDisabled", [](ModelViewChangeTest& t) { t.box->SetEnabled(false); }},
        ModelChange{"ObjectDeactivated", [](ModelViewChangeTest& t) { t.box->gameObject()->SetActive(false); }},
        ModelChange{"RendererAdded",
                    [](ModelViewChangeTest& t) {
                      GameObject* o = GameObject::Create("Second", t.world);
                      o->transform().SetLocalPosition({-1, 0, 0});
                      auto* r = o->AddComponent<MeshRenderer>();
                      r->mesh = std::make_shared<const Mesh>(MeshShapes::Box({0.5f, 0.5f, 0.5f}));
                    }},
        ModelChange{"OtherModelShown",
                    [](ModelViewChangeTest& t) {
                      GameObject* other = GameObject::Create("Other");
                      auto* r = other->AddComponent<MeshRenderer>();
                      r->mesh = std::make_shared<const Mesh>(MeshShapes::Sphere(0.5f));
                      t.view->model = other;
                    }},
        ModelChange{"ViewResized", [](ModelViewChangeTest& t) { t.view->rectTransform()->SetSizeDelta({400, 300}); }},
        ModelChange{"ViewMoved", [](ModelViewChangeTest& t) { t.view->rectTransform()->SetAnchoredPosition({20, 0}); }},
        ModelChange{"ViewTinted", [](ModelViewChangeTest& t) { t.view->SetColor({1, 1, 1, 0.5f}); }},
        ModelChange{"ViewFaded", [](ModelViewChangeTest& t) { t.view->CrossFadeAlpha(0.2f, 0, true); }},
        ModelChange{"GroupFaded", [](ModelViewChangeTest& t) { t.group->SetAlpha(0.5f); }},
        ModelChange{"LightTurned", [](ModelViewChangeTest& t) { t.view->lightDirection = Turned(t.view->lightDirection); }},
        ModelChange{"AmbientLowered", [](ModelViewChangeTest& t) { t.view->ambient = 0.1f; }},
        ModelChange{"BackFacesDrawn", [](ModelViewChangeTest& t) { t.view->cullBackFaces = false; }}),
    [](const ::testing::TestParamInfo<ModelChange>& info) { return std::string(info.param.name); });

// The kept triangles rest on the rule that a shared mesh is never changed in place; the check
// mode catches code that breaks it at the next list.
TEST_F(ModelViewTest, TheCheckModeCatchesAMeshChangedInPlace) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  auto mesh = std::make_shared<Mesh>(MeshShapes::Box({1, 1, 1}));
  MeshRenderer* box = Solid("Box", Mesh{}, {std::make_shared<Material>("B", Color::White())}, {});
  box->mesh = mesh;
  DrawList list;
  Step();
  UiSystem::BuildDrawList(list);
  for (Vector3& p : mesh->positions) p = p * 1.5f;
  EXPECT_DEATH(
      {
        Step();
        UiSystem::BuildDrawList(list);
      },
      "Draw list cache differs from a fresh build: .*vertices");
}

}  // namespace
}  // namespace engine
