#pragma once
// The state-machine editor's screen "code": the workspace with its program, the top bar (back,
// name, restore, the connect, loop and eraser tools, start), the dock of kinds at the left edge
// and the trash bin. Opened from the hub's state-machine page (ProjectCodeController).
namespace CodeScreen {

inline constexpr const char* kName = "code";

// Registers the screen and installs the tiles' looks into the catalogue (main thread, start-up).
void Register();
// Builds the screen under a fresh canvas now (what the registered screen does).
void Build();

}  // namespace CodeScreen
