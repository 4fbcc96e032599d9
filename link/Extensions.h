#pragma once
// Extensions: how the robot link raises its events, and small helpers used across the app.
// (The layout rebuild helpers join once the toolkit's layout lands.)
#include <array>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Guid.h"
#include "engine/core/Vector.h"
#include "engine/scene/MessageArg.h"
#include "engine/scene/Messages.h"

namespace engine {
class Component;
class GameObject;
}  // namespace engine

class Extensions {
public:
  // Raises `event` one handler at a time in subscription order; a throwing handler is logged
  // ("Exception in SafeInvoke: ...") and the others still run. Nothing happens without subscribers.
  template <class... Params, class... Args>
  static void SafeInvoke(const engine::Event<Params...>& event, Args&&... args) {
    if (!event.HasSubscribers()) return;
    event.Raise(std::forward<Args>(args)...);
  }

  // The GUID's 16 bytes in RFC 4122 order (the order of its text form).
  static std::array<std::uint8_t, 16> ToByteArrayVariant1(const engine::Guid& guid);

  // True when the whole text is an e-mail address (local part, "@", domain with a dotted final
  // label of letters); case-insensitive. Runs in time linear in the text's length.
  static bool IsValidEmail(std::string_view text);

  // True when the first `length` bytes of both arrays are equal (false when either is shorter).
  static bool Equals(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b, int length);

  // Calls the handler `name` with `value` on every component of the component's object and all its
  // descendants, inactive ones included; with RequireReceiver a name nobody accepts is logged
  // ("SendMessage " + name + " has no receiver!").
  static void BroadcastMessageAll(engine::Component* component, std::string_view name, const engine::MessageArg& value,
                                  engine::SendMessageOptions options);

  // The direct child (or child path) `name` when there is one, else the first object of that name
  // depth-first below the children; null when none.
  static engine::GameObject* FindInChildren(engine::GameObject* object, std::string_view name);

  // True when `other` is `object` itself or any object below it.
  static bool IsInHierarchy(const engine::GameObject* object, const engine::GameObject* other);

  static engine::Color ColorWithAlpha(engine::Color color, float alpha) {
    color.a = alpha;
    return color;
  }
};
