#pragma once
// GridArrows : engine::Component. Arrows at the edges of the live grid's view, each shown while the
// grid goes on past that edge; a tap scrolls the grid by the cells in view, less one so the child
// keeps a column (or row) they saw. In edit mode a drag on a control moves the control, so a grid
// covered with controls could not be dragged along: one finger still reaches every cell this way.
// Along an axis the grid scrolls, the view keeps the arrows' room clear at both ends (GridZoom), so
// the arrows lie beside the view's cells; the view clips what is scrolled past it (Grid), so no
// control shows under an arrow.
#include <array>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/ScrollRect.h"
#include "live/GridZoom.h"

struct GridArrowsView;

class GridArrows : public engine::Component {
public:
  enum class Side { Left, Right, Down, Up };
  static constexpr double kStepSeconds = 0.2;

  explicit GridArrows(GridArrowsView view);

  // The grid goes on past the view's edge on `side`.
  bool More(Side side) const;
  // Scrolls towards `side` by the cells in view less one (at least one cell), gliding.
  void Step(Side side);

protected:
  // LateUpdate: the scroll view has moved its content for this frame and the grid has said which
  // axes it scrolls along; the arrows and their room follow.
  void LateUpdate() override;

private:
  engine::ScrollRect* scroll() const;
  engine::Ref<engine::ScrollRect> scroll_;
  engine::Ref<GridZoom> zoom_;
  float roomMm_ = 0;
  std::array<engine::Ref<engine::GameObject>, 4> arrows_;
};

struct GridArrowsView {
  engine::Ref<engine::ScrollRect> scroll{};                 // the grid's scroll view; required
  std::array<engine::Ref<engine::GameObject>, 4> arrows{};  // by Side: left, right, down, up
  engine::Ref<GridZoom> zoom{};  // keeps the arrows' room clear beside the view; optional
  float roomMm = 0;              // an arrow and its gaps, from the view's edge inwards
};
