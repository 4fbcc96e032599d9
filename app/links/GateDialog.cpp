#include "app/links/GateDialog.h"

#include <algorithm>

#include "ui/kit/Build.h"
#include "ui/kit/Density.h"
#include "ui/kit/Layers.h"

namespace Zukiworks::Orrery {
namespace {
constexpr float kWidthMm = 100;
constexpr float kShortScreenMm = 80;
}  // namespace

ParentalGate* BuildGateDialog(engine::GameObject* dialogLayer, const GateDialogDef& def) {
  auto dialog = kit::Dialog(dialogLayer, {.name = "ParentalGate",
                                          .title = kit::Text::Key("gate.title"),
                                          .body = kit::Text::Key("gate.hint"),
                                          .button = kit::Text::Key("gate.cancel"),
                                          .widthMm = kWidthMm});
  // The kit sizes a dialog by its layer's rectangle, which has no size yet while the screen is
  // built; the screen's size in millimetres is known already.
  const float widthMm = std::min(kWidthMm, kit::ScreenMm(dialogLayer).x - 2 * kit::Size::MarginMm);
  auto* rootRect = dialog.root->rectTransform<engine::RectTransform>();
  rootRect->SetSizeDelta({kit::Mm(dialogLayer, widthMm), rootRect->sizeDelta().y});
  kit::SetBox(dialog.body->gameObject(), {.heightMm = kit::Type::BodyMm * 2.6f});
  // On a short screen (a phone held sideways) the question speaks for itself: the hint goes.
  if (kit::ScreenMm(dialogLayer).y < kShortScreenMm) dialog.body->gameObject()->SetActive(false);
  // Cancelling is not the main action: a plain button of tap size.
  kit::SetBox(dialog.button->gameObject()->parent(), {.heightMm = kit::Size::TapMm});
  kit::SetBox(dialog.button->gameObject(), {.widthMm = 50, .minWidthMm = 40, .minHeightMm = kit::Size::TapMm});
  dialog.button->gameObject()->GetComponent<engine::Image>()->SetColor(kit::RoleColour(kit::Role::Secondary));

  // The question and the answer's boxes on one line, between the hint and the button.
  auto* card = dialog.title->gameObject()->parent();
  auto* row = kit::Group(card, "Question", {.axis = kit::Axis::Row, .spacingMm = kit::Size::GapMm, .expandCross = false}, {.heightMm = 13});
  row->SetSiblingIndex(dialog.body->gameObject()->siblingIndex() + 1);
  ParentalGateView view;
  view.problem = kit::Label(row, {.name = "Problem", .style = kit::TextStyle::Value, .box = {.widthMm = 34, .heightMm = 12}})->ref<engine::Text>();
  auto* answer = kit::Panel(row, {.name = "Answer", .colour = {1, 1, 1, 0}, .sprite = "", .catchesTaps = true,
                                  .box = {.widthMm = def.digits * 11.5f, .heightMm = 13}});
  kit::AddGroup(answer->gameObject(), {.axis = kit::Axis::Row, .spacingMm = 1.5f, .expandCross = true});
  for (int i = 0; i < def.digits; ++i) {
    auto* box = kit::Panel(answer->gameObject(), {.name = "Digit" + std::to_string(i), .colour = kit::Palette::Field(), .box = kit::Fixed(10, 13)});
    view.digits.push_back(kit::Label(box->gameObject(), {.name = "Text", .style = kit::TextStyle::Value})->ref<engine::Text>());
  }
  // The field's own text is never drawn: the boxes show what was typed.
  auto* typed = kit::Label(answer->gameObject(), {.name = "Typed", .colour = {0, 0, 0, 0}, .box = {.ignoreLayout = true}});
  auto* input = answer->gameObject()->AddComponent<engine::InputField>();
  input->textComponent = typed->ref<engine::Text>();
  input->caretColor = {0, 0, 0, 0};
  view.input = input->ref<engine::InputField>();
  view.close = dialog.button->ref<engine::Button>();

  dialog.root->SetActive(false);
  return dialog.root->AddComponent<ParentalGate>(std::move(view));
}

}  // namespace Zukiworks::Orrery
