// The 8x8 matrix's pictures and texts and the 16x16 display's pictures, texts and animations.
// Each previews on its module while open and blanks it when it closes; previews wait while a
// program runs, so a preview's answer can never be taken for a running action's.
#include <algorithm>

#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "link/ZukiPlugin.h"
#include "link/ZukiInterface.h"
#include "statemachine/display/MatrixFont.h"
#include "statemachine/editor/WorkspaceCode.h"
#include "statemachine/elements/DisplayDataHolders.h"
#include "statemachine/elements/ScreenDataHolders.h"
#include "statemachine/settings/DisplayGallery.h"
#include "statemachine/settings/FieldHelpers.h"
#include "statemachine/settings/KindPanels.h"
#include "ui/matrix/FlowMatrixSelector.h"

namespace {

using namespace fields;

// Shortest time in seconds between two previews. Edits that come faster are merged, and the next
// preview shows the newest state: at most 20 a second for the matrix, 5 for the display.
constexpr float kMatrixCooldown = 0.05f;
constexpr float kDisplayCooldown = 0.2f;

// Looks the workspace up on each call, so no pointer to it can go stale. Without a workspace in
// the scene no program counts as running and previews go out.
bool ProgramRuns() {
  auto* workspace = engine::Scene::FindObjectOfType<WorkspaceCode>();
  return workspace && workspace->Running();
}

// The close steps pass a default glyph to blank the matrix.
void SendMatrix(const MatrixGlyph& glyph, int index) { ZukiInterface::SetMatrix(ZukiInterface::Bytes(glyph.begin(), glyph.end()), index); }

// The first character's glyph, blank for one the font lacks.
MatrixGlyph FirstGlyph(const std::string& text) {
  // An empty text has no first character to read, so it gets the default glyph.
  if (text.empty()) return {};
  // The cast keeps bytes from 128 up positive where char is signed: 0xC3 is looked up as 195, not
  // -61. Only one byte is read, so a character of several bytes is judged by its first.
  return MatrixFont::GlyphFor(static_cast<unsigned char>(text[0]));
}

// Works for any holder with a rotation field, counted in quarter turns from 0 to 3, with 3 going
// back to 0. The picture itself is not changed; the previews apply the turn when they send. The
// force flag is for the display text's preview, which would otherwise skip sending because the
// character is the same.
template <class H>
Field Rotate() {
  return Button("rotate", "settings.rotate", "action_turn", [](FieldPanel& p) {
    if (H* h = p.Holder<H>()) h->rotation = (h->rotation + 1) % 4;
    p.state["force"] = 1;
  });
}

// Gives the holder a new grid instead of wiping the current one, which may be shared with a
// gallery entry that other tiles have picked too. The size must be the one the panel's painter
// uses. The refill then shows the empty grid in the painter.
template <class H>
Field Clear(int size) {
  return Button("reset", "settings.clear", "close_light", [size](FieldPanel& p) {
    if (H* h = p.Holder<H>()) h->SetMatrix(MakeGrid(size, size));
    p.Refill();
  });
}

// The time fields sit in two holder classes, so the slider works on the base class and reaches the
// field through the given function. That function must return a valid pointer, and its reference
// cast throws std::bad_cast when the holder is of another class.
Field PictureTime(const char* name, int* (*time)(DataHolder&)) {
  return Slider<DataHolder>(name, "settings.time", 0, 11, [time](DataHolder& h) { return *time(h); }, [time](DataHolder& h, int v) { *time(h) = v; },
                            Unit("settings.unit.seconds", 10));
}

// The form's functions get the panel as an argument because one form serves the panels built from
// it; what belongs to a single panel stays in its holder or its state map.
PanelForm ScreenPanel() {
  PanelForm form{.titleKey = "kind.action.screen"};
  form.fields = {Painter<ScreenDataHolder>("ledScreen", 8),
                 PictureTime("timeSlider", [](DataHolder& h) { return &dynamic_cast<ScreenDataHolder&>(h).time; }),
                 Note("tools", ""), InRow(Rotate<ScreenDataHolder>()), InRow(Clear<ScreenDataHolder>(8))};
  form.previewSeconds = kMatrixCooldown;
  form.preview = [](FieldPanel& p) {
    auto* h = p.Holder<ScreenDataHolder>();
    // A panel may have no holder of this class, in which case there is no picture to send.
    if (!h || ProgramRuns()) return;
    SendMatrix(ScreenDataHolder::ByteValueFromMatrix(*h->matrix(), h->rotation), p.elementIndex());
  };
  form.close = [](FieldPanel& p) { SendMatrix({}, p.elementIndex()); };
  return form;
}

PanelForm ScreenTextPanel() {
  PanelForm form{.titleKey = "kind.action.screentext"};
  form.fields = {Text<ScreenTextDataHolder>("text", "settings.text", ScreenTextDataHolder::MaxTextBytes, &ScreenTextDataHolder::text),
                 InRow(Rotate<ScreenTextDataHolder>()),
                 Slider<ScreenTextDataHolder>("repeatSlider", "settings.repeat", 1, 11, [](ScreenTextDataHolder& h) { return h.repeat; },
                                              [](ScreenTextDataHolder& h, int v) { h.repeat = v; }, Endless(10)),
                 Slider<ScreenTextDataHolder>("rateSlider", "settings.rate", 1, 10, [](ScreenTextDataHolder& h) { return h.rate; },
                                              [](ScreenTextDataHolder& h, int v) { h.rate = v; })};
  // Zero means no wait between previews.
  form.previewSeconds = 0;  // the first glyph shows with every edit
  form.preview = [](FieldPanel& p) {
    auto* h = p.Holder<ScreenTextDataHolder>();
    if (!h || ProgramRuns()) return;
    // The glyph is turned before it is sent, as the matrix receives plain bytes without an
    // orientation.
    SendMatrix(MatrixFont::RotateMatrix(FirstGlyph(h->text), h->rotation), p.elementIndex());
  };
  form.close = [](FieldPanel& p) { SendMatrix({}, p.elementIndex()); };
  return form;
}

PanelForm DisplayPanel() {
  PanelForm form{.titleKey = "kind.action.display"};
  form.fields = {Painter<DisplayDataHolder>("ledScreen", 16)};
  // The returned vector lives until the loop ends, so its fields may be moved out.
  for (Field& f : GalleryFields()) form.fields.push_back(std::move(f));
  // Elements of an initializer list are const and cannot be moved from, so the loop takes a copy
  // and moves that into the form.
  for (Field f : {PictureTime("timeSlider", [](DataHolder& h) { return &dynamic_cast<DisplayDataHolder&>(h).time; }), Note("tools", ""),
                  InRow(Rotate<DisplayDataHolder>()), InRow(Clear<DisplayDataHolder>(16))})
    form.fields.push_back(std::move(f));
  form.previewSeconds = kDisplayCooldown;
  form.preview = [](FieldPanel& p) {
    auto* h = p.Holder<DisplayDataHolder>();
    if (!h || ProgramRuns()) return;
    // A picture without a lit cell stops the display instead of being sent as a picture.
    if (!h->matrix()->Any()) ZukiInterface::DisplayStop(p.elementIndex());
    else DisplayDataHolder::SendPicture(DisplayDataHolder::PreviewId, p.elementIndex(), *h->matrix(), h->rotation, DisplayDataHolder::TimeForever);
  };
  // On opening, the tile's picture is matched against the gallery by content; if none equals it
  // and there is room, a copy joins as a new entry. Either way that entry is selected.
  form.open = OpenGallery;
  // After an edit the selected entry is brought up to date. It compares grid pointers, not
  // contents: the same pointer means the tile still shares the entry, a different one means the
  // entry takes a copy.
  form.edited = GalleryFollowsEdit;
  form.close = [](FieldPanel& p) { ZukiInterface::DisplayStop(p.elementIndex()); };
  return form;
}

// The text itself is not played here; its first character stands for it. The turn sent is (6 -
// rotation) % 4, so rotations 0, 1, 2 and 3 go out as 2, 1, 0 and 3. Starting from 6 keeps the
// difference positive for all four.
PanelForm DisplayTextPanel() {
  PanelForm form{.titleKey = "kind.action.displaytext"};
  form.fields = {Text<DisplayTextDataHolder>("text", "settings.text", DisplayTextDataHolder::MaxTextBytes, &DisplayTextDataHolder::text),
                 InRow(Rotate<DisplayTextDataHolder>()),
                 Slider<DisplayTextDataHolder>("rateSlider", "settings.rate", 1, 10, [](DisplayTextDataHolder& h) { return h.rate; },
                                               [](DisplayTextDataHolder& h, int v) { h.rate = v; })};
  form.previewSeconds = 0;
  // The first glyph in the middle of the display, sent when it changes or the text is turned.
  form.preview = [](FieldPanel& p) {
    auto* h = p.Holder<DisplayTextDataHolder>();
    if (!h || ProgramRuns()) return;
    const int ch = h->text.empty() ? 0 : static_cast<unsigned char>(h->text[0]);
    // Printable ASCII is kept and everything else, an empty text included, counts as 0. A text
    // starting with byte 195 therefore shows the same glyph as an empty one.
    const int shown = ch >= 32 && ch <= 126 ? ch : 0;
    // Typing on from "A" to "AB" leaves the first character alone and sends nothing. A key not yet
    // in the state map reads as 0, so a newly opened panel with an empty text sends nothing
    // either.
    if (shown == p.state["oldChar"] && !p.state["force"]) return;
    // Noted only after the checks above, so a preview held back by a running program is not taken
    // for one already shown.
    p.state["oldChar"] = shown;
    p.state["force"] = 0;
    const MatrixGlyph glyph = MatrixFont::GlyphFor(shown);
    BoolGrid grid(16, 16);
    // Bit j of glyph line i lights cell (i + 4, j + 4). The 8x8 glyph thus fills cells 4 to 11
    // both ways, with a margin of four cells on each side.
    for (int i = 0; i < 8; ++i)
      for (int j = 0; j < 8; ++j)
        if ((glyph[i] >> j) & 1) grid.Set(i + 4, j + 4, true);
    // Two turns set the glyph upright in the display's line order, then the orientation.
    DisplayDataHolder::SendPicture(DisplayDataHolder::PreviewId, p.elementIndex(), grid, (6 - h->rotation) % 4, DisplayDataHolder::TimeForever);
  };
  form.close = [](FieldPanel& p) { ZukiInterface::DisplayStop(p.elementIndex()); };
  return form;
}

// Sent with the play command and compared in the response handler set up on opening; both must use
// the same id or the answer is not recognised.
constexpr int kAnimationPreviewId = 119;
constexpr double kAnimationTimeout = 10;  // a preview the robot never answers gives way after this

// Returns null when there is no holder or no animation, which callers must check. The frame number
// is clamped, so a value outside the range gives the first or last frame instead of reading past
// the array.
FlowMatrix16FramePtr CurrentFrame(FieldPanel& p) {
  auto* h = p.Holder<DisplayAnimationDataHolder>();
  if (!h || !h->animation) return nullptr;
  return h->animation->frames[static_cast<std::size_t>(std::clamp(p.state["frame"], 0, FlowMatrix16Animation::FrameCount - 1))];
}

// A negative index marks the child's own animation; 0 and up are built-in ones.
bool Painted(FieldPanel& p) {
  auto* h = p.Holder<DisplayAnimationDataHolder>();
  return h && h->index < 0;
}

// While the robot plays the animation the still preview waits for its answer (id 119), for at
// most kAnimationTimeout seconds and only while the link holds.
bool AnimationPlays(FieldPanel& p) {
  if (!p.state["playing"]) return false;
  // The state map holds ints, so the start is kept in milliseconds and turned back here: 12.345 s
  // is stored as 12345.
  const double since = engine::Time::FrameTime() - p.state["playingSince"] / 1000.0;
  if (since < kAnimationTimeout && ZukiPlugin::ConnectionState() == ZukiPlugin::StateConnected) return true;
  // Asking also ends the wait: once the time is up or the link is lost the flag is cleared, and
  // later calls return at the first test.
  p.state["playing"] = 0;
  return false;
}

// Combines a still preview of the chosen frame with playback of the whole animation on the robot.
// The play button sets the playing flag, the preview holds back while it is set, and the robot's
// answer or the timeout clears it.
PanelForm DisplayAnimationPanel() {
  Field painter{.kind = FieldKind::Painter, .name = "ledScreen", .limit = 16};
  painter.getGrid = [](FieldPanel& p) -> BoolGridPtr {
    FlowMatrix16FramePtr frame = CurrentFrame(p);
    return frame ? frame->values : nullptr;
  };
  // A built-in animation is the robot's own: its thumbnail cannot be painted over.
  painter.setGrid = [](FieldPanel& p, BoolGridPtr grid) {
    // Painting on a built-in animation is dropped here, and the refill in the edited step brings
    // the painter back to the stored frame.
    FlowMatrix16FramePtr frame = CurrentFrame(p);
    if (frame && Painted(p)) frame->SetValues(*grid);
  };
  // The choice's fourth option, number 3, stands for the painted animation and is stored as
  // Painted; options 0 to 2 are stored as they are. Reading back works because a negative index
  // maps to 3 again.
  Field animation = Choice<DisplayAnimationDataHolder>(
      "animation", "", {"settings.animation_1", "settings.animation_2", "settings.animation_3", "settings.animation_painted"},
      [](DisplayAnimationDataHolder& h) { return h.index < 0 ? 3 : h.index; },
      [](DisplayAnimationDataHolder& h, int v) { h.index = v == 3 ? DisplayAnimationDataHolder::Painted : v; });
  std::vector<std::string> frames;
  for (int i = 1; i <= FlowMatrix16Animation::FrameCount; ++i) frames.push_back(std::to_string(i));
  Field frame{.kind = FieldKind::Choice, .name = "frame", .textKey = "settings.frame", .options = frames, .plainOptions = true};
  // Which frame is on view belongs to the panel, not to the program, so it is kept in the state
  // map and not in the holder. Labels count from 1 and the state from 0: choosing "3" stores 2.
  frame.get = [](FieldPanel& p) { return static_cast<float>(p.state["frame"]); };
  frame.set = [](FieldPanel& p, int v) { p.state["frame"] = v; };
  Field reset = Button("reset", "settings.clear", "close_light", [](FieldPanel& p) {
    FlowMatrix16FramePtr f = CurrentFrame(p);
    if (f && Painted(p)) f->SetValues(BoolGrid(16, 16));  // nothing to clear on a built-in one
  });
  Field play = Button("play", "settings.play", "action_screen", [](FieldPanel& p) {
    auto* h = p.Holder<DisplayAnimationDataHolder>();
    if (!h || ProgramRuns()) return;
    // The flag and start time are set before sending, so an answer is matched however soon it
    // comes.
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
  form.preview = [](FieldPanel& p) {
    auto* h = p.Holder<DisplayAnimationDataHolder>();
    FlowMatrix16FramePtr f = CurrentFrame(p);
    if (!h || !f || ProgramRuns()) return;
    // Marking the panel changed asks for this preview again after the cooldown. That repetition is
    // also what notices the timeout, as AnimationPlays is called nowhere else.
    if (AnimationPlays(p)) {
      p.MarkChanged();  // shown once the animation is over
      return;
    }
    // As with single pictures, an empty frame stops the display.
    if (f->Empty()) ZukiInterface::DisplayStop(p.elementIndex());
    else DisplayDataHolder::SendPicture(DisplayDataHolder::PreviewId, p.elementIndex(), *f->values, h->rotation, DisplayDataHolder::TimeForever);
  };
  form.open = [](FieldPanel& p) {
    // The handler holds a weak reference and tests it, so an answer that comes after the panel has
    // gone does nothing. The status is not looked at: any answer with the right id ends the wait.
    p.Keep(ZukiInterface::ActionResponseEvent.Subscribe([ref = p.ref<FieldPanel>()](std::uint8_t id, std::uint8_t) {
      FieldPanel* panel = ref.Get();
      // Only the answer to a preview under way ends it.
      if (!panel || id != kAnimationPreviewId || !panel->state["playing"]) return;
      panel->state["playing"] = 0;
      // Brings the still picture of the current frame back now that the display is free.
      panel->MarkChanged();
    }));
  };
  // Choosing another animation or frame changes what the painter must show, so the rows are filled
  // again after an edit. For a built-in animation the painter turns grey and the frame and clear
  // rows are hidden, matching the edits refused above.
  form.edited = [](FieldPanel& p) {
    p.Refill();
    if (const FieldView* v = p.View("ledScreen"))
      if (auto* painterWidget = v->painter.Get()) painterWidget->SetColor(Painted(p) ? engine::Color::White() : FlowMatrixSelector::grey);
    p.ShowRow("frame", Painted(p));
    p.ShowRow("reset", Painted(p));
  };
  form.close = [](FieldPanel& p) { ZukiInterface::DisplayStop(p.elementIndex()); };
  return form;
}

}  // namespace

// Pairs each holder class with its form. The type_info addresses may be kept, because those
// objects last as long as the program.
std::vector<KindPanel> LedPanels() {
  std::vector<KindPanel> out;
  out.push_back({&typeid(ScreenDataHolder), ScreenPanel()});
  out.push_back({&typeid(ScreenTextDataHolder), ScreenTextPanel()});
  out.push_back({&typeid(DisplayDataHolder), DisplayPanel()});
  out.push_back({&typeid(DisplayTextDataHolder), DisplayTextPanel()});
  out.push_back({&typeid(DisplayAnimationDataHolder), DisplayAnimationPanel()});
  return out;
}
