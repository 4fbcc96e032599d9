// The sign-in and password-reset flows' screens.
#include "account/AccountBuilders.h"
#include "ui/kit/Bind.h"

namespace Zukiworks::User::builders {

using engine::GameObject;
using engine::InputField;
using kit::Text;

// Back leaves one screen and close leaves the whole flow. Either button may be absent, as in steps
// made with .back = false, hence the checks. It stays outside an unnamed namespace because the
// builders in account/SettingsScreens.cpp call it too.
void BindCorners(const forms::StepView& step, Navigation* navigation) {
  if (step.back) kit::Bind(step.back->onClick, navigation, &Navigation::Pop);
  if (step.close) kit::Bind(step.close->onClick, navigation, &Navigation::PopAll);
}

// Builds the single sign-in step and then the component that drives it. Every control is handed
// over by reference in the View, and the bindings follow once the component exists.
SignIn* BuildSignIn(GameObject* layer, Navigation* navigation) {
  auto* frame = forms::Frame(layer, "SignIn");
  auto step = forms::Step(frame, {.name = "SignInScreen", .title = Text::Key("account.sign_in.title")});
  BindCorners(step, navigation);
  // A form field comes with its input and its border. The flow needs both: it reads the text from
  // one and paints the verdict on the other.
  auto email = forms::Field(step.body, {.name = "Email", .placeholder = Text::Key("account.email"), .type = InputField::ContentType::EmailAddress});
  auto password = forms::Field(step.body, {.name = "Password", .placeholder = Text::Key("account.password"), .type = InputField::ContentType::Password});
  auto* message = forms::Message(step.body, "Message");
  auto* row = forms::ButtonRow(step.body, "Actions");
  auto forgot = kit::Button(row, {.name = "ForgotPassword", .text = Text::Key("account.forgot_password"), .role = kit::Role::Quiet});
  auto login = kit::Button(row, {.name = "Login", .text = Text::Key("account.log_in"), .role = kit::Role::Main});
  // Only the login button is listed, so ForgotPassword stays in its row while a sign-in waits.
  auto* waiting = kit::WaitingRow(step.body, "Sign-in", {login.button->gameObject()});
  waiting->transform().SetSiblingIndex(row->transform().GetSiblingIndex());  // above the actions

  auto* flow = frame->AddComponent<SignIn>(SignIn::View{.commonScreen = frame->ref(),
                                                        .signInScreen = step.root->ref(),
                                                        .emailField = email.field->ref<InputField>(),
                                                        .passwordField = password.field->ref<InputField>(),
                                                        .emailBorder = email.border->ref<Border>(),
                                                        .passwordBorder = password.border->ref<Border>(),
                                                        .message = message->ref<engine::Text>(),
                                                        .loginButton = login.button->ref<engine::Button>(),
                                                        .waiting = waiting->ref<PendingRequest>()});
  // Each field has two listeners: one colours its own border, the other decides on the login
  // button. RefreshLogin reads both texts itself and not the border colours, so the order of the
  // two does not matter, but it must be bound to both fields or the button would lag behind edits
  // to one of them.
  kit::Bind(email.field->onValueChanged, flow, &SignIn::RefreshEmail);
  kit::Bind(email.field->onValueChanged, flow, &SignIn::RefreshLogin);
  kit::Bind(password.field->onValueChanged, flow, &SignIn::RefreshPassword);
  kit::Bind(password.field->onValueChanged, flow, &SignIn::RefreshLogin);
  kit::Bind(login.button->onClick, flow, &SignIn::Login);
  kit::Bind(forgot.button->onClick, flow, &SignIn::ForgotPassword);
  return flow;
}

// Builds four steps: e-mail, new password, the code and the confirmation. The new password is
// asked for before the code, so the code screen is the last one that takes input.
ForgotPassword* BuildForgotPassword(GameObject* layer, Navigation* navigation) {
  auto* frame = forms::Frame(layer, "ForgotPassword");
  const Text title = Text::Key("account.reset.title");

  auto emailStep = forms::Step(frame, {.name = "EmailScreen", .title = title});
  auto email = forms::Field(emailStep.body, {.name = "Email", .placeholder = Text::Key("account.email"), .type = InputField::ContentType::EmailAddress});
  auto* emailMessage = forms::Message(emailStep.body, "EmailMessage");
  auto emailButton = kit::Button(emailStep.body, {.name = "Next", .text = Text::Key("account.next"), .role = kit::Role::Main,
                                                  .box = {.minHeightMm = kit::Size::MainTapMm, .flexibleWidth = 1}});
  // No reordering is needed here, unlike in the sign-in step: the button is the last thing in the
  // body, so the waiting row already follows directly where the button stood.
  auto* emailWaiting = kit::WaitingRow(emailStep.body, "Password reset e-mail check", {emailButton.button->gameObject()});

  auto passwordStep = forms::Step(frame, {.name = "PasswordScreen", .title = Text::Key("account.reset.new_password")});
  // The two inputs share a row and become password0Field and password1Field, the second being the
  // repetition.
  auto* pair = forms::ButtonRow(passwordStep.body, "Passwords", kit::Size::TapMm);
  auto password0 = forms::Field(pair, {.name = "Password", .placeholder = Text::Key("account.new_password"), .type = InputField::ContentType::Password});
  auto password1 = forms::Field(pair, {.name = "Repeat", .placeholder = Text::Key("account.repeat_password"), .type = InputField::ContentType::Password});
  auto* passwordMessage = forms::Message(passwordStep.body, "PasswordMessage");
  auto passwordButton = kit::Button(passwordStep.body, {.name = "Next", .text = Text::Key("account.next"), .role = kit::Role::Main,
                                                        .box = {.minHeightMm = kit::Size::MainTapMm, .flexibleWidth = 1}});
  auto* passwordWaiting = kit::WaitingRow(passwordStep.body, "Password reset", {passwordButton.button->gameObject()});

  auto codeStep = forms::Step(frame, {.name = "CodeScreen", .title = Text::Key("account.reset.code_title")});
  forms::Words(codeStep.body, "Hint", Text::Key("account.reset.code_hint"), kit::Size::TapMm, kit::TextStyle::Caption);
  // The boxes lie over the field that takes the typing; a tap on them reaches the field.
  auto code = forms::Field(codeStep.body, {.name = "Code", .type = InputField::ContentType::IntegerNumber, .characterLimit = 6,
                                           .box = {.minHeightMm = 13, .flexibleWidth = 1}});
  // Alpha 0 hides the field's own text. The typed digits are meant to be seen only in the boxes,
  // and would otherwise show twice.
  code.text->SetColor({0, 0, 0, 0});
  // The 6 must agree with the field's characterLimit above. With a higher limit, further digits
  // would be accepted with no box to show them.
  auto boxes = forms::Boxes(code.field->gameObject(), 6, kit::Palette::Card());
  // The parent of the first box is the group that holds them all. Anchors from {0, 0} to {1, 1}
  // tie it to the corners of the field, so the boxes follow the field's size. front() needs at
  // least one box, which the count of 6 gives.
  boxes.boxes.front()->gameObject()->parent()->rectTransform<engine::RectTransform>()->SetAnchors({0, 0}, {1, 1});
  auto* codeMessage = forms::Message(codeStep.body, "CodeMessage");
  // The step has no Next button: each edit of the code runs CodeChanged, and this button is the
  // only other action in its body.
  auto resend = kit::Button(codeStep.body, {.name = "Resend", .text = Text::Key("account.reset.resend"), .role = kit::Role::Secondary,
                                            .box = {.minHeightMm = kit::Size::TapMm, .flexibleWidth = 1}});
  // The same waiting row stands in for Resend, the one button here that could start another
  // request.
  auto* codeWaiting = kit::WaitingRow(codeStep.body, "Password reset code", {resend.button->gameObject()});

  // Without a back button, so the finished code screen cannot be returned to one step at a time.
  auto changedStep = forms::Step(frame, {.name = "ChangedScreen", .title = Text::Key("account.reset.done_title"), .back = false});
  forms::Words(changedStep.body, "Words", Text::Key("account.reset.done"), 12);
  auto done = kit::Button(changedStep.body, {.name = "Done", .text = Text::Key("account.done"), .role = kit::Role::Main,
                                             .box = {.minHeightMm = kit::Size::MainTapMm, .flexibleWidth = 1}});
  for (const auto* step : {&emailStep, &passwordStep, &codeStep, &changedStep}) BindCorners(*step, navigation);

  // A named view, not a temporary as in BuildSignIn, because the list of symbols still has to be
  // filled before it is handed over.
  ForgotPassword::View view{.commonScreen = frame->ref(),
                            .emailScreen = emailStep.root->ref(),
                            .passwordScreen = passwordStep.root->ref(),
                            .codeScreen = codeStep.root->ref(),
                            .changedScreen = changedStep.root->ref(),
                            .emailField = email.field->ref<InputField>(),
                            .password0Field = password0.field->ref<InputField>(),
                            .password1Field = password1.field->ref<InputField>(),
                            .emailMessage = emailMessage->ref<engine::Text>(),
                            .passwordMessage = passwordMessage->ref<engine::Text>(),
                            .codeMessage = codeMessage->ref<engine::Text>(),
                            .emailButton = emailButton.button->ref<engine::Button>(),
                            .passwordButton = passwordButton.button->ref<engine::Button>(),
                            .emailWaiting = emailWaiting->ref<PendingRequest>(),
                            .passwordWaiting = passwordWaiting->ref<PendingRequest>(),
                            .codeWaiting = codeWaiting->ref<PendingRequest>()};
  // Here symbols are the letter texts, whereas TeacherCode::View keeps box images under that name.
  // The order is that of the boxes, so entry 0 shows the first digit.
  for (auto* letter : boxes.letters) view.symbols.push_back(letter->ref<engine::Text>());
  // The view is moved from here, so nothing may be added to it below.
  auto* flow = frame->AddComponent<ForgotPassword>(std::move(view));
  // The e-mail and the code act on every edit, while the password pair has no edit handler and
  // acts through its button.
  kit::Bind(email.field->onValueChanged, flow, &ForgotPassword::RefreshEmail);
  kit::Bind(emailButton.button->onClick, flow, &ForgotPassword::NextEmail);
  kit::Bind(passwordButton.button->onClick, flow, &ForgotPassword::NextPassword);
  kit::Bind(code.field->onValueChanged, flow, &ForgotPassword::CodeChanged);
  kit::Bind(resend.button->onClick, flow, &ForgotPassword::ResendCode);
  // Leaving goes through the flow's own Close, not through a Navigation call as on the settings'
  // changed screen.
  kit::Bind(done.button->onClick, flow, &ForgotPassword::Close);
  return flow;
}

}  // namespace Zukiworks::User::builders
