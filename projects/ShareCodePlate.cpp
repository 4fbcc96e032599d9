/*
 * Builds the plate that shows a share's outcome: a caption, the code's line and a hidden line for
 * the reason of a failure. It fills in only the caption; the caller writes the other two through
 * the returned handles.
 */
#include "projects/ShareCodePlate.h"

#include "ui/kit/Build.h"
#include "ui/kit/Theme.h"

namespace Zukiworks::Orrery {
namespace {

constexpr float kCaptionMm = 3.6f;  // the caption's line
constexpr float kCodeMm = 5.5f;     // the share code's line
constexpr float kReasonMm = 8;      // two short lines of why a share failed
constexpr float kPadMm = 1;

}  // namespace

ShareCodePlateView ShareCodePlate(engine::GameObject* parent, float minWidthMm) {
  // 2 x 1 + 3.6 + 5.5 + 8 = 19.1 mm. The reason's 8 mm count even while it is hidden, so showing
  // it does not change the plate's height.
  const float heightMm = 2 * kPadMm + kCaptionMm + kCodeMm + kReasonMm;
  auto* plate = kit::Panel(parent, {.name = "ShareCode", .colour = kit::Palette::Field(),
                                    .box = {.heightMm = heightMm, .minWidthMm = minWidthMm, .minHeightMm = heightMm, .flexibleWidth = 1}});
  kit::AddGroup(plate->gameObject(), {.spacingMm = 0, .padMm = kPadMm, .align = engine::TextAnchor::UpperCenter});
  kit::Label(plate->gameObject(), {.name = "Caption", .text = kit::Text::Key("share_code"), .style = kit::TextStyle::Caption,
                                   .colour = kit::Palette::InkSoft(), .box = {.heightMm = kCaptionMm, .minHeightMm = kCaptionMm}});
  // The one line with a flexible height: while the reason is inactive it fills that room too, 13.5
  // mm in all, and goes back to 5.5 mm when the reason appears.
  engine::Text* code = kit::Label(plate->gameObject(), {.name = "Code", .style = kit::TextStyle::Body, .bold = true,
                                                        .box = {.minHeightMm = kCodeMm, .flexibleHeight = 1}});
  engine::Text* reason = kit::Label(plate->gameObject(), {.name = "ShareReason", .style = kit::TextStyle::Caption, .colour = kit::Palette::RedInk(),
                                                          .wrap = true, .box = {.heightMm = kReasonMm, .minHeightMm = kReasonMm}});
  // Whoever writes a reason must also activate this object, or the text stays unseen.
  reason->gameObject()->SetActive(false);
  return {.plate = plate->gameObject()->ref(), .code = code->ref<engine::Text>(), .reason = reason->ref<engine::Text>()};
}

}  // namespace Zukiworks::Orrery
