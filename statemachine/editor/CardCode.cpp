#include "statemachine/editor/CardCode.h"

#include <filesystem>

#include "projects/Card.h"
#include "projects/StandardCard.h"
#include "statemachine/editor/ProjectCodeController.h"
#include "ui/kit/Build.h"
#include "ui/kit/Text.h"

void CardCodeDate::Start() {
  auto* card = gameObject()->GetComponentInParent<Zukiworks::Orrery::Card>(true);
  engine::Text* label = date.Get();
  if (!card || !label) return;
  std::error_code ec;
  const auto written = std::filesystem::last_write_time(card->xml().path, ec);
  if (ec) {
    label->gameObject()->SetActive(false);  // no file (yet): no date
    return;
  }
  // The file clock's epoch differs from the system clock's: carry the time over through "now".
  const auto when = std::chrono::time_point_cast<std::chrono::system_clock::duration>(
      written - std::filesystem::file_time_type::clock::now() + std::chrono::system_clock::now());
  kit::SetText(label, kit::Text::Plain(CodeCardDate(when)));
}

Zukiworks::Orrery::CardView CardCode(engine::GameObject* parent) {
  Zukiworks::Orrery::CardView view = Zukiworks::Orrery::StandardCard(parent, {.placeholderSprite = "tab_code"});
  engine::GameObject* card = view.root.Get();
  auto* label = kit::Label(card, {.name = "Date", .style = kit::TextStyle::Caption, .colour = kit::Palette::InkSoft(),
                                  .align = engine::TextAnchor::MiddleLeft, .box = {.heightMm = 4, .minHeightMm = 4}});
  card->AddComponent<CardCodeDate>()->date = label->ref<engine::Text>();
  return view;
}
