/*
 * Turns key pad presses into a student login. AddChar and Backspace keep code_, the letters and
 * the tint of the boxes in step, with the length of code_ marking the next box to fill. Filling
 * the last box sends the code under the waiting row, and the reply either shows a refusal or
 * stores the user and pushes the ready screen.
 */
#include "account/TeacherCode.h"

#include "account/AccountUi.h"
#include "account/Server.h"
#include "account/ServiceRefusal.h"
#include "account/User.h"
#include "ui/kit/Bind.h"

namespace Zukiworks::User {

TeacherCode::TeacherCode(View view) : view_(std::move(view)) {
  // Built here, not in Awake: the flow's frame is hidden until its first state is pushed.
  codeCommand_ = State({view_.codeScreen}, view_.commonScreen);
  readyCommand_ = State({view_.readyScreen}, view_.commonScreen);
}

void TeacherCode::Awake() {
  kit::CheckRequired(*this);
  SetShown(view_.message, false);
  for (int i = 0; i < Boxes(); ++i) Paint(i, i == 0 ? 1.f : 0.5f);
}

void TeacherCode::Paint(int box, float alpha) {
  if (box < 0 || box >= Boxes()) return;
  if (auto* image = view_.symbols[static_cast<std::size_t>(box)].Get()) image->SetColor({1, 1, 1, alpha});
}

void TeacherCode::Letter(int box, const std::string& text) {
  if (box < 0 || box >= static_cast<int>(view_.letters.size())) return;
  if (auto* t = view_.letters[static_cast<std::size_t>(box)].Get()) t->SetText(text);
}

void TeacherCode::AddChar(const std::string& c) {
  // A full row takes no more, so after a failed login the code can be sent again only once
  // Backspace has made room. Text that is not exactly one byte is ignored, which keeps the length
  // of code_ equal to the number of filled boxes.
  if (static_cast<int>(code_.size()) >= Boxes() || c.size() != 1) return;
  Letter(static_cast<int>(code_.size()), c);
  code_ += c;
  const int length = static_cast<int>(code_.size());
  if (length < Boxes()) {
    Paint(length, 1);
    return;
  }
  auto* waiting = view_.waiting.Get();
  if (!waiting) return;
  waiting->Begin();
  waiting->Track(Server::Instance().StudentLogin(
      code_, waiting->Reply(this, [](TeacherCode& self, const std::string&) { self.NoInternet(); }),
      waiting->Reply(this, [](TeacherCode& self, const nlohmann::json& reply, std::int64_t status) {
        Say(self.view_.message, ReadRefusal(AccountRequest::StudentSignIn, reply, status).words);
      }),
      waiting->Reply(this, [](TeacherCode& self, const nlohmann::json& reply) {
        // The user is stored before the ready screen is pushed, so that screen opens with the new
        // record in place.
        User::Instance().Parse(reply);
        self.Push(self.readyCommand_);
      })), Server::Instance());
}

void TeacherCode::Backspace() {
  SetShown(view_.message, false);
  if (code_.empty()) return;
  code_.pop_back();
  const int length = static_cast<int>(code_.size());
  Letter(length, "");
  Paint(length, 1);
  // From a full row of six, the length drops to 5: box 5 turns bright again, and box 6 does not
  // exist, so Paint ignores it.
  Paint(length + 1, 0.5f);
}

void TeacherCode::ListRequiredHandles(std::vector<kit::HandleStatus>& out) const {
  kit::Need(out, "TeacherCode.commonScreen", view_.commonScreen);
  kit::Need(out, "TeacherCode.codeScreen", view_.codeScreen);
  kit::Need(out, "TeacherCode.readyScreen", view_.readyScreen);
  kit::Need(out, "TeacherCode.symbols", view_.symbols);
  kit::Need(out, "TeacherCode.letters", view_.letters);
  kit::Need(out, "TeacherCode.message", view_.message);
  kit::Need(out, "TeacherCode.waiting", view_.waiting);
}

}  // namespace Zukiworks::User
