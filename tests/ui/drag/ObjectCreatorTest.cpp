/*
 * Checks an item that makes a new element when it is dragged out. The fixture gives the item its
 * data and a template function; the test drags with the mouse and inspects the tile that the
 * template built. The tile's parts log the pointer messages they get and note their index at the
 * moment they wake, which shows both the handover of the drag and the order of setup.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/ScrollRect.h"
#include "link/ModuleRequirement.h"
#include "ui/WidgetKit.h"
#include "ui/drag/DragForwarding.h"
#include "ui/drag/ObjectCreator.h"

namespace {

std::vector<std::string> received;

// An element part as the editors' tiles are: it takes the index and records its drag messages.
struct Part : engine::Component, IDockElement, engine::IPointerDownHandler, engine::IPointerUpHandler,
              engine::IBeginDragHandler, engine::IDragHandler, engine::IEndDragHandler {
  explicit Part(std::string role) : role(std::move(role)) {}
  std::string role;
  int index = -1;
  // Copies the index as it stood when Awake ran; -1 would mean that the part woke before it was
  // given one.
  int indexAtAwake = -1;
  std::string_view dockRole() const override { return role; }
  void TakeElementIndex(int i) override { index = i; }
  void Awake() override { indexAtAwake = index; }
  void OnPointerDown(engine::PointerEventData&) override { received.push_back("down"); }
  void OnPointerUp(engine::PointerEventData&) override { received.push_back("up"); }
  void OnBeginDrag(engine::PointerEventData&) override { received.push_back("begin"); }
  void OnDrag(engine::PointerEventData&) override {
    // Runs of drag messages shrink to one entry, so the expected list does not depend on the
    // number of mouse steps. The empty check must come first, as back() on an empty vector is
    // undefined.
    if (received.empty() || received.back() != "drag") received.push_back("drag");
  }
  void OnEndDrag(engine::PointerEventData&) override { received.push_back("end"); }
};

class ObjectCreatorTest : public uitest::WidgetTest {
protected:
  void SetUp() override {
    WidgetTest::SetUp();
    received.clear();
    item = Box("Item", canvasObject, {0, 0}, {100, 100})->gameObject()->AddComponent<ObjectCreator>();
    item->elementIndex = 3;
    item->requirement = 0x10;
    item->moduleType = ModuleType::LedRgb;
    // The template builds a tile with two parts of the same role, one on the tile and one on its
    // child, to show which of them gets the index.
    item->templ = [](engine::GameObject* parent) {
      auto* tile = engine::GameObject::CreateWith<engine::RectTransform>("Tile", parent);
      tile->AddComponent<Part>("action");
      tile->AddComponent<ModuleRequirement>();
      engine::GameObject::Create("Inner", tile)->AddComponent<Part>("action");  // second of its role
      return tile;
    };
    // The event is reached through the class, not through one item. The handler captures the
    // fixture, so the subscription is kept as its member.
    drops = ObjectCreator::ElementDropped().Subscribe([this] { ++dropped; });
    Step();
  }
  ObjectCreator* item = nullptr;
  int dropped = 0;
  engine::Subscription drops;
};

}  // namespace

TEST_F(ObjectCreatorTest, DraggingOutMakesTheElementWithTheItemsDataAndHandsItTheDrag) {
  Drag({400, 300}, {600, 450}, 6);
  MouseUp({600, 450});
  engine::GameObject* tile = item->LastCreated();
  ASSERT_NE(tile, nullptr);
  // The press began on the item, yet the tile sees a whole gesture, with its own down before begin
  // and up before end.
  EXPECT_EQ(received, (std::vector<std::string>{"down", "begin", "drag", "up", "end"}));
  EXPECT_EQ(dropped, 1);
  EXPECT_EQ(tile->parent(), canvasObject);
  auto parts = tile->GetComponentsInChildren<Part>();
  ASSERT_EQ(parts.size(), 2u);
  // The template adds the part before it returns the tile, so an index of 3 here means that waking
  // was held back until the data had been handed over.
  EXPECT_EQ(parts[0]->indexAtAwake, 3);  // the data is there before the element wakes
  EXPECT_EQ(parts[1]->index, -1);        // only the first part of a role takes it
  auto* req = tile->GetComponent<ModuleRequirement>();
  EXPECT_EQ(req->req, 0x10u);
  EXPECT_EQ(req->type, ModuleType::LedRgb);
  EXPECT_EQ(req->index, 3);
  EXPECT_EQ(item->inHand(), nullptr);

  item->SetLastCreated(canvasObject);  // only null is taken
  EXPECT_EQ(item->LastCreated(), tile);
  // Destroying takes effect with the next frame; after that the item reports null and not a stale
  // pointer.
  engine::Destroy(tile);
  Step();
  EXPECT_EQ(item->LastCreated(), nullptr);
}

TEST_F(ObjectCreatorTest, VerticalModeMakesAnElementOnlyForADragThatGoesUpFirst) {
  // The item stands in a sideways list, as in the docks: the drags that do not make an element
  // scroll it, and every drag leaves it let go.
  auto* list = Box("List", canvasObject, {0, 0}, {800, 200});
  // Twice as wide as the list, so a sideways drag has room to scroll.
  auto* content = Box("Content", list->gameObject(), {0, 0}, {1600, 200});
  auto* scroll = list->gameObject()->AddComponent<engine::ScrollRect>();
  scroll->content = content;
  scroll->vertical = false;
  item->gameObject()->SetParent(content->gameObject());
  item->verticalDragEvent = true;
  item->gameObject()->AddComponent<PassDrag>();
  struct Case {
    engine::Vector2 to;
    bool makes;
  };
  // 60 pixels up makes an element and 60 to the right does not. The last case moves about 7
  // pixels, less than the 10-pixel drag threshold, so it makes nothing either.
  for (const Case& c : {Case{{400, 360}, true}, Case{{460, 300}, false}, Case{{405, 305}, false}}) {
    // Null clears the memory of the previous round, so a non-null result below can only come from
    // this drag.
    item->SetLastCreated(nullptr);
    received.clear();
    Drag({400, 300}, c.to, 6);
    MouseUp(c.to);
    EXPECT_EQ(item->LastCreated() != nullptr, c.makes) << c.to.x << "," << c.to.y;
    // Whichever way the drag went, the forwarder must be on again and the list released, or the
    // next drag could not scroll.
    EXPECT_TRUE(item->gameObject()->GetComponent<PassDrag>()->enabled());
    EXPECT_FALSE(scroll->dragging()) << c.to.x << "," << c.to.y;
    if (auto* made = item->LastCreated()) engine::Destroy(made);
    Step();
  }
}
