// The sign-up wizard's screens.
#include "account/AccountBuilders.h"
#include "ui/kit/Bind.h"

namespace Zukiworks::User::builders {

using engine::GameObject;
using engine::InputField;
using kit::Text;

namespace {
// The button comes back with no click action, because the flow it must call does not exist yet.
// BuildSignUp binds the four results at its end, each to a different method of SignUp.
kit::ButtonView Next(GameObject* parent, const char* name = "Next") {
  return kit::Button(parent, {.name = name, .text = Text::Key("account.next"), .role = kit::Role::Main,
                              .box = {.minHeightMm = kit::Size::MainTapMm, .flexibleWidth = 1}});
}
}  // namespace

// Works in three passes whose order matters: first the widgets of each step, then the SignUp
// component, whose View needs references to those widgets, and last the bindings, which need the
// component. The component is added to the frame, so the returned pointer is one into the frame's
// object and not something for the caller to delete.
SignUp* BuildSignUp(GameObject* layer, Navigation* navigation) {
  auto* frame = forms::Frame(layer, "SignUp");

  // E-mail and password share the credentials step's title row.
  auto credentials = forms::Step(frame, {.name = "CredentialsScreen", .title = Text::Key("account.sign_up.title")});
  auto* emailScreen = kit::Group(credentials.body, "EmailScreen", {.spacingMm = kit::Size::GapMm}, kit::Grow());
  auto email = forms::Field(emailScreen, {.name = "Email", .placeholder = Text::Key("account.email"), .type = InputField::ContentType::EmailAddress});
  auto* switches = kit::Group(emailScreen, "Switches", {.axis = kit::Axis::Row, .spacingMm = 4, .expandMain = true},
                              {.minHeightMm = kit::Size::TapMm, .flexibleWidth = 1});
  auto* policy = forms::Switch(switches, "Policy", Text::Key("account.accept_policy"));
  auto* updates = forms::Switch(switches, "Updates", Text::Key("account.send_news"));
  auto* emailMessage = forms::Message(emailScreen, "EmailMessage");
  auto emailButton = Next(emailScreen);
  // Made after Next because it takes that button's game object. The object it returns also carries
  // the PendingRequest that the View receives as emailWaiting.
  auto* emailWaiting = kit::WaitingRow(emailScreen, "E-mail check", {emailButton.button->gameObject()});
  // Starts inactive, as the password group below does. Both groups are children of the same
  // credentials body, so with both active their fields and buttons would be laid out together.
  emailScreen->SetActive(false);

  auto* passwordScreen = kit::Group(credentials.body, "PasswordScreen", {.spacingMm = kit::Size::GapMm}, kit::Grow());
  auto password = forms::Field(passwordScreen, {.name = "Password", .placeholder = Text::Key("account.password"), .type = InputField::ContentType::Password});
  auto* passwordMessage = forms::Message(passwordScreen, "PasswordMessage");
  auto passwordButton = Next(passwordScreen);
  passwordScreen->SetActive(false);

  auto typeStep = forms::Step(frame, {.name = "TypeScreen", .title = Text::Key("account.type.title")});
  auto* kinds = kit::Group(typeStep.body, "Kinds", {.axis = kit::Axis::Row, .spacingMm = 4, .expandMain = true},
                           {.minHeightMm = kit::Size::TapMm, .flexibleWidth = 1});
  auto* personal = forms::Switch(kinds, "Personal", Text::Key("account.type.personal"));
  auto* teacher = forms::Switch(kinds, "Teacher", Text::Key("account.type.teacher"));
  auto* group = kinds->AddComponent<engine::ToggleGroup>();
  // The two toggles share one group, so choosing one releases the other. Because switching off is
  // allowed, neither being on is a legal state too, and code that reads the account type has to
  // allow for it.
  group->SetAllowSwitchOff(true);
  personal->SetGroup(group);
  teacher->SetGroup(group);
  auto* typeMessage = forms::Message(typeStep.body, "TypeMessage", 9);
  auto typeButton = Next(typeStep.body);
  auto* typeWaiting = kit::WaitingRow(typeStep.body, "Registration", {typeButton.button->gameObject()});

  auto ageStep = forms::Step(frame, {.name = "AgeScreen", .title = Text::Key("account.age.title")});
  auto* dates = forms::ButtonRow(ageStep.body, "Birth", kit::Size::TapMm);
  // Both drop-downs are made without options here; the flow fills them when it wakes. Index 0
  // means nothing chosen, so in the year list option 1 stands for 2000 and option 21 for 2020.
  auto* month = forms::Choice(dates, "Month");
  auto* year = forms::Choice(dates, "Year");
  auto* ageMessage = forms::Message(ageStep.body, "AgeMessage", 9);
  auto* ageRow = forms::ButtonRow(ageStep.body, "Actions");
  auto skip = kit::Button(ageRow, {.name = "Skip", .text = Text::Key("account.skip"), .role = kit::Role::Secondary});
  auto ageButton = Next(ageRow);
  // The whole row is handed over, where the type step hands over only its Next button. Skip sends
  // a registration as well, so both buttons have to be covered by the same waiting row.
  auto* ageWaiting = kit::WaitingRow(ageStep.body, "Registration", {ageRow});

  // This step is built with back turned off. Its Done button is bound to Hide, which pops every
  // state of the flow, not just the top one.
  auto thankStep = forms::Step(frame, {.name = "ThankScreen", .title = Text::Key("account.thanks.title"), .back = false});
  // The words are empty at first; the flow gets a reference to this text as thankMessage and can
  // fill it in later.
  auto* thankMessage = forms::Words(thankStep.body, "ThankMessage", Text{}, 20);
  auto done = kit::Button(thankStep.body, {.name = "Done", .text = Text::Key("account.done"), .role = kit::Role::Main,
                                           .box = {.minHeightMm = kit::Size::MainTapMm, .flexibleWidth = 1}});
  // Four steps serve five screens: e-mail and password both sit inside the credentials step, so
  // binding its corners once covers the two of them.
  for (const auto* step : {&credentials, &typeStep, &ageStep, &thankStep}) BindCorners(*step, navigation);

  // These designated initializers must keep the order in which View declares its fields, or the
  // code does not compile. A new widget therefore needs its line at the matching place. The frame
  // serves twice, as the object that carries the component and as its commonScreen.
  auto* flow = frame->AddComponent<SignUp>(SignUp::View{.commonScreen = frame->ref(),
                                                        .credentialsScreen = credentials.root->ref(),
                                                        .emailScreen = emailScreen->ref(),
                                                        .passwordScreen = passwordScreen->ref(),
                                                        .typeScreen = typeStep.root->ref(),
                                                        .ageScreen = ageStep.root->ref(),
                                                        .thankScreen = thankStep.root->ref(),
                                                        .emailField = email.field->ref<InputField>(),
                                                        .passwordField = password.field->ref<InputField>(),
                                                        .emailMessage = emailMessage->ref<engine::Text>(),
                                                        .passwordMessage = passwordMessage->ref<engine::Text>(),
                                                        .thankMessage = thankMessage->ref<engine::Text>(),
                                                        .typeMessage = typeMessage->ref<engine::Text>(),
                                                        .ageMessage = ageMessage->ref<engine::Text>(),
                                                        .updatesToggle = updates->ref<engine::Toggle>(),
                                                        .policyToggle = policy->ref<engine::Toggle>(),
                                                        .teacherToggle = teacher->ref<engine::Toggle>(),
                                                        .personalToggle = personal->ref<engine::Toggle>(),
                                                        .monthDropdown = month->ref<engine::Dropdown>(),
                                                        .yearDropdown = year->ref<engine::Dropdown>(),
                                                        .emailButton = emailButton.button->ref<engine::Button>(),
                                                        .passwordButton = passwordButton.button->ref<engine::Button>(),
                                                        .typeButton = typeButton.button->ref<engine::Button>(),
                                                        .ageButton = ageButton.button->ref<engine::Button>(),
                                                        .skipButton = skip.button->ref<engine::Button>(),
                                                        .emailWaiting = emailWaiting->ref<PendingRequest>(),
                                                        .typeWaiting = typeWaiting->ref<PendingRequest>(),
                                                        .ageWaiting = ageWaiting->ref<PendingRequest>()});
  // Bound to the end of editing and not to each change, because this check goes on to the service:
  // typing a ten-letter address should cost one request, not ten.
  kit::Bind(email.field->onEndEdit, flow, &SignUp::RefreshEmailFinished);
  // Accepting or withdrawing the policy calls RefreshEmail, not RefreshEmailFinished, so a tap on
  // this switch does not take the path that is run when editing ends.
  kit::Bind(policy->onValueChanged, flow, &SignUp::RefreshEmail);
  kit::Bind(emailButton.button->onClick, flow, &SignUp::NextEmail);
  // Unlike the e-mail, the password is looked at on each change, so RefreshPassword runs while the
  // user is still typing.
  kit::Bind(password.field->onValueChanged, flow, &SignUp::RefreshPassword);
  kit::Bind(passwordButton.button->onClick, flow, &SignUp::NextPassword);
  // Moving the choice from one toggle to the other changes both, so RefreshType can run twice for
  // one tap. It has to work from the toggles' present state and not count its calls.
  kit::Bind(personal->onValueChanged, flow, &SignUp::RefreshType);
  kit::Bind(teacher->onValueChanged, flow, &SignUp::RefreshType);
  kit::Bind(typeButton.button->onClick, flow, &SignUp::NextType);
  // Month and year share one handler, since either can be chosen first and the step depends on the
  // pair.
  kit::Bind(month->onValueChanged, flow, &SignUp::RefreshAge);
  kit::Bind(year->onValueChanged, flow, &SignUp::RefreshAge);
  kit::Bind(ageButton.button->onClick, flow, &SignUp::NextAge);
  kit::Bind(skip.button->onClick, flow, &SignUp::Skip);
  kit::Bind(done.button->onClick, flow, &SignUp::Hide);
  return flow;
}

}  // namespace Zukiworks::User::builders
