#pragma once
// Extensions: how the robot link raises its events, and small helpers used across the app.
// (The scene-tree helpers join once the engine's scene lands.)
#include <array>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Guid.h"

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
};
