#include "app/HubScreen.h"

#include <string>
#include <vector>

#include "app/ConnectionManager.h"
#include "app/HubHooks.h"
#include "app/HubWidgets.h"
#include "app/ReconnectionManager.h"
#include "app/RobotStatusDisplays.h"
#include "app/StartupNotices.h"
#include "app/VuDoziv.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Raycaster.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Slider.h"
#include "ui/widgets/LoudnessSlider.h"
#include "ui/layout/DeviceScaler.h"
#include "ui/notifications/Notification.h"

namespace hub {
namespace {

using engine::GameObject;
using engine::Vector2;

constexpr float kBarHeight = 130;
constexpr int kPages = 5;

// Page titles in tab order, with what each page holds until its editor's project list exists.
struct PageText {
  const char* tab;
  const char* title;
  const char* body;
};
constexpr PageText kPageTexts[kPages] = {
    {"Robot", "Find your robot", ""},
    {"Workshops", "Workshops", "Build a robot from a workshop and bring it to life."},
    {"Code", "Code projects", "Your state-machine and block projects will be here."},
    {"Live", "Live projects", "Your live control panels will be here."},
    {"Flow", "Flow projects", "Your flow projects will be here."},
};

Place Centered(float x, float y, float w, float h) {
  return {.anchorMin = {0.5f, 0.5f}, .anchorMax = {0.5f, 0.5f}, .offsetMin = {x - w / 2, y - h / 2}, .offsetMax = {x + w / 2, y + h / 2}};
}

Place TopStrip(float height, float inset = 0) {
  return {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .offsetMin = {inset, -height}, .offsetMax = {-inset, 0}};
}

// The device list of the disconnected face.
void BuildDeviceList(GameObject* page, ConnectionManager* manager) {
  auto* face = Rect("Disconnected", page, {});
  Label("Title", face, TopStrip(110), "Find your robot", 48);
  Label("Hint", face, {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .offsetMin = {0, -170}, .offsetMax = {0, -110}},
        "Switch your robot on and tap its name.", 28);
  auto* listPanel = Panel("List", face, {.anchorMin = {0.2f, 0}, .anchorMax = {0.8f, 1}, .offsetMin = {0, 130}, .offsetMax = {0, -190}}, kPanel);
  auto* rows = Rect("Rows", listPanel->gameObject(), {.offsetMin = {20, 20}, .offsetMax = {-20, -20}});
  auto* group = rows->AddComponent<engine::VerticalLayoutGroup>();
  group->SetSpacing(16);
  group->SetChildControlWidth(true);
  group->SetChildControlHeight(true);
  group->SetChildForceExpandHeight(false);
  group->SetChildAlignment(engine::TextAnchor::UpperCenter);
  auto* spinner = Label("Searching", listPanel->gameObject(), {}, "Looking for robots...", 32);
  auto* showAll = Button("ShowAllDevices", face, {.anchorMin = {0.2f, 0}, .anchorMax = {0.5f, 0}, .offsetMin = {0, 30}, .offsetMax = {-10, 110}},
                         "Show all devices", kBar, {});
  auto* skip = Button("Skip", face, {.anchorMin = {0.5f, 0}, .anchorMax = {0.8f, 0}, .offsetMin = {10, 30}, .offsetMax = {0, 110}},
                      "Play without a robot", kAccent, {});
  manager->layout = rows->transform().ref<engine::Transform>();
  manager->spinner = spinner->gameObject()->ref();
  manager->rowTemplate = ConnectionRow;
  showAll->onClick.AddListener([m = manager->ref<ConnectionManager>(), b = showAll->gameObject()->ref()] {
    if (auto* manager = m.Get()) manager->ShowAllDevices(true);
    if (auto* button = b.Get()) button->SetActive(false);
  });
  skip->onClick.AddListener([] {
    if (auto* hub = engine::Scene::FindObjectOfType<VuDoziv>()) hub->SkipConnection();
  });
}

// The connected face: name, battery, modules, loudness, module updates, disconnect.
void BuildRobotFace(GameObject* page, VuDoziv* hub) {
  auto* face = Rect("Connected", page, {});
  auto self = hub->ref<VuDoziv>();
  auto call = [self](void (VuDoziv::*method)()) {
    return [self, method] {
      if (auto* h = self.Get()) (h->*method)();
    };
  };
  auto* card = Panel("Robot", face, Centered(0, 40, 900, 560), kPanel)->gameObject();
  auto* nameBox = Panel("Name", card, TopStrip(120, 40), engine::Color32{245, 248, 250, 255}.ToColor());
  auto* field = nameBox->gameObject()->AddComponent<engine::InputField>();
  field->textComponent = Label("Text", nameBox->gameObject(), {.offsetMin = {20, 0}, .offsetMax = {-20, 0}}, "", 56)->ref<engine::Text>();
  field->characterLimit = 16;  // what the robot keeps of a name
  field->onEndEdit.AddListener([self](const std::string&) {
    if (auto* h = self.Get()) h->EndRename();
  });
  Panel("Pencil", nameBox->gameObject(), {.anchorMin = {1, 0.5f}, .anchorMax = {1, 0.5f}, .offsetMin = {-80, -30}, .offsetMax = {-20, 30}}, kInk,
        "pencil")->raycastTarget = false;
  hub->name = field->ref<engine::InputField>();

  auto* gaugeBack = Panel("Battery", card, Centered(-250, 40, 260, 110), engine::Color32{220, 226, 232, 255}.ToColor());
  auto* gauge = Panel("Fill", gaugeBack->gameObject(), {.offsetMin = {8, 8}, .offsetMax = {-8, -8}}, kAccent);
  gauge->SetType(engine::ImageType::Filled);
  gauge->SetFillMethod(engine::FillMethod::Horizontal);
  hub->battery = gauge->ref<engine::Image>();
  hub->batteryText = Label("BatteryText", card, Centered(-250, -50, 260, 60), "", 36)->ref<engine::Text>();

  Panel("ModulesIcon", card, Centered(0, 40, 110, 110), kBar, "module_motor");
  hub->blocks = Label("Modules", card, Centered(0, -50, 200, 60), "", 36)->ref<engine::Text>();
  Label("ModulesLabel", card, Centered(0, -100, 240, 40), "modules", 26);

  auto* loudness = Button("Loudness", card, Centered(250, 40, 110, 110), "", kBar, call(&VuDoziv::ToggleLoudness));
  auto* speaker = loudness->gameObject()->GetComponent<engine::Image>();
  speaker->SetSprite(Sprite("disc"));
  hub->loudnessButton = speaker->ref<engine::Image>();
  hub->outlineCrossed = Sprite("cross");
  for (int i = 0; i < 3; ++i) {
    auto* wave = Panel("Wave" + std::to_string(i), card, Centered(320 + 22.f * i, 40, 12, 40.f + 20.f * i), kBar, "");
    hub->loudnessWaves.push_back(wave->gameObject()->ref());
  }
  auto* block = Rect("LoudnessBlock", card, Centered(250, -80, 360, 90));
  hub->loudnessBlock = block->transform().ref<engine::Transform>();
  auto* group = block->AddComponent<engine::CanvasGroup>();
  group->SetAlpha(0);
  group->SetInteractable(false);
  group->SetBlocksRaycasts(false);
  hub->loudnessGroup = group->ref<engine::CanvasGroup>();
  auto* track = Panel("Track", block, {.anchorMin = {0, 0.4f}, .anchorMax = {1, 0.6f}}, engine::Color32{220, 226, 232, 255}.ToColor(), "slider_track");
  auto* fill = Panel("Fill", track->gameObject(), {}, kAccent, "slider_track");
  auto* handleArea = Rect("HandleArea", block, {});
  auto* handle = Panel("Handle", handleArea, {.anchorMin = {0, 0}, .anchorMax = {0, 1}, .offsetMin = {-30, 0}, .offsetMax = {30, 0}}, kPanel, "slider_handle");
  auto* slider = block->AddComponent<engine::Slider>();
  slider->fillRect = fill->gameObject()->rectTransform<engine::RectTransform>()->ref<engine::RectTransform>();
  slider->handleRect = handle->gameObject()->rectTransform<engine::RectTransform>()->ref<engine::RectTransform>();
  slider->SetMaxValue(10);
  slider->SetWholeNumbers(true);
  slider->onValueChanged.AddListener([self](float v) {
    if (auto* h = self.Get()) h->LoudnessChanged(v);
  });
  hub->loudnessSlider = slider->ref<engine::Slider>();
  block->AddComponent<LoudnessSlider>();  // sets the robot's loudness when the finger lifts

  auto* updates = Button("ModuleUpdate", card, {.anchorMin = {0, 0}, .anchorMax = {0.5f, 0}, .offsetMin = {40, 30}, .offsetMax = {-10, 110}},
                         "", kBar, call(&VuDoziv::ToggleModuleUpdate));
  hub->moduleUpdateText = Label("Label", updates->gameObject(), {}, "...", 30, {1, 1, 1, 1})->ref<engine::Text>();
  Label("ModuleUpdateLabel", card, {.anchorMin = {0, 0}, .anchorMax = {0.5f, 0}, .offsetMin = {40, 112}, .offsetMax = {-10, 146}}, "Module updates", 24);
  Button("Disconnect", card, {.anchorMin = {0.5f, 0}, .anchorMax = {1, 0}, .offsetMin = {10, 30}, .offsetMax = {-40, 110}}, "Disconnect",
         engine::Color32{241, 85, 88, 255}.ToColor(), call(&VuDoziv::Disconnect));
}

// An editor's project page: its title, a note and, for the pages with cards, the edit switch.
void BuildProjectPage(GameObject* page, const PageText& text, VuDoziv* hub, int index) {
  Label("Title", page, TopStrip(110), text.title, 48);
  auto* note = Panel("Empty", page, Centered(0, 0, 900, 260), kPanel)->gameObject();
  Label("Note", note, {.offsetMin = {30, 30}, .offsetMax = {-30, -30}}, text.body, 34);
  if (index != 2 && index != 3) return;
  auto self = hub->ref<VuDoziv>();
  auto* edit = Button("Edit", page, {.anchorMin = {1, 1}, .anchorMax = {1, 1}, .offsetMin = {-220, -100}, .offsetMax = {-30, -20}},
                      "Edit", kBar, [self, index] {
                        if (auto* h = self.Get()) index == 2 ? h->ToggleEdit() : h->ToggleEdit2();
                      });
  auto label = edit->gameObject()->GetComponentInChildren<engine::Text>(true)->ref<engine::Text>();
  (index == 2 ? hub->editButton : hub->editButtonLive) = label;
}

void BuildNavigation(GameObject* root, VuDoziv* hub) {
  auto* bar = Panel("Navigation", root, TopStrip(kBarHeight), kBar, "")->gameObject();
  hub->navigation = bar->ref();
  auto* marker = Panel("Border", bar, {.anchorMin = {0, 0}, .anchorMax = {0, 0}, .offsetMin = {-110, 6}, .offsetMax = {110, 16}}, kAccent, "");
  auto* markerRect = marker->gameObject()->rectTransform<engine::RectTransform>();
  hub->border = markerRect->ref<engine::RectTransform>();
  auto self = hub->ref<VuDoziv>();
  for (int i = 0; i < kPages; ++i) {
    const float x = (static_cast<float>(i) + 0.5f) / kPages;
    auto* button = Button(std::string("Tab") + kPageTexts[i].tab, bar,
                          {.anchorMin = {x, 0.5f}, .anchorMax = {x, 0.5f}, .offsetMin = {-110, -40}, .offsetMax = {110, 40}},
                          kPageTexts[i].tab, kBar, [self, i] {
                            if (auto* h = self.Get()) h->SelectScreen(i);
                          });
    hub->navigationButtons.push_back(button->gameObject()->ref());
  }
  marker->gameObject()->SetAsLastSibling();
}

// A root canvas scaled like every screen of the app: a 1920 x 1080 reference, and on a small
// screen a shorter reference height so that everything is drawn larger.
GameObject* ScreenCanvas(const std::string& name, int sortingOrder) {
  auto* root = engine::GameObject::CreateWith<engine::RectTransform>(name);
  root->SetActive(false);  // the scalers see their settings before their awake
  root->AddComponent<engine::Canvas>()->SetSortingOrder(sortingOrder);
  auto* scaler = root->AddComponent<engine::CanvasScaler>();
  scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = {1920, 1080};
  scaler->matchWidthOrHeight = 0.5f;
  root->AddComponent<DeviceScaler>()->smallScreenHeight = 720;
  root->AddComponent<engine::GraphicRaycaster>();
  root->SetActive(true);
  return root;
}

// One banner: a white strip sliding down from the top, its text and icons in a row, a close cross.
GameObject* BannerTemplate(GameObject* parent) {
  auto* root = Rect("Banner", parent, {});
  auto* body = Panel("Body", root, {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}, .offsetMin = {-600, -50}, .offsetMax = {600, 50}}, kPanel);
  auto* bodyRect = body->gameObject()->rectTransform<engine::RectTransform>();
  bodyRect->SetAnchoredPosition({0, 100});  // hidden above the top until it slides in
  auto* row = Rect("Row", body->gameObject(), {.offsetMin = {30, 8}, .offsetMax = {-110, -8}});
  auto* group = row->AddComponent<engine::HorizontalLayoutGroup>();
  group->SetSpacing(20);
  group->SetChildControlWidth(true);
  group->SetChildControlHeight(true);
  group->SetChildForceExpandWidth(false);
  group->SetChildAlignment(engine::TextAnchor::MiddleLeft);
  auto* text = Label("Text", row, {}, "", 28, kInk, engine::TextAnchor::MiddleLeft);
  text->SetSupportRichText(true);
  text->gameObject()->AddComponent<engine::LayoutElement>()->SetFlexibleWidth(1);
  auto* banner = root->AddComponent<Notification>();
  auto* cross = Button("Close", body->gameObject(), {.anchorMin = {1, 0.5f}, .anchorMax = {1, 0.5f}, .offsetMin = {-90, -35}, .offsetMax = {-20, 35}},
                       "", kBar, [b = banner->ref<Notification>()] {
                         if (auto* n = b.Get()) n->Close();
                       });
  cross->GetComponent<engine::Image>()->SetSprite(Sprite("cross"));
  banner->text = text->ref<engine::Text>();
  banner->body = bodyRect->ref<engine::RectTransform>();
  banner->layout = row->rectTransform<engine::RectTransform>()->ref<engine::RectTransform>();
  banner->cross = cross->gameObject()->ref();
  return root;
}

// The one-time panels: a greeting only the first launch shows, the privacy note until it is
// accepted, and the notice shown once per run.
void BuildNotices(GameObject* root) {
  auto* list = root->FindDeep("List");
  auto* greeting = Label("FirstLaunchGreeting", list ? list : root, {.anchorMin = {0, 0}, .anchorMax = {1, 0}, .offsetMin = {0, 20}, .offsetMax = {0, 70}},
                         "Hello! Let's connect your first robot.", 30, kAccent);
  auto* holder = Rect("FirstLaunch", root, {});
  holder->SetActive(false);
  holder->AddComponent<FirstLaunch>()->killIfNotFirstTime = {greeting->gameObject()->ref()};
  holder->SetActive(true);

  auto* notice = Panel("NewAppNotice", root, Centered(0, 0, 1000, 420), kPanel)->gameObject();
  Label("Text", notice, {.offsetMin = {40, 130}, .offsetMax = {-40, -40}},
        "Welcome to the new app! Connect your robot, then build, code and play.", 36);
  Button("Close", notice, {.anchorMin = {0.3f, 0}, .anchorMax = {0.7f, 0}, .offsetMin = {0, 30}, .offsetMax = {0, 110}}, "OK", kAccent,
         [n = notice->ref()] {
           if (auto* o = n.Get()) o->SetActive(false);
         });
  notice->AddComponent<NewAppScreen>();

  auto* policy = Panel("Policy", root, Centered(0, 0, 1100, 480), kPanel)->gameObject();
  Label("Text", policy, {.offsetMin = {40, 130}, .offsetMax = {-40, -40}},
        "This app keeps your projects on this device. Ask a grown-up to read our privacy policy with you.", 34);
  auto* policyOnce = policy->AddComponent<PolicyOnce>();
  Button("Accept", policy, {.anchorMin = {0.3f, 0}, .anchorMax = {0.7f, 0}, .offsetMin = {0, 30}, .offsetMax = {0, 110}}, "I agree", kAccent,
         [p = policyOnce->ref<PolicyOnce>()] {
           if (auto* o = p.Get()) {
             o->Accept();
             o->gameObject()->SetActive(false);
           }
         });
}

}  // namespace

GameObject* ConnectionRow(GameObject* parent) {
  auto* row = Panel("Row", parent, {}, engine::Color32{245, 248, 250, 255}.ToColor());
  row->gameObject()->AddComponent<engine::LayoutElement>()->SetPreferredHeight(96);
  auto* button = row->gameObject()->AddComponent<ConnectionButton>();
  Label("Name", row->gameObject(), {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .offsetMin = {90, 0}, .offsetMax = {-260, 0}}, "", 36, kInk,
        engine::TextAnchor::MiddleLeft);
  auto* dot = Panel("Signal", row->gameObject(), {.anchorMin = {0, 0.5f}, .anchorMax = {0, 0.5f}, .offsetMin = {24, -18}, .offsetMax = {60, 18}},
                    {1, 0, 0, 1}, "dot");
  auto* rssi = Label("Rssi", row->gameObject(), {.anchorMin = {1, 0}, .anchorMax = {1, 1}, .offsetMin = {-250, 0}, .offsetMax = {-180, 0}}, "", 24);
  auto* connect = Button("Connect", row->gameObject(), {.anchorMin = {1, 0.5f}, .anchorMax = {1, 0.5f}, .offsetMin = {-170, -36}, .offsetMax = {-16, 36}},
                         "Connect", kAccent, [b = button->ref<ConnectionButton>()] {
                           if (auto* r = b.Get()) r->Connect();
                         });
  auto* spinner = Label("Busy", row->gameObject(), {.anchorMin = {1, 0.5f}, .anchorMax = {1, 0.5f}, .offsetMin = {-170, -36}, .offsetMax = {-16, 36}},
                        "...", 40);
  spinner->gameObject()->SetActive(false);
  button->button = connect->gameObject()->ref();
  button->spinner = spinner->gameObject()->ref();
  button->circle = dot->ref<engine::Image>();
  button->rssi = rssi->ref<engine::Text>();
  return row->gameObject();
}

void BuildHubScreen() {
  auto* root = ScreenCanvas("Hub", 0);
  Panel("Background", root, {}, kBackground, "");

  auto* viewport = Rect("Pages", root, {.offsetMin = {0, 0}, .offsetMax = {0, -kBarHeight}});
  viewport->AddComponent<engine::RectMask>();
  auto* container = Rect("Container", viewport, {});
  // The hub's component sits on the viewport, whose width is one page's.
  auto* hub = viewport->AddComponent<VuDoziv>();
  hub->container = container->rectTransform<engine::RectTransform>()->ref<engine::RectTransform>();
  for (int i = 0; i < kPages; ++i) {
    auto* page = Rect("Page" + std::to_string(i), container, {});
    hub->screens.push_back(page->rectTransform<engine::RectTransform>()->ref<engine::RectTransform>());
    if (i == 0) {
      auto* manager = page->AddComponent<ConnectionManager>();
      BuildDeviceList(page, manager);
      BuildRobotFace(page, hub);
      hub->disconnectedScreen = page->Find("Disconnected")->ref();
      hub->connectedScreen = page->Find("Connected")->ref();
      hub->showAllDevices = page->Find("Disconnected/ShowAllDevices")->ref();
    } else {
      BuildProjectPage(page, kPageTexts[i], hub, i);
    }
  }
  BuildNavigation(root, hub);
  BuildNotices(root);

  auto* banners = ScreenCanvas("Banners", 10);
  auto* manager = banners->AddComponent<NotificationManager>();
  manager->canvas = banners->GetComponent<engine::Canvas>()->ref<engine::Canvas>();
  manager->notificationTemplate = BannerTemplate;

  auto* reconnection = root->AddComponent<ReconnectionManager>();
  reconnection->disconnectIcon = [](GameObject* parent) { return Panel("Icon", parent, Centered(0, 0, 64, 64), kBar, "cross")->gameObject(); };
  root->AddComponent<SystemAlerts>()->batteryIcon = [](GameObject* parent) {
    auto* icon = Panel("BatteryIcon", parent, Centered(0, 0, 56, 56), engine::Color32{241, 85, 88, 255}.ToColor(), "dot");
    icon->gameObject()->AddComponent<engine::LayoutElement>()->SetPreferredWidth(56);
    return icon->gameObject();
  };
  root->AddComponent<NewFirmwareUpdate>();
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
  // Robot search and connection: the hub on its connection page.
  engine::Scene::RegisterScreen("connection", [] {
    VuDoziv::ScreenOnStartup = 0;
    BuildHubScreen();
  });
}

}  // namespace hub
