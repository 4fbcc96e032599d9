#include "app/HubParts.h"
#include "app/StartupNotices.h"
#include "app/VuDoziv.h"
#include "app/links/GateDialog.h"
#include "app/links/LinkAddresses.h"
#include "app/workshops/WorkshopServices.h"
#include "ui/kit/Bind.h"
#include "ui/kit/Build.h"
#include "ui/kit/Layers.h"
#include "ui/kit/Screen.h"

namespace hub {

using engine::GameObject;

void BuildNotices(GameObject* greeting, engine::Button* disconnect, VuDoziv* hub) {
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

  // Under it, waiting: the offer of the onboarding tutorial that its acceptance brings on a first launch.
  auto onboarding = kit::Dialog(layer, {.name = "OnboardingOffer",
                                        .title = kit::Text::Key("notice.onboarding.title"),
                                        .body = kit::Text::Key("notice.onboarding.body"),
                                        .button = kit::Text::Key("notice.onboarding.yes"),
                                        .secondary = kit::Text::Key("notice.onboarding.no"),
                                        .picture = "robot"});
  auto* offer = onboarding.root->AddComponent<OnboardingOffer>();
  onboarding.root->SetActive(false);
  kit::BindHide(onboarding.secondary->onClick, onboarding.root);
  kit::Bind(onboarding.button->onClick, offer, &OnboardingOffer::Accept);

  // Then the privacy note, until it is accepted.
  auto policy = kit::Dialog(layer, {.name = "Policy",
                                    .title = kit::Text::Key("notice.policy.title"),
                                    .body = kit::Text::Key("notice.policy.body"),
                                    .button = kit::Text::Key("notice.policy.accept")});
  auto* policyOnce = policy.root->AddComponent<PolicyOnce>();
  kit::Bind(policy.button->onClick, policyOnce, &PolicyOnce::Accept);
  kit::BindHide(policy.button->onClick, policy.root);
  kit::Bind(policy.button->onClick, offer, &OnboardingOffer::Offer);

  // A disconnect asks first: a stray tap on the red button must not drop the robot.
  auto confirm = kit::Dialog(layer, {.name = "ConfirmDisconnect",
                                     .title = kit::Text::Key("hub.disconnect.title"),
                                     .body = kit::Text::Key("hub.disconnect.body"),
                                     .button = kit::Text::Key("disconnect"),
                                     .secondary = kit::Text::Key("cancel"),
                                     .picture = "disconnect",
                                     .pictureColour = kit::Palette::Red(),
                                     .role = kit::Role::Danger});
  confirm.root->SetActive(false);
  kit::BindHide(confirm.secondary->onClick, confirm.root);
  kit::BindHide(confirm.button->onClick, confirm.root);
  kit::Bind(confirm.button->onClick, hub, &VuDoziv::Disconnect);
  kit::BindShow(disconnect->onClick, confirm.root);

  // Every outside link of the hub (a build's how-to, links in texts) asks a grown-up first.
  Zukiworks::Orrery::BuildGateDialog(layer);
  workshops::InstallLinkGate([](const std::string& url) { Zukiworks::Orrery::OpenGuarded(url); });
}

}  // namespace hub
