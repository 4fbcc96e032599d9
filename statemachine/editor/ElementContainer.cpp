/*
 * Brings a container's dock items in line with a bitmask from the robot. Each list subscribes to
 * its report in Awake and hands the bytes to RefreshElements, which sorts the present items by
 * elementIndex, then destroys, makes and orders them in one pass. Removing a sound sends a request
 * to the robot; the item itself goes when a report comes without its bit. AddElement works without
 * reports and counts its own items.
 */
#include "statemachine/editor/ElementContainer.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "link/ZukiInterface.h"
#include "statemachine/editor/ActionGroup.h"
#include "ui/drag/ObjectCreator.h"
#include "ui/drawing/StyleComponents.h"

void ElementContainer::RefreshElements(const std::vector<std::uint8_t>& available) {
  const int entries = static_cast<int>(available.size()) * 8;
  auto ignored = [this](const ObjectCreator* c) {
    for (const auto& r : ignore)
      if (r.Get() == c) return true;
    return false;
  };
  // The managed items by entry; one index held twice, or one past the table, is an item too many.
  std::vector<ObjectCreator*> byIndex(static_cast<std::size_t>(entries), nullptr);
  // Hidden items count too: an item the screen hid (a challenge's palette) is kept hidden rather
  // than made again beside itself when the next report comes.
  for (ObjectCreator* c : gameObject()->GetComponentsInChildren<ObjectCreator>(true)) {
    if (ignored(c) || c->gameObject()->IsDestroying()) continue;
    const int i = c->elementIndex;
    // The first item found for an index keeps it; a later one with the same index is destroyed.
    if (i < 0 || i >= entries || byIndex[static_cast<std::size_t>(i)]) {
      engine::Destroy(c->gameObject());
      continue;
    }
    byIndex[static_cast<std::size_t>(i)] = c;
  }
  for (int i = 0; i < entries; ++i) {
    // Entry 10 is bit 2 of byte 1: with 31 in that byte, 31 >> 2 is 7, whose lowest bit is set, so
    // the entry exists.
    const bool exists = (available[static_cast<std::size_t>(i / 8)] >> (i % 8)) & 1;
    ObjectCreator*& c = byIndex[static_cast<std::size_t>(i)];
    if (!exists) {
      if (c) engine::Destroy(c->gameObject());
      continue;
    }
    if (!c && item) {
      engine::GameObject* made = engine::Instantiate(item, gameObject());
      c = made ? made->GetComponentInChildren<ObjectCreator>(true) : nullptr;
      // An item without an ObjectCreator could not be found by its index in the next refresh, so
      // it is destroyed rather than left behind.
      if (!c) {
        engine::Log::Warning("Dock item without an ObjectCreator: entry " + std::to_string(i) + " not shown");
        if (made) engine::Destroy(made);
        continue;
      }
      c->elementIndex = i;
      if (!elementName.empty()) made->SetName(elementName + " " + std::to_string(i + 1));
      if (auto* style = c->GetComponent<ObjectStyle>()) style->SetStyle(i);
    }
    // Sending each item to the end in rising order sorts them, whatever order they stood in
    // before.
    if (c) c->gameObject()->SetAsLastSibling();
  }
  if (engine::GameObject* l = last.Get()) l->SetAsLastSibling();
}

void SoundsContainer::Awake() {
  // Subscribes before asking, so that the answer finds a listener.
  sounds_ = ZukiInterface::SoundsEvent.Subscribe([this](const ZukiInterface::Bytes& b) {
    RefreshElements(std::vector<std::uint8_t>(b.begin(), b.end()));
  });
  ZukiInterface::RequestSounds();
  ZukiInterface::RequestUserSounds();
  RefreshElements(kUntilReported);
}

void SoundsContainer::ElementRemoved(ObjectCreator& creator) {
  ZukiInterface::DeleteSound(static_cast<std::uint8_t>(creator.elementIndex + 1));
}

void UserSoundsContainer::Awake() {
  slots_ = ZukiInterface::UserSoundsEvent.Subscribe([this](const ZukiInterface::Bytes& b) {
    RefreshElements(std::vector<std::uint8_t>(b.begin(), b.end()));
  });
  // The cached mask is a single byte, hence eight entries.
  RefreshElements({ZukiInterface::userSounds()});
}

void UserSoundsContainer::ElementRemoved(ObjectCreator& creator) {
  ZukiInterface::DeleteSound(static_cast<std::uint8_t>(creator.elementIndex));
}

void IrsContainer::Awake() {
  irs_ = ZukiInterface::IrsEvent.Subscribe([this](const ZukiInterface::Bytes& b) {
    RefreshElements(std::vector<std::uint8_t>(b.begin(), b.end()));
  });
  recorded_ = ZukiInterface::IrRecordedEvent.Subscribe([this] { IrRecorded(); });
  ZukiInterface::RequestIrs();
}

void IrsContainer::RecordIr() {
  ZukiInterface::RecordIrs();
  // Blocks a second press until IrRecorded turns the button on again.
  if (engine::Selectable* button = record.Get()) button->SetInteractable(false);
}

void IrsContainer::IrRecorded() {
  if (engine::Selectable* button = record.Get()) button->SetInteractable(true);
  ZukiInterface::RequestIrs();
}

bool AddElement::AddNewElement() {
  engine::GameObject* parent = container.Get();
  if (!parent || !item) return false;
  if (limit > 0 && number_ >= limit) return false;  // as many items as the kind has slots
  engine::GameObject* made = engine::Instantiate(item, parent);
  if (!made) return false;
  // The label counts from 1, the element index from startIndex: with startIndex 16 and two items
  // added, the next one reads 3 and gets index 18.
  const std::string n = std::to_string(number_ + 1);
  for (engine::Text* t : made->GetComponentsInChildren<engine::Text>(true)) {
    if (t->gameObject()->name() == "Name") t->SetText(elementName + " " + n);
    if (t->gameObject()->name() == "Index") t->SetText(n);
  }
  if (engine::GameObject* l = lastElement.Get()) l->SetAsLastSibling();
  if (auto* c = made->GetComponentInChildren<ObjectCreator>(true)) c->elementIndex = startIndex + number_;
  // Counted after the item is made, so a failed attempt uses up no number.
  ++number_;
  if (auto* group = parent->GetComponentInParent<ActionGroup>(true)) group->Expand(true);
  return true;
}
