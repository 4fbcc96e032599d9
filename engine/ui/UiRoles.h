#pragma once
// Fast role checks for the toolkit's hot paths (layout passes, raycasts, drawing walk over
// thousands of components each frame). Which toolkit interfaces a component implements is
// fixed by its dynamic type, so it is worked out once per type; only components that do
// implement an interface pay for the cast.
#include <cstddef>
#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {

class ILayoutElement;
class ILayoutController;
class ILayoutSelfController;
class ILayoutGroup;
class ILayoutIgnorer;
class IRectTransformListener;
class ICanvasRaycastFilter;
class Graphic;
class Canvas;
class CanvasGroup;
class RectMask;
class RectTransform;
class RetainedGroup;

namespace ui_roles {
template <class... T>
struct TypeList {};
// Every role, in bit order.
using All = TypeList<ILayoutElement, ILayoutController, ILayoutSelfController, ILayoutGroup, ILayoutIgnorer,
                     IRectTransformListener, ICanvasRaycastFilter, Graphic, Canvas, CanvasGroup, RectMask, RectTransform, RetainedGroup>;

template <class I, class L>
struct IndexOf;
template <class I, class... Rest>
struct IndexOf<I, TypeList<I, Rest...>> {
  static constexpr int value = 0;
};
template <class I, class First, class... Rest>
struct IndexOf<I, TypeList<First, Rest...>> {
  static constexpr int value = 1 + IndexOf<I, TypeList<Rest...>>::value;
};
template <class I>
constexpr int kIndex = IndexOf<I, All>::value;
template <class I>
constexpr std::uint32_t kBit = 1u << kIndex<I>;
}  // namespace ui_roles

// What a component's dynamic type implements, and where each role's subobject sits relative to
// the Component subobject (fixed for a complete type, so one dynamic_cast per type and role).
struct UiTypeRoles {
  std::uint32_t roles = 0;
  std::ptrdiff_t offset[13] = {};
};
const UiTypeRoles& UiTypeRolesOf(const Component& c);
inline std::uint32_t UiRolesOf(const Component& c) { return UiTypeRolesOf(c).roles; }

// `c` as I when its type plays that role, else null.
template <class I>
I* UiAs(Component* c) {
  if (!c) return nullptr;
  const UiTypeRoles& t = UiTypeRolesOf(*c);
  if (!(t.roles & ui_roles::kBit<I>)) return nullptr;
  return reinterpret_cast<I*>(reinterpret_cast<char*>(c) + t.offset[ui_roles::kIndex<I>]);
}

// Calls f(I&, Component&) for each component of `o` playing role I, in component order.
template <class I, class F>
void ForEachUi(const GameObject* o, F&& f) {
  if (!(UiRolesOfObject(*o) & ui_roles::kBit<I>)) return;
  for (int i = 0; i < o->componentCount(); ++i) {
    Component* c = o->component(i);
    if (I* r = UiAs<I>(c)) f(*r, *c);
  }
}

}  // namespace engine
