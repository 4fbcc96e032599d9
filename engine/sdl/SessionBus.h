#pragma once
// SessionBus: tells the desktop's message-bus clients at once when no session bus can be reached.
//
// SDL asks the session bus for the input method as the window opens, and the keyring is looked
// up on it. Without an address in $DBUS_SESSION_BUS_ADDRESS and without the bus's socket in
// $XDG_RUNTIME_DIR, both clients start dbus-launch to make a bus, each forking the whole app to
// do it; with no dbus-launch installed that can only fail, and it costs the window a quarter of
// the way to the first picture. Then the address is set to one that fails at once, as both
// clients would have ended anyway.
#include <string>

namespace engine::SessionBus {

// Before any thread starts (it sets a variable of the environment). True when it marked the bus
// unreachable; false when there is an address, a socket or a dbus-launch that could make one.
bool MarkWhenUnreachable();

// The address that makes a client give up at once.
inline constexpr const char* kUnreachable = "disabled:";

}  // namespace engine::SessionBus
