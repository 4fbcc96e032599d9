#include "engine/ui/UiRoles.h"

#include <unordered_map>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RetainedGroup.h"

namespace engine {

namespace {
template <class I>
void Probe(Component* c, UiTypeRoles& out) {
  if (I* r = dynamic_cast<I*>(c)) {
    out.roles |= ui_roles::kBit<I>;
    out.offset[ui_roles::kIndex<I>] = reinterpret_cast<char*>(r) - reinterpret_cast<char*>(c);
  }
}
template <class... I>
void ProbeAll(Component* c, UiTypeRoles& out, ui_roles::TypeList<I...>) {
  (Probe<I>(c, out), ...);
}

// A direct-mapped front: the walks ask about a handful of types thousands of times a frame. At
// namespace scope, so that the look-up checks no guard; wide enough that the layout's few dozen
// types rarely share a slot (type_infos lie some 16 to 40 bytes apart, so both low and higher
// address bits pick it). Main thread only, like the rest of the scene.
struct Slot {
  const std::type_info* key = nullptr;
  const UiTypeRoles* roles = nullptr;
};
Slot front[512];

// A type the front does not hold: worked out once and kept. Out of line, so that the look-up
// itself saves no registers.
[[gnu::noinline]] const UiTypeRoles& Miss(const Component& c, const std::type_info* key, Slot& slot) {
  // Keyed by the type_info's address: a type seen under two addresses just gets two equal entries.
  // Node-based: an entry's address stays valid as the map grows.
  static std::unordered_map<const std::type_info*, UiTypeRoles> cache;
  auto it = cache.find(key);
  if (it == cache.end()) {
    UiTypeRoles roles;
    ProbeAll(const_cast<Component*>(&c), roles, ui_roles::All{});
    it = cache.emplace(key, roles).first;
  }
  slot = {key, &it->second};
  return it->second;
}

const UiTypeRoles& RolesOfType(const Component& c) {
  const std::type_info* key = &typeid(c);
  const std::uintptr_t k = reinterpret_cast<std::uintptr_t>(key);
  Slot& slot = front[((k >> 3) ^ (k >> 12)) & 511];
  if (slot.key == key) [[likely]]
    return *slot.roles;
  return Miss(c, key, slot);
}

}  // namespace

const UiTypeRoles& UiTypeRolesOf(const Component& c) {
  if (c.uiRoles_) [[likely]]
    return *c.uiRoles_;
  const UiTypeRoles& roles = RolesOfType(c);
  // Only once it is on an object: while a component is still being made its type is one of its bases.
  if (c.gameObject()) c.uiRoles_ = &roles;
  return roles;
}

std::uint32_t UiRolesOfObject(const GameObject& o) {
  if (o.uiRolesKnown_) [[likely]]
    return o.uiRoles_;
  std::uint32_t roles = 0;
  for (const auto& c : o.components_) roles |= UiTypeRolesOf(*c).roles;
  o.uiRoles_ = roles;
  o.uiRolesKnown_ = true;
  return roles;
}

}  // namespace engine
