#include "live/Grid.h"

#include <algorithm>

#include "engine/core/Numeric.h"
#include "engine/scene/GameObject.h"
#include "live/ZukiComponent.h"

engine::RectTransform* Grid::rect() const { return dynamic_cast<engine::RectTransform*>(&transform()); }

void Grid::Awake() {
  if (auto* r = rect()) {
    originalSizeDelta_ = r->sizeDelta();
    originalPosition_ = r->anchoredPosition();
  }
  ShowDragParts(false);
}

void Grid::OnRectTransformDimensionsChange() {
  if (!resizing_) Resize();
}

void Grid::Resize() {
  engine::RectTransform* r = rect();
  auto* parent = r ? dynamic_cast<engine::RectTransform*>(r->parent()) : nullptr;
  if (!parent) return;
  const engine::Vector2 parentSize = parent->size();
  usable_ = {parentSize.x + originalSizeDelta_.x, parentSize.y + originalSizeDelta_.y};
  // A table that grew for its controls is kept while the parent holds as many whole cells as before.
  const auto fit = GridCells::Fit(usable_.x, usable_.y);
  const bool newTable = fit && *fit != visible_;
  if (newTable) {
    visible_ = *fit;
    cells_.Reset(fit->columns, fit->rows);
    for (ZukiComponent* c : Controls()) c->holdsCells = false;  // the new table is all free
    WidenToSavedColumns();
  }
  if (cells_.width() < 1 || cells_.height() < 1) return;
  // The rectangle stays exactly the cells, also when the parent changes without a column or row
  // more or less: otherwise the cells would reach past it (and past the screen's edge).
  SizeToCells(newTable);
  if (!newTable) {
    SetPlaced();  // the same cells, where they now lie
    return;
  }
  PlaceComponents();
  KeepUnplaced();
}

void Grid::SizeToCells(bool tableChanged) {
  engine::RectTransform* r = rect();
  auto* parent = r ? dynamic_cast<engine::RectTransform*>(r->parent()) : nullptr;
  if (!parent) return;
  const engine::Vector2 size{kCellSize * static_cast<float>(cells_.width()), kCellSize * static_cast<float>(cells_.height())};
  resizing_ = true;  // the size offset below changes the rectangle again; that change is ours
  r->SetSizeDelta({size.x - usable_.x + originalSizeDelta_.x, size.y - usable_.y + originalSizeDelta_.y});
  resizing_ = false;
  engine::ScrollRect* view = view_.scroll.Get();
  if (!view) return;
  const bool wide = cells_.width() > visible_.columns;
  const bool tall = cells_.height() > visible_.rows;
  view->horizontal = wide;
  view->vertical = tall;
  if (!tableChanged) return;
  // A grown table shows its left columns and its top rows; the rest is scrolled to.
  view->StopMovement();
  const engine::Vector2 pivot = r->pivot();
  const engine::Vector2 over = size - parent->size();
  r->SetAnchoredPosition({wide ? pivot.x * over.x : originalPosition_.x, tall ? -(1 - pivot.y) * over.y : originalPosition_.y});
}

void Grid::LateUpdate() {
  engine::RectMask* clip = view_.clip.Get();
  if (!clip) return;
  bool held = false;
  for (int i = 0; i < gameObject()->childCount() && !held; ++i)
    if (const auto* c = gameObject()->child(i)->GetComponent<ZukiComponent>()) held = c->dragging();
  if (clip->enabled() == held) clip->SetEnabled(!held);
}

std::vector<ZukiComponent*> Grid::Controls(bool includeInactive) const {
  return gameObject()->GetComponentsInChildren<ZukiComponent>(includeInactive);
}

void Grid::SetPlaced() {
  for (ZukiComponent* c : Controls())
    if (c->holdsCells && !c->dragging()) c->Set(c->x, c->y, false);
}

void Grid::WidenToSavedColumns() {
  if (!view_.scroll.Get()) return;
  const int most = 2 * cells_.width();
  int columns = cells_.width();
  for (const ZukiComponent* c : Controls())
    if (c->x >= 0 && c->height <= cells_.height() && c->x + c->width <= most) columns = std::max(columns, c->x + c->width);
  if (columns <= cells_.width()) return;
  cells_.Grow(columns, cells_.height());
  SizeToCells(true);
  SetPlaced();
}

CellPos Grid::OwnPlace(const ZukiComponent& component) const {
  // A place past this screen's rows keeps its column, in the farthest rows that hold the control.
  return {component.x, std::min(component.y, std::max(0, cells_.height() - component.height))};
}

void Grid::TakeOwnPlaces() {
  for (ZukiComponent* c : Controls())
    if (const CellPos own = OwnPlace(*c); !c->holdsCells && !c->dragging() && cells_.IsEmptyFor(own.x, own.y, c->width, c->height)) {
      c->Set(own.x, own.y, false);
      TakeCells(*c);
    }
}

bool Grid::PlaceComponent(ZukiComponent& component, bool animated) {
  auto place = cells_.FirstFit(OwnPlace(component), component.width, component.height);
  if (!place) return false;
  component.Set(place->x, place->y, false);
  if (animated) component.PlayDropAnimation();
  TakeCells(component);
  return true;
}

void Grid::PlaceComponents() {
  TakeOwnPlaces();
  for (ZukiComponent* c : Controls())
    if (!c->holdsCells) PlaceComponent(*c, false);
}

bool Grid::KeepComponent(ZukiComponent& component) {
  if (PlaceComponent(component, false)) return true;
  if (!view_.scroll.Get() || cells_.width() < 1 || component.width < 1 || component.height < 1) return false;
  // One column more at a time: the fewest that make room. Rows only for a control taller than the
  // grid, so a landscape screen scrolls one way.
  while (!cells_.FirstFit({component.x, component.y}, component.width, component.height))
    cells_.Grow(cells_.width() + 1, std::max(cells_.height(), component.height));
  SizeToCells(true);
  SetPlaced();
  return PlaceComponent(component, false);
}

void Grid::KeepUnplaced() {
  if (!view_.scroll.Get()) return;
  // A control being dragged (or made from the menu) has no cells on purpose: it finds them when dropped.
  for (ZukiComponent* c : Controls())
    if (!c->holdsCells && !c->dragging()) KeepComponent(*c);
}

bool Grid::IsEmptyForComponent(int x, int y, const ZukiComponent& component) const {
  return cells_.IsEmptyFor(x, y, component.width, component.height);
}

void Grid::TakeCells(const ZukiComponent& c) {
  cells_.SetCells(c.x, c.y, c.width, c.height, true);
  c.holdsCells = true;
}

void Grid::FreeCells(const ZukiComponent& c) {
  // A control that never found a place must not free the cells of the one where it would have been.
  if (!c.holdsCells) return;
  cells_.SetCells(c.x, c.y, c.width, c.height, false);
  c.holdsCells = false;
}

bool Grid::FindNearestEmpty(int x, int y, ZukiComponent& component) const {
  auto place = cells_.FindNearestEmpty(x, y, component.width, component.height);
  if (!place) return false;
  component.x = place->x;
  component.y = place->y;
  return true;
}

CellPos Grid::ComponentToGrid(const ZukiComponent& component) const {
  const engine::Rect area = rect()->rect();
  const engine::Vector3 p = transform().InverseTransformPoint(component.transform().position());
  const engine::Vector2 size = component.rectSize();
  int x = engine::RoundToInt<int>((p.x - area.xMin() - size.x / 2) / kCellSize);
  int y = engine::RoundToInt<int>((p.y - area.yMin() - size.y / 2) / kCellSize);
  // Clamp to 0 at the low end last: a control larger than the grid sits at column and row 0.
  x = std::max(0, std::min(x, cells_.width() - component.width));
  y = std::max(0, std::min(y, cells_.height() - component.height));
  return {x, y};
}

engine::Vector2 Grid::GridToComponent(const ZukiComponent& component, int x, int y) const {
  const engine::Rect area = rect()->rect();
  const engine::Vector2 size = component.rectSize();
  return {area.xMin() + kCellSize * static_cast<float>(x) + size.x / 2,
          area.yMin() + kCellSize * static_cast<float>(y) + size.y / 2};
}

bool Grid::StartDrag() {
  if (drag_) return false;
  drag_ = true;
  ShowDragParts(true);
  return true;
}

void Grid::EndDrag() {
  drag_ = false;
  ShowDragParts(false);
}

void Grid::ShowDragParts(bool dragging) {
  if (engine::Image* h = view_.highlight.Get()) h->gameObject()->SetActive(dragging);
  if (engine::GameObject* play = view_.playButton.Get()) play->SetActive(!dragging);
}

void Grid::HightlightComponent(const ZukiComponent& component, int x, int y) {
  engine::Image* h = view_.highlight.Get();
  if (!h) return;
  engine::Color colour = component.def().color;
  colour.a = 0.5f;
  h->SetColor(colour);
  auto* r = h->rectTransform();
  r->SetSizeDelta({static_cast<float>(component.width) * kCellSize + kHighlightMargin,
                   static_cast<float>(component.height) * kCellSize + kHighlightMargin});
  const engine::Vector2 at = GridToComponent(component, x, y);
  r->SetLocalPosition({at.x, at.y, r->localPosition().z});
}
