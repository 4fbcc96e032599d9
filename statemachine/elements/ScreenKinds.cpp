// The 8x8 LED matrix kinds: "screen" and "screentext"; and the checks the LED kinds share.
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "link/ZukiInterface.h"
#include "statemachine/display/MatrixFont.h"
#include "statemachine/elements/Catalogue.h"
#include "statemachine/elements/CommandValues.h"
#include "statemachine/elements/PictureRows.h"
#include "statemachine/elements/ScreenDataHolders.h"

namespace {
constexpr int kEndlessAbove = 10;
}  // namespace

int LedValues::Rotation(int rotation, const std::string& kind) {
  const int turned = ((rotation % 4) + 4) % 4;
  if (turned != rotation)
    engine::Log::Warning("Rotation " + std::to_string(rotation) + " of \"" + kind + "\" taken as " + std::to_string(turned));
  return turned;
}

std::string LedValues::Text(const std::string& text, std::size_t maxCharacters, const std::string& kind) {
  if (engine::Utf8Length(text) <= maxCharacters) return text;
  engine::Log::Warning("Text of \"" + kind + "\" cut to " + std::to_string(maxCharacters) + " characters");
  return engine::Utf8Prefix(text, maxCharacters);
}

std::vector<std::uint8_t> LedValues::TextBytes(const std::string& text) { return engine::AsciiBytes(text); }

// ---- picture

std::optional<StateMachine::ActionValue> ScreenDataHolder::CompileAction() const {
  const MatrixGlyph bytes = ByteValueFromMatrix(*matrix(), rotation);
  const int ms = time <= kEndlessAbove ? CommandValues::Times(time, 1000) : MATRIX_TIME_MAX;
  return StateMachine::act::MatrixPicture{elementNumber(), StateMachine::Bytes(bytes.begin(), bytes.end()), ms};
}

// ---- scrolling text

namespace {

// "screentext": older files may lack the text, which is then left out again.
struct ScreenTextFields {
  int repeat = 0, rate = 0, rotation = 0;
  std::optional<std::string> text;
  void Visit(XmlFieldVisitor& v) {
    v.Field("repeat", repeat);
    v.Field("rate", rate);
    v.Field("rotation", rotation);
    v.Field("text", text);
  }
};
using ScreenTextActionXml = KindRecord<ActionXml, ScreenTextFields, "ScreenTextActionXml">;

// repeat: above 10 shown as endless and sent unchanged; rate: scrolling speed, sent unchanged;
// rotation: orientation 0 to 3, sent unchanged.
// The text: at most 28 characters, what 0xA7 and 0xA8 carry together.
class ScreenTextDataHolder : public TextHolder<ScreenTextActionXml, 28> {
public:
  ScreenTextDataHolder() { repeat = rate = 1; }

  std::optional<StateMachine::ActionValue> CompileAction() const override {
    return StateMachine::act::MatrixText{elementNumber(), rotation, repeat, rate, LedValues::TextBytes(text)};
  }
};

}  // namespace

// ---- panels

namespace {

using namespace fields;

// Each picture panel previews on its module while open and blanks it when it closes; previews wait
// while a program runs, so a preview's answer can never be taken for a running action's.

constexpr float kMatrixCooldown = 0.05f;

void SendMatrix(const MatrixGlyph& glyph, int index) { ZukiInterface::SetMatrix(ZukiInterface::Bytes(glyph.begin(), glyph.end()), index); }

// The first character's glyph, blank for one the font lacks.
MatrixGlyph FirstGlyph(const std::string& text) {
  if (text.empty()) return {};
  return MatrixFont::GlyphFor(static_cast<unsigned char>(text[0]));
}

PanelForm ScreenPanel() {
  PanelForm form{.titleKey = "kind.action.screen"};
  form.fields = {Painter<ScreenDataHolder>("ledScreen", 8),
                 PictureTime("timeSlider", [](DataHolder& h) { return &dynamic_cast<ScreenDataHolder&>(h).time; }),
                 Note("tools", ""), InRow(Rotate<ScreenDataHolder>()), InRow(Clear<ScreenDataHolder>(8))};
  form.previewSeconds = kMatrixCooldown;
  form.preview = [](KindPanel& p) {
    auto* h = p.Holder<ScreenDataHolder>();
    if (!h || p.ProgramRuns()) return;
    SendMatrix(ScreenDataHolder::ByteValueFromMatrix(*h->matrix(), h->rotation), p.elementIndex());
  };
  form.close = [](KindPanel& p) { SendMatrix({}, p.elementIndex()); };
  return form;
}

PanelForm ScreenTextPanel() {
  PanelForm form{.titleKey = "kind.action.screentext"};
  form.fields = TextRows<ScreenTextDataHolder>();
  form.fields.push_back(Slider<ScreenTextDataHolder>("repeatSlider", "settings.repeat", 1, 11, [](ScreenTextDataHolder& h) { return h.repeat; },
                                                     [](ScreenTextDataHolder& h, int v) { h.repeat = v; }, Endless(10)));
  form.fields.push_back(RateSlider<ScreenTextDataHolder>());
  form.previewSeconds = 0;  // the first glyph shows with every edit
  form.preview = [](KindPanel& p) {
    auto* h = p.Holder<ScreenTextDataHolder>();
    if (!h || p.ProgramRuns()) return;
    SendMatrix(MatrixFont::RotateMatrix(FirstGlyph(h->text), h->rotation), p.elementIndex());
  };
  form.close = [](KindPanel& p) { SendMatrix({}, p.elementIndex()); };
  return form;
}

}  // namespace

// ---- rows

std::vector<KindEntry> smkinds::ScreenKinds() {
  return {
      ActionKind<ScreenDataHolder>({.key = "screen", .sprite = "action_screen", .textKey = "kind.action.screen", .kind = kit::Kind::Display,
                                    .module = ModuleType::LedMatrix, .dock = DockGroup::Lights, .form = ScreenPanel()}),
      ActionKind<ScreenTextDataHolder>({.key = "screentext", .sprite = "action_screen_text", .textKey = "kind.action.screentext",
                                        .kind = kit::Kind::Display, .module = ModuleType::LedMatrix, .dock = DockGroup::Lights, .form = ScreenTextPanel()}),
  };
}
