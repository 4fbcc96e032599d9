/*
 * Edits the picture of one matrix field and keeps the painter, the field, the selected thumbnail
 * and the gallery in step. Awake loads the field's picture into the painter, and Start fills the
 * strip if there is one. Edits and strip events then pass through the handlers, which write the
 * copies and mark the preview as changed. Update sends the preview when it is due, and destroying
 * the window takes it back.
 */
#include "blocks/editor/ScratchMatrixWindow.h"

#include "blocks/editor/ScratchGalleryStrip.h"
#include "blocks/elements/ReporterComponents.h"
#include "blocks/elements/ScratchSession.h"
#include "engine/core/Time.h"
#include "engine/routine/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "ui/kit/Bind.h"

// The session's gallery outlives this window, so its pictures are there at the next opening.
// Without a session the window's own gallery serves and goes with it.
PictureGallery<FlowMatrix16Frame>& ScratchMatrixWindow::images() const {
  ScratchSession* session = ScratchSession::Of(this);
  return session ? session->pictures() : ownGallery_;
}

ScratchMatrixWindow::ScratchMatrixWindow(ScratchMatrixWindowView view, engine::Ref<ScratchMatrix> matrix)
    : view_(std::move(view)), matrix_(std::move(matrix)) {}

// The selector is not required, since only display-sized fields get a strip.
void ScratchMatrixWindow::ListRequiredHandles(std::vector<kit::HandleStatus>& out) const {
  kit::Need(out, "ScratchMatrixWindow.ledScreen", view_.ledScreen);
}

void ScratchMatrixWindow::Awake() {
  kit::CheckRequired(*this);
  ScratchMatrix* m = matrix();
  display_ = m && m->Size() == FlowMatrix16Frame::Size;
  if (LedScreenCode* grid = view_.ledScreen.Get()) {
    // Set before the subscription below, so loading the field's picture is not handled as an edit.
    if (m) grid->SetMatrix(m->icon);
    engine::Ref<ScratchMatrixWindow> self = ref<ScratchMatrixWindow>();
    subscriptions_.push_back(grid->onValueChanged.Subscribe([self](BoolGrid& value) {
      if (auto* w = self.Get()) w->ScreenChanged(value);
    }));
  }
}

void ScratchMatrixWindow::Start() {
  FlowMatrixSelector* strip = view_.selector.Get();
  ScratchMatrix* m = matrix();
  if (!strip || !m) return;
  // Filled in gallery order, because the handlers use a strip index directly as a gallery index.
  for (const auto& picture : images().entries()) strip->AddScreen(picture->values.get(), true);
  scratch_gallery::Connect(*this, *strip, subscriptions_);
  // Searches with a copy of the icon, so the gallery entry and the field never share one grid.
  FlowMatrix16Frame current(std::make_shared<BoolGrid>(m->icon));
  int found = images().Find(current);
  if (found < 0) {
    // The part's own picture joins the gallery (an empty entry selected would wipe the part).
    found = images().Add(std::make_shared<FlowMatrix16Frame>(std::make_shared<BoolGrid>(m->icon)));
    strip->AddScreen(&m->icon, true);
  }
  // Runs after Connect, so a selection event raised here reaches ScreenSelected.
  strip->SelectScreen(found);
  scratch_gallery::Settle(*this, *strip);
}

void ScratchMatrixWindow::Update() {
  ScratchMatrix* m = matrix();
  if (!m) return;
  // The handlers only mark a change; sending waits until Step says it is due, so quick strokes
  // need not each cause a send.
  if (preview_.Step(engine::Time::DeltaTime(), false)) preview_.Send(m->icon, m->rotation, Selected(m->index), display_);
}

// Covers both ways of closing, the done button and a tap outside, as both destroy the window's
// object.
void ScratchMatrixWindow::OnDestroy() { preview_.TakeBack(); }

void ScratchMatrixWindow::ScreenChanged(BoolGrid& value) {
  ScratchMatrix* m = matrix();
  if (!m) return;
  m->SetPicture(value);
  if (FlowMatrixSelector* strip = view_.selector.Get()) {
    const int selected = strip->Selected();
    strip->SetScreen(selected, value);
    if (auto picture = images().At(selected)) picture->SetValues(value);
  }
  preview_.Changed();
}

void ScratchMatrixWindow::Rotate() {
  // Only the rotation counts on, from 0 to 3 and back to 0; the pixels stay as drawn.
  if (ScratchMatrix* m = matrix()) m->rotation = (m->rotation + 1) % 4;
  preview_.Changed();
}

// Blanks all four copies: field, painter, thumbnail and gallery entry. The rotation is kept.
void ScratchMatrixWindow::Clear() {
  const int size = display_ ? FlowMatrix16Frame::Size : 8;
  const BoolGrid blank(size, size);
  if (ScratchMatrix* m = matrix()) m->SetPicture(blank);
  if (LedScreenCode* grid = view_.ledScreen.Get()) grid->SetMatrix(blank);
  if (FlowMatrixSelector* strip = view_.selector.Get()) {
    strip->SetScreen(strip->Selected(), blank);
    if (auto picture = images().At(strip->Selected())) picture->SetValues(blank);
  }
  preview_.Changed();
}

void ScratchMatrixWindow::ScreenAdded() {
  images().Add(std::make_shared<FlowMatrix16Frame>());
  if (LedScreenCode* grid = view_.ledScreen.Get()) grid->SetMatrix(BoolGrid(FlowMatrix16Frame::Size, FlowMatrix16Frame::Size));
  preview_.Changed();
}

// An index without a gallery picture changes nothing; otherwise the picture replaces both the
// painter's grid and the field's.
void ScratchMatrixWindow::ScreenSelected(int index) {
  auto picture = images().At(index);
  if (!picture) return;
  if (LedScreenCode* grid = view_.ledScreen.Get()) grid->SetMatrix(*picture->values);
  if (ScratchMatrix* m = matrix()) m->SetPicture(*picture->values);
  preview_.Changed();
}

// The thumbnail and its picture go together, so the strip and the gallery keep the same order.
void ScratchMatrixWindow::ScreenKilled(int index) { images().Remove(index); }

void ScratchMatrixWindow::Close() { engine::Destroy(gameObject()); }
