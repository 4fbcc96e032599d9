#pragma once
// The editor's three tools (connect, loop, eraser) are mode flags; at most one is on. Choosing one
// switches the others off; a run start, a dock category and the exit switch all of them off.
// EraserTool::eraseMode lives here until the eraser's overlays are built.
struct EraserTool {
  static inline bool eraseMode = false;
};

namespace CodeTools {

enum class Tool { None, Connect, Loop, Eraser };

// Switches `tool` on (None: every tool off) and the others off.
void Choose(Tool tool);
// The tool that is on, or None.
Tool Current();

}  // namespace CodeTools
