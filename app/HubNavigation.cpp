#include <array>
#include <string>

#include "app/HubLook.h"
#include "handover/Handover.h"
#include "account/ProfileScreen.h"
#include "app/HubParts.h"
#include "app/VuDoziv.h"
#include "ui/kit/Bind.h"
#include "ui/kit/Build.h"
#include "ui/kit/Density.h"

namespace hub {
namespace {
struct Tab {
  const char* key;
  const char* icon;
};
constexpr std::array<Tab, hublook::PageCount> kTabs = {{
    {"hub.tab.robot", "tab_robot"},
    {"hub.tab.workshops", "tab_workshop"},
    {"hub.tab.code", "tab_code"},
    {"hub.tab.live", "tab_live"},
    {"hub.tab.flow", "tab_flow"},
}};
}  // namespace

void BuildNavigation(engine::GameObject* root, VuDoziv* hub, HubView& view) {
  using namespace hublook;
  const float barMm = BarMm(root);
  auto* bar = kit::Panel(root, {.name = "Navigation", .colour = kit::Palette::Navy(), .sprite = "", .catchesTaps = true,
                                .place = {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .offsetMinMm = {0, -barMm}}})
                  ->gameObject();
  view.navigation = bar->ref();
  // Tabs spread evenly; each narrow enough that the chosen one, drawn larger, keeps a gap to its
  // neighbours.
  // One slot per page and one for the profile button at the bar's end.
  const float slotMm = kit::ScreenMm(root).x / (hublook::PageCount + 1);
  const float tabMm = std::min(TabWidthMm, (slotMm - kit::Size::GapMm) / ChosenTabScale);
  const float gapMm = slotMm - tabMm;
  auto* group = kit::AddGroup(bar, {.axis = kit::Axis::Row, .spacingMm = gapMm, .align = engine::TextAnchor::MiddleCenter, .expandCross = false});
  const int halfGap = static_cast<int>(kit::Mm(bar, gapMm / 2));
  group->SetPadding({halfGap, halfGap, 0, 0});
  for (int i = 0; i < hublook::PageCount; ++i) {
    const auto& tab = kTabs[static_cast<std::size_t>(i)];
    auto button = kit::Button(bar, {.name = std::string("Tab") + std::to_string(i),
                                    .text = kit::Text::Key(tab.key),
                                    .icon = tab.icon,
                                    .layout = kit::Axis::Column,
                                    .textStyle = kit::TextStyle::Caption,
                                    .iconMm = 4.5f,
                                    .padMm = 0.4f,
                                    .spacingMm = 0.4f,
                                    .box = kit::Fixed(tabMm, TabHeightMm)});
    button.background->SetColor(kit::Palette::Navy().WithAlpha(0));  // the bar shows through; the marker behind the chosen one
    kit::Bind(button.button->onClick, hub, static_cast<void (VuDoziv::*)(int)>(&VuDoziv::SelectScreen), i);
    view.navigationButtons.push_back(button.button->gameObject()->ref());
  }
  Zukiworks::User::BuildProfileButton(bar, kit::Fixed(tabMm, TabHeightMm));
  // The marker: a green pill behind the chosen tab, as large as the tab is drawn, inside the bar.
  auto* marker = kit::Panel(bar, {.name = "Border", .colour = kit::Palette::Green(), .box = {.ignoreLayout = true},
                                  .place = {.anchorMin = {0, 0.5f}, .anchorMax = {0, 0.5f}}});
  auto* markerRect = marker->gameObject()->rectTransform<engine::RectTransform>();
  markerRect->SetSizeDelta({kit::Mm(bar, tabMm * ChosenTabScale), kit::Mm(bar, std::min(TabHeightMm * ChosenTabScale, barMm - 1))});
  marker->gameObject()->SetAsFirstSibling();
  view.border = markerRect->ref<engine::RectTransform>();
  view.borderDrop = 0;
}

}  // namespace hub
