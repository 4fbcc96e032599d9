/*
 * Connects tapped picture and animation fields to the editor windows of their screen and redraws
 * their pictures. A click passes the session's opener the field and the place from PlaceFor;
 * without a session or an opener it does nothing. SetPicture stores the cells before drawing them.
 */
#include "blocks/elements/ScratchFieldWindow.h"

#include <cmath>

#include "blocks/elements/ScratchAnimation.h"
#include "blocks/elements/ScratchMatrix.h"
#include "blocks/elements/ScratchSession.h"
#include "engine/scene/GameObject.h"
#include "blocks/elements/ScratchContent.h"
#include "ui/flow/ColorParent.h"

ScratchFieldWindowPlace ScratchFieldWindow::PlaceFor(const engine::Component& field) {
  ScratchFieldWindowPlace place;
  if (auto* parent = field.gameObject()->GetComponentInParent<ColorParent>(true)) place.colour = parent->color();
  const engine::GameObject* content = ScratchContentOf(field.gameObject());
  // At a content scale of 0.5 the window sits 32 world units above the field; the absolute value
  // keeps it above even when the scale is negative.
  const float scale = content ? std::abs(content->transform().lossyScale().y) : 1.0f;
  place.position = field.transform().position() + engine::Vector3{0, 64 * scale, 0};
  return place;
}

void ScratchMatrix::OnPointerClick(engine::PointerEventData&) {
  if (ScratchSession* s = ScratchSession::Of(this); s && s->openMatrix) s->openMatrix(*this, ScratchFieldWindow::PlaceFor(*this));
}

void ScratchAnimation::OnPointerClick(engine::PointerEventData&) {
  if (ScratchSession* s = ScratchSession::Of(this); s && s->openAnimation) s->openAnimation(*this, ScratchFieldWindow::PlaceFor(*this));
}

void ScratchMatrix::SetPicture(const BoolGrid& grid) {
  // The icon's own size sets the loops, so an 8x8 field stays 8x8 when given a 16x16 grid.
  for (int i = 0; i < icon.Rows(); ++i)
    for (int j = 0; j < icon.Columns(); ++j) icon.Set(i, j, grid.Get(i, j));
  RefreshPicture();
}

void ScratchMatrix::RefreshPicture() {
  if (LedScreenCode* p = picture.Get()) p->SetMatrix(icon);
}

void ScratchAnimation::RefreshPicture() {
  LedScreenCode* p = picture.Get();
  if (!p) return;
  const auto& first = animation.frames[0];
  p->SetMatrix(first ? *first->values : BoolGrid(FlowMatrix16Frame::Size, FlowMatrix16Frame::Size));
}
