// The 16x16 LED display kinds: "display", "displaytext" and "displayanimation".
#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "link/RobotPort.h"
#include "link/ZukiInterface.h"
#include "link/ZukiPlugin.h"
#include "statemachine/display/MatrixFont.h"
#include "statemachine/elements/Catalogue.h"
#include "statemachine/elements/CommandValues.h"
#include "statemachine/elements/DisplayDataHolders.h"
#include "statemachine/elements/DisplayGallery.h"
#include "statemachine/elements/PictureRows.h"
#include "ui/kit/Bind.h"
#include "ui/matrix/FlowMatrixSelector.h"

namespace {

// The last time in seconds that is sent as a real duration; a larger setting means the picture
// stays.
constexpr int kEndlessAbove = 10;
constexpr int kSize = 16;

std::vector<std::uint8_t> Bytes(const std::array<std::uint8_t, 16>& half) { return {half.begin(), half.end()}; }

// The result has one number for each of the 16 lines, blank ones included, so a position in the
// list is the line's position in the grid.
std::vector<int> RowsOf(const BoolGrid& grid) {
  std::vector<int> rows;
  for (int i = 0; i < kSize; ++i) rows.push_back(MatrixBytes::RowValue(grid, i));
  return rows;
}

// Lines beyond the end of a short list are overwritten with 0 instead of keeping their old cells,
// so the grid afterwards holds the list's picture alone.
void SetRows(BoolGrid& grid, const std::vector<int>& rows) {
  for (int i = 0; i < kSize; ++i) MatrixBytes::SetRow(grid, i, i < static_cast<int>(rows.size()) ? rows[static_cast<std::size_t>(i)] : 0);
}

}  // namespace

// ---- picture

StateMachine::act::DisplayPicture DisplayDataHolder::Picture(int module, const BoolGrid& matrix, int rotation, int timeMs) {
  // The turn happens here, while encoding, so the value carries no rotation and the caller's grid
  // stays as it was painted.
  const DisplayHalves halves = ByteValueFromMatrix(matrix, rotation);
  return {module, Bytes(halves.half0), Bytes(halves.half1), timeMs};
}

// Goes straight to the current robot port without a program being built. `id` tags the command,
// which lets a caller tell the answer to a preview from that to an action.
void DisplayDataHolder::SendPicture(int id, int module, const BoolGrid& matrix, int rotation, int timeMs) {
  StateMachine::Send(Picture(module, matrix, rotation, timeMs), id, RobotPort::Current());
}

std::optional<StateMachine::ActionValue> DisplayDataHolder::CompileAction() const {
  // Time 10 is multiplied by 1000, while time 11 already gives TimeForever, 0xFFFF.
  const int ms = time <= kEndlessAbove ? CommandValues::Times(time, 1000) : TimeForever;
  return Picture(elementNumber(), *matrix(), rotation, ms);
}

// ---- text

namespace {

// The saved settings of a scrolled text. `text` is optional so that a record without a text can be
// told from one with an empty text. The names passed to Visit are those of the saved record:
// renaming one would part it from files already written.
struct DisplayTextFields {
  int rate = 0, rotation = 0;
  std::optional<std::string> text;
  void Visit(XmlFieldVisitor& v) {
    v.Field("rate", rate);
    v.Field("rotation", rotation);
    v.Field("text", text);
  }
};
using DisplayTextActionXml = KindRecord<ActionXml, DisplayTextFields, "DisplayTextActionXml">;

// "displaytext": rate 1 (slowest) upward, a step of 550 - 50 rate milliseconds; rotation:
// orientation 0 to 3, sent unchanged.
// The text: at most 255 characters, what the length byte of 0x59 can announce.
class DisplayTextDataHolder : public TextHolder<DisplayTextActionXml, 255> {
public:
  // The field's default of 0 lies below the slowest rate and would give a step of 550 ms, so a new
  // tile starts at 1.
  DisplayTextDataHolder() { rate = 1; }

  std::optional<StateMachine::ActionValue> CompileAction() const override {
    std::vector<std::uint8_t> bytes = LedValues::TextBytes(text);
    // The limit is applied to the converted bytes, since these are what the length byte counts.
    if (bytes.size() > static_cast<std::size_t>(MaxTextBytes)) bytes.resize(MaxTextBytes);  // the length byte
    // Rate 1 gives a step of 500 ms and rate 10 one of 50 ms.
    return StateMachine::act::DisplayText{elementNumber(), rotation, std::move(bytes), 550 - CommandValues::Times(rate, 50)};
  }
};

}  // namespace

// ---- animation

void DisplayAnimationFields::Visit(XmlFieldVisitor& v) {
  // Covers the plain values only. The frames are child elements and go through WriteChildren and
  // ReadChildren.
  v.Field("fps", fps);
  v.Field("repeats", repeats);
  v.Field("rotation", rotation);
  v.Field("reverse", reverse);
  v.Field("animation", animation);
}

void DisplayAnimationFields::WriteChildren(pugi::xml_node& node) const {
  for (const auto& frame : frames) WriteRows(node.append_child("frame"), frame.rows);
}

// Clearing first makes a second read replace the frames instead of adding to them. The limit is
// tested before a frame is added, so five frames are accepted and a sixth throws, which refuses
// the record instead of dropping frames silently.
void DisplayAnimationFields::ReadChildren(const pugi::xml_node& node) {
  frames.clear();
  for (const pugi::xml_node f : node.children("frame")) {
    if (static_cast<int>(frames.size()) == MaxFrames)
      throw RecordError("An animation holds at most " + std::to_string(MaxFrames) + " frames");
    frames.push_back({ReadRows(f, kSize)});
  }
}

DisplayAnimationDataHolder::DisplayAnimationDataHolder() : animation(std::make_shared<FlowMatrix16Animation>()) {}

// Built from the tile's settings at the time of the call. With a negative index the lit painted
// frames are turned and encoded in order: if only the first and third are painted, two frames go
// out, one after the other. With a built-in index no frames are added.
std::optional<StateMachine::ActionValue> DisplayAnimationDataHolder::CompileAction() const {
  StateMachine::act::DisplayAnimation value;
  value.index = elementNumber();
  if (index < 0) {
    for (const auto& frame : animation->frames) {
      if (!frame || frame->Empty()) continue;  // empty frames are neither sent nor counted
      const DisplayHalves halves = DisplayDataHolder::ByteValueFromMatrix(*frame->values, rotation);
      value.frames.emplace_back(Bytes(halves.half0), Bytes(halves.half1));
    }
  }
  value.animation = index < 0 ? CustomAnimation : index;
  value.repeats = repeats;
  value.reverse = reverse ? 1 : 0;
  // The painted frames are turned already; the robot turns built-in ones the other way round.
  value.orientation = index < 0 ? 0 : (4 - rotation % 4) % 4;
  // Integer division drops the remainder, so 7 frames a second give 142 ms; 0 frames a second
  // gives 0 instead of dividing by zero.
  value.intervalMs = fps == 0 ? 0 : 1000 / fps;
  return value;
}

// The assignment copies the plain settings from the holder's base part. Two members need care
// after it: the record's `animation` is a number that the holder keeps as `index`, and the
// holder's own `animation` is the shared object with the painted frames. Both are therefore filled
// in by hand, and the copied frame list is emptied before the painted ones are added, blank ones
// included.
void DisplayAnimationDataHolder::Fill(Fields& saved) const {
  saved = *this;
  saved.animation = index;
  saved.frames.clear();
  for (const auto& frame : animation->frames) saved.frames.push_back({RowsOf(*frame->values)});
}

// The reverse of Fill. The rows are written into the grids the holder already has, so whoever
// shares its animation object sees the loaded frames as well.
void DisplayAnimationDataHolder::Take(const Fields& saved) {
  fps = saved.fps;
  repeats = saved.repeats;
  rotation = LedValues::Rotation(saved.rotation, kind());
  reverse = saved.reverse;
  index = saved.animation;
  // Valid numbers run from -1 to 2. Another number must not stay in `index`, because compiling
  // would send it to the robot as a built-in animation.
  if (index < Painted || index >= BuiltInCount) {
    engine::Log::Warning("Animation " + std::to_string(index) + " of \"" + kind() + "\" is unknown: the painted frames play");
    index = Painted;
  }
  // Frames past those in the record keep their content.
  for (std::size_t i = 0; i < saved.frames.size() && i < animation->frames.size(); ++i)
    SetRows(*animation->frames[i]->values, saved.frames[i].rows);
}

// ---- panels

namespace {

using namespace fields;

// Each picture panel previews on its module while open and blanks it when it closes; previews wait
// while a program runs, so a preview's answer can never be taken for a running action's.

constexpr float kDisplayCooldown = 0.2f;

// The gallery works through the form's hooks: opening finds or adds the tile's picture, and an
// edit brings the chosen entry up to date. The gallery rows sit between the painter and the time
// slider.
PanelForm DisplayPanel() {
  PanelForm form{.titleKey = "kind.action.display"};
  form.fields = {Painter<DisplayDataHolder>("ledScreen", 16)};
  for (Field& f : GalleryFields()) form.fields.push_back(std::move(f));
  for (Field f : {PictureTime("timeSlider", [](DataHolder& h) { return &dynamic_cast<DisplayDataHolder&>(h).time; }), Note("tools", ""),
                  InRow(Rotate<DisplayDataHolder>()), InRow(Clear<DisplayDataHolder>(16))})
    form.fields.push_back(std::move(f));
  form.previewSeconds = kDisplayCooldown;
  form.preview = [](KindPanel& p) {
    auto* h = p.Holder<DisplayDataHolder>();
    if (!h || p.ProgramRuns()) return;
    // A blank picture stops the display instead of being sent. Another one is sent with the
    // endless time, so it stays until the next preview or until the panel closes, whatever time
    // the tile is set to.
    if (!h->matrix()->Any()) ZukiInterface::DisplayStop(p.elementIndex());
    else DisplayDataHolder::SendPicture(DisplayDataHolder::PreviewId, p.elementIndex(), *h->matrix(), h->rotation, DisplayDataHolder::TimeForever);
  };
  form.open = OpenGallery;
  form.edited = GalleryFollowsEdit;
  form.close = [](KindPanel& p) { ZukiInterface::DisplayStop(p.elementIndex()); };
  return form;
}

PanelForm DisplayTextPanel() {
  PanelForm form{.titleKey = "kind.action.displaytext"};
  form.fields = TextRows<DisplayTextDataHolder>();
  form.fields.push_back(RateSlider<DisplayTextDataHolder>());
  form.previewSeconds = 0;
  // The first glyph in the middle of the display, sent when it changes or the text is turned.
  form.preview = [](KindPanel& p) {
    auto* h = p.Holder<DisplayTextDataHolder>();
    if (!h || p.ProgramRuns()) return;
    // The cast keeps bytes above 127 from turning negative where char is signed. Only printable
    // ASCII, 32 to 126, is previewed: a byte of 195 counts as 0, just like an empty text.
    const int ch = h->text.empty() ? 0 : static_cast<unsigned char>(h->text[0]);
    const int shown = ch >= 32 && ch <= 126 ? ch : 0;
    // Typing further into the text leaves its first character alone, so nothing is sent again.
    // "force" overrides this for a single send, as it is cleared below.
    if (shown == p.state["oldChar"] && !p.state["force"]) return;
    p.state["oldChar"] = shown;
    p.state["force"] = 0;
    const MatrixGlyph glyph = MatrixFont::GlyphFor(shown);
    BoolGrid grid(16, 16);
    // Bit j of glyph line i lands on cell (i + 4, j + 4), so the 8x8 glyph fills cells 4 to 11 and
    // leaves a margin of 4 on each side. The turn used for sending is (6 - rotation) % 4:
    // rotations 0, 1, 2 and 3 give 2, 1, 0 and 3 quarter turns.
    for (int i = 0; i < 8; ++i)
      for (int j = 0; j < 8; ++j)
        if ((glyph[i] >> j) & 1) grid.Set(i + 4, j + 4, true);
    // Two turns set the glyph upright in the display's line order, then the orientation.
    DisplayDataHolder::SendPicture(DisplayDataHolder::PreviewId, p.elementIndex(), grid, (6 - h->rotation) % 4, DisplayDataHolder::TimeForever);
  };
  form.close = [](KindPanel& p) { ZukiInterface::DisplayStop(p.elementIndex()); };
  return form;
}

// Differs from PreviewId, so the answer to a played animation cannot be confused with that to a
// still picture.
constexpr int kAnimationPreviewId = 119;
constexpr double kAnimationTimeout = 10;  // a preview the robot never answers gives way after this

// The frame chosen in the panel, or null without a holder or animation. The clamp keeps the index
// inside the frame list whatever number the panel's state holds.
FlowMatrix16FramePtr CurrentFrame(KindPanel& p) {
  auto* h = p.Holder<DisplayAnimationDataHolder>();
  if (!h || !h->animation) return nullptr;
  return h->animation->frames[static_cast<std::size_t>(std::clamp(p.state["frame"], 0, FlowMatrix16Animation::FrameCount - 1))];
}

bool Painted(KindPanel& p) {
  auto* h = p.Holder<DisplayAnimationDataHolder>();
  return h && h->index < 0;
}

// While the robot plays the animation the still preview waits for its answer (id 119), for at
// most kAnimationTimeout seconds and only while the link holds.
bool AnimationPlays(KindPanel& p) {
  if (!p.state["playing"]) return false;
  // The start is kept in whole milliseconds and the frame time is in seconds, hence the division.
  // Started at 5000, the animation counts as playing at 14.9 s, but at 15.0 s the difference is no
  // longer below 10 and the flag is cleared.
  const double since = engine::Time::FrameTime() - p.state["playingSince"] / 1000.0;
  if (since < kAnimationTimeout && ZukiPlugin::ConnectionState() == ZukiPlugin::StateConnected) return true;
  p.state["playing"] = 0;
  return false;
}

// Two previews share one display here: the still picture of the chosen frame, and the whole
// animation started with the play button. The state's "playing" flag decides between them; it is
// set by the button and cleared by the robot's answer, the timeout or a lost link.
PanelForm DisplayAnimationPanel() {
  Field painter{.kind = FieldKind::Painter, .name = "ledScreen", .limit = 16};
  painter.getGrid = [](KindPanel& p) -> BoolGridPtr {
    FlowMatrix16FramePtr frame = CurrentFrame(p);
    return frame ? frame->values : nullptr;
  };
  // A built-in animation is the robot's own: its thumbnail cannot be painted over.
  painter.setGrid = [](KindPanel& p, BoolGridPtr grid) {
    FlowMatrix16FramePtr frame = CurrentFrame(p);
    if (frame && Painted(p)) frame->SetValues(*grid);
  };
  // The choice counts from 0 and has the painted animation last, so position 3 stands for index -1
  // and positions 0 to 2 are the built-in numbers themselves.
  Field animation = Choice<DisplayAnimationDataHolder>(
      "animation", "", {"settings.animation_1", "settings.animation_2", "settings.animation_3", "settings.animation_painted"},
      [](DisplayAnimationDataHolder& h) { return h.index < 0 ? 3 : h.index; },
      [](DisplayAnimationDataHolder& h, int v) { h.index = v == 3 ? DisplayAnimationDataHolder::Painted : v; });
  std::vector<std::string> frames;
  // The labels count from 1 but the state from 0: the entry "1" selects frame 0.
  for (int i = 1; i <= FlowMatrix16Animation::FrameCount; ++i) frames.push_back(std::to_string(i));
  Field frame{.kind = FieldKind::Choice, .name = "frame", .textKey = "settings.frame", .options = frames, .plainOptions = true};
  frame.get = [](KindPanel& p) { return static_cast<float>(p.state["frame"]); };
  frame.set = [](KindPanel& p, int v) { p.state["frame"] = v; };
  Field reset = Button("reset", "settings.clear", "close_light", [](KindPanel& p) {
    FlowMatrix16FramePtr f = CurrentFrame(p);
    if (f && Painted(p)) f->SetValues(BoolGrid(16, 16));  // nothing to clear on a built-in one
  });
  Field play = Button("play", "settings.play", "action_screen", [](KindPanel& p) {
    auto* h = p.Holder<DisplayAnimationDataHolder>();
    if (!h || p.ProgramRuns()) return;
    // Set before sending, because the answer handler ignores an answer that arrives while no
    // preview is marked as playing.
    p.state["playing"] = 1;
    p.state["playingSince"] = static_cast<int>(engine::Time::FrameTime() * 1000);
    h->Send(kAnimationPreviewId);
  });
  PanelForm form{.titleKey = "kind.action.displayanimation"};
  form.fields = {painter, animation, frame,
                 Slider<DisplayAnimationDataHolder>("fpsSlider", "settings.frequency", 1, 10, [](DisplayAnimationDataHolder& h) { return h.fps; },
                                                    [](DisplayAnimationDataHolder& h, int v) { h.fps = v; }, Unit("settings.unit.per_second")),
                 Slider<DisplayAnimationDataHolder>("repeatsSlider", "settings.repeat", 1, 10, [](DisplayAnimationDataHolder& h) { return h.repeats; },
                                                    [](DisplayAnimationDataHolder& h, int v) { h.repeats = v; }),
                 Switch<DisplayAnimationDataHolder>("reverse", "settings.reverse", &DisplayAnimationDataHolder::reverse),
                 InRow(Rotate<DisplayAnimationDataHolder>()), InRow(reset), InRow(play)};
  form.previewSeconds = kDisplayCooldown;
  form.preview = [](KindPanel& p) {
    auto* h = p.Holder<DisplayAnimationDataHolder>();
    FlowMatrix16FramePtr f = CurrentFrame(p);
    if (!h || !f || p.ProgramRuns()) return;
    if (AnimationPlays(p)) {
      // Marking the panel as changed keeps the still preview pending; simply returning would lose
      // an edit made while the animation plays.
      p.MarkChanged();  // shown once the animation is over
      return;
    }
    if (f->Empty()) ZukiInterface::DisplayStop(p.elementIndex());
    else DisplayDataHolder::SendPicture(DisplayDataHolder::PreviewId, p.elementIndex(), *f->values, h->rotation, DisplayDataHolder::TimeForever);
  };
  form.open = [](KindPanel& p) {
    // The handler holds a handle instead of a pointer, so an answer that comes after the panel is
    // gone finds null and is dropped.
    p.Keep(ZukiInterface::ActionResponseEvent.Subscribe([ref = p.handle()](std::uint8_t id, std::uint8_t) {
      KindPanel* panel = ref.Get();
      // Only the answer to a preview under way ends it.
      if (!panel || id != kAnimationPreviewId || !panel->state["playing"]) return;
      panel->state["playing"] = 0;
      // Asks for a new preview, which puts the chosen frame back on the display after the
      // animation.
      panel->MarkChanged();
    }));
  };
  form.edited = [](KindPanel& p) {
    // Switching between a painted and a built-in animation changes what can be edited, so each
    // edit refreshes the form: a built-in one shows its grid in grey and hides the frame choice
    // and the clear button.
    p.Refill();
    if (const FieldView* v = p.View("ledScreen"))
      if (auto* painterWidget = kit::Ref(v->painter, "FieldView.painter")) painterWidget->SetColor(Painted(p) ? engine::Color::White() : FlowMatrixSelector::grey);
    p.ShowRow("frame", Painted(p));
    p.ShowRow("reset", Painted(p));
  };
  form.close = [](KindPanel& p) { ZukiInterface::DisplayStop(p.elementIndex()); };
  return form;
}

}  // namespace

// ---- rows

std::vector<KindEntry> smkinds::DisplayKinds() {
  // Each entry joins a kind key to its holder class, the module it needs and its panel. The key is
  // also the type saved in a tile's record, so changing it would affect existing files. The forms
  // are built anew on each call.
  constexpr auto Display = kit::Kind::Display;
  return {
      ActionKind<DisplayDataHolder>({.key = "display", .sprite = "action_display", .textKey = "kind.action.display", .kind = Display,
                                     .module = ModuleType::LedDisplay, .dock = DockGroup::Lights, .form = DisplayPanel()}),
      ActionKind<DisplayTextDataHolder>({.key = "displaytext", .sprite = "action_display_text", .textKey = "kind.action.displaytext",
                                         .kind = Display, .module = ModuleType::LedDisplay, .dock = DockGroup::Lights, .form = DisplayTextPanel()}),
      ActionKind<DisplayAnimationDataHolder>({.key = "displayanimation", .sprite = "action_display_animation",
                                              .textKey = "kind.action.displayanimation", .kind = Display,
                                              .module = ModuleType::LedDisplay, .dock = DockGroup::Lights, .form = DisplayAnimationPanel()}),
  };
}
