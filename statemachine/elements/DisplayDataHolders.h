#pragma once
// Holders of the 16x16 LED display kinds: "display" shows a picture (loaded in two halves with
// 0x57, then shown with 0x58), "displaytext" scrolls a text (0x56 pieces, then 0x59) and
// "displayanimation" plays a built-in or a painted animation (0x55 frames, then 0x54).
#include <memory>
#include <string>

#include "statemachine/display/MatrixBytes.h"
#include "statemachine/elements/DataHolder.h"
#include "ui/matrix/FlowMatrix16Animation.h"

class DisplayDataHolder : public DataHolder {
public:
  static constexpr int TimeForever = 0xFFFF;  // milliseconds sent for an endless picture
  static constexpr int PreviewId = 0;         // id of the panels' preview pictures

  // The two 16-byte halves of a 16x16 grid after `rotation` quarter turns; the grid is not changed.
  static DisplayHalves ByteValueFromMatrix(const BoolGrid& matrix, int rotation) {
    return MatrixBytes::EncodeDisplay(matrix, rotation);
  }
  // Sends a picture: both halves with 0x57, then 0x58 with the custom image, orientation 0.
  // The display action, every display preview and the animation preview use it.
  static void SendPicture(int id, int module, const BoolGrid& matrix, int rotation, int timeMs);
  // The compiled value of such a picture.
  static StateMachine::act::DisplayPicture Picture(int module, const BoolGrid& matrix, int rotation, int timeMs);

  DisplayDataHolder();
  const BoolGridPtr& matrix() const { return matrix_; }
  void SetMatrix(BoolGridPtr matrix);
  int time = 1;      // seconds; above 10 the picture stays
  int rotation = 0;  // quarter turns applied before sending; not saved

  std::optional<StateMachine::ActionValue> CompileAction() const override;

  std::unique_ptr<ActionXml> CreateActionXml() const override;
  void ReadActionXml(const ActionXml& xml) override;

private:
  BoolGridPtr matrix_;
};

class DisplayTextDataHolder : public DataHolder {
public:
  static constexpr int MaxTextBytes = 255;  // the length byte of 0x59

  int rate = 1;      // 1 (slowest) upward: a step of 550 - 50 rate milliseconds
  int rotation = 0;  // orientation 0 to 3, sent unchanged
  std::string text;

  std::optional<StateMachine::ActionValue> CompileAction() const override;

  std::unique_ptr<ActionXml> CreateActionXml() const override;
  void ReadActionXml(const ActionXml& xml) override;
};

class DisplayAnimationDataHolder : public DataHolder {
public:
  static constexpr int Painted = -1;        // `index` of the painted animation
  static constexpr int BuiltInCount = 3;    // built-in animations 0 to 2
  static constexpr int CustomAnimation = 255;

  DisplayAnimationDataHolder();
  int fps = 0;
  int repeats = 0;
  int rotation = 0;
  bool reverse = false;
  // The painted frames; shared with the panels' gallery entry the child picked. Never null.
  std::shared_ptr<FlowMatrix16Animation> animation;
  int index = Painted;

  // Loads the painted frames that have a lit cell (renumbered without gaps), then 0x54 with `id`.
  std::optional<StateMachine::ActionValue> CompileAction() const override;

  std::unique_ptr<ActionXml> CreateActionXml() const override;
  void ReadActionXml(const ActionXml& xml) override;
};
