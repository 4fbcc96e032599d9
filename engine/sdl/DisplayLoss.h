#pragma once
// DisplayLoss: the window's display going away under the running app (a session that ends
// first). The display's library then ends the process from inside the call that found its
// connection broken, past main and its shutdown; its fatal-error hook is the app's last chance to
// put the child's work on disk. The hook is taken once the window is open.
#include <functional>

namespace engine::DisplayLoss {

// What runs on the main thread before the process ends (saves); set before the window opens.
void BeforeTheEnd(std::function<void()> save);
// Takes the display library's fatal-error hook, when that library is loaded (an X11 window).
void Watch();

}  // namespace engine::DisplayLoss
