// The student login's key pad and the account settings' screens.
#include <string>

#include "account/AccountBuilders.h"
#include "ui/kit/Bind.h"

namespace Zukiworks::User::builders {

using engine::GameObject;
using engine::InputField;
using kit::Text;

namespace {
// A box that takes the spare width of its parent, with only the minimum height to choose: Wide(14)
// is at least 14 mm high, and Wide() falls back to the height of a tap target.
kit::Box Wide(float heightMm = kit::Size::TapMm) { return {.minHeightMm = heightMm, .flexibleWidth = 1}; }
}  // namespace

// Builds the objects first and adds the TeacherCode component last, because its View needs
// references to finished objects and the key bindings need the component's pointer. The component
// sits on the frame itself, which is also its commonScreen. The returned pointer is that
// component, for the caller to show.
TeacherCode* BuildTeacherCode(GameObject* layer, Navigation* navigation) {
  auto* frame = forms::Frame(layer, "TeacherCode");
  auto codeStep = forms::Step(frame, {.name = "CodeScreen", .title = Text::Key("account.student.title")});
  forms::Words(codeStep.body, "Hint", Text::Key("account.student.hint"), kit::Size::TapMm, kit::TextStyle::Caption);
  auto* strip = kit::Panel(codeStep.body, {.name = "Strip", .colour = kit::Palette::Navy(), .box = Wide(14)});
  // One box for each character of a code, so TeacherCode::Length alone decides how many there are.
  auto boxes = forms::Boxes(strip->gameObject(), TeacherCode::Length, kit::Palette::Card());
  auto* message = forms::Message(codeStep.body, "Message");
  auto* pad = forms::ButtonRow(codeStep.body, "Keys", kit::Size::TapMm);
  // The whole pad is listed, not single buttons: the keys and the backspace are created later as
  // its children, so they are covered although they do not exist yet.
  auto* waiting = kit::WaitingRow(codeStep.body, "Student login", {pad});
  std::vector<kit::ButtonView> keys;
  // Walks the zero-terminated Keys string, so the buttons in `keys` stand in the same order as its
  // characters. The click bindings below rely on that order.
  for (const char* key = TeacherCode::Keys; *key; ++key)
    keys.push_back(kit::Button(pad, {.name = std::string("Key") + *key, .text = Text::Plain(std::string(1, *key)),
                                     .textStyle = kit::TextStyle::Title, .padMm = 0.5f}));
  // Added after the loop, so it ends the row, and kept out of `keys`, where it would have no
  // matching character in TeacherCode::Keys.
  auto backspace = kit::Button(pad, {.name = "Backspace", .text = Text::Plain("\u232B"), .role = kit::Role::Quiet,
                                     .textStyle = kit::TextStyle::Title, .padMm = 0.5f});

  // Made without a back button: from here the way on is Done, not a return to the key pad.
  auto readyStep = forms::Step(frame, {.name = "ReadyScreen", .title = Text::Key("account.student.ready_title"), .back = false});
  forms::Words(readyStep.body, "Words", Text::Key("account.student.ready"), 12);
  auto ok = kit::Button(readyStep.body, {.name = "Done", .text = Text::Key("account.done"), .role = kit::Role::Main, .box = Wide(kit::Size::MainTapMm)});
  BindCorners(codeStep, navigation);
  BindCorners(readyStep, navigation);

  TeacherCode::View view{.commonScreen = frame->ref(), .codeScreen = codeStep.root->ref(), .readyScreen = readyStep.root->ref(),
                         .message = message->ref<engine::Text>(), .waiting = waiting->ref<PendingRequest>()};
  // Symbols are the box images and letters are the texts on them. Both lists run in box order, so
  // the same index means the same place in the code.
  for (auto* box : boxes.boxes) view.symbols.push_back(box->ref<engine::Image>());
  for (auto* letter : boxes.letters) view.letters.push_back(letter->ref<engine::Text>());
  // The view is moved into the component, so both lists must be complete before this line and
  // `view` must not be read after it.
  auto* flow = frame->AddComponent<TeacherCode>(std::move(view));
  // Button i sends character i as its own one-letter string, bound by value: the first button
  // sends Keys[0], the second Keys[1]. Leaving out or reordering a button in the loop above would
  // make keys type the wrong character.
  for (std::size_t i = 0; i < keys.size(); ++i)
    kit::Bind(keys[i].button->onClick, flow, &TeacherCode::AddChar, std::string(1, TeacherCode::Keys[i]));
  kit::Bind(backspace.button->onClick, flow, &TeacherCode::Backspace);
  kit::Bind(ok.button->onClick, flow, &TeacherCode::Hide);
  return flow;
}

// Builds three steps in one frame: the account's main screen, the password change and its
// confirmation. As with the teacher code, the component comes after all the objects it refers to,
// and the bindings come after the component.
Settings* BuildSettings(GameObject* layer, Navigation* navigation) {
  auto* frame = forms::Frame(layer, "Settings");
  auto main = forms::Step(frame, {.name = "MainScreen", .title = Text::Key("account.settings.title")});
  // Two columns share the width: what the account is, with log out, in the first, and what can be
  // done with it in the second.
  auto* columns = kit::Group(main.body, "Columns", {.axis = kit::Axis::Row, .spacingMm = 5, .expandMain = true}, kit::Grow());
  auto* account = kit::Group(columns, "Account", {.spacingMm = 1.5f, .align = engine::TextAnchor::UpperLeft}, kit::Grow());
  // Type, e-mail, log-out message and teacher code are created with an empty Text, as the account
  // is not known at build time. The flow reaches them through its View.
  auto* type = forms::Words(account, "Type", Text{}, 5, kit::TextStyle::Body, false);
  auto* email = forms::Words(account, "Email", Text{}, 5, kit::TextStyle::Body, false);
  auto* logoutMessage = forms::Words(account, "LogoutMessage", Text{}, 9, kit::TextStyle::Caption);
  auto logout = kit::Button(account, {.name = "Logout", .text = Text::Key("account.log_out"), .role = kit::Role::Danger, .box = Wide()});

  auto* actions = kit::Group(columns, "Actions", {.spacingMm = kit::Size::GapMm, .align = engine::TextAnchor::UpperCenter}, kit::Grow());
  // The code and its copy button share one row so that a single handle, teacherRow, covers both.
  // The reset button lies outside it and has its own handle, so hiding the row does not hide the
  // reset.
  auto* teacherRow = kit::Group(actions, "TeacherCode", {.axis = kit::Axis::Row, .spacingMm = kit::Size::GapMm}, Wide());
  auto* teacher = forms::Words(teacherRow, "Code", Text{}, kit::Size::TapMm, kit::TextStyle::Title, false);
  auto copy = kit::Button(teacherRow, {.name = "Copy", .text = Text::Key("account.settings.copy")});
  auto reset = kit::Button(actions, {.name = "ResetCode", .text = Text::Key("account.settings.reset_code"), .box = Wide()});
  auto change = kit::Button(actions, {.name = "ChangePassword", .text = Text::Key("account.settings.change_password"), .box = Wide()});
  // One waiting row serves all of this screen's requests. The entry to the password change is
  // listed too, although it sends nothing itself, so it gives way along with log out and reset
  // while a request is out. Copy is not listed.
  auto* mainWaiting = kit::WaitingRow(main.body, "Account settings",
                                     {logout.button->gameObject(), reset.button->gameObject(), change.button->gameObject()});

  auto passwordStep = forms::Step(frame, {.name = "PasswordScreen", .title = Text::Key("account.settings.change_password")});
  auto old = forms::Field(passwordStep.body, {.name = "Old", .placeholder = Text::Key("account.old_password"), .type = InputField::ContentType::Password});
  // The new password and its repetition share a row, with the old password alone above them.
  auto* pair = forms::ButtonRow(passwordStep.body, "Passwords", kit::Size::TapMm);
  auto fresh = forms::Field(pair, {.name = "New", .placeholder = Text::Key("account.new_password"), .type = InputField::ContentType::Password});
  auto confirm = forms::Field(pair, {.name = "Confirm", .placeholder = Text::Key("account.repeat_password"), .type = InputField::ContentType::Password});
  auto* passwordMessage = forms::Message(passwordStep.body, "PasswordMessage");
  auto* row = forms::ButtonRow(passwordStep.body, "Actions");
  auto forgot = kit::Button(row, {.name = "ForgotPassword", .text = Text::Key("account.forgot_password"), .role = kit::Role::Quiet});
  auto changeButton = kit::Button(row, {.name = "Change", .text = Text::Key("account.settings.change"), .role = kit::Role::Main});
  // Only the Change button is listed, so ForgotPassword beside it keeps its place during a
  // request.
  auto* passwordWaiting = kit::WaitingRow(passwordStep.body, "Password change", {changeButton.button->gameObject()});
  // The waiting row needs the Change button and so can only be made after the actions row, which
  // would leave it below. Taking the row's index pushes the row down by one: with the row at 3 and
  // the waiting row at 4, they end up as 4 and 3.
  passwordWaiting->transform().SetSiblingIndex(row->transform().GetSiblingIndex());  // above the actions

  // No back button here either, since one step back would lead to the password form just
  // completed. Done below makes two steps instead.
  auto changedStep = forms::Step(frame, {.name = "ChangedScreen", .title = Text::Key("account.settings.changed_title"), .back = false});
  forms::Words(changedStep.body, "Words", Text::Key("account.settings.changed"), 12);
  auto done = kit::Button(changedStep.body, {.name = "Done", .text = Text::Key("account.done"), .role = kit::Role::Main, .box = Wide(kit::Size::MainTapMm)});
  // The loop goes over pointers, so the step views are not copied.
  for (const auto* step : {&main, &passwordStep, &changedStep}) BindCorners(*step, navigation);

  // Two names are easily confused: passwordField is the main screen's button that opens the
  // password screen, not an input, while changePasswordButton is the button on that screen that
  // sends the change.
  auto* flow = frame->AddComponent<Settings>(Settings::View{.commonScreen = frame->ref(),
                                                            .mainScreen = main.root->ref(),
                                                            .passwordScreen = passwordStep.root->ref(),
                                                            .changedScreen = changedStep.root->ref(),
                                                            .typeField = type->ref<engine::Text>(),
                                                            .emailField = email->ref<engine::Text>(),
                                                            .teacherField = teacher->ref<engine::Text>(),
                                                            .logoutMessage = logoutMessage->ref<engine::Text>(),
                                                            .passwordMessage = passwordMessage->ref<engine::Text>(),
                                                            .passwordField = change.button->gameObject()->ref(),
                                                            .teacherRow = teacherRow->ref(),
                                                            .oldPasswordField = old.field->ref<InputField>(),
                                                            .newPasswordField = fresh.field->ref<InputField>(),
                                                            .confirmPasswordField = confirm.field->ref<InputField>(),
                                                            .resetCodeButton = reset.button->ref<engine::Button>(),
                                                            .changePasswordButton = changeButton.button->ref<engine::Button>(),
                                                            .forgotPasswordButton = forgot.button->ref<engine::Button>(),
                                                            .mainWaiting = mainWaiting->ref<PendingRequest>(),
                                                            .passwordWaiting = passwordWaiting->ref<PendingRequest>()});
  kit::Bind(logout.button->onClick, flow, &Settings::Logout);
  kit::Bind(copy.button->onClick, flow, &Settings::CopyCode);
  kit::Bind(reset.button->onClick, flow, &Settings::TeacherCodeReset);
  kit::Bind(change.button->onClick, flow, &Settings::PasswordScreen);
  // All three inputs share one handler, so an edit to whichever field runs the same check over the
  // form.
  for (auto* field : {old.field, fresh.field, confirm.field}) kit::Bind(field->onValueChanged, flow, &Settings::RefreshChangePassword);
  kit::Bind(changeButton.button->onClick, flow, &Settings::ChangePassword);
  kit::Bind(forgot.button->onClick, flow, &Settings::ForgotPassword);
  // The changed screen's button goes back past the password screen to the account's main screen.
  for (int i = 0; i < 2; ++i) kit::Bind(done.button->onClick, navigation, &Navigation::Pop);
  return flow;
}

}  // namespace Zukiworks::User::builders
