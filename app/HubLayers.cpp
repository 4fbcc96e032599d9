#include "app/HubLook.h"
#include "app/HubParts.h"
#include "app/StartupNotices.h"
#include "ui/kit/Bind.h"
#include "ui/kit/Build.h"
#include "ui/kit/Layers.h"
#include "ui/kit/Screen.h"
#include "ui/notifications/Notification.h"

namespace hub {

using engine::GameObject;

void BuildNotices(GameObject* greeting) {
  auto* canvas = kit::ScreenCanvas({.name = "Notices", .sortingOrder = 20});
  if (greeting) canvas->AddComponent<FirstLaunch>(std::vector<engine::Ref<GameObject>>{greeting->ref()});
  auto* layer = kit::DialogLayer(canvas);

  // Shown first: the greeting of a new app, once per run.
  auto notice = kit::Dialog(layer, {.name = "NewAppNotice",
                                    .title = kit::Text::Key("notice.new_app.title"),
                                    .body = kit::Text::Key("notice.new_app.body"),
                                    .button = kit::Text::Key("ok"),
                                    .picture = "robot"});
  kit::BindHide(notice.button->onClick, notice.root);
  notice.root->AddComponent<NewAppScreen>();

  // Then the privacy note, until it is accepted.
  auto policy = kit::Dialog(layer, {.name = "Policy",
                                    .title = kit::Text::Key("notice.policy.title"),
                                    .body = kit::Text::Key("notice.policy.body"),
                                    .button = kit::Text::Key("notice.policy.accept")});
  auto* policyOnce = policy.root->AddComponent<PolicyOnce>();
  kit::Bind(policy.button->onClick, policyOnce, &PolicyOnce::Accept);
  kit::BindHide(policy.button->onClick, policy.root);
}

namespace {
GameObject* HubBanner(GameObject* parent) {
  auto view = kit::Banner(parent, {.topInsetMm = hublook::BarMm(parent)});
  auto* banner = view.root->AddComponent<Notification>(Notification::View{.text = view.text->ref<engine::Text>(),
                                                                          .body = view.body->ref<engine::RectTransform>(),
                                                                          .layout = view.row->ref<engine::RectTransform>(),
                                                                          .cross = view.close->gameObject()->ref(),
                                                                          .audio = {}});
  kit::Bind(view.close->onClick, banner, &Notification::Close);
  return view.root;
}
}  // namespace

void BuildBanners() {
  auto* canvas = kit::ScreenCanvas({.name = "Banners", .sortingOrder = 10});
  canvas->AddComponent<NotificationManager>(
      NotificationManager::Def{.notificationTemplate = HubBanner, .canvas = canvas->GetComponent<engine::Canvas>()->ref<engine::Canvas>()});
}

}  // namespace hub
