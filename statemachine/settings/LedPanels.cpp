// The 8x8 matrix's pictures and texts and the 16x16 display's pictures, texts and animations.
// Each previews on its module while open and blanks it when it closes; previews wait while a
// program runs, so a preview's answer can never be taken for a running action's.
#include "engine/scene/Scene.h"
#include "link/ZukiInterface.h"
#include "statemachine/display/MatrixFont.h"
#include "statemachine/editor/WorkspaceCode.h"
#include "statemachine/elements/DisplayDataHolders.h"
#include "statemachine/elements/ScreenDataHolders.h"
#include "statemachine/settings/DisplayGallery.h"
#include "statemachine/settings/FieldHelpers.h"
#include "statemachine/settings/KindPanels.h"

namespace {

using namespace fields;
using Side = Catalogue::Side;

constexpr float kMatrixCooldown = 0.05f;
constexpr float kDisplayCooldown = 0.2f;

bool ProgramRuns() {
  auto* workspace = engine::Scene::FindObjectOfType<WorkspaceCode>();
  return workspace && workspace->Running();
}

void SendMatrix(const MatrixGlyph& glyph, int index) { ZukiInterface::SetMatrix(ZukiInterface::Bytes(glyph.begin(), glyph.end()), index); }

// The first character's glyph, blank for one the font lacks.
MatrixGlyph FirstGlyph(const std::string& text) {
  if (text.empty()) return {};
  return MatrixFont::GlyphFor(static_cast<unsigned char>(text[0]));
}

template <class H>
Field Rotate() {
  return Button("rotate", "settings.rotate", "action_turn", [](FieldPanel& p) {
    if (H* h = p.Holder<H>()) h->rotation = (h->rotation + 1) % 4;
    p.state["force"] = 1;
  });
}

template <class H>
Field Clear(int size) {
  return Button("reset", "settings.clear", "close_light", [size](FieldPanel& p) {
    if (H* h = p.Holder<H>()) h->SetMatrix(MakeGrid(size, size));
    p.Refill();
  });
}

Field PictureTime(const char* name, int* (*time)(DataHolder&)) {
  return Slider<DataHolder>(name, "settings.time", 0, 11, [time](DataHolder& h) { return *time(h); }, [time](DataHolder& h, int v) { *time(h) = v; },
                            Unit("settings.unit.seconds", 10));
}

PanelSpec ScreenPanel() {
  PanelSpec spec{.titleKey = "kind.action.screen"};
  spec.fields = {Painter<ScreenDataHolder>("ledScreen", 8),
                 PictureTime("timeSlider", [](DataHolder& h) { return &dynamic_cast<ScreenDataHolder&>(h).time; }),
                 Note("tools", ""), InRow(Rotate<ScreenDataHolder>()), InRow(Clear<ScreenDataHolder>(8))};
  spec.previewSeconds = kMatrixCooldown;
  spec.preview = [](FieldPanel& p) {
    auto* h = p.Holder<ScreenDataHolder>();
    if (!h || ProgramRuns()) return;
    SendMatrix(ScreenDataHolder::ByteValueFromMatrix(*h->matrix(), h->rotation), p.elementIndex());
  };
  spec.close = [](FieldPanel& p) { SendMatrix({}, p.elementIndex()); };
  return spec;
}

PanelSpec ScreenTextPanel() {
  PanelSpec spec{.titleKey = "kind.action.screentext"};
  spec.fields = {Text<ScreenTextDataHolder>("text", "settings.text", ScreenTextDataHolder::MaxTextBytes, &ScreenTextDataHolder::text),
                 InRow(Rotate<ScreenTextDataHolder>()),
                 Slider<ScreenTextDataHolder>("repeatSlider", "settings.repeat", 1, 11, [](ScreenTextDataHolder& h) { return h.repeat; },
                                              [](ScreenTextDataHolder& h, int v) { h.repeat = v; }, Endless(10)),
                 Slider<ScreenTextDataHolder>("rateSlider", "settings.rate", 1, 10, [](ScreenTextDataHolder& h) { return h.rate; },
                                              [](ScreenTextDataHolder& h, int v) { h.rate = v; })};
  spec.previewSeconds = 0;  // the first glyph shows with every edit
  spec.preview = [](FieldPanel& p) {
    auto* h = p.Holder<ScreenTextDataHolder>();
    if (!h || ProgramRuns()) return;
    SendMatrix(MatrixFont::RotateMatrix(FirstGlyph(h->text), h->rotation), p.elementIndex());
  };
  spec.close = [](FieldPanel& p) { SendMatrix({}, p.elementIndex()); };
  return spec;
}

PanelSpec DisplayPanel() {
  PanelSpec spec{.titleKey = "kind.action.display"};
  spec.fields = {Painter<DisplayDataHolder>("ledScreen", 16)};
  for (Field& f : GalleryFields()) spec.fields.push_back(std::move(f));
  for (Field f : {PictureTime("timeSlider", [](DataHolder& h) { return &dynamic_cast<DisplayDataHolder&>(h).time; }), Note("tools", ""),
                  InRow(Rotate<DisplayDataHolder>()), InRow(Clear<DisplayDataHolder>(16))})
    spec.fields.push_back(std::move(f));
  spec.previewSeconds = kDisplayCooldown;
  spec.preview = [](FieldPanel& p) {
    auto* h = p.Holder<DisplayDataHolder>();
    if (!h || ProgramRuns()) return;
    if (!h->matrix()->Any()) ZukiInterface::DisplayStop(p.elementIndex());
    else DisplayDataHolder::SendPicture(DisplayDataHolder::PreviewId, p.elementIndex(), *h->matrix(), h->rotation, DisplayDataHolder::TimeForever);
  };
  spec.open = OpenGallery;
  spec.edited = GalleryFollowsEdit;
  spec.close = [](FieldPanel& p) { ZukiInterface::DisplayStop(p.elementIndex()); };
  return spec;
}

PanelSpec DisplayTextPanel() {
  PanelSpec spec{.titleKey = "kind.action.displaytext"};
  spec.fields = {Text<DisplayTextDataHolder>("text", "settings.text", DisplayTextDataHolder::MaxTextBytes, &DisplayTextDataHolder::text),
                 InRow(Rotate<DisplayTextDataHolder>()),
                 Slider<DisplayTextDataHolder>("rateSlider", "settings.rate", 1, 10, [](DisplayTextDataHolder& h) { return h.rate; },
                                               [](DisplayTextDataHolder& h, int v) { h.rate = v; })};
  spec.previewSeconds = 0;
  // The first glyph in the middle of the display, sent when it changes or the text is turned.
  spec.preview = [](FieldPanel& p) {
    auto* h = p.Holder<DisplayTextDataHolder>();
    if (!h || ProgramRuns()) return;
    const int ch = h->text.empty() ? 0 : static_cast<unsigned char>(h->text[0]);
    const int shown = ch >= 32 && ch <= 126 ? ch : 0;
    if (shown == p.state["oldChar"] && !p.state["force"]) return;
    p.state["oldChar"] = shown;
    p.state["force"] = 0;
    const MatrixGlyph glyph = MatrixFont::GlyphFor(shown);
    BoolGrid grid(16, 16);
    for (int i = 0; i < 8; ++i)
      for (int j = 0; j < 8; ++j)
        if ((glyph[i] >> j) & 1) grid.Set(i + 4, j + 4, true);
    // Two turns set the glyph upright in the display's line order, then the orientation.
    DisplayDataHolder::SendPicture(DisplayDataHolder::PreviewId, p.elementIndex(), grid, (6 - h->rotation) % 4, DisplayDataHolder::TimeForever);
  };
  spec.close = [](FieldPanel& p) { ZukiInterface::DisplayStop(p.elementIndex()); };
  return spec;
}

}  // namespace

std::vector<KindPanel> LedPanels() {
  std::vector<KindPanel> out;
  out.push_back({Side::Action, "screen", ScreenPanel()});
  out.push_back({Side::Action, "screentext", ScreenTextPanel()});
  out.push_back({Side::Action, "display", DisplayPanel()});
  out.push_back({Side::Action, "displaytext", DisplayTextPanel()});
  return out;
}
