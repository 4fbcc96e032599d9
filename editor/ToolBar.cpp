/*
 * Tints the parts of tool buttons and slides the workspace background to match the tool that is
 * on. Bind must come first, since it stores the looks and fills off_ with one colour per part,
 * under the same indices that Show reads. Show sets part colours at once, while TintWorkspace
 * animates towards what WorkspaceColour picks.
 */
#include "editor/ToolBar.h"

#include "engine/routine/Tween.h"
#include "engine/ui/Graphic.h"

namespace editor {

void ToolBar::Bind(std::vector<ToolLook> looks, engine::Ref<engine::Graphic> workspace, engine::Color workspaceColour) {
  looks_ = std::move(looks);
  off_.clear();
  for (const ToolLook& look : looks_) {
    std::vector<engine::Color>& off = off_.emplace_back();
    for (const ToolLook::Part& part : look.parts) {
      const engine::Graphic* g = part.graphic.Get();
      // An explicit off colour wins, then the graphic's present colour, then white for a missing
      // graphic. Binding while a part is tinted would therefore keep the tint as its off colour.
      off.push_back(part.off ? *part.off : g ? g->color() : engine::Color{1, 1, 1, 1});
    }
  }
  workspace_ = std::move(workspace);
  workspaceColour_ = workspaceColour;
}

void ToolBar::Show(int tool) {
  for (std::size_t i = 0; i < looks_.size(); ++i) {
    const bool on = looks_[i].tool == tool;
    for (std::size_t k = 0; k < looks_[i].parts.size(); ++k)
      if (engine::Graphic* g = looks_[i].parts[k].graphic.Get()) g->SetColor(on ? looks_[i].parts[k].on : off_[i][k]);
  }
}

engine::Color ToolBar::WorkspaceColour(int tool) const {
  // Tool 0 never matches a look, even one left at its default tool of 0.
  for (const ToolLook& look : looks_)
    if (tool != 0 && look.tool == tool) return look.workspace;
  return workspaceColour_;
}

void ToolBar::TintWorkspace(int tool) {
  engine::Graphic* bg = workspace_.Get();
  if (!bg) return;
  engine::TweenDef def;
  def.duration = 0.25;
  def.ease = engine::Ease::QuadInOut;
  def.key = engine::TweenKey(bg, 1);
  // The slide starts from the colour shown now. The callback holds a reference, not bg, because
  // the graphic may be gone before the quarter second is over.
  engine::Tweens::Value(def, bg->color(), WorkspaceColour(tool), [ref = workspace_](engine::Color c) {
    if (engine::Graphic* g = ref.Get()) g->SetColor(c);
  });
}

}  // namespace editor
