/*
 * Collects what a new account needs over several screens and registers it with the service. The
 * Refresh methods read the controls and enable or disable each screen's button, so the controls
 * themselves hold the answers until they are sent. The e-mail is the exception: its button also
 * depends on emailIsGood_, which only a successful check by the service sets. A personal account
 * passes through the age screen and a teacher's does not, but both end in Register. Its success
 * stores the user and pushes the thank-you screen.
 */
#include "account/SignUp.h"

#include "account/AccountUi.h"
#include "account/Server.h"
#include "account/ServiceRefusal.h"
#include "account/User.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "link/Extensions.h"
#include "ui/kit/Bind.h"
#include "ui/localization/Vocabulary.h"

namespace Zukiworks::User {

namespace {
// A toggle that no longer exists counts as off, so a button that depends on it stays disabled.
bool IsOn(const engine::Ref<engine::Toggle>& toggle) { return toggle.Get() && toggle.Get()->isOn(); }
// A missing dropdown reads as 0, the heading entry, which means that nothing is chosen.
int Index(const engine::Ref<engine::Dropdown>& dropdown) { return dropdown.Get() ? dropdown.Get()->value() : 0; }
std::string Words(const char* key) { return Localization::Vocabulary::Instance().Item(key); }
}  // namespace

SignUp::SignUp(View view) : view_(std::move(view)) {
  // Built here, not in Awake: the flow's frame is hidden until its first state is pushed.
  emailCommand_ = State({view_.credentialsScreen, view_.emailScreen}, view_.commonScreen);
  // The e-mail and password states both list credentialsScreen, the part they have in common, and
  // differ in the inner screen.
  passwordCommand_ = State({view_.credentialsScreen, view_.passwordScreen}, view_.commonScreen);
  typeCommand_ = State({view_.typeScreen}, view_.commonScreen);
  ageCommand_ = State({view_.ageScreen}, view_.commonScreen);
  thankCommand_ = State({view_.thankScreen}, view_.commonScreen);
}

// Fills the dropdowns first, then hides the messages and sets each button to match its still
// untouched controls.
void SignUp::Awake() {
  kit::CheckRequired(*this);
  if (auto* months = kit::Ref(view_.monthDropdown, "SignUp.monthDropdown")) {
    // The heading takes index 0, so an entry's index is the month's number: March is 3. Month()
    // relies on this.
    std::vector<std::string> names{Words("account.month")};
    for (int m = 1; m <= 12; ++m) names.push_back(Words(("account.month." + std::to_string(m)).c_str()));
    months->AddOptions(names);
  }
  if (auto* years = kit::Ref(view_.yearDropdown, "SignUp.yearDropdown")) {
    // The heading again takes index 0, so FirstYear is at 1. Year() undoes this shift, and both
    // must change together.
    std::vector<std::string> names{Words("account.year")};
    for (int y = FirstYear; y <= LastYear; ++y) names.push_back(std::to_string(y));
    years->AddOptions(names);
  }
  SetShown(view_.emailMessage, false);
  SetShown(view_.passwordMessage, false);
  SetShown(view_.typeMessage, false);
  SetShown(view_.ageMessage, false);
  RefreshEmail();
  // Disabled directly, because RefreshPassword would greet the still empty field with the message
  // that the password is too short.
  SetInteractable(view_.passwordButton, false);
  RefreshType();
  RefreshAge();
}

// Drops the earlier verdict before asking the service, so an address that passed once does not
// vouch for the edited one. An empty field gets no message. The success reply carries its own copy
// of the address it was asked about, to compare with the field when it arrives.
void SignUp::RefreshEmailFinished() {
  emailIsGood_ = false;
  SetShown(view_.emailMessage, false);
  const std::string email = TextOf(view_.emailField);
  auto* waiting = view_.emailWaiting.Get();
  if (Extensions::IsValidEmail(email) && waiting) {
    waiting->Begin();
    // A network error is ignored here: the button simply stays disabled.
    waiting->Track(Server::Instance().ValidateEmail(
        email, waiting->Reply(this, [](SignUp&, const std::string&) {}),
        waiting->Reply(this, [](SignUp& self, const nlohmann::json& reply, std::int64_t status) {
          // emailIsGood_ stays false after a refusal, so the words appear while the button remains
          // disabled.
          Say(self.view_.emailMessage, ReadRefusal(AccountRequest::EmailCheck, reply, status).words);
        }),
        waiting->Reply(this, [email](SignUp& self, const nlohmann::json&) {
          if (TextOf(self.view_.emailField) != email) return;  // edited meanwhile: that text is checked anew
          self.emailIsGood_ = true;
          self.RefreshEmail();
        })), Server::Instance());
  } else if (!email.empty()) {
    Say(view_.emailMessage, kit::Text::Key("account.invalid_email"));
  }
  RefreshEmail();
}

void SignUp::RefreshEmail() { SetInteractable(view_.emailButton, emailIsGood_ && IsOn(view_.policyToggle)); }

void SignUp::RefreshPassword() {
  // Counts characters, not bytes: six Cyrillic letters take 12 bytes in UTF-8 but count as 6 and
  // are too short. Seven are refused, eight pass.
  const bool longEnough = engine::Utf8Length(TextOf(view_.passwordField)) > 7;
  SetInteractable(view_.passwordButton, longEnough);
  if (longEnough) SetShown(view_.passwordMessage, false);
  else Say(view_.passwordMessage, kit::Text::Key("account.password_short"));
}

void SignUp::RefreshType() { SetInteractable(view_.typeButton, IsOn(view_.teacherToggle) || IsOn(view_.personalToggle)); }

// Both parts are needed: a month without a year keeps the button disabled. Going on without an age
// is what Skip is for.
void SignUp::RefreshAge() { SetInteractable(view_.ageButton, Index(view_.monthDropdown) > 0 && Index(view_.yearDropdown) > 0); }

std::optional<int> SignUp::Month() const {
  const int i = Index(view_.monthDropdown);
  return i > 0 ? std::optional<int>(i) : std::nullopt;
}

// Index 1 is FirstYear, so index 3 gives 3 + FirstYear - 1, two years later. The heading gives no
// value rather than a year before the range.
std::optional<int> SignUp::Year() const {
  const int i = Index(view_.yearDropdown);
  return i > 0 ? std::optional<int>(i + FirstYear - 1) : std::nullopt;
}

void SignUp::NextType() {
  if (IsOn(view_.personalToggle)) {
    Push(ageCommand_);
    return;
  }
  Register(view_.typeWaiting);
}

void SignUp::NextAge() { Register(view_.ageWaiting); }

// Clears a half-made choice so that Month() and Year() send nothing. The values are set without
// notifying, so the button has to be refreshed by hand.
void SignUp::Skip() {
  if (auto* d = kit::Ref(view_.monthDropdown, "SignUp.monthDropdown")) d->SetValueWithoutNotify(0);
  if (auto* d = kit::Ref(view_.yearDropdown, "SignUp.yearDropdown")) d->SetValueWithoutNotify(0);
  RefreshAge();
  NextAge();
}

// The handle is the waiting row of the screen that asked, type or age. If it is gone, nothing is
// sent.
void SignUp::Register(const engine::Ref<PendingRequest>& handle) {
  auto* waiting = handle.Get();
  if (!waiting) return;
  // Both messages are cleared, and a refusal below is written to both, so this method need not
  // know which of the two screens is showing.
  SetShown(view_.typeMessage, false);
  SetShown(view_.ageMessage, false);
  waiting->Begin();
  // The same toggle decides the route in NextType, so the type sent agrees with the screens the
  // user went through.
  const std::string type = IsOn(view_.personalToggle) ? "individual" : "teacher";
  waiting->Track(Server::Instance().RegisterUser(
      TextOf(view_.emailField), TextOf(view_.passwordField), type, IsOn(view_.updatesToggle), Month(), Year(),
      waiting->Reply(this, [](SignUp& self, const std::string& error) {
        engine::Log::Warning("Registration: network error: " + error);
        self.NoInternet();
      }),
      waiting->Reply(this, [](SignUp& self, const nlohmann::json& reply, std::int64_t status) {
        const kit::Text shown = ReadRefusal(AccountRequest::SignUp, reply, status).words;
        Say(self.view_.typeMessage, shown);
        Say(self.view_.ageMessage, shown);
      }),
      waiting->Reply(this, [](SignUp& self, const nlohmann::json& reply) {
        std::string thanks;
        // The order of the tests matters: a const json must not be indexed with a key it lacks,
        // and get<std::string>() throws on a value that is not a string.
        if (reply.is_object() && reply.contains("teacher_code") && reply["teacher_code"].is_string()) {
          thanks = Words("account.thanks_teacher");
          const std::string code = reply["teacher_code"].get<std::string>();
          // The 3 is the length of "{0}": "Code: {0}!" with AB12 becomes "Code: AB12!". A
          // translation without the placeholder is shown as it is.
          if (auto at = thanks.find("{0}"); at != std::string::npos) thanks.replace(at, 3, code);
        } else {
          thanks = Words("account.thanks_signed_in") + Server::TextOf(reply, "email");
        }
        Say(self.view_.thankMessage, kit::Text::Plain(thanks));
        // The user record is taken in before the screen changes, so the thank-you screen opens
        // with the account already set.
        User::Instance().Parse(reply);
        self.Push(self.thankCommand_);
      })), Server::Instance());
}

void SignUp::ListRequiredHandles(std::vector<kit::HandleStatus>& out) const {
  // The screens share one type, so a table of names and pointers covers them without copying the
  // handles. A handle added to the View belongs in this method too, or Awake's check will not see
  // it.
  const std::pair<const char*, const engine::Ref<engine::GameObject>*> screens[] = {
      {"SignUp.commonScreen", &view_.commonScreen}, {"SignUp.credentialsScreen", &view_.credentialsScreen},
      {"SignUp.emailScreen", &view_.emailScreen},   {"SignUp.passwordScreen", &view_.passwordScreen},
      {"SignUp.typeScreen", &view_.typeScreen},     {"SignUp.ageScreen", &view_.ageScreen},
      {"SignUp.thankScreen", &view_.thankScreen}};
  for (auto [name, handle] : screens) kit::Need(out, name, *handle);
  kit::Need(out, "SignUp.emailField", view_.emailField);
  kit::Need(out, "SignUp.passwordField", view_.passwordField);
  kit::Need(out, "SignUp.emailMessage", view_.emailMessage);
  kit::Need(out, "SignUp.passwordMessage", view_.passwordMessage);
  kit::Need(out, "SignUp.thankMessage", view_.thankMessage);
  kit::Need(out, "SignUp.typeMessage", view_.typeMessage);
  kit::Need(out, "SignUp.ageMessage", view_.ageMessage);
  kit::Need(out, "SignUp.updatesToggle", view_.updatesToggle);
  kit::Need(out, "SignUp.policyToggle", view_.policyToggle);
  kit::Need(out, "SignUp.teacherToggle", view_.teacherToggle);
  kit::Need(out, "SignUp.personalToggle", view_.personalToggle);
  kit::Need(out, "SignUp.monthDropdown", view_.monthDropdown);
  kit::Need(out, "SignUp.yearDropdown", view_.yearDropdown);
  kit::Need(out, "SignUp.emailButton", view_.emailButton);
  kit::Need(out, "SignUp.passwordButton", view_.passwordButton);
  kit::Need(out, "SignUp.typeButton", view_.typeButton);
  kit::Need(out, "SignUp.ageButton", view_.ageButton);
  kit::Need(out, "SignUp.skipButton", view_.skipButton);
  kit::Need(out, "SignUp.emailWaiting", view_.emailWaiting);
  kit::Need(out, "SignUp.typeWaiting", view_.typeWaiting);
  kit::Need(out, "SignUp.ageWaiting", view_.ageWaiting);
}

}  // namespace Zukiworks::User
