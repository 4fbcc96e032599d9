/*
 * Turns a message name into handler calls on components. A send first copies its receivers out of
 * the scene tree, then DeliverMessage looks the name up in the table of each one's dynamic type.
 * Tables combine the type's own declarations with matching interface handlers and stay in a
 * process-wide map with a small array in front. Registering an interface handler drops both, and
 * tables are rebuilt on demand. These shared statics have no locking, so use them from one thread.
 */
#include "engine/scene/Messages.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <typeindex>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneInternal.h"

namespace engine {

MessageTable& MessageTable::Add(std::string_view name, Handler handler) {
  for (auto& e : entries_)
    if (e.first == name) {
      e.second = std::move(handler);  // a derived type's declaration overrides its base's
      return *this;
    }
  entries_.emplace_back(std::string(name), std::move(handler));
  return *this;
}

// The pointer goes into the entry vector: a later Add may move it, and a new interface
// registration frees cached tables altogether.
const MessageTable::Handler* MessageTable::Find(std::string_view name) const {
  for (auto& e : entries_)
    if (e.first == name) return &e.second;
  return nullptr;
}

class MessageDispatch {
public:
  struct InterfaceHandler {
    std::string name;
    std::function<bool(Component&)> implements;
    MessageTable::Handler handler;
  };
  static std::vector<InterfaceHandler>& Interfaces() {
    static std::vector<InterfaceHandler> list;
    return list;
  }
  // The tables sit behind unique_ptr so their addresses survive a rehash; the front slots keep raw
  // pointers to them.
  static std::unordered_map<std::type_index, std::unique_ptr<MessageTable>>& Cache() {
    static std::unordered_map<std::type_index, std::unique_ptr<MessageTable>> cache;
    return cache;
  }
  // A direct-mapped front keyed by the type_info's address: a broadcast asks about every component
  // of a screen, and the map's key hashes and compares the type's whole name. Cleared with the map.
  struct Slot {
    const std::type_info* key = nullptr;
    const MessageTable* table = nullptr;
  };
  static Slot* Front() {
    static Slot front[256];
    return front;
  }
  static void ClearFront() { std::fill_n(Front(), 256, Slot{}); }
  // The table of the component's dynamic type, built the first time a message meets the type.
  static const MessageTable& TableFor(Component& c) {
    const std::type_info* key = &typeid(c);
    const std::uintptr_t k = reinterpret_cast<std::uintptr_t>(key);
    // Folds the address to 0..255: 0x1000 gives (0x200 ^ 0x2) & 255 = 2. Types sharing a slot
    // evict each other, which costs a map lookup but never yields the wrong table, as the full key
    // is compared.
    Slot& slot = Front()[((k >> 3) ^ (k >> 11)) & 255];
    if (slot.key == key) return *slot.table;
    slot = {key, &TableOfType(c)};
    return *slot.table;
  }

private:
  static const MessageTable& TableOfType(Component& c) {
    auto& cache = Cache();
    auto it = cache.find(typeid(c));
    if (it != cache.end()) return *it->second;
    auto table = std::make_unique<MessageTable>();
    // The type's own declarations must go in first: the loop below only fills names still absent,
    // so among interfaces sharing a name the earliest registered wins.
    c.DeclareMessages(*table);
    for (auto& i : Interfaces())
      if (!table->Find(i.name) && i.implements(c)) table->Add(i.name, i.handler);
    return *cache.emplace(typeid(c), std::move(table)).first->second;
  }
};

void MessageTable::AddInterfaceHandler(std::string_view name, std::function<bool(Component&)> implements, Handler handler) {
  MessageDispatch::Interfaces().push_back({std::string(name), std::move(implements), std::move(handler)});
  // Cleared before the map, since its slots point at tables the next line frees.
  MessageDispatch::ClearFront();
  MessageDispatch::Cache().clear();  // tables built before this registration lack it
}

MessageTable::Handler MessageTable::WhileActive(Handler handler) {
  // Returning true when inactive counts as received, so neither the mismatch nor the no-receiver
  // error is logged.
  return [handler = std::move(handler)](Component& c, const MessageArg& arg) { return !c.isActiveAndEnabled() || handler(c, arg); };
}

bool DeliverMessage(Component& receiver, std::string_view name, const MessageArg& arg) {
  const MessageTable::Handler* h = MessageDispatch::TableFor(receiver).Find(name);
  if (!h) return false;
  const std::string where = receiver.gameObject() ? receiver.gameObject()->name() : std::string();
  try {
    if (!(*h)(receiver, arg))
      Log::Error("SendMessage " + std::string(name) + ": the argument does not fit the handler on '" + where + "'");
  } catch (const std::exception& e) {
    // Ending the exception here lets the remaining receivers still get the message; anything not
    // derived from std::exception passes through.
    Log::Error("Exception in SendMessage " + std::string(name) + " on '" + where + "': " + e.what());
  }
  return true;
}

namespace {

using detail::SceneAccess;

bool DeliverTo(const std::vector<Component*>& comps, std::string_view name, const MessageArg& arg, bool includeDisabled) {
  bool received = false;
  for (Component* c : comps) {
    // Checked right before each delivery, because an earlier handler may have destroyed or
    // disabled this component.
    if (SceneAccess::Destroyed(c)) continue;
    if (!includeDisabled && !c->isActiveAndEnabled()) continue;
    // Unlike ||, |= still calls DeliverMessage after the first success.
    received |= DeliverMessage(*c, name, arg);
  }
  return received;
}

bool Finish(bool received, std::string_view name, SendMessageOptions options) {
  if (!received && options == SendMessageOptions::RequireReceiver)
    Log::Error("SendMessage " + std::string(name) + " has no receiver!");
  return received;
}

// A copy, so a handler adding components cannot disturb the loop; the newcomers miss this message.
std::vector<Component*> ComponentsOf(GameObject* o) {
  std::vector<Component*> out;
  for (int i = 0; i < o->componentCount(); ++i) out.push_back(o->component(i));
  return out;
}

}  // namespace

bool SendMessage(GameObject* target, std::string_view name, const MessageArg& arg, SendMessageOptions options) {
  if (!target) return false;
  // Disabled components and inactive objects too: a control switched off may still need to reset its display.
  return Finish(DeliverTo(ComponentsOf(target), name, arg, true), name, options);
}

bool SendMessageUpwards(GameObject* target, std::string_view name, const MessageArg& arg, SendMessageOptions options) {
  if (!target) return false;
  // The whole chain is gathered before delivery, so a handler that reparents the target does not
  // change who receives.
  std::vector<Component*> comps;
  for (GameObject* o = target; o; o = o->parent())
    for (Component* c : ComponentsOf(o)) comps.push_back(c);
  return Finish(DeliverTo(comps, name, arg, true), name, options);
}

bool BroadcastMessage(GameObject* target, std::string_view name, const MessageArg& arg, SendMessageOptions options) {
  if (!target) return false;
  std::vector<Component*> comps;
  // activeOnly prunes an inactive object with everything below it; transforms are kept as
  // receivers.
  SceneAccess::CollectTree(target, comps, true, false);
  return Finish(DeliverTo(comps, name, arg, false), name, options);
}

bool BroadcastMessageAll(GameObject* target, std::string_view name, const MessageArg& arg, SendMessageOptions options) {
  if (!target) return false;
  std::vector<Component*> comps;
  SceneAccess::CollectTree(target, comps, false, false);
  return Finish(DeliverTo(comps, name, arg, true), name, options);
}

}  // namespace engine
