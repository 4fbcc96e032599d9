#include "app/HubScreen.h"

#include <functional>
#include <string>
#include <utility>

#include "account/ProfileScreen.h"
#include "app/ConnectionManager.h"
#include "app/HomeWiFi.h"
#include "app/HubHooks.h"
#include "app/HubLook.h"
#include "handover/Handover.h"
#include "app/HubParts.h"
#include "app/RobotStatusLayer.h"
#include "app/StartupNotices.h"
#include "app/VuDoziv.h"
#include "app/firmware/FirmwareUpdateModule.h"
#include "app/firmware/NewFirmwareUpdate.h"
#include "app/workshops/WorkshopPage.h"
#include "engine/routine/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask.h"
#include "ui/kit/Build.h"
#include "ui/kit/Screen.h"

namespace hub {

using engine::GameObject;

namespace {
// A page the hub does not open on, built once the hub's first picture is shown: the child sees the
// hub sooner, and the page is there long before a slide can reach it.
class LatePage : public engine::Component {
public:
  explicit LatePage(std::function<void()> build) : build_(std::move(build)) {}

protected:
  void Start() override { StartRoutine(AfterFirstPicture()); }

private:
  engine::Routine AfterFirstPicture() {
    co_await engine::EndOfFrame();
    auto build = std::move(build_);
    build_ = nullptr;
    // Built as a screen is: every part exists before any of them wakes.
    engine::Instantiate([this, &build](GameObject*) {
      build();
      return gameObject();
    });
  }
  std::function<void()> build_;
};
}  // namespace

void BuildLate(GameObject* page, std::function<void()> build) { page->AddComponent<LatePage>(std::move(build)); }

void BuildHubScreen() {
  auto* root = kit::ScreenCanvas({.name = "Hub"});
  kit::Panel(root, {.name = "Background", .colour = kit::Palette::Background(), .sprite = ""});

  // The pages' viewport, one page wide, below the navigation bar; the hub's component sits on it.
  auto* viewport = kit::Node(root, "Pages", {}, {.offsetMaxMm = {0, -hublook::BarMm(root)}});
  viewport->AddComponent<engine::RectMask>();
  auto* container = kit::Node(viewport, "Container");
  auto* hub = viewport->AddComponent<VuDoziv>();
  HubView view;
  view.container = container->rectTransform<engine::RectTransform>()->ref<engine::RectTransform>();
  DeviceListParts devices;
  GameObject* workshopPage = nullptr;
  for (int i = 0; i < hublook::PageCount; ++i) {
    auto* page = kit::Node(container, "Page" + std::to_string(i));
    view.screens.push_back(page->rectTransform<engine::RectTransform>()->ref<engine::RectTransform>());
    if (i == handover::kWorkshopPage) {
      workshopPage = page;  // built once the navigation bar exists, which its detail view hides
      continue;
    }
    if (i != handover::kConnectionPage) {
      BuildProjectPage(page, i, hub, view);
      continue;
    }
    devices = BuildDeviceList(page, view);
    BuildRobotCard(page, hub, view);
    auto* manager = page->AddComponent<ConnectionManager>(ConnectionManager::View{.layout = devices.rows->transform().ref<engine::Transform>(),
                                                                                 .spinner = devices.spinner->ref(),
                                                                                 .rowTemplate = ConnectionRow});
    BindDeviceList(devices, manager, hub);
  }
  BuildNavigation(root, hub, view);
  // The workshop gallery (its builds' models) is the dearest page to build.
  if (handover::hubPage == handover::kWorkshopPage) {
    workshops::BuildWorkshopPage(workshopPage, view.navigation.Get());
  } else {
    BuildLate(workshopPage, [workshopPage, navigation = view.navigation] { workshops::BuildWorkshopPage(workshopPage, navigation.Get()); });
  }
  hub->Bind(view);

  BuildNotices(devices.greeting, view.disconnectButton.Get(), hub);
  BuildHomeWiFiDialog(view.homeWiFiButton.Get());
  BuildRobotStatusLayer(hublook::BarMm(root));  // banners below the navigation bar
  firmware::BuildNewFirmwareUpdate();
  firmware::BuildFirmwareUpdateModule({});  // shows itself when a module reports that it needs an update
}

namespace {
// The first screen's opening: it hands over to the hub on its first frame.
class SplashOpening : public engine::Component {
protected:
  void Update() override {
    if (done_) return;
    done_ = true;
    if (auto* splash = GetComponent<SplashScreen>()) splash->Load();
  }

private:
  bool done_ = false;
};
}  // namespace

void RegisterAppScreens() {
  // The first screen: sets 60 frames a second and opens the hub.
  engine::Scene::RegisterScreen("splash", [] {
    auto* first = engine::GameObject::Create("Splash");
    first->AddComponent<SplashScreen>();
    first->AddComponent<SplashOpening>();
  });
  engine::Scene::RegisterScreen("vu_doziv", BuildHubScreen);
  Zukiworks::User::RegisterAccountScreens();
  // Robot search and connection: the hub on its connection page.
  engine::Scene::RegisterScreen("connection", [] {
    handover::hubPage = handover::kConnectionPage;
    BuildHubScreen();
  });
  InstallRobotStatusLayer();
}

}  // namespace hub
