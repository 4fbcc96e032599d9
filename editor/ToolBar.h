#pragma once
// ToolBar: the looks of an editor's tool buttons and of its workspace, one tool at a time. Each
// tool tints its parts (a button's background, its icons) while it is on and puts back their off
// colour (by default the one they were bound with) when it is off; the workspace's background
// slides to the colour of the tool that is on, or to its own colour. Tools are the editor's enum as an int, 0 being none.
// Held by the editor's workspace, which calls Show on every change of its session's tool.
#include <optional>
#include <vector>

#include "engine/core/Vector.h"
#include "engine/scene/Ref.h"

namespace engine {
class Graphic;
}

namespace editor {

struct ToolLook {
  struct Part {
    engine::Ref<engine::Graphic> graphic{};
    engine::Color on{};
    std::optional<engine::Color> off{};  // none: the colour the part has when bound
  };
  int tool = 0;
  std::vector<Part> parts{};
  engine::Color workspace{};  // the workspace's colour while the tool is on
};

class ToolBar {
public:
  // The off colours are the parts' colours now.
  void Bind(std::vector<ToolLook> looks, engine::Ref<engine::Graphic> workspace, engine::Color workspaceColour);
  // Tints every tool's parts for `tool` being the one on (0: none).
  void Show(int tool);
  // Slides the workspace's background to `tool`'s colour (its own colour for none) in a quarter second.
  void TintWorkspace(int tool);
  // The workspace's colour while `tool` is on.
  engine::Color WorkspaceColour(int tool) const;

private:
  std::vector<ToolLook> looks_;
  std::vector<std::vector<engine::Color>> off_;
  engine::Ref<engine::Graphic> workspace_;
  engine::Color workspaceColour_{};
};

}  // namespace editor
