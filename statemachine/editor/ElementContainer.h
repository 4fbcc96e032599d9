#pragma once
// ElementContainer (component): keeps one dock item per entry of a robot report (a bitmask, bit i
// of byte i / 8 for entry i): missing items are made from the template, items of entries that went
// are destroyed, and the items end in entry order after the ignored ones, with `last` at the end.
// SoundsContainer lists the robot's sounds (report 0x60), UserSoundsContainer the slots the child
// recorded sounds into (report 0x64), IrsContainer the robot's recorded infrared codes (report
// 0x70). AddElement (component) appends one numbered dock item per press.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Selectable.h"

class ObjectCreator;

struct ElementContainerDef {
  engine::Template item{};  // a dock item (carries an ObjectCreator)
  // Names the items it makes: `elementName` and the entry's number from 1 ("Dock action sound 3"),
  // so that tours and tests find them; empty leaves the template's name.
  std::string elementName{};
};

class ElementContainer : public engine::Component {
public:
  // The definition is there before the container wakes (the robot lists' containers fill at once).
  explicit ElementContainer(ElementContainerDef def = {}) : item(std::move(def.item)), elementName(std::move(def.elementName)) {}

  engine::Template item;
  std::string elementName;
  engine::Ref<engine::GameObject> last;         // kept after every item (optional)
  std::vector<engine::Ref<ObjectCreator>> ignore;  // items of the container it does not manage

  virtual void RefreshElements(const std::vector<std::uint8_t>& available);
  // The hook for an item the child removed (a control of the screen calls it).
  virtual void ElementRemoved(ObjectCreator& creator) {}
};

class SoundsContainer : public ElementContainer {
public:
  using ElementContainer::ElementContainer;
  // Entries 0 to 12, shown until the robot tells.
  static inline const std::vector<std::uint8_t> kUntilReported = {255, 31};
  // Robot sound numbers are entry numbers + 1.
  void ElementRemoved(ObjectCreator& creator) override;

protected:
  // Awake: listens to the sounds report, asks for it, and shows entries 0 to 12 until it comes.
  void Awake() override;

private:
  engine::Subscription sounds_;
};

// The slots of the robot's user sounds (0 to 7): the cached slot mask at once, then each report.
class UserSoundsContainer : public ElementContainer {
public:
  using ElementContainer::ElementContainer;
  // Empties the slot on the robot (its entry number is the slot).
  void ElementRemoved(ObjectCreator& creator) override;

protected:
  void Awake() override;

private:
  engine::Subscription slots_;
};

class IrsContainer : public ElementContainer {
public:
  using ElementContainer::ElementContainer;
  engine::Ref<engine::Selectable> record;  // the record button (optional)

  // Asks the robot to record a new infrared code; the record button waits for its answer.
  void RecordIr();
  // The robot recorded a code: the record button works again, and the list is asked for anew, as
  // a robot that does not report its codes by itself would otherwise never show the new one.
  void IrRecorded();

protected:
  void Awake() override;

private:
  engine::Subscription irs_, recorded_;
};

class AddElement : public engine::Component {
public:
  engine::Ref<engine::GameObject> container;  // where new items go
  engine::Template item;
  engine::Ref<engine::GameObject> lastElement;  // stays last (optional)
  std::string elementName;
  int startIndex = 0;
  // Items it appends at most: the module kind's slot count (0: no limit).
  int limit = 0;

  // Appends item number `number` + 1 (element index startIndex + number); false at the limit.
  bool AddNewElement();
  int number() const { return number_; }

private:
  int number_ = 0;
};
