#pragma once
// Holders of the 16x16 LED display kinds: "display" shows a picture (loaded in two halves with
// 0x57, then shown with 0x58) and "displayanimation" plays a built-in or a painted animation (0x55
// frames, then 0x54). Defined in DisplayKinds.cpp, which also keeps "displaytext" (a scrolled text)
// whole.
#include <memory>
#include <string>

#include "statemachine/display/MatrixBytes.h"
#include "statemachine/elements/ScreenDataHolders.h"
#include "ui/matrix/FlowMatrix16Animation.h"

using DisplayActionXml = KindRecord<ActionXml, PictureFields<16>, "DisplayActionXml">;

// One painted frame of an animation: sixteen "row" elements directly inside a "frame" element.
struct DisplayAnimationFrameXml {
  std::vector<int> rows;
};

struct DisplayAnimationFields {
  static constexpr int MaxFrames = 5;
  int fps = 0, repeats = 0, rotation = 0;
  bool reverse = false;
  int animation = 0;
  std::vector<DisplayAnimationFrameXml> frames;
  void Visit(XmlFieldVisitor& v);
  void WriteChildren(pugi::xml_node& node) const;
  void ReadChildren(const pugi::xml_node& node);
};
using DisplayAnimationActionXml = KindRecord<ActionXml, DisplayAnimationFields, "DisplayAnimationActionXml">;

class DisplayDataHolder : public PictureHolder<DisplayActionXml> {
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

  // time: seconds; above 10 the picture stays.
  std::optional<StateMachine::ActionValue> CompileAction() const override;
};

// The record's `animation` is the holder's `index`; the painted frames are the holder's
// `animation`.
class DisplayAnimationDataHolder : public KindHolder<DisplayAnimationActionXml> {
public:
  static constexpr int Painted = -1;        // `index` of the painted animation
  static constexpr int BuiltInCount = 3;    // built-in animations 0 to 2
  static constexpr int CustomAnimation = 255;

  DisplayAnimationDataHolder();
  // The painted frames; shared with the panels' gallery entry the child picked. Never null.
  std::shared_ptr<FlowMatrix16Animation> animation;
  int index = Painted;

  // Loads the painted frames that have a lit cell (renumbered without gaps), then 0x54 with `id`.
  std::optional<StateMachine::ActionValue> CompileAction() const override;

protected:
  void Fill(Fields& saved) const override;
  void Take(const Fields& saved) override;
};
