// The visual kinds: RGB LEDs, 8x8 matrices and 16x16 displays.
#include "blocks/catalogue/KindHelpers.h"
#include "blocks/catalogue/KindSprites.h"
#include "blocks/elements/ScratchAnimation.h"
#include "blocks/elements/ScratchMatrix.h"
#include "blocks/elements/ScratchScrollTextBlock.h"
#include "engine/core/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "link/RobotPort.h"

namespace blockkinds {
namespace {

using ScratchMachine::Block;
using ScratchMachine::InputMap;
namespace Field = ScratchMachine::Field;

// A value outside a byte wraps here where Channel would hold it: 300 (0x12C) becomes 44 and -1
// becomes 255, while Channel gives 255 and 0. SetLed reads its colours this way, Shine and Blink
// through Channel.
std::uint8_t ColourByte(const InputMap& in, std::string_view id) {
  // Truncated, then its low 8 bits, as the robot's field takes it.
  return static_cast<std::uint8_t>(ScratchMachine::Whole(Number(in, id), Field::SignedWordMin, Field::SignedWordMax) & 0xFF);
}

// The ids "red", "green" and "blue" tie three things together: the colour part, the number fields
// laid out after it, and the inputs that Channel and ColourByte read. The pads stop at 0..255, but
// a plugged reporter can deliver other numbers, so the run functions still bring the value into a
// byte.
void ColourGroup(ScratchBuilder& b) {
  b.Color("red", "green", "blue");
  for (auto [label, id, pad] : {std::tuple{"blocks.r", "red", "blocks.pad.red"}, std::tuple{"blocks.g", "green", "blocks.pad.green"},
                                std::tuple{"blocks.b", "blue", "blocks.pad.blue"}}) {
    Label(b, label);
    b.Number(id, 0, 0, 255, pad);
  }
}
// The field is in seconds and the robot's in milliseconds, so the readers multiply by 1000 and cap
// the result at the limit of the command they send. An entry of 9999 therefore lasts no longer
// than that limit.
void Seconds(ScratchBuilder& b) {
  b.Number("time", 1, 0, 9999, "blocks.pad.time", "blocks.unit.sec");
  Label(b, "blocks.sec");
}
// Zero is a permitted count, and the readers settle it differently: Blink passes it on to the
// robot, PlayAnimation and ScrollText complete without sending.
void Times(ScratchBuilder& b) {
  b.Number("times", 1, 0, 9999, "blocks.pad.times");
  Label(b, "blocks.times");
}

// Picture part `part` of field `id` as captured at Start; blank (all off) without one.
ScratchMachine::Bytes PicturePart(const InputMap& in, std::string_view id, std::size_t part, std::size_t size) {
  const ScratchMachine::Picture* picture = in.Field<ScratchMachine::Picture>(id);
  // `size` counts just for the blank; a captured part is returned at whatever length it has.
  if (!picture || part >= picture->parts.size()) return ScratchMachine::Bytes(size, 0);
  return picture->parts[part];
}
// SetDisplayImage carries no picture data, so both halves must be loaded for the same `index`
// before it is called. The default-built DisplayHalves objects serve for their sizes alone.
void SendHalves(RobotPort& robot, const InputMap& in, int index) {
  robot.LoadCustomImage(0, index, PicturePart(in, "display", 0, DisplayHalves{}.half0.size()));
  robot.LoadCustomImage(1, index, PicturePart(in, "display", 1, DisplayHalves{}.half1.size()));
}
// A matrix picture is read from part 0 alone, unlike the display's two halves.
ScratchMachine::Bytes MatrixRows(const InputMap& in) { return PicturePart(in, "matrix", 0, MatrixGlyph{}.size()); }

// A colour input as the LED takes it: whole, held to 0..255.
std::uint8_t Channel(const InputMap& in, std::string_view id) {
  return static_cast<std::uint8_t>(ScratchMachine::Whole(Number(in, id), 0, Field::ByteMax));
}

// Blinks "times" times at "frequency" Hz. No frequency sends a blink time of 0, as the state
// machine's blink does, and the block waits for the robot's answer like any blink; a steady light
// for the longest time would hold the program for 65 s.
void Blink(Block& block, const InputMap& in) {
  const float frequency = Number(in, "frequency");
  // The blink time is the period in milliseconds: 2 Hz gives 500, 0.5 Hz gives 2000, and a very
  // low rate is capped at MaxLedTime. The test keeps zero and negative values out of the division,
  // and NaN too, as it fails the comparison.
  const int time = frequency > 0 ? ScratchMachine::Rounded(1000.0f / frequency, 0, Field::MaxLedTime) : 0;
  block.Machine().Robot().SetLed(block.Id(), Entry(in, "index"), Channel(in, "red"), Channel(in, "green"), Channel(in, "blue"),
                                 time, ScratchMachine::Whole(Number(in, "times"), 0, Field::MaxBlinkCount));
}

// Shines for "time" seconds; no time sends nothing and completes at once.
void Shine(Block& block, const InputMap& in) {
  // 1.5 s becomes 1500. The zero test comes after the rounding, so 0.0004 s (0.4 ms) also counts
  // as no time.
  const int time = ScratchMachine::Rounded(Number(in, "time") * 1000.0f, 0, Field::MaxLedTime);
  if (time <= 0) return block.Performed();
  // The last argument is the blink count, which Blink fills from "times"; 0 here asks for a steady
  // light.
  block.Machine().Robot().SetLed(block.Id(), Entry(in, "index"), Channel(in, "red"), Channel(in, "green"), Channel(in, "blue"),
                                 time, 0);
}

// SetLedColour takes no block id, so no action response can name this block; it completes on the
// echo of command 0x53 carrying the LED's index. The wait is set up before sending, so that a fast
// echo finds it in place.
void SetLed(Block& block, const InputMap& in) {
  const int index = Entry(in, "index");
  block.AwaitCommandEcho(0x53, {static_cast<std::uint8_t>(index)});
  block.Machine().Robot().SetLedColour(index, 1, {ColourByte(in, "red"), ColourByte(in, "green"), ColourByte(in, "blue")});
}

// Completes by echo as SetLed does, here of command 0x52, because SetMatrix takes neither a block
// id nor a time.
void SetImage(Block& block, const InputMap& in) {
  const int index = Entry(in, "index");
  block.AwaitCommandEcho(0x52, {static_cast<std::uint8_t>(index)});
  block.Machine().Robot().SetMatrix(MatrixRows(in), index);
}

void SetImageDisplay(Block& block, const InputMap& in) {
  const int index = Entry(in, "index");
  // This echo is what completes the block, as the id 0 sent below gets no action response. It is
  // awaited before the first half goes out.
  block.AwaitCommandEcho(0x58, {static_cast<std::uint8_t>(index)});
  RobotPort& robot = block.Machine().Robot();
  SendHalves(robot, in, index);
  // Id 0 and time 65535: the picture stays until replaced, and no action response comes.
  robot.SetDisplayImage(0, index, 255, 0, Field::WordMax);
}

// Milliseconds of input "time", rounded; held below each field's endless code.
int Milliseconds(const InputMap& in, int max) { return ScratchMachine::Rounded(Number(in, "time") * 1000, 0, max); }

void ShowImage(Block& block, const InputMap& in) {
  // 2.5 s becomes 2500. The time is checked before sending, so a zero time leaves the matrix as it
  // is.
  const int t = Milliseconds(in, Field::MaxMatrixTime);
  if (t <= 0) return block.Performed();
  block.Machine().Robot().SetLedScreen(block.Id(), Entry(in, "index"), MatrixRows(in), t);
}

void ShowImageDisplay(Block& block, const InputMap& in) {
  const int t = Milliseconds(in, Field::MaxDisplayTime);
  if (t <= 0) return block.Performed();
  const int index = Entry(in, "index");
  RobotPort& robot = block.Machine().Robot();
  // Loaded after the time check, so a zero time doesn't replace the halves the robot already
  // holds. The block's own id follows, unlike in SetImageDisplay, so the robot's action response
  // can complete it.
  SendHalves(robot, in, index);
  robot.SetDisplayImage(block.Id(), index, 255, 0, t);
}

void PlayAnimation(Block& block, const InputMap& in) {
  // Rounded, not truncated: 0.4 gives 0 and completes at once, 1.6 plays twice.
  const int repeats = ScratchMachine::Rounded(Number(in, "times"), 0, Field::MaxAnimationRepeat);
  const ScratchMachine::Animation* animation = in.Field<ScratchMachine::Animation>("animation");
  if (repeats <= 0 || animation == nullptr) return block.Performed();
  // The pad allows 9999, but at most 1000 is passed on; 0 goes through as it is.
  const int fps = ScratchMachine::Rounded(Number(in, "fps"), 0, 1000);
  // The machine's function of the same name returns false when it has started nothing. No response
  // would then come, and without Performed the block would keep waiting.
  if (!ScratchMachine::PlayAnimation(block.Machine().Robot(), block.Id(), Entry(in, "index"), *animation, Flag(in, "reverse"),
                                     repeats, fps))
    block.Performed();
}

// The text's quarter turns when the program was built.
int Orientation(const InputMap& in) {
  // A missing field counts as unturned.
  const int* orientation = in.Field<int>("orientation");
  return orientation ? *orientation : 0;
}

void ScrollText(Block& block, const InputMap& in) {
  const int repeats = ScratchMachine::Rounded(Number(in, "times"), 0, Field::MaxTextRepeat);
  if (repeats <= 0) return block.Performed();
  const auto bytes = engine::AsciiBytes(Text(in, "text"));
  // The pad ends at 10, but a plugged reporter may go higher, so the rate is held to what a byte
  // can carry.
  const int rate = ScratchMachine::Whole(Number(in, "speed"), 0, Field::ByteMax);
  block.Machine().Robot().SetLedScreenText(block.Id(), Entry(in, "index"), Orientation(in), repeats, rate, bytes);
}

// The order is fixed: the text is loaded into the display first, then SetDisplayText shows it,
// passing just its length. There is no repeat input to check, so an empty text is sent too, with
// length 0.
void ScrollTextDisplay(Block& block, const InputMap& in) {
  const auto bytes = engine::AsciiBytes(Text(in, "text"));
  const int index = Entry(in, "index");
  // The bounds of the "step" pad, applied again for plugged reporters: 10 becomes 25 and 2000
  // becomes 1000.
  const int rate = ScratchMachine::Whole(Number(in, "step"), 25, 1000);
  RobotPort& robot = block.Machine().Robot();
  robot.LoadCustomText(index, bytes);
  robot.SetDisplayText(block.Id(), index, Orientation(in), static_cast<int>(bytes.size()), rate);
}

// The text field's edits preview on the robot: every change shows, leaving the field hides.
void ScrollTextBlock(ScratchElement& e, ScratchMachine::SimpleBlockImp::Callback routine, bool display) {
  // The routine is handed to the command block here, which is why the two scroll kinds leave their
  // run entry empty. The listeners below hold Refs and check them before use, because a field or
  // button may fire after one of the other parts is gone.
  auto* block = CommandBlock<ScratchScrollTextBlock>(e, std::move(routine));
  block->display = display;
  engine::Ref<ScratchScrollTextBlock> self = block->ref<ScratchScrollTextBlock>();
  engine::Ref<ScratchPopdown> index = PartRef<ScratchPopdown>(e, "index");
  auto* field = e.GetElement<engine::InputField>("text");
  engine::Ref<engine::InputField> text = field ? field->ref<engine::InputField>() : engine::Ref<engine::InputField>();
  if (field) {
    // The drop-down is read at each edit, so the preview goes to the module selected at that
    // moment, not to the one selected when the block was built.
    field->onValueChanged.AddListener([self, index](const std::string& value) {
      if (auto* s = self.Get()) s->Show(Selected(index), value);
    });
    field->onEndEdit.AddListener([self, index](const std::string&) {
      if (auto* s = self.Get()) s->Hide(Selected(index));
    });
  }
  // Turning uses the text now in the field; with the field gone, an empty string is passed.
  if (auto* rotate = e.GetElement<engine::Button>("rotate"))
    rotate->onClick.AddListener([self, index, text] {
      if (auto* s = self.Get()) s->Rotate(Selected(index), text ? text->text() : std::string());
    });
}

// Gives the picture element its block's "index" drop-down, so it can tell which module is
// selected. The 16x16 "display" part is looked up as a ScratchMatrix as well, so both sizes share
// this; an `id` without such an element changes nothing.
void MatrixIndex(ScratchElement& e, std::string_view id) {
  if (auto* m = e.GetElement<ScratchMatrix>(id)) m->index = PartRef<ScratchPopdown>(e, "index");
}

}  // namespace

// An entry pairs a layout with a run function, or with wiring that installs one. The two sides
// meet through the id strings: the id given to a part is the one the run function reads, so both
// must change together. The "index" drop-down takes the same module type as Needs.
std::vector<BlockKindEntry> VisualKinds() {
  const auto V = BlockColour::Visuals;
  const auto C = BlockCategory::Visuals;
  const auto S = BlockShape::Single;
  return {
      {"shine", C, S, V, Needs(ModuleType::LedRgb),
       [](ScratchBuilder& b) {
         Title(b, "blocks.shine");
         b.Popdown("index", ModuleType::LedRgb, "blocks.module.led");
         ColourGroup(b);
         Seconds(b);
       },
       {.run = Shine}},
      {"blink", C, S, V, Needs(ModuleType::LedRgb),
       [](ScratchBuilder& b) {
         Title(b, "blocks.blink");
         b.Popdown("index", ModuleType::LedRgb, "blocks.module.led");
         ColourGroup(b);
         // The default 1 Hz makes a blink time of 1000 ms and the top 10 Hz one of 100 ms.
         b.Number("frequency", 1, 0, 10, "blocks.pad.frequency", "blocks.unit.hz");
         Label(b, "blocks.hz");
         Times(b);
       },
       {.run = Blink}},
      {"show image", C, S, V, Needs(ModuleType::LedMatrix),
       [](ScratchBuilder& b) {
         Title(b, "blocks.show_image");
         b.Popdown("index", ModuleType::LedMatrix, "blocks.module.matrix");
         b.Matrix("matrix");
         Label(b, "blocks.for");
         Seconds(b);
       },
       {.run = ShowImage}, [](ScratchElement& e) { MatrixIndex(e, "matrix"); }},
      {"show image display", C, S, V, Needs(ModuleType::LedDisplay),
       [](ScratchBuilder& b) {
         Title(b, "blocks.show_image");
         b.Popdown("index", ModuleType::LedDisplay, "blocks.module.display");
         b.Display("display");
         Label(b, "blocks.for");
         Seconds(b);
       },
       {.run = ShowImageDisplay}, [](ScratchElement& e) { MatrixIndex(e, "display"); }},
      {"play animation display", C, S, V, Needs(ModuleType::LedDisplay),
       [](ScratchBuilder& b) {
         Title(b, "blocks.play_animation");
         b.Popdown("index", ModuleType::LedDisplay, "blocks.module.display");
         b.Animation("animation");
         Times(b);
         b.Number("fps", 1, 0, 9999, "blocks.pad.fps");
         Label(b, "blocks.fps");
         b.BooleanToggle("reverse", false);
         Label(b, "blocks.reverse");
       },
       {.run = PlayAnimation}, [](ScratchElement& e) {
         // The part can also play its animation from the editor, outside a running program, so it
         // needs direct references to the fields that the run function reads as inputs.
         if (auto* a = e.GetElement<ScratchAnimation>("animation")) {
           a->index = PartRef<ScratchPopdown>(e, "index");
           a->repeats = PartRef<ScratchNumpad>(e, "times");
           a->fps = PartRef<ScratchNumpad>(e, "fps");
           a->reverse = PartRef<ScratchBooleanLabel>(e, "reverse");
           // Built-in animations have their own speed.
           engine::Ref<ScratchNumpad> fps = a->fps;
           // A negative index stands for the child's own animation, the one case where the fps
           // field is open for input.
           a->onAnimationIndexChanged = [fps](int animationIndex) {
             if (ScratchNumpad* pad = fps.Get()) pad->SetFieldEnabled(animationIndex < 0);
           };
         }
       }},
      {"scroll text", C, S, V, Needs(ModuleType::LedMatrix),
       [](ScratchBuilder& b) {
         Title(b, "blocks.scroll_text");
         b.Popdown("index", ModuleType::LedMatrix, "blocks.module.matrix");
         b.Button("rotate", sprites::Reverse, 0.8f);
         b.String("text", "text", 0);
         b.Number("speed", 1, 0, 10, "blocks.pad.speed");
         Label(b, "blocks.speed");
         Times(b);
       },
       {}, [](ScratchElement& e) { ScrollTextBlock(e, ScrollText, false); }},
      {"scroll text display", C, S, V, Needs(ModuleType::LedDisplay),
       [](ScratchBuilder& b) {
         Title(b, "blocks.scroll_text");
         b.Popdown("index", ModuleType::LedDisplay, "blocks.module.display");
         b.Button("rotate", sprites::Reverse, 0.8f);
         b.String("text", "text", 160);
         b.Number("step", 25, 25, 1000, "blocks.pad.step", "blocks.unit.ms");
         Label(b, "blocks.step");
       },
       {}, [](ScratchElement& e) { ScrollTextBlock(e, ScrollTextDisplay, true); }},
      {"set led", C, S, V, Needs(ModuleType::LedRgb),
       [](ScratchBuilder& b) {
         Title(b, "blocks.set");
         b.Popdown("index", ModuleType::LedRgb, "blocks.module.led");
         Label(b, "blocks.to");
         ColourGroup(b);
       },
       {.run = SetLed}},
      {"set image", C, S, V, Needs(ModuleType::LedMatrix),
       [](ScratchBuilder& b) {
         Title(b, "blocks.set_image");
         b.Popdown("index", ModuleType::LedMatrix, "blocks.module.matrix");
         b.Matrix("matrix");
       },
       {.run = SetImage}, [](ScratchElement& e) { MatrixIndex(e, "matrix"); }},
      {"set image display", C, S, V, Needs(ModuleType::LedDisplay),
       [](ScratchBuilder& b) {
         Title(b, "blocks.set_image");
         b.Popdown("index", ModuleType::LedDisplay, "blocks.module.display");
         // No time field: SetImageDisplay sends the endless time itself.
         b.Display("display");
       },
       {.run = SetImageDisplay}, [](ScratchElement& e) { MatrixIndex(e, "display"); }},
  };
}

}  // namespace blockkinds
