/*
 * Builds a labelled input row out of kit parts: a tappable panel holds an optional caption and a
 * text label, and an InputField on the same panel edits that label.
 */
#include "app/firmware/FirmwareWidgets.h"

#include "ui/kit/Build.h"

namespace firmware {

engine::InputField* FirmwareField(engine::GameObject* parent, const std::string& name, const std::string& hintKey, bool password) {
  auto* box = kit::Panel(parent, {.name = name, .colour = kit::Palette::Field(), .catchesTaps = true,
                                  .box = {.heightMm = kit::Size::TapMm, .minHeightMm = kit::Size::TapMm, .flexibleWidth = 1}});
  kit::AddGroup(box->gameObject(), {.axis = kit::Axis::Row, .padMm = 2});
  // An empty key adds no caption, so the text label, the only flexible child, gets the whole row.
  if (!hintKey.empty())
    kit::Label(box->gameObject(), {.name = "Hint", .text = kit::Text::Key(hintKey), .style = kit::TextStyle::Caption,
                                   .colour = kit::Palette::InkSoft(), .align = engine::TextAnchor::MiddleLeft, .box = {.widthMm = 18}});
  auto* text = kit::Label(box->gameObject(), {.name = "Text", .align = engine::TextAnchor::MiddleLeft, .ellipsis = false,
                                              .box = {.flexibleWidth = 1}});
  auto* field = box->gameObject()->AddComponent<engine::InputField>();
  // The field writes into this label.
  field->textComponent = text->ref<engine::Text>();
  if (password) field->contentType = engine::InputField::ContentType::Password;
  return field;
}

}  // namespace firmware
