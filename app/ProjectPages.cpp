/*
 * Builds one project page of the hub: a header row with the title, and below it either the page's
 * content or a card that invites the child. PageContent decides which, and kPages supplies the
 * texts and the picture by page index. The code and live project pages also get an edit button,
 * whose label goes into the view for the hub.
 */
#include <array>

#include "app/HubLook.h"
#include "handover/Handover.h"
#include "app/HubPages.h"
#include "app/HubParts.h"
#include "app/VuDoziv.h"
#include "ui/kit/Bind.h"
#include "ui/kit/Build.h"

namespace hub {
namespace {
// The title and note are vocabulary keys and the picture is a sprite name. The blank entry 0 keeps
// table index and page index equal. A PageCount above the five rows would leave null pointers in
// the extra entries.
struct PageLook {
  const char* title;
  const char* note;
  const char* picture;
};
// Pages 1 to 4; each shows what it will hold until its editor's project list is there.
constexpr std::array<PageLook, hublook::PageCount> kPages = {{
    {"", "", ""},
    {"hub.workshops.title", "hub.workshops.note", "tab_workshop"},
    {"hub.code.title", "hub.code.note", "tab_code"},
    {"hub.live.title", "hub.live.note", "tab_live"},
    {"hub.flow.title", "hub.flow.note", "tab_flow"},
}};
}  // namespace

// The index goes into kPages unchecked, so it must lie between 0 and PageCount - 1. BuildHubScreen
// calls this before hub->Bind(view), so the label handles written here are in the view by then.
void BuildProjectPage(engine::GameObject* page, int index, VuDoziv* hub, HubView& view) {
  const auto& look = kPages[static_cast<std::size_t>(index)];
  const float margin = hublook::MarginMm(page);
  kit::AddGroup(page, {.spacingMm = margin, .padMm = margin, .align = engine::TextAnchor::UpperCenter});
  auto* header = kit::Group(page, "Header", {.axis = kit::Axis::Row, .align = engine::TextAnchor::MiddleLeft, .expandCross = false},
                            {.heightMm = kit::Size::MainTapMm});
  // The flexible width takes up the free space of the row and pushes the edit button to its right
  // end.
  kit::Label(header, {.name = "Title", .text = kit::Text::Key(look.title), .style = kit::TextStyle::Title, .align = engine::TextAnchor::MiddleLeft,
                      .box = {.heightMm = kit::Size::MainTapMm, .flexibleWidth = 1}});
  if (index == handover::kCodeProjectsPage || index == handover::kLiveProjectsPage) {
    auto edit = kit::Button(header, {.name = "Edit", .text = kit::Text::Key("hub.edit"), .icon = "pencil", .role = kit::Role::Quiet, .iconMm = 5,
                                     .tintIcon = false,
                                     .box = {.widthMm = 30, .heightMm = kit::Size::TapMm, .minWidthMm = 26, .minHeightMm = kit::Size::TapMm}});
    // Each of the two pages has its own handler and label handle, so the hub can switch them
    // separately.
    if (index == handover::kCodeProjectsPage) {
      kit::Bind(edit.button->onClick, hub, &VuDoziv::ToggleEdit);
      view.editButton = edit.label->ref<engine::Text>();
    } else {
      kit::Bind(edit.button->onClick, hub, &VuDoziv::ToggleEdit2);
      view.editButtonLive = edit.label->ref<engine::Text>();
    }
  }
  if (const auto& content = PageContent(index)) {
    // The node exists at once and holds the space even when its list comes later. The late builder
    // captures content by value, since it runs after this function has returned.
    auto* place = kit::Node(page, "Content", kit::Grow());
    // The list (its cards read from the projects folder) waits for the first picture off screen.
    if (index == handover::hubPage) content(place);
    else BuildLate(place, [place, content] { content(place); });
    return;
  }
  // A page whose editor has no list yet invites all the same: a big card with the editor's picture.
  auto* card = kit::Card(page, {.name = "Empty", .group = {.spacingMm = kit::Size::GapMm, .padMm = 6}, .box = kit::Grow()});
  // The picture takes the spare height of the card, while the note keeps a fixed height of 3.2
  // times the body text size for its wrapped lines.
  kit::Picture(card, {.name = "Picture", .sprite = look.picture, .colour = kit::Palette::Navy(), .box = {.heightMm = 20, .flexibleHeight = 1}});
  kit::Label(card, {.name = "Note", .text = kit::Text::Key(look.note), .colour = kit::Palette::InkSoft(), .wrap = true,
                    .box = {.heightMm = kit::Type::BodyMm * 3.2f}});
}

}  // namespace hub
