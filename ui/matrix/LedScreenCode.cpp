/*
 * Draws a grid of on/off cells as one image per cell and turns touches into cell changes. Build
 * lays out the images and records the metrics it used in built_; value_ holds the states, and
 * Refresh brings one image in line with its cell. Touches pass through CellAt and SetCell, which
 * raises onValueChanged, while SetMatrix writes the whole grid silently. Once either has written a
 * cell, changed_ keeps RebuildIfStale from replacing the grid.
 */
#include "ui/matrix/LedScreenCode.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Numeric.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "ui/UiGeometry.h"
#include "ui/drawing/UiSprites.h"

void LedScreenCode::Awake() { Build(); }

void LedScreenCode::Start() { RebuildIfStale(); }

void LedScreenCode::RebuildIfStale() {
  // A rebuild makes a new grid, so it must not happen after a cell was written: the picture would
  // be lost.
  if (changed_ || built_ == Metrics{size, corner, pixelSize, realSize}) return;
  // Only the pixels are destroyed; Build finds the touch area again through hitArea_ and resizes
  // it.
  for (const auto& r : images_)
    if (auto* image = r.Get()) engine::Destroy(image->gameObject());
  Build();
}

void LedScreenCode::Build() {
  // A negative size would turn into a huge count when cast for images_ below.
  if (size < 0) size = 0;
  built_ = {size, corner, pixelSize, realSize};
  // One clear rectangle under the pixels takes the touches between them too: a stroke that
  // starts or runs along the gaps between cells paints the cells it passes.
  engine::Image* area = hitArea_.Get();
  if (!area) {
    auto* o = engine::GameObject::CreateWith<engine::RectTransform>("HitArea", gameObject());
    area = o->AddComponent<engine::Image>();
    area->SetColor(engine::Color::Clear());
    hitArea_ = area->ref<engine::Image>();
  }
  area->gameObject()->SetAsFirstSibling();
  if (auto* rect = area->gameObject()->rectTransform<engine::RectTransform>()) {
    rect->SetLocalPosition({0, 0, 0});
    rect->SetSizeDelta({pixelSize * static_cast<float>(size), pixelSize * static_cast<float>(size)});
  }
  value_ = MakeGrid(size, size);
  images_.assign(static_cast<size_t>(size * size), {});
  for (int i = 0; i < size; ++i)
    for (int j = 0; j < size; ++j) {
      // a and b are the distances to the nearest horizontal and vertical edge. With size 8 and
      // corner 1 only the four corner cells have a + b = 0 and are skipped, leaving 60 pixels;
      // corner 2 would skip three cells at each corner.
      int a = std::min(i, size - 1 - i), b = std::min(j, size - 1 - j);
      if (a + b < corner) continue;
      auto* pixel = engine::GameObject::CreateWith<engine::RectTransform>("Pixel", gameObject());
      auto* rect = pixel->rectTransform<engine::RectTransform>();
      float half = static_cast<float>(size) / 2;
      // Centres the grid on the host: with size 8 and pixelSize 36, column 0 lies at 36 * (0 - 4 +
      // 0.5) = -126 and column 7 at 126. Row 0 has the lowest y.
      rect->SetLocalPosition({pixelSize * (static_cast<float>(j) - half + 0.5f), pixelSize * (static_cast<float>(i) - half + 0.5f), 0});
      rect->SetSizeDelta({realSize, realSize});
      auto* image = pixel->AddComponent<engine::Image>();
      image->SetColor(color_);
      images_[static_cast<size_t>(i * size + j)] = image->ref<engine::Image>();
      Refresh(i, j);
    }
}

engine::Image* LedScreenCode::PixelImage(int row, int column) const {
  // The pixels as built: `size` may have been changed since.
  if (!value_->InRange(row, column)) return nullptr;
  // The row stride must be the size images_ was filled with, or the index would land on another
  // cell.
  return images_[static_cast<size_t>(row * built_.size + column)].Get();
}

bool LedScreenCode::HasPixel(int row, int column) const { return PixelImage(row, column) != nullptr; }

int LedScreenCode::pixelCount() const {
  return static_cast<int>(std::count_if(images_.begin(), images_.end(), [](const auto& r) { return bool(r); }));
}

void LedScreenCode::SetColor(engine::Color c) {
  color_ = c;
  for (const auto& r : images_)
    if (auto* image = r.Get()) image->SetColor(c);
}

void LedScreenCode::Refresh(int row, int column) {
  engine::Image* image = PixelImage(row, column);
  // A cell in a cut corner has no image, yet its state stays in the grid.
  if (!image) return;
  bool on = value_->Get(row, column);
  image->SetSprite(on ? spriteOn : spriteOff);
  // Applied after each sprite change, since the on and off sprites may differ in native size.
  if (realSize <= 0) image->SetNativeSize();
  if (setAsLast && on) image->gameObject()->SetAsLastSibling();
}

void LedScreenCode::SetMatrix(const BoolGrid& source) {
  // Given a picture before it starts, a painter built by code takes its own size first.
  RebuildIfStale();
  // Set after the rebuild check above and before Start, which would otherwise be free to build a
  // new grid over this picture.
  changed_ = true;
  for (int i = 0; i < built_.size; ++i)
    for (int j = 0; j < built_.size; ++j) {
      value_->Set(i, j, source.Get(i, j));
      Refresh(i, j);
    }
}

void LedScreenCode::SetCell(int row, int column, bool on) {
  changed_ = true;
  value_->Set(row, column, on);
  Refresh(row, column);
  onValueChanged.Raise(*value_);
}

std::optional<std::pair<int, int>> LedScreenCode::CellAt(engine::PointerEventData& e) const {
  auto* rect = gameObject()->rectTransform<engine::RectTransform>();
  // Written as a negation so that a NaN pixelSize is refused along with zero and negative ones.
  if (!rect || !(pixelSize > 0)) return std::nullopt;
  // A failed conversion skips the step: (0, 0) would paint the centre cell.
  auto local = UiGeometry::LocalPoint(*rect, e);
  if (!local) return std::nullopt;
  float half = pixelSize * static_cast<float>(size) / 2;
  // Reverses the placement in Build: x = -126 gives (-126 + 144) / 36 = 0.5, column 0. Flooring
  // matters just outside the grid: x = -150 gives about -0.17, which becomes -1 and is refused,
  // where truncation would give column 0.
  int column = engine::SaturateToInt<int>(std::floor((local->x + half) / pixelSize));
  int row = engine::SaturateToInt<int>(std::floor((local->y + half) / pixelSize));
  if (!value_->InRange(row, column)) return std::nullopt;
  return std::make_pair(row, column);
}

void LedScreenCode::OnPointerDown(engine::PointerEventData& e) {
  auto cell = CellAt(e);
  if (!cell) return;
  // The first cell decides the whole stroke: starting on a lit cell makes the drag erase, starting
  // on an unlit one makes it draw.
  brush_ = !value_->Get(cell->first, cell->second);
  SetCell(cell->first, cell->second, brush_);
}

void LedScreenCode::OnDrag(engine::PointerEventData& e) {
  if (auto cell = CellAt(e)) SetCell(cell->first, cell->second, brush_);
}

// Without a threshold the drag begins with the first movement, so short strokes paint too.
void LedScreenCode::OnInitializePotentialDrag(engine::PointerEventData& e) { e.useDragThreshold = false; }

LedScreenCode* LedScreenCode::AddPainter(engine::GameObject* host, int size, float pixelSize) {
  // Remembered so that a host that was inactive beforehand stays inactive after the setup.
  const bool active = host->activeSelf();
  host->SetActive(false);
  auto* painter = host->AddComponent<LedScreenCode>();
  painter->size = size;
  painter->corner = 0;
  painter->pixelSize = pixelSize;
  painter->realSize = pixelSize * 0.85f;
  painter->spriteOn = UiSprites::Get("pixel_on");
  painter->spriteOff = UiSprites::Get("pixel_off");
  host->SetActive(active);
  return painter;
}
