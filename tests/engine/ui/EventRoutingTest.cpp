#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "UiTestKit.h"
#include "engine/scene/Messages.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasCamera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/ScrollRect.h"

namespace engine {
namespace {

using testing::UiTest;

std::vector<std::string> events;

// Records every pointer event it gets as "name:Event".
struct Recorder : Component,
                  IPointerDownHandler,
                  IPointerUpHandler,
                  IPointerClickHandler,
                  IPointerEnterHandler,
                  IPointerExitHandler,
                  IInitializePotentialDragHandler,
                  IBeginDragHandler,
                  IDragHandler,
                  IEndDragHandler,
                  IDropHandler {
  bool thresholdOff = false;
  void Log(const char* what) { events.push_back(gameObject()->name() + ":" + what); }
  void OnPointerDown(PointerEventData&) override { Log("Down"); }
  void OnPointerUp(PointerEventData&) override { Log("Up"); }
  void OnPointerClick(PointerEventData&) override { Log("Click"); }
  void OnPointerEnter(PointerEventData&) override { Log("Enter"); }
  void OnPointerExit(PointerEventData&) override { Log("Exit"); }
  void OnInitializePotentialDrag(PointerEventData& e) override {
    Log("Init");
    if (thresholdOff) e.useDragThreshold = false;
  }
  void OnBeginDrag(PointerEventData&) override { Log("Begin"); }
  void OnDrag(PointerEventData&) override { Log("Drag"); }
  void OnEndDrag(PointerEventData&) override { Log("End"); }
  void OnDrop(PointerEventData&) override { Log("Drop"); }
};

// Only the handlers it is asked for.
struct ClickOnly : Component, IPointerClickHandler {
  void OnPointerClick(PointerEventData&) override { events.push_back(gameObject()->name() + ":Click"); }
};

class EventRoutingTest : public UiTest {
protected:
  void SetUp() override {
    UiTest::SetUp();
    events.clear();
  }
  GameObject* RecorderBox(const std::string& name, GameObject* parent, Vector2 pos, Vector2 size) {
    GameObject* o = Box(name, parent, pos, size);
    o->AddComponent<Recorder>();
    return o;
  }
  // Events since the last call, then forgets them.
  static std::vector<std::string> Take() { return std::exchange(events, {}); }
  using V = std::vector<std::string>;
};

TEST_F(EventRoutingTest, PointerUpGoesToThePressObjectAndClickNeedsTheSameHandler) {
  RecorderBox("A", canvasObject, {-100, 0}, {100, 100});  // pixels 250..350
  RecorderBox("B", canvasObject, {100, 0}, {100, 100});   // pixels 450..550
  MouseMove({300, 300});
  EXPECT_EQ(Take(), (V{"A:Enter"}));
  MouseDown({300, 300});
  EXPECT_EQ(Take(), (V{"A:Down", "A:Init"}));
  MouseMove({500, 300});
  EXPECT_EQ(Take(), (V{"A:Exit", "B:Enter", "A:Begin", "A:Drag"}));
  // Up to the press object, no click (B's click handler is B); the drop goes under the pointer.
  MouseUp({500, 300});
  EXPECT_EQ(Take(), (V{"A:Up", "B:Drop", "A:End"}));
  // Pressed and released on A: a click, also after a drag of A itself.
  MouseDown({300, 300});
  MouseMove({330, 300});
  MouseUp({330, 300});
  // The press step runs before the move step: the down comes before the enter.
  // A gesture that clicks sends no drop.
  EXPECT_EQ(Take(), (V{"A:Down", "A:Init", "B:Exit", "A:Enter", "A:Begin", "A:Drag", "A:Up", "A:Click", "A:End"}));
}

TEST_F(EventRoutingTest, PressObjectIsTheNearestDownHandlerElseTheClickHandler) {
  GameObject* parent = RecorderBox("P", canvasObject, {0, 0}, {200, 200});
  GameObject* child = Box("C", parent, {0, 0}, {50, 50});
  MouseDown({400, 300});
  MouseUp({400, 300});
  EXPECT_EQ(Take(), (V{"P:Down", "P:Init", "P:Enter", "P:Up", "P:Click"}));
  // A click-only child takes the press without a down event; the parent's down handler is not asked.
  child->AddComponent<ClickOnly>();
  MouseDown({400, 300});
  EXPECT_EQ(EventSystem::current().pointer(PointerEventData::kMouseLeft)->pointerPress.Get(), parent);
  MouseUp({400, 300});
  EXPECT_EQ(Take(), (V{"P:Down", "P:Init", "P:Up"}));  // the parent pressed; the child's click needs the press object
}

TEST_F(EventRoutingTest, DragThresholdAndSwitchingItOff) {
  GameObject* a = RecorderBox("A", canvasObject, {0, 0}, {300, 300});
  MouseDown({400, 300});
  MouseMove({405, 300});
  MouseMove({409, 300});
  EXPECT_EQ(Take(), (V{"A:Down", "A:Init", "A:Enter"}));
  MouseMove({410, 300});  // |Δ| = 10: begins
  EXPECT_EQ(Take(), (V{"A:Begin", "A:Drag"}));
  MouseMove({410, 300});  // no movement, no drag step
  EXPECT_EQ(Take(), (V{}));
  MouseUp({410, 300});
  Take();
  a->GetComponent<Recorder>()->thresholdOff = true;
  MouseDown({400, 300});
  MouseMove({401, 300});
  EXPECT_EQ(Take(), (V{"A:Down", "A:Init", "A:Begin", "A:Drag"}));
}

TEST_F(EventRoutingTest, DisabledComponentsAndInactiveObjectsGetNothing) {
  GameObject* parent = RecorderBox("P", canvasObject, {0, 0}, {200, 200});
  GameObject* child = RecorderBox("C", parent, {0, 0}, {50, 50});
  child->GetComponent<Recorder>()->SetEnabled(false);
  Tap({400, 300});
  EXPECT_EQ(Take(), (V{"P:Down", "P:Init", "P:Enter", "P:Up", "P:Click"}));
  child->GetComponent<Image>()->SetEnabled(false);
  parent->GetComponent<Recorder>()->SetEnabled(false);
  Tap({400, 300});
  EXPECT_EQ(Take(), (V{}));
}

TEST_F(EventRoutingTest, TouchEntersAndExitsWhilePressSlidesUpToTheCommonAncestor) {
  GameObject* row = RecorderBox("Row", canvasObject, {0, 0}, {400, 100});  // pixels 200..600
  RecorderBox("L", row, {-100, 0}, {100, 100});
  RecorderBox("R", row, {100, 0}, {100, 100});
  UiInput::SetMousePresent(false);
  UiInput::TouchDown(7, {300, 300});
  Step();
  EXPECT_EQ(Take(), (V{"L:Enter", "Row:Enter", "L:Down", "L:Init"}));
  UiInput::TouchMove(7, {500, 300});
  Step();
  EXPECT_EQ(Take(), (V{"L:Exit", "R:Enter", "L:Begin", "L:Drag"}));
  UiInput::TouchUp(7, {500, 300});
  Step();
  // The lifted finger exits only the nearest exit handler, not the row.
  EXPECT_EQ(Take(), (V{"L:Up", "R:Drop", "L:End", "R:Exit"}));
  EXPECT_EQ(EventSystem::current().pointer(0), nullptr);  // the record retired
  // Lifted over a plain label, the exit goes up to its nearest handler.
  Box("Label", row->child(1), {0, 0}, {50, 50});
  UiInput::TouchDown(7, {500, 300});
  Step();
  Take();
  UiInput::TouchUp(7, {500, 300});
  Step();
  EXPECT_EQ(Take(), (V{"R:Up", "R:Click", "R:Exit"}));
}

TEST_F(EventRoutingTest, TouchesGetTheLowestFreeIdAndOwnRecords) {
  RecorderBox("A", canvasObject, {0, 0}, {600, 400});
  UiInput::SetMousePresent(false);
  UiInput::TouchDown(100, {300, 300});
  UiInput::TouchDown(200, {500, 300});
  Step();
  auto first = EventSystem::current().pointer(0);
  auto second = EventSystem::current().pointer(1);
  ASSERT_TRUE(first && second);
  EXPECT_EQ(second->pressPosition, (Vector2{500, 300}));
  PointerEventHandle kept = first;
  UiInput::TouchUp(100, {300, 300});
  Step();
  EXPECT_FALSE(kept);  // the gesture ended
  UiInput::TouchDown(300, {310, 300});
  Step();
  EXPECT_EQ(EventSystem::current().pointer(0)->pressPosition, (Vector2{310, 300}));
}

TEST_F(EventRoutingTest, MasksAndCanvasGroupsClipHits) {
  GameObject* under = RecorderBox("Under", canvasObject, {0, 0}, {600, 600});
  GameObject* view = Box("View", canvasObject, {0, 0}, {100, 100});  // pixels 350..450
  view->AddComponent<RectMask>();
  view->GetComponent<Image>()->raycastTarget = false;
  RecorderBox("Item", view, {0, 0}, {300, 50});                      // pixels 250..550, sticks out
  auto pressed = [] { return EventSystem::current().pointer(PointerEventData::kMouseLeft)->pointerPress.Get(); };
  MouseDown({400, 300});
  EXPECT_EQ(pressed()->name(), "Item");
  MouseUp({400, 300});
  MouseDown({500, 300});  // on the item, outside the mask
  EXPECT_EQ(pressed(), under);
  MouseUp({500, 300});
  view->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
  MouseDown({400, 300});
  EXPECT_EQ(pressed(), under);
}

TEST_F(EventRoutingTest, ARectangleScaledToNothingIsNeverHit) {
  GameObject* under = RecorderBox("Under", canvasObject, {0, 0}, {600, 600});
  GameObject* cross = RecorderBox("Cross", canvasObject, {150, 100}, {40, 40});  // a hidden delete cross
  cross->transform().SetLocalScale({0, 0, 0});
  auto pressed = [] { return EventSystem::current().pointer(PointerEventData::kMouseLeft)->pointerPress.Get(); };
  for (Vector2 at : {Vector2{400, 300}, Vector2{550, 400}}) {
    MouseDown(at);
    EXPECT_EQ(pressed(), under) << "at " << at.x << ", " << at.y;
    MouseUp(at);
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(*RectOf(cross), at, nullptr));
  }
  cross->transform().SetLocalScale({1, 1, 1});
  MouseDown({550, 400});
  EXPECT_EQ(pressed(), cross);
}

TEST_F(EventRoutingTest, HigherSortOrderCanvasIsHitFirst) {
  RecorderBox("Low", canvasObject, {0, 0}, {100, 100});
  GameObject* top = GameObject::CreateWith<RectTransform>("Top");
  top->AddComponent<Canvas>()->SetSortingOrder(5);
  top->AddComponent<GraphicRaycaster>();
  RecorderBox("High", top, {0, 0}, {100, 100});
  PointerEventData probe;
  probe.position = {400, 300};
  std::vector<RaycastResult> hits;
  EventSystem::current().RaycastAll(probe, hits);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].object()->name(), "High");
  EXPECT_EQ(hits[0].worldPosition, (Vector3{400, 300, 0}));
  EXPECT_EQ(hits[1].object()->name(), "Low");
}

TEST_F(EventRoutingTest, NestedCanvasIsHitOnlyThroughItsOwnRaycasterAndOnce) {
  RecorderBox("Under", canvasObject, {0, 0}, {300, 300});
  // A pop-up list sorted above everything, and a panel with a canvas of its own below a cover.
  GameObject* list = RecorderBox("List", canvasObject, {0, 0}, {100, 100});
  auto* listCanvas = list->AddComponent<Canvas>();
  listCanvas->SetOverrideSorting(true);
  listCanvas->SetSortingOrder(30000);
  RecorderBox("Item", list, {0, 0}, {50, 50});
  GameObject* panel = RecorderBox("Panel", canvasObject, {0, 0}, {200, 200});
  panel->AddComponent<Canvas>();
  RecorderBox("Cover", canvasObject, {0, 0}, {150, 150});
  auto hitNames = [] {
    PointerEventData probe;
    probe.position = {400, 300};
    std::vector<RaycastResult> hits;
    EventSystem::current().RaycastAll(probe, hits);
    V names;
    for (auto& h : hits) names.push_back(h.object()->name());
    return names;
  };
  // Without raycasters of their own, the nested canvases neither receive nor block.
  EXPECT_EQ(hitNames(), (V{"Cover", "Under"}));
  Tap({400, 300});
  EXPECT_EQ(Take()[0], "Cover:Down");
  list->AddComponent<GraphicRaycaster>();
  panel->AddComponent<GraphicRaycaster>();
  // Each once; the panel keeps its place under the later cover.
  EXPECT_EQ(hitNames(), (V{"Item", "List", "Cover", "Panel", "Under"}));
  Tap({400, 300});
  EXPECT_EQ(Take()[0], "Item:Down");
}

// Removes the hits named "Blocked" and notes what it was handed.
struct FilteringRaycaster : GraphicRaycaster {
  std::size_t handed = 99;
  void Raycast(PointerEventData& e, std::vector<RaycastResult>& results) override {
    handed = results.size();
    GraphicRaycaster::Raycast(e, results);
    std::erase_if(results, [](const RaycastResult& r) { return r.object()->name() == "Blocked"; });
  }
};

TEST_F(EventRoutingTest, FilteringRaycasterSeesOnlyItsOwnHitsAndRemovedHitsDoNotBlock) {
  RecorderBox("Under", canvasObject, {0, 0}, {300, 300});
  GameObject* tour = GameObject::CreateWith<RectTransform>("Tour");
  tour->AddComponent<Canvas>()->SetSortingOrder(5);
  auto* filter = tour->AddComponent<FilteringRaycaster>();
  RecorderBox("Blocked", tour, {0, 0}, {100, 100});
  RecorderBox("Open", tour, {100, 0}, {50, 50});  // pixels 475..525
  Tap({400, 300});
  EXPECT_EQ(filter->handed, 0u);  // the main canvas's hit was not in its list
  EXPECT_EQ(Take()[0], "Under:Down");
  Tap({500, 300});
  EXPECT_EQ(Take()[0], "Open:Down");
}

TEST_F(EventRoutingTest, FocusLossReleasesOpenPressAndDragWithoutClickOrDrop) {
  RecorderBox("A", canvasObject, {0, 0}, {300, 300});
  MouseDown({400, 300});
  MouseMove({420, 300});
  Take();
  UiInput::FocusChanged(false);
  Step();
  // Released, then hovering again in the same input step.
  EXPECT_EQ(Take(), (V{"A:Up", "A:End", "A:Exit", "A:Enter"}));
  UiInput::MouseButton(0, false, {420, 300});
  Step();
  EXPECT_EQ(Take(), (V{}));  // the late button-up finds nothing open
}

TEST_F(EventRoutingTest, NamedMessagesReachTheSameHandlers) {
  GameObject* a = RecorderBox("A", canvasObject, {0, 0}, {100, 100});
  PointerEventData record;
  EXPECT_TRUE(SendMessage(a, "OnBeginDrag", record));
  EXPECT_TRUE(SendMessage(a, "OnPointerClick", record));
  EXPECT_EQ(Take(), (V{"A:Begin", "A:Click"}));
  // A switched-off handler accepts the message and does nothing, as under a real gesture.
  a->GetComponent<Recorder>()->SetEnabled(false);
  EXPECT_TRUE(SendMessage(a, "OnPointerClick", record));
  a->GetComponent<Recorder>()->SetEnabled(true);
  a->SetActive(false);
  EXPECT_TRUE(SendMessage(a, "OnBeginDrag", record));
  EXPECT_EQ(Take(), (V{}));
}

TEST_F(EventRoutingTest, CameraCanvasesAreHitThroughTheirCameraAndBelowOverlays) {
  GameObject* camObject = GameObject::Create("Camera");
  auto* cam = camObject->AddComponent<CanvasCamera>();
  cam->orthographicSize = 300;  // one world unit per pixel on the 600-pixel screen
  camObject->transform().SetPosition({0, 0, -10});
  GameObject* world = GameObject::CreateWith<RectTransform>("World");
  auto* wc = world->AddComponent<Canvas>();
  wc->renderMode = RenderMode::WorldSpace;
  wc->worldCamera = cam;
  world->transform().SetPosition({0, 0, 0});  // it was enabled as an overlay; a world canvas keeps its own pose
  world->AddComponent<GraphicRaycaster>();
  RecorderBox("Node", world, {100, 0}, {50, 50});  // world x 75..125: pixels 475..525
  RecorderBox("Overlay", canvasObject, {100, 0}, {50, 50});
  PointerEventData probe;
  probe.position = {500, 300};
  std::vector<RaycastResult> hits;
  EventSystem::current().RaycastAll(probe, hits);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].object()->name(), "Overlay");
  EXPECT_EQ(hits[1].object()->name(), "Node");
  EXPECT_FLOAT_EQ(hits[1].distance, 10);
  EXPECT_EQ(hits[1].eventCamera(), cam);
  // A canvas behind the camera is not hit.
  camObject->transform().SetPosition({0, 0, 10});
  EventSystem::current().RaycastAll(probe, hits);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].object()->name(), "Overlay");
}

// Keeps the press record past the call, as a long-press trigger does.
struct Keeper : Component, IPointerDownHandler {
  PointerEventHandle kept;
  void OnPointerDown(PointerEventData& e) override { kept = EventSystem::current().HandleOf(e); }
};

TEST_F(EventRoutingTest, AKeptRecordReadsAsGoneAfterTheGestureAndEditsHold) {
  auto* keeper = Box("K", canvasObject, {0, 0}, {100, 100})->AddComponent<Keeper>();
  auto* clicks = keeper->gameObject()->AddComponent<ClickOnly>();
  (void)clicks;
  MouseDown({400, 300});
  ASSERT_TRUE(keeper->kept);
  keeper->kept.Get()->eligibleForClick = false;  // a long press fired
  Step(3);
  MouseUp({400, 300});
  EXPECT_TRUE(events.empty());  // no click
  EXPECT_FALSE(keeper->kept);
}

// A list: viewport 200 × 200 at the centre (pixels 300..500, 200..400), content 200 × 600 with buttons.
class ScrollListTest : public EventRoutingTest {
protected:
  void SetUp() override {
    EventRoutingTest::SetUp();
    scroll = VerticalList(600, content);
    GameObject* b = Box("Button", content->gameObject(), {0, 0}, {180, 80});
    RectOf(b)->SetAnchors({0.5f, 1}, {0.5f, 1});
    RectOf(b)->SetAnchoredPosition({0, -50});  // pixels 310..490, 310..390
    button = b->AddComponent<Button>();
    button->onClick.AddListener([this] { ++clicks; });
  }
  ScrollRect* scroll = nullptr;
  RectTransform* content = nullptr;
  Button* button = nullptr;
  int clicks = 0;
};

TEST_F(ScrollListTest, SwipeOverAButtonScrollsAndDoesNotClick) {
  MouseDown({400, 350});
  EXPECT_TRUE(scroll->dragging() == false);
  for (int y = 360; y <= 400; y += 10) MouseMove({400, static_cast<float>(y)});
  EXPECT_TRUE(scroll->dragging());
  // The drag starts at 360, past the threshold; the content follows from there.
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, 40);
  MouseUp({400, 400});
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(scroll->dragging());
  // A tap still clicks.
  scroll->SetVelocity({});
  content->SetAnchoredPosition({0, 0});
  Tap({400, 350});
  EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollListTest, WheelScrollsTheViewUnderTheMouse) {
  MouseMove({400, 350});
  UiInput::MouseWheel({0, -1});  // wheel down shows later rows
  Step();
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, 40);
}

TEST_F(ScrollListTest, ForwardedDragMessagesScrollLikeARealDrag) {
  PointerEventData e;
  e.position = {400, 300};
  e.pressPosition = e.position;
  SendMessage(scroll->gameObject(), "OnBeginDrag", e);
  e.position = {400, 330};
  SendMessage(scroll->gameObject(), "OnDrag", e);
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, 30);
  SendMessage(scroll->gameObject(), "OnEndDrag", e);
  EXPECT_FALSE(scroll->dragging());
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// A still mouse over a scene that did not change keeps its last raycast: hovering costs nothing
// at rest. Moving, pressing, or any change of what it could hit casts again in the very next frame,
// also a change no picture shows, and what the pointer is over stays right through all of it.
TEST_F(EventRoutingTest, AStillMouseOverAnUnchangedSceneIsNotCastAgain) {
  GameObject* a = Box("A", canvasObject, {-100, 0}, {100, 100});
  a->AddComponent<Recorder>();
  Box("B", canvasObject, {100, 0}, {100, 100})->AddComponent<Recorder>();
  EventSystem& system = EventSystem::current();
  MouseMove({300, 300});
  auto castsOver = [&](int frames) {
    const std::uint64_t before = system.mouseRaycasts();
    Step(frames);
    return system.mouseRaycasts() - before;
  };
  EXPECT_EQ(castsOver(60), 0u) << "nothing changed under a still mouse";
  EXPECT_EQ(system.ObjectUnderPointer(), a);
  Graphic* graphic = a->GetComponent<Graphic>();
  ASSERT_NE(graphic, nullptr);
  auto* group = a->AddComponent<CanvasGroup>();
  Step();
  struct Change {
    const char* what;
    std::function<void(bool)> apply;  // false takes A from under the pointer, true gives it back
    V exit;                           // what A hears when it goes (an inactive object hears nothing)
  };
  const Change changes[] = {
      {"object switched off", [&](bool on) { a->SetActive(on); }, {}},
      {"graphic switched off", [&](bool on) { graphic->SetEnabled(on); }, {"A:Exit"}},
      {"hit target switched off (no picture shows it)", [&](bool on) { graphic->raycastTarget = on; }, {"A:Exit"}},
      {"group stops blocking", [&](bool on) { group->SetBlocksRaycasts(on); }, {"A:Exit"}},
      {"moved away", [&](bool on) { a->rectTransform<RectTransform>()->SetAnchoredPosition(on ? Vector2{-100, 0} : Vector2{-100, 300}); },
       {"A:Exit"}},
      {"scaled to nothing", [&](bool on) { a->transform().SetLocalScale(on ? Vector3::One() : Vector3{0, 0, 1}); }, {"A:Exit"}},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    Take();
    c.apply(false);
    EXPECT_EQ(castsOver(1), 1u);
    EXPECT_NE(system.ObjectUnderPointer(), a);
    EXPECT_EQ(Take(), c.exit);
    EXPECT_EQ(castsOver(10), 0u) << "settled again";
    c.apply(true);
    EXPECT_EQ(castsOver(1), 1u);
    EXPECT_EQ(system.ObjectUnderPointer(), a);
    EXPECT_EQ(Take(), (V{"A:Enter"}));
  }
  // A move or a press always casts.
  EXPECT_EQ(castsOver(5), 0u);
  MouseMove({500, 300});
  EXPECT_EQ(system.ObjectUnderPointer()->name(), "B");
  const std::uint64_t before = system.mouseRaycasts();
  MouseDown({500, 300});
  EXPECT_EQ(system.mouseRaycasts(), before + 1);
  MouseUp({500, 300});
  EXPECT_EQ(events.back(), "B:Click");
}

// The scene moving under a still mouse: a box slides in under it and out again, one step a frame.
// Enter comes in the frame it arrives and exit in the frame it leaves, exactly as if the mouse moved.
TEST_F(EventRoutingTest, ASceneMovingUnderAStillMouseEntersAndExitsOnTime) {
  GameObject* a = RecorderBox("A", canvasObject, {-300, 0}, {100, 100});  // pixels 50..150
  MouseMove({300, 300});
  Take();
  auto* rect = a->rectTransform<RectTransform>();
  std::vector<int> entered, exited;
  for (int frame = 0; frame < 12; ++frame) {
    // 50 canvas units a frame to the right: over the mouse (x 300) while its left edge is at most 300
    // (left edges are inside, right edges outside).
    rect->SetAnchoredPosition({-300.0f + 50.0f * static_cast<float>(frame + 1), 0});
    Step();
    for (const std::string& e : Take()) (e == "A:Enter" ? entered : exited).push_back(frame);
  }
  // Left edge at 50 + 50(f+1): covers x = 300 while 50 + 50(f+1) <= 300 < 150 + 50(f+1), so f = 3, 4.
  EXPECT_EQ(entered, (std::vector<int>{3}));
  EXPECT_EQ(exited, (std::vector<int>{5}));
}

}  // namespace
}  // namespace engine
