#pragma once
// Zukiworks::User::TeacherCode : FlowBase, kit::IRequiredHandles. A student signs in with their
// teacher's code, typed on the screen's own key pad into a row of boxes; the last box sends it.
#include <string>
#include <vector>

#include "account/FlowBase.h"
#include "account/PendingRequest.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/kit/RequiredHandles.h"

namespace Zukiworks::User {

class TeacherCode : public FlowBase, public kit::IRequiredHandles {
public:
  static constexpr int Length = 6;                         // characters of a teacher code: one box each
  static constexpr const char* Keys = "0123456789";        // what the key pad offers

  struct View {
    engine::Ref<engine::GameObject> commonScreen, codeScreen, readyScreen;
    std::vector<engine::Ref<engine::Image>> symbols = {};  // the boxes
    std::vector<engine::Ref<engine::Text>> letters = {};  // the character in each box
    engine::Ref<engine::Text> message;
    engine::Ref<PendingRequest> waiting = {};  // in the key pad's place while the login is out
  };
  explicit TeacherCode(View view);

  void Show() { Push(codeCommand_); }
  void Back() { Pop(); }
  void Hide() { PopAll(); }
  // Appends one typed character; the row's last one sends the login.
  void AddChar(const std::string& c);
  void Backspace();
  const std::string& code() const { return code_; }

  void ListRequiredHandles(std::vector<kit::HandleStatus>& out) const override;

protected:
  // Awake (first shown): the first box is white, the others dimmed.
  void Awake() override;

private:
  int Boxes() const { return static_cast<int>(view_.symbols.size()); }
  void Paint(int box, float alpha);
  void Letter(int box, const std::string& text);
  View view_;
  NavigationCommandPtr codeCommand_, readyCommand_;
  std::string code_;  // one character per box (the key pad types single bytes)
};

}  // namespace Zukiworks::User
