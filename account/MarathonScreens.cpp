// The competition screen, registered as "marathon".
#include "account/AccountForms.h"
#include "account/MailChimp.h"
#include "account/MarathonScreen.h"
#include "account/ProfileScreen.h"
#include "engine/scene/Scene.h"
#include "ui/kit/Bind.h"
#include "ui/kit/Screen.h"

namespace Zukiworks::User {

using engine::GameObject;
using kit::Text;

namespace {
// Leaves for the hub.
class LeaveForHub : public engine::Component {
public:
  // Loads another screen instead of popping a state, as this canvas has no Navigation.
  void Leave() { engine::Scene::LoadScreen("vu_doziv"); }
};

// Builds the objects first, then the two components that refer to them, then the bindings, since
// each stage needs pointers from the one before.
void BuildMarathonScreen() {
  auto* root = kit::ScreenCanvas({.name = "Marathon"});
  kit::Panel(root, {.name = "Background", .colour = kit::Palette::Background(), .sprite = ""});
  auto* card = forms::Frame(root, "Card");
  // The frame and, below, its step are activated by hand: no Navigation command shows them here,
  // as one does in the account pop-up.
  card->SetActive(true);
  auto step = forms::Step(card, {.name = "Competition", .title = Text::Key("account.marathon.title"), .close = false});
  step.root->SetActive(true);
  auto* leave = root->AddComponent<LeaveForHub>();
  kit::Bind(step.back->onClick, leave, &LeaveForHub::Leave);

  // Three lines of the caption; with the address and its button on one row the step fits a phone.
  auto* message = forms::Words(step.body, "Message", Text{}, 12, kit::TextStyle::Caption);
  // The icon is built like the other parts; MarathonScreen's Reset hides it and Done shows it.
  auto* icon = kit::Picture(step.body, {.name = "Icon", .sprite = "check", .colour = kit::Palette::Green(), .box = kit::Fixed(12, 12)});
  auto* address = kit::Group(step.body, "Address", {.axis = kit::Axis::Row}, {.minHeightMm = kit::Size::MainTapMm, .flexibleWidth = 1});
  // The field takes the row's spare width, while the button added to the same row further down
  // asks for at least 40 mm.
  auto email = forms::Field(address, {.name = "Email", .placeholder = Text::Key("account.email"),
                                      .type = engine::InputField::ContentType::EmailAddress,
                                      .box = {.minHeightMm = kit::Size::MainTapMm, .flexibleWidth = 2}});
  auto* switches = kit::Group(step.body, "Switches", {.axis = kit::Axis::Row, .spacingMm = 4, .expandMain = true},
                              {.minHeightMm = kit::Size::TapMm, .flexibleWidth = 1});
  auto* updates = forms::Switch(switches, "Updates", Text::Key("account.marathon.updates"));
  auto* policy = forms::Switch(switches, "Policy", Text::Key("account.accept_policy"));
  auto* policyText = forms::Words(step.body, "PolicyText", Text::Key("account.marathon.policy"), 5, kit::TextStyle::Caption);
  auto subscribe = kit::Button(address, {.name = "Subscribe", .text = Text::Key("account.marathon.subscribe"), .role = kit::Role::Main,
                                         .box = {.minWidthMm = 40, .minHeightMm = kit::Size::MainTapMm}});
  // The waiting row sits in the same row as the button and is given the button as its sender, so
  // it can take the button's place without moving the field.
  auto* waiting = kit::WaitingRow(address, "Mailing-list sign-up", {subscribe.button->gameObject()});

  // MailChimp is added before the screen because the screen's View holds a reference to it.
  auto* mail = card->AddComponent<MailChimp>();
  // The same field goes to the screen below, so the text that RefreshButton checks is the text
  // that is sent.
  mail->email = email.field->ref<engine::InputField>();
  auto* screen = card->AddComponent<MarathonScreen>(MarathonScreen::View{
      .message = message->ref<engine::Text>(),
      .email = email.field->ref<engine::InputField>(),
      .subscribe = subscribe.button->ref<engine::Button>(),
      .updates = updates->ref<engine::Toggle>(),
      .policy = policy->ref<engine::Toggle>(),
      .icon = icon->gameObject()->ref(),
      .policyText = policyText->gameObject()->rectTransform<engine::RectTransform>()->ref<engine::RectTransform>(),
      .mail = mail->ref<MailChimp>(),
      .waiting = waiting->ref<PendingRequest>()});
  kit::Bind(subscribe.button->onClick, screen, &MarathonScreen::Submit);
  // A request that runs to its end raises exactly one of these four signals. Each needs its
  // binding, or that outcome would leave the form waiting.
  kit::Bind(mail->onNetworkError, screen, &MarathonScreen::Error);
  kit::Bind(mail->onHttpError, screen, &MarathonScreen::HttpError);
  kit::Bind(mail->onUnavailable, screen, &MarathonScreen::Unavailable);
  kit::Bind(mail->onDone, screen, &MarathonScreen::Done);
  // The button depends on the address and both toggles, so a change to any of the three works it
  // out again. Without the toggle bindings, ticking the policy last would leave it disabled.
  kit::Bind(email.field->onValueChanged, screen, &MarathonScreen::RefreshButton);
  kit::Bind(updates->onValueChanged, screen, &MarathonScreen::RefreshButton);
  kit::Bind(policy->onValueChanged, screen, &MarathonScreen::RefreshButton);
}
}  // namespace

// Registers the builder under the name that the profile's competition button passes to LoadScreen;
// the two strings must stay the same.
void RegisterAccountScreens() { engine::Scene::RegisterScreen("marathon", BuildMarathonScreen); }

}  // namespace Zukiworks::User
