#include "blocks/editor/ScratchPicturePreview.h"

#include "link/ZukiInterface.h"
#include "statemachine/display/MatrixBytes.h"

bool ScratchPicturePreview::Step(float dtSeconds, bool everyTick) {
  cooldown_ -= dtSeconds;
  if (cooldown_ > 0) return false;
  const bool send = changed_;
  changed_ = false;
  if (send || everyTick) cooldown_ = IntervalSeconds;
  else cooldown_ = 0;  // idle: the next change goes out at once
  return send;
}

void ScratchPicturePreview::Send(const BoolGrid& picture, int rotation, int index, bool display) {
  index_ = index;
  display_ = display;
  if (display) {
    const DisplayHalves halves = MatrixBytes::EncodeDisplay(picture, rotation);
    ZukiInterface::LoadCustomImage(0, index, {halves.half0.begin(), halves.half0.end()});
    ZukiInterface::LoadCustomImage(1, index, {halves.half1.begin(), halves.half1.end()});
    ZukiInterface::SetDisplayImage(0, index, 255, 0, 65535);
  } else {
    const MatrixGlyph rows = MatrixBytes::EncodeMatrix(picture, rotation);
    ZukiInterface::SetMatrix({rows.begin(), rows.end()}, index);
  }
}

void ScratchPicturePreview::TakeBack() const {
  if (index_ < 0) return;
  if (display_) ZukiInterface::DisplayStop(index_);
  else ZukiInterface::SetMatrix(ZukiInterface::Bytes(8, 0), index_);
}
