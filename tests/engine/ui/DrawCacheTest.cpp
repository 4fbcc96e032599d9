// The draw list kept per canvas unit: every change that alters what a unit draws shows in the next
// list, and a frame without one builds nothing. The check mode (on for every test) compares each
// list with a fresh build as well; these tests also say what the change must look like.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "UiTestKit.h"
#include "engine/ui/CanvasCamera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DrawCache.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/RetainedGroup.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

using testing::UiTest;

// A graphic whose mesh follows a field, marked as the toolkit's own graphics mark theirs.
struct Bar : Graphic {
  float length = 50;
  void SetLength(float l) {
    length = l;
    SetVerticesDirty();
  }
  void OnPopulateMesh(MeshBuilder& m) override { m.AddQuad({0, 0}, {length, 10}, {1, 1, 1, 1}, {0, 1}, {1, 0}); }
};

class DrawCacheTest : public UiTest {
public:
  // The table of changes reaches in through the fixture.
  using UiTest::Box;
  using UiTest::canvas;
  using UiTest::canvasObject;
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_TRUE(drawcache::Checking()) << "the tests run with the check mode";
    parent = Rect("Parent", {0, 0}, {300, 200});
    child = Box("Child", parent->gameObject(), {10, 10}, {100, 50});
    other = Box("Other", canvasObject, {-200, 0}, {50, 50});
    image = child->GetComponent<Image>();
    bar = parent->gameObject()->AddComponent<Bar>();
    Step();
  }
  DrawList Draw() {
    DrawList list;
    UiSystem::BuildDrawList(list);
    return list;
  }
  static bool Same(const DrawList& a, const DrawList& b) {
    if (a.items.size() != b.items.size()) return false;
    for (std::size_t i = 0; i < a.items.size(); ++i) {
      const DrawItem &x = a.items[i], &y = b.items[i];
      if (x.objectId != y.objectId || x.texture != y.texture || x.clipped != y.clipped || x.vertices.size() != y.vertices.size()) return false;
      if (x.clipped && !(x.clip == y.clip)) return false;
      for (std::size_t v = 0; v < x.vertices.size(); ++v)
        if (x.vertices[v].position.x != y.vertices[v].position.x || x.vertices[v].position.y != y.vertices[v].position.y ||
            !(x.vertices[v].color == y.vertices[v].color))
          return false;
      if (x.runs.size() != y.runs.size()) return false;
      for (std::size_t r = 0; r < x.runs.size(); ++r)
        if (x.runs[r].text != y.runs[r].text || !(x.runs[r].origin == y.runs[r].origin) || !(x.runs[r].color == y.runs[r].color)) return false;
    }
    return true;
  }
  // The name of the topmost object under screen pixel `p`, "" over nothing.
  static std::string TopAt(Vector2 p) {
    PointerEventData probe;
    probe.position = p;
    std::vector<RaycastResult> hits;
    EventSystem::current().RaycastAll(probe, hits);
    return hits.empty() ? "" : hits.front().object()->name();
  }
  DrawList before;
  RectTransform* parent = nullptr;
  GameObject* child = nullptr;
  GameObject* other = nullptr;
  Image* image = nullptr;
  Bar* bar = nullptr;
};

TEST_F(DrawCacheTest, AFrameAtRestBuildsNothingAndKeepsItsRevision) {
  const DrawList before = Draw();
  const std::uint64_t revision = UiSystem::DrawListRevision();
  for (int i = 0; i < 30; ++i) {
    Step();
    EXPECT_EQ(UiSystem::DrawListRevision(), revision) << "frame " << i;
  }
  EXPECT_TRUE(Same(Draw(), before));
  // Writing the values already there is no change either (a canvas placed every frame).
  parent->SetAnchoredPosition(parent->anchoredPosition());
  parent->SetSizeDelta(parent->sizeDelta());
  image->SetColor(image->color());
  canvasObject->GetComponent<Canvas>()->UpdatePlacement();
  EXPECT_EQ(UiSystem::DrawListRevision(), revision);
}

// Each change must show in the very next list; `undo` (when given) must bring the first list back.
TEST_F(DrawCacheTest, EveryChangeOfWhatAUnitDrawsShowsInTheNextList) {
  struct Case {
    const char* what;
    std::function<void(DrawCacheTest&)> change;
  };
  const Case cases[] = {
      {"anchored position", [](DrawCacheTest& t) { RectOf(t.child)->SetAnchoredPosition({40, -20}); }},
      {"a parent's size under stretched anchors",
       [](DrawCacheTest& t) {
         RectOf(t.child)->SetAnchors({0, 0}, {1, 1});
         t.Draw();
         t.before = t.Draw();
         t.parent->SetSizeDelta({400, 260});
       }},
      {"anchors", [](DrawCacheTest& t) { RectOf(t.child)->SetAnchors({0, 0}, {0, 0}); }},
      {"pivot", [](DrawCacheTest& t) { RectOf(t.child)->SetPivot({0, 0}); }},
      {"a parent's rotation", [](DrawCacheTest& t) { t.parent->SetLocalEulerZ(30); }},
      {"a parent's scale", [](DrawCacheTest& t) { t.parent->SetLocalScale({2, 2, 1}); }},
      {"a new parent", [](DrawCacheTest& t) { t.child->SetParent(t.other, false); }},
      {"sibling order", [](DrawCacheTest& t) { t.other->SetAsFirstSibling(); }},
      {"object switched off", [](DrawCacheTest& t) { t.child->SetActive(false); }},
      {"graphic switched off", [](DrawCacheTest& t) { t.image->SetEnabled(false); }},
      {"graphic added", [](DrawCacheTest& t) { t.Box("New", t.canvasObject, {100, 100}, {20, 20}); }},
      {"graphic removed",
       [](DrawCacheTest& t) {
         Destroy(t.image);
         Scene::RunDestroyPoint();
       }},
      {"colour", [](DrawCacheTest& t) { t.image->SetColor({1, 0, 0, 1}); }},
      {"instant tint", [](DrawCacheTest& t) { t.image->CrossFadeColor({0.5f, 0.5f, 0.5f, 1}, 0, true, true); }},
      {"sprite",
       [](DrawCacheTest& t) {
         auto sprite = std::make_shared<Sprite>();
         sprite->texture = "a.png";
         sprite->rect = {0, 0, 8, 8};
         t.image->SetSprite(sprite);
       }},
      {"mesh", [](DrawCacheTest& t) { t.bar->SetLength(120); }},
      {"canvas group alpha", [](DrawCacheTest& t) { t.parent->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.25f); }},
      {"mask added", [](DrawCacheTest& t) { t.parent->gameObject()->AddComponent<RectMask>(); }},
      {"mask moved",
       [](DrawCacheTest& t) {
         t.parent->gameObject()->AddComponent<RectMask>();
         t.before = t.Draw();
         t.parent->SetSizeDelta({120, 80});
       }},
      {"canvas scale", [](DrawCacheTest& t) { t.canvas->SetScaleFactor(2); }},
      {"screen size",
       [](DrawCacheTest& t) {
         ScreenInfo::SetSize(1000, 700);
         Step();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from a fresh copy of the fixture's screen.
    StaticState::ResetAll();
    SetUp();
    before = Draw();
    Step();
    ASSERT_TRUE(Same(Draw(), before)) << "at rest";
    const std::uint64_t revision = UiSystem::DrawListRevision();
    c.change(*this);
    EXPECT_NE(UiSystem::DrawListRevision(), revision);
    EXPECT_FALSE(Same(Draw(), before)) << "the change shows";
    // And it settles again.
    Step();
    const std::uint64_t settled = UiSystem::DrawListRevision();
    Step();
    EXPECT_EQ(UiSystem::DrawListRevision(), settled);
  }
}

// Raycasts start from the graphics and screen boxes the last build kept. Each change of what lies
// under a pointer must show in the very next raycast, made right after a build (the kept boxes) and
// again after the next build. The fixture: Parent (300 x 200 at the centre, its own graphic), Child
// (100 x 50, 10 right and 10 up of it, pixels 360..460 x 285..335), Other (50 x 50 at pixels 175..225).
TEST_F(DrawCacheTest, EveryChangeOfWhatLiesUnderAPointerShowsInTheNextRaycast) {
  struct Case {
    const char* what;
    Vector2 at;
    const char* before;
    const char* after;
    std::function<void(DrawCacheTest&)> change;
    std::function<void(DrawCacheTest&)> prepare = nullptr;
  };
  const Case cases[] = {
      {"anchored position", {410, 310}, "Child", "Parent", [](DrawCacheTest& t) { RectOf(t.child)->SetAnchoredPosition({100, -60}); }},
      {"size", {450, 330}, "Child", "Parent", [](DrawCacheTest& t) { RectOf(t.child)->SetSizeDelta({10, 10}); }},
      {"anchors", {410, 310}, "Child", "Parent", [](DrawCacheTest& t) { RectOf(t.child)->SetAnchors({0, 0}, {0, 0}); }},
      {"pivot", {365, 290}, "Child", "Parent", [](DrawCacheTest& t) { RectOf(t.child)->SetPivot({0, 0}); }},
      {"a parent's rotation", {450, 310}, "Child", "Parent", [](DrawCacheTest& t) { t.parent->SetLocalEulerZ(90); }},
      {"a parent's scale", {480, 340}, "Parent", "Child", [](DrawCacheTest& t) { t.parent->SetLocalScale({2, 2, 1}); }},
      {"a new parent", {210, 310}, "Other", "Child", [](DrawCacheTest& t) { t.child->SetParent(t.other, false); }},
      {"sibling order", {410, 310}, "Other", "Child", [](DrawCacheTest& t) { t.other->SetAsFirstSibling(); },
       [](DrawCacheTest& t) { RectOf(t.other)->SetAnchoredPosition({10, 10}); }},
      {"object switched off", {410, 310}, "Child", "Parent", [](DrawCacheTest& t) { t.child->SetActive(false); }},
      {"object switched on", {410, 310}, "Parent", "Child", [](DrawCacheTest& t) { t.child->SetActive(true); },
       [](DrawCacheTest& t) { t.child->SetActive(false); }},
      {"graphic switched off", {410, 310}, "Child", "Parent", [](DrawCacheTest& t) { t.image->SetEnabled(false); }},
      {"raycast target off", {410, 310}, "Child", "Parent", [](DrawCacheTest& t) { t.image->raycastTarget = false; }},
      {"a group that lets pointers through", {410, 310}, "Child", "Parent",
       [](DrawCacheTest& t) { t.child->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false); }},
      {"graphic added", {410, 310}, "Child", "New", [](DrawCacheTest& t) { t.Box("New", t.canvasObject, {10, 10}, {20, 20}); }},
      {"graphic removed", {410, 310}, "Child", "Parent",
       [](DrawCacheTest& t) {
         Destroy(t.image);
         Scene::RunDestroyPoint();
       }},
      {"canvas scale", {480, 340}, "Parent", "Child", [](DrawCacheTest& t) { t.canvas->SetScaleFactor(2); }},
      {"screen size", {365, 290}, "Child", "Parent", [](DrawCacheTest&) {
         ScreenInfo::SetSize(1000, 700);
         Step();
       }},
      {"a nested unit's holder moved", {410, 310}, "Child", "Popup",
       [](DrawCacheTest& t) { RectOf(t.other)->SetAnchoredPosition({-290, 10}); },
       [](DrawCacheTest& t) {
         GameObject* popup = t.Box("Popup", t.other, {300, 0}, {40, 40});
         auto* nested = popup->AddComponent<Canvas>();
         nested->SetOverrideSorting(true);
         nested->SetSortingOrder(5);
         popup->AddComponent<GraphicRaycaster>();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const bool rebuilt : {false, true}) {
      SCOPED_TRACE(rebuilt ? "after the next build" : "before the next build");
      StaticState::ResetAll();
      SetUp();
      if (c.prepare) c.prepare(*this);
      Step();
      Draw();
      ASSERT_EQ(TopAt(c.at), c.before);
      c.change(*this);
      if (rebuilt) {
        Step();
        Draw();
      }
      EXPECT_EQ(TopAt(c.at), c.after);
    }
  }
}

// The screen boxes only rule out what lies clearly outside: along every edge of a turned, scaled
// or far-off rectangle, a raycast hits exactly where the rectangle holds the point.
TEST_F(DrawCacheTest, RaycastsFromTheKeptBoxesHitRightUpToTheEdges) {
  struct Case {
    const char* what;
    std::function<void(RectTransform&)> pose;
  };
  const Case cases[] = {
      {"upright", [](RectTransform&) {}},
      {"turned", [](RectTransform& r) { r.SetLocalEulerZ(30); }},
      {"scaled about a corner", [](RectTransform& r) {
         r.SetPivot({0, 0});
         r.SetLocalScale({0.37f, 1.9f, 1});
       }},
      {"one pixel", [](RectTransform& r) { r.SetSizeDelta({1, 1}); }},
      {"far off, the canvas moved back", [](RectTransform& r) {
         r.SetAnchoredPosition({7013.3f, -5021.7f});
         RectOf(r.gameObject()->parent())->SetAnchoredPosition({-7013.3f, 5021.7f});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StaticState::ResetAll();
    SetUp();
    GameObject* holder = Rect("Holder", {0, 0}, {0, 0})->gameObject();
    GameObject* target = Box("Target", holder, {17.25f, -8.5f}, {61.5f, 23.75f});
    RectTransform& rect = *RectOf(target);
    c.pose(rect);
    Step();
    Draw();
    const engine::Rect box = RectTransformUtility::ScreenBounds(rect, nullptr);
    int inside = 0;
    // A fine grid over the box and a little around it, so that points fall on both sides of every edge.
    for (float fy = -0.1f; fy <= 1.1f; fy += 1.0f / 64)
      for (float fx = -0.1f; fx <= 1.1f; fx += 1.0f / 64) {
        const Vector2 p{box.xMin() + fx * box.width, box.yMin() + fy * box.height};
        const bool holds = RectTransformUtility::RectangleContainsScreenPoint(rect, p, nullptr);
        inside += holds;
        ASSERT_EQ(TopAt(p) == "Target", holds) << "at " << p.x << ", " << p.y;
      }
    EXPECT_GT(inside, 100);
  }
}

// A rebuilt unit takes over the subtrees nothing marked from its last list. Three stacks of ten
// nested boxes (each with a child stretched over it, which follows its box's rectangle without a mark
// of its own); each change inside the first stack must show in the next list, and the check mode
// compares every list with a fresh build.
TEST_F(DrawCacheTest, SubtreesKeptFromTheLastListFollowEveryChangeInsideThem) {
  struct Stacks {
    std::vector<std::vector<GameObject*>> boxes;  // [stack][level]
  };
  auto build = [](DrawCacheTest& t) {
    Stacks s;
    for (int i = 0; i < 3; ++i) {
      std::vector<GameObject*> chain;
      GameObject* at = t.canvasObject;
      for (int level = 0; level < 10; ++level) {
        at = t.Box("Stack" + std::to_string(i) + "." + std::to_string(level), at, level == 0 ? Vector2{-250.0f + 250 * i, 0} : Vector2{0, -20},
                   {120, 18});
        GameObject* fill = t.Box("Fill", at, {0, 0}, {-4, -4});
        RectOf(fill)->SetAnchors({0, 0}, {1, 1});
        chain.push_back(at);
      }
      s.boxes.push_back(chain);
    }
    return s;
  };
  struct Case {
    const char* what;
    std::function<void(DrawCacheTest&, Stacks&)> change;
  };
  const Case cases[] = {
      {"the stack moved", [](DrawCacheTest&, Stacks& s) { RectOf(s.boxes[0][0])->SetAnchoredPosition({-240, 30}); }},
      {"a box deep inside moved", [](DrawCacheTest&, Stacks& s) { RectOf(s.boxes[0][7])->SetAnchoredPosition({15, -20}); }},
      {"a box's size, its stretched child following", [](DrawCacheTest&, Stacks& s) { RectOf(s.boxes[0][4])->SetSizeDelta({160, 30}); }},
      {"anchors", [](DrawCacheTest&, Stacks& s) { RectOf(s.boxes[0][3])->SetAnchors({0, 0}, {0, 0}); }},
      {"pivot", [](DrawCacheTest&, Stacks& s) { RectOf(s.boxes[0][5])->SetPivot({0, 1}); }},
      {"rotation", [](DrawCacheTest&, Stacks& s) { s.boxes[0][2]->transform().SetLocalEulerZ(20); }},
      {"scale", [](DrawCacheTest&, Stacks& s) { s.boxes[0][6]->transform().SetLocalScale({1.5f, 0.5f, 1}); }},
      {"a new parent", [](DrawCacheTest&, Stacks& s) { s.boxes[0][6]->SetParent(s.boxes[1][2], false); }},
      {"sibling order", [](DrawCacheTest&, Stacks& s) { s.boxes[0][0]->SetAsLastSibling(); }},
      {"a box switched off", [](DrawCacheTest&, Stacks& s) { s.boxes[0][5]->SetActive(false); }},
      {"a graphic switched off", [](DrawCacheTest&, Stacks& s) { s.boxes[0][8]->GetComponent<Image>()->SetEnabled(false); }},
      {"colour", [](DrawCacheTest&, Stacks& s) { s.boxes[0][9]->GetComponent<Image>()->SetColor({0, 0, 1, 1}); }},
      {"group alpha above the stack's boxes", [](DrawCacheTest&, Stacks& s) { s.boxes[0][1]->AddComponent<CanvasGroup>()->SetAlpha(0.5f); }},
      {"an existing group's alpha",
       [](DrawCacheTest& t, Stacks& s) {
         auto* group = s.boxes[0][1]->AddComponent<CanvasGroup>();
         t.Draw();
         t.before = t.Draw();
         group->SetAlpha(0.3f);
       }},
      {"a mask moved over the stack",
       [](DrawCacheTest& t, Stacks& s) {
         s.boxes[0][0]->AddComponent<RectMask>();
         RectOf(s.boxes[0][0])->SetSizeDelta({200, 100});
         t.Draw();
         t.before = t.Draw();
         RectOf(s.boxes[0][0])->SetSizeDelta({120, 60});
       }},
      {"canvas scale", [](DrawCacheTest& t, Stacks&) { t.canvas->SetScaleFactor(1.5f); }},
      {"screen size",
       [](DrawCacheTest&, Stacks&) {
         ScreenInfo::SetSize(1000, 700);
         Step();
       }},
      {"two stacks in one frame",
       [](DrawCacheTest&, Stacks& s) {
         RectOf(s.boxes[0][3])->SetAnchoredPosition({5, -25});
         RectOf(s.boxes[2][6])->SetAnchoredPosition({-5, -15});
       }},
      {"more marks than are listed",
       [](DrawCacheTest&, Stacks& s) {
         for (int round = 0; round < 3; ++round)
           for (auto& chain : s.boxes)
             for (GameObject* box : chain) RectOf(box)->SetSizeDelta({100.0f + round, 18});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StaticState::ResetAll();
    SetUp();
    Stacks stacks = build(*this);
    Step();
    Draw();
    // A build that keeps the first two stacks while the third moves, so that the list the change
    // meets was itself made from kept subtrees.
    RectOf(stacks.boxes[2][0])->SetAnchoredPosition({260, 10});
    Draw();
    before = Draw();
    c.change(*this, stacks);
    EXPECT_FALSE(Same(Draw(), before)) << "the change shows";
    Step();
    const std::uint64_t settled = UiSystem::DrawListRevision();
    Step();
    EXPECT_EQ(UiSystem::DrawListRevision(), settled);
    // And a later move elsewhere keeps what the change left.
    RectOf(stacks.boxes[1][0])->SetAnchoredPosition({10, -30});
    Draw();
  }
}

// A cross-fade started inside a kept subtree runs to its end there, frame by frame.
TEST_F(DrawCacheTest, ACrossFadeInsideAKeptSubtreeShowsEveryFrame) {
  GameObject* at = canvasObject;
  std::vector<Image*> images;
  for (int level = 0; level < 12; ++level) {
    at = Box("Level" + std::to_string(level), at, level == 0 ? Vector2{0, 100} : Vector2{0, -15}, {80, 12});
    images.push_back(at->GetComponent<Image>());
  }
  Step();
  Draw();
  RectOf(other)->SetAnchoredPosition({-210, 5});
  Draw();
  images[9]->CrossFadeColor({0, 0, 0, 1}, 0.25f, true, true);
  DrawList last;
  for (int i = 0; i < 32; ++i) {
    Step();
    // Something else moves every frame, so each list is built from kept subtrees.
    RectOf(other)->SetAnchoredPosition({-210.0f + static_cast<float>(i), 5});
    last = Draw();
  }
  bool faded = false;
  for (const DrawItem& item : last.items)
    if (item.objectId == images[9]->gameObject()->id()) faded = item.vertices[0].color == Color{0, 0, 0, 1};
  EXPECT_TRUE(faded);
}

// A cross-fade changes the picture every frame without a single mark, then stops.
TEST_F(DrawCacheTest, ARunningCrossFadeBuildsEveryFrameUntilItEnds) {
  Draw();
  image->CrossFadeColor({0, 0, 0, 1}, 0.25f, true, true);
  Color last = Draw().items[1].vertices[0].color;
  int changedFrames = 0;
  for (int i = 0; i < 32; ++i) {
    Step();
    const Color now = Draw().items[1].vertices[0].color;
    if (!(now == last)) ++changedFrames;
    last = now;
  }
  EXPECT_EQ(changedFrames, 16) << "a quarter second of 1/64 s frames";
  EXPECT_EQ(last, (Color{0, 0, 0, 1}));
  const std::uint64_t revision = UiSystem::DrawListRevision();
  Step();
  EXPECT_EQ(UiSystem::DrawListRevision(), revision) << "at rest once the fade ended";
}

// What a unit is drawn through comes from outside it: a nested unit follows its parent's pose and
// the groups above it, a camera canvas its camera.
TEST_F(DrawCacheTest, ANestedUnitFollowsWhatLiesAboveIt) {
  GameObject* holder = Box("Holder", canvasObject, {0, 0}, {200, 200});
  GameObject* popup = Box("Popup", holder, {20, 0}, {40, 40});
  auto* nested = popup->AddComponent<Canvas>();
  nested->SetOverrideSorting(true);
  nested->SetSortingOrder(5);
  auto* group = holder->AddComponent<CanvasGroup>();
  Step();
  auto popupItem = [&] {
    DrawList list = Draw();
    for (const DrawItem& item : list.items)
      if (item.objectId == popup->id()) return item;
    ADD_FAILURE() << "no item of the pop-up";
    return DrawItem{};
  };
  const DrawItem first = popupItem();
  RectOf(holder)->SetAnchoredPosition({100, 50});
  const DrawItem moved = popupItem();
  EXPECT_EQ(moved.vertices[0].position, (first.vertices[0].position + Vector2{100, 50}));
  group->SetAlpha(0.5f);
  EXPECT_FLOAT_EQ(popupItem().vertices[0].color.a, 0.5f);
  // The holder's size moves a pop-up anchored to its corner.
  RectOf(popup)->SetAnchors({1, 1}, {1, 1});
  const DrawItem corner = popupItem();
  RectOf(holder)->SetSizeDelta({300, 300});
  EXPECT_EQ(popupItem().vertices[0].position, (corner.vertices[0].position + Vector2{50, 50}));
}

TEST_F(DrawCacheTest, ACameraCanvasFollowsItsCamera) {
  GameObject* camObject = GameObject::Create("Camera");
  auto* camera = camObject->AddComponent<CanvasCamera>();
  camera->orthographicSize = 3;
  GameObject* worldObject = GameObject::CreateWith<RectTransform>("World");
  auto* world = worldObject->AddComponent<Canvas>();
  world->renderMode = RenderMode::WorldSpace;
  world->worldCamera = camera->ref<CanvasCamera>();
  RectOf(worldObject)->SetSizeDelta({2, 2});
  worldObject->transform().SetPosition({0, 0, 0});  // before the camera, on the screen
  GameObject* box = Box("Box", worldObject, {0, 0}, {1, 1});
  camObject->transform().SetPosition({0, 0, -10});
  Step();
  auto boxAt = [&] {
    for (const DrawItem& item : Draw().items)
      if (item.objectId == box->id()) return item.vertices[0].position;
    ADD_FAILURE() << "no item of the box";
    return Vector2{};
  };
  const Vector2 first = boxAt();
  camObject->transform().SetPosition({1, 0, -10});
  const Vector2 panned = boxAt();
  EXPECT_LT(panned.x, first.x) << "the camera went right, the picture left";
  camera->orthographicSize = 6;
  EXPECT_NE(boxAt().x, panned.x) << "a zoom written to the camera's field";
}

TEST_F(DrawCacheTest, TextChangesShow) {
  auto* text = Rect("Label", {0, -80}, {200, 40})->gameObject()->AddComponent<Text>();
  text->SetText("one");
  Step();
  auto runOf = [&] {
    for (const DrawItem& item : Draw().items)
      if (item.objectId == text->gameObject()->id() && !item.runs.empty()) return item.runs[0];
    return DrawTextRun{};
  };
  EXPECT_EQ(runOf().text, "one");
  text->SetText("two");
  EXPECT_EQ(runOf().text, "two");
  text->SetColor({0, 1, 0, 1});
  EXPECT_EQ(runOf().color, (Color{0, 1, 0, 1}));
  const float size = runOf().pixelSize;
  text->SetFontSize(text->fontSize() * 2);
  EXPECT_FLOAT_EQ(runOf().pixelSize, size * 2);
}

// Two root canvases trade places when their sort orders do.
TEST_F(DrawCacheTest, SortOrderOfRootCanvasesShows) {
  GameObject* top = GameObject::CreateWith<RectTransform>("Top");
  auto* c = top->AddComponent<Canvas>();
  GameObject* box = Box("TopBox", top, {0, 0}, {10, 10});
  c->SetSortingOrder(1);
  Step();
  EXPECT_EQ(Draw().items.back().objectId, box->id());
  c->SetSortingOrder(-1);
  EXPECT_EQ(Draw().items.front().objectId, box->id());
}

// The check mode is the safety net of the whole suite: a graphic that draws from state it never
// marks is caught at the first list after the change.
struct Unmarked : Graphic {
  std::string picture = "a.png";
  std::string mainTexture() const override { return picture; }
};

TEST_F(DrawCacheTest, TheCheckModeStopsAtAListThatMissedAChange) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  auto* g = Rect("Sneaky", {0, 150}, {20, 20})->gameObject()->AddComponent<Unmarked>();
  EXPECT_EQ(Draw().items.back().texture, "a.png");
  g->picture = "b.png";
  EXPECT_DEATH(Draw(), "Draw list cache differs from a fresh build: item 3 .*texture");
  g->SetVerticesDirty();
  EXPECT_EQ(Draw().items.back().texture, "b.png");
}

// A graphic that counts the times the cache's walk asks it for its items (not the check's).
struct Counted : Image {
  static inline int asked = 0;
  void AppendDrawItems(DrawList& out, const DrawContext& ctx) override {
    if (!drawcache::BuildingFresh()) ++asked;
    Image::AppendDrawItems(out, ctx);
  }
};

// A content slid under its mask: the stacks in it are taken over from the last list moved, not
// walked again, and the list stays a fresh walk's (the check mode compares every one). What cannot
// be taken over moved is walked: a stack coming into view or leaving it, one holding a mask of its
// own, one changed meanwhile, every stack once the content's size changes (their anchors follow
// it), and a slide that scales or turns the content.
TEST_F(DrawCacheTest, StacksOfAContentSlidUnderItsMaskAreTakenOverMoved) {
  GameObject* view = Box("View", canvasObject, {0, 0}, {400, 300});
  view->AddComponent<RectMask>();
  RectTransform* content = Rect("Content", view, {0.3f, -0.6f}, {100, 100});
  std::vector<GameObject*> stacks;
  for (int i = 0; i < 6; ++i) {
    GameObject* top = GameObject::CreateWith<RectTransform>("Stack" + std::to_string(i), content->gameObject());
    RectOf(top)->SetAnchoredPosition({-150.0f + 60 * i + 0.25f, i < 5 ? 50.0f : 400.0f});  // the last out of view
    RectOf(top)->SetSizeDelta({50, 20});
    for (int level = 0; level < 10; ++level) {
      GameObject* b = GameObject::CreateWith<RectTransform>("Block", top);
      RectOf(b)->SetAnchoredPosition({0, -12.0f * level});
      RectOf(b)->SetSizeDelta({50, 10});
      b->AddComponent<Counted>()->SetColor({i / 6.0f, level / 10.0f, 0.5f, 1});
    }
    stacks.push_back(top);
  }
  GameObject* inner = GameObject::CreateWith<RectTransform>("Inner", stacks[4]);
  RectOf(inner)->SetSizeDelta({30, 30});
  inner->AddComponent<RectMask>();
  Box("Masked", inner, {0, 0}, {40, 40});
  Step();
  Draw();
  struct Case {
    const char* what;
    Vector2 by;
    std::function<void()> also;
    int walked;  // graphics asked for their items again, at most
  } cases[] = {
      {"slid by whole pixels", {7, -3}, {}, 10},  // the stack with a mask of its own
      {"slid by part of a pixel", {0.37f, 0.21f}, {}, 10},
      {"a block changed as it slides", {-4, 2}, [&] { stacks[1]->child(3)->GetComponent<Counted>()->SetColor({1, 1, 1, 1}); }, 20},
      {"a stack coming into view, the others leaving it", {0, -300}, {}, 20},
      {"the content's size", {2, 0}, [&] { content->SetSizeDelta({120, 100}); }, 1000},
      {"scaled", {0, 0}, [&] { content->transform().SetLocalScale({1.1f, 1.1f, 1}); }, 1000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    before = Draw();
    content->SetAnchoredPosition(content->anchoredPosition() + c.by);
    if (c.also) c.also();
    Counted::asked = 0;
    EXPECT_FALSE(Same(Draw(), before)) << "the slide shows";
    EXPECT_LE(Counted::asked, c.walked);
    if (c.walked < 1000) {
      EXPECT_GT(Counted::asked, 0) << "the stack with a mask of its own is walked";
    }
  }
}


// A content slid under its mask frame after frame, the last block of one stack crossing the mask's
// edge every other frame: the frame it crosses walks that stack alone, also right after a frame that
// took the whole content over moved (the larger subtrees inside go over with it). Blocks hang from
// the block above, as a program's stacks do.
TEST_F(DrawCacheTest, AStackCrossingTheMaskRightAfterTheWholeContentMovedIsWalkedAlone) {
  GameObject* view = Box("View", canvasObject, {0, 0}, {400, 300});
  view->AddComponent<RectMask>();
  RectTransform* content = Rect("Content", view, {0.3f, -0.6f}, {100, 100});
  GameObject* crossing = nullptr;
  for (int i = 0; i < 6; ++i) {
    GameObject* b = content->gameObject();
    for (int level = 0; level < 10; ++level) {
      b = GameObject::CreateWith<RectTransform>("Block", b);
      // The last stack runs to the right, towards the mask's edge; the others down.
      RectOf(b)->SetAnchoredPosition(level == 0 ? Vector2{-170.0f + 50 * i, 100} : i == 5 ? Vector2{12, 0} : Vector2{0, -12});
      RectOf(b)->SetSizeDelta({40, 10});
      b->AddComponent<Counted>()->SetColor({i / 6.0f, level / 10.0f, 0.5f, 1});
    }
    crossing = b;
  }
  Step();
  // The crossing block's left edge 5 pixels inside the mask's right edge.
  const float gap = RectTransformUtility::ScreenBounds(*RectOf(view), nullptr).xMax() - RectTransformUtility::ScreenBounds(*RectOf(crossing), nullptr).xMin();
  content->SetAnchoredPosition(content->anchoredPosition() + Vector2{gap - 5, 0});
  Step();
  Draw();
  struct Slide {
    float by;
    bool crosses;
  } slides[] = {{3, false}, {4, true}, {-4, true}, {1, false}, {4, true}, {-1.5f, false}, {-3, true}};
  for (const Slide& s : slides) {
    SCOPED_TRACE(s.by);
    before = Draw();
    content->SetAnchoredPosition(content->anchoredPosition() + Vector2{s.by, 0.25f});
    Counted::asked = 0;
    EXPECT_FALSE(Same(Draw(), before)) << "the slide shows";
    if (s.crosses) {
      EXPECT_GT(Counted::asked, 0) << "the crossing stack is walked";
      EXPECT_LE(Counted::asked, 10) << "and the other stacks are not";
    } else {
      EXPECT_EQ(Counted::asked, 0) << "the whole content is taken over moved";
    }
  }
}

// The nodes of a settling layout, each a retained group of a few graphics whose root alone moves
// every frame (more of them than a frame lists marks of one by one): taken over from the last list
// moved, not walked again, and the list stays a fresh walk's (the check mode compares every one).
// A node whose root was resized, turned or scaled, whose graphic changed or whose root's switch
// was flipped as it moved is walked.
TEST_F(DrawCacheTest, RetainedGroupsWhoseRootAloneMovedAreTakenOverMoved) {
  RectTransform* container = Rect("Program", {0, 0}, {600, 400});
  std::vector<GameObject*> nodes;
  for (int i = 0; i < 80; ++i) {
    GameObject* node = GameObject::CreateWith<RectTransform>("Node" + std::to_string(i), container->gameObject());
    node->AddComponent<RetainedGroup>();
    RectOf(node)->SetAnchoredPosition({-280.0f + 7 * i, -150.0f + 3.5f * i});
    RectOf(node)->SetSizeDelta({40, 40});
    for (int k = 0; k < 3; ++k) {
      GameObject* part = GameObject::CreateWith<RectTransform>("Part", node);
      RectOf(part)->SetAnchors({0, 0}, {1, 1});
      RectOf(part)->SetSizeDelta({-8.0f * k, -8.0f * k});
      part->AddComponent<Counted>()->SetColor({i / 80.0f, k / 3.0f, 0.5f, 1});
    }
    nodes.push_back(node);
  }
  Step();
  Draw();
  struct Case {
    const char* what;
    std::function<void()> also;  // after every node moved
    int walked;                  // graphics asked for their items again, at most
  } cases[] = {
      {"every node moved", {}, 0},
      {"one resized", [&] { RectOf(nodes[3])->SetSizeDelta({44, 40}); }, 3},
      {"one turned", [&] { nodes[5]->transform().SetLocalEulerZ(15); }, 3},
      {"one scaled", [&] { nodes[7]->transform().SetLocalScale({1.1f, 1.1f, 1}); }, 3},
      {"a graphic of one changed", [&] { nodes[9]->child(1)->GetComponent<Counted>()->SetColor({1, 1, 1, 1}); }, 3},
      {"a switch on one's root flipped", [&] { nodes[11]->GetComponent<RetainedGroup>()->SetEnabled(false); }, 3},
  };
  int round = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    before = Draw();
    ++round;
    for (std::size_t i = 0; i < nodes.size(); ++i)
      RectOf(nodes[i])->SetAnchoredPosition(RectOf(nodes[i])->anchoredPosition() + Vector2{0.37f * round, (i % 2 ? -0.21f : 1.5f) * round});
    if (c.also) c.also();
    Counted::asked = 0;
    EXPECT_FALSE(Same(Draw(), before)) << "the move shows";
    EXPECT_LE(Counted::asked, c.walked);
    if (c.walked > 0) {
      EXPECT_GT(Counted::asked, 0) << "the changed node is walked";
    }
  }
}

}  // namespace
}  // namespace engine
