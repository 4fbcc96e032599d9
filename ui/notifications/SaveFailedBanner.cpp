/*
 * Ties an editor's save to a visible banner. BuildSaveFailedBanner makes the strip once and leaves
 * it inactive; the caller then hands that object to Attempt with each save. Attempt maps the
 * recorded write failure to a text key, logs it, and shows or hides the strip by the save's
 * result.
 */
#include "ui/notifications/SaveFailedBanner.h"

#include "engine/core/Log.h"
#include "ui/kit/Build.h"
#include "ui/kit/Text.h"

namespace ui {

const char* SaveFailedBanner::TextKey(engine::WriteFailure cause) {
  switch (cause) {
    case engine::WriteFailure::NoRoom:
      return "save.failed.no_room";
    case engine::WriteFailure::NotAllowed:
      return "save.failed.not_allowed";
    // None ends here too: a save can return false with no write failure on record and still needs
    // a text.
    case engine::WriteFailure::None:
    case engine::WriteFailure::Other:
      break;
  }
  return "save.failed.other";
}

void SaveFailedBanner::Show(engine::WriteFailure cause) {
  cause_ = cause;
  if (auto* text = text_.Get()) kit::SetText(text, kit::Text::Key(TextKey(cause)));
  // Last among its siblings: drawn over the editor's controls, pop-ups and layers made after it.
  gameObject()->transform().SetAsLastSibling();
  gameObject()->SetActive(true);
}

void SaveFailedBanner::Hide() { gameObject()->SetActive(false); }

bool SaveFailedBanner::shown() const { return gameObject()->activeSelf(); }

bool SaveFailedBanner::Attempt(engine::GameObject* banner, const std::function<bool()>& save) {
  // Cleared before the save, or a cause left by an earlier write could be reported for this one.
  engine::Storage::ClearWriteFailure();
  const bool saved = save();
  // Without a banner the save has still run, and a failure is still logged and returned.
  auto* component = banner ? banner->GetComponent<SaveFailedBanner>() : nullptr;
  if (saved) {
    if (component) component->Hide();
    return true;
  }
  const engine::WriteFailure cause = engine::Storage::LastWriteFailure();
  engine::Log::Warning(std::string("The program was not saved; the editor stays open (") + TextKey(cause) + ")");
  if (component) component->Show(cause);
  return false;
}

engine::GameObject* BuildSaveFailedBanner(engine::GameObject* canvas, const SaveFailedBannerDef& def) {
  // With an inset of 10 and a height of 16 the vertical offsets are -27 and -11: a strip 16 mm
  // high, 1 mm below the bar.
  auto* panel = kit::Panel(canvas, {.name = "SaveFailed", .colour = kit::Palette::Red(), .catchesTaps = true,
                                    .place = {.anchorMin = {0.2f, 1}, .anchorMax = {0.8f, 1},
                                              .offsetMinMm = {0, -def.topInsetMm - def.heightMm - 1},
                                              .offsetMaxMm = {0, -def.topInsetMm - 1}}});
  engine::Text* text = kit::Label(panel->gameObject(), {.name = "Text", .text = kit::Text::Key("save.failed.other"),
                                                        .colour = kit::Palette::OnColour(), .wrap = true,
                                                        .place = {.offsetMinMm = {3, 1}, .offsetMaxMm = {-3, -1}}});
  engine::GameObject* root = panel->gameObject();
  root->AddComponent<SaveFailedBanner>(text->ref<engine::Text>());
  root->SetActive(false);
  return root;
}

}  // namespace ui
