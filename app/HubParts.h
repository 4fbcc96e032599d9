#pragma once
// The hub's builders, one per part of the screen; each fills its fields of the HubView and binds
// its controls to the hub. BuildHubScreen (HubScreen.h) puts them together.
#include <functional>

#include "app/HubView.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"

class VuDoziv;
class ConnectionManager;

namespace hub {

// The navigation bar along the top of `root`: one tab per page and the marker under the chosen one.
void BuildNavigation(engine::GameObject* root, VuDoziv* hub, HubView& view);
// The parts of the device list its ConnectionManager and the notices need.
struct DeviceListParts {
  engine::GameObject* rows = nullptr;      // the list's content
  engine::GameObject* spinner = nullptr;   // shown while no device is listed
  engine::GameObject* greeting = nullptr;  // a first launch's hello, above the hint
  engine::Button* showAll = nullptr;
  engine::Button* skip = nullptr;
};
// Page 0 without a robot: title and hint beside the device list.
DeviceListParts BuildDeviceList(engine::GameObject* page, HubView& view);
// Binds the device list's buttons once the page's ConnectionManager exists.
void BindDeviceList(const DeviceListParts& parts, ConnectionManager* manager, VuDoziv* hub);
// Page 0 with a robot: its picture and name, battery, modules, loudness, module updates, disconnect.
void BuildRobotCard(engine::GameObject* page, VuDoziv* hub, HubView& view);
// A project page (1 to 4): its title, the edit switch where it has cards, and the place of its list.
void BuildProjectPage(engine::GameObject* page, int index, VuDoziv* hub, HubView& view);
// Runs `build` (which fills `page`) once the hub's first picture is shown: for the parts of pages
// the hub does not open on, which the child cannot see before a slide.
void BuildLate(engine::GameObject* page, std::function<void()> build);
// The one-time panels over the hub, one at a time on a dimmed layer; `greeting` is shown on the
// first launch only. Also the question before a disconnect, which `disconnect` opens.
void BuildNotices(engine::GameObject* greeting, engine::Button* disconnect, VuDoziv* hub);

}  // namespace hub
