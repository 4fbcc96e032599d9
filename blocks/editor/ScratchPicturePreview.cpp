/*
 * Paces the sending of an edited picture and encodes it for a display or an LED matrix. Step only
 * decides when a send is due; the caller must then call Send, which records the module that
 * TakeBack clears.
 */
#include "blocks/editor/ScratchPicturePreview.h"

#include "link/RobotPort.h"
#include "statemachine/display/MatrixBytes.h"

bool ScratchPicturePreview::Step(float dtSeconds, bool everyTick) {
  cooldown_ -= dtSeconds;
  if (cooldown_ > 0) return false;
  const bool send = changed_;
  changed_ = false;
  // After a send at 0 s, a change at 0.05 s waits until the 0.2 s have run out.
  if (send || everyTick) cooldown_ = IntervalSeconds;
  else cooldown_ = 0;  // idle: the next change goes out at once
  return send;
}

void ScratchPicturePreview::Send(const BoolGrid& picture, int rotation, int index, bool display) {
  index_ = index;
  display_ = display;
  if (display) {
    const DisplayHalves halves = MatrixBytes::EncodeDisplay(picture, rotation);
    RobotPort& robot = RobotPort::Current();
    // Both halves are loaded before the image is shown, so the display command refers to the new
    // picture.
    robot.LoadCustomImage(0, index, {halves.half0.begin(), halves.half0.end()});
    robot.LoadCustomImage(1, index, {halves.half1.begin(), halves.half1.end()});
    robot.SetDisplayImage(0, index, 255, 0, 65535);
  } else {
    const MatrixGlyph rows = MatrixBytes::EncodeMatrix(picture, rotation);
    RobotPort::Current().SetMatrix({rows.begin(), rows.end()}, index);
  }
}

void ScratchPicturePreview::TakeBack() const {
  if (index_ < 0) return;
  if (display_) RobotPort::Current().DisplayStop(index_);
  else RobotPort::Current().SetMatrix(RobotPort::Bytes(8, 0), index_);
}
