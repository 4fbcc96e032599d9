#pragma once
// Zukiworks::User::MarathonScreen : engine::Component, kit::IRequiredHandles. The competition
// screen: a parent leaves an e-mail address to hear of the next building competition.
#include <vector>

#include "account/MailChimp.h"
#include "account/PendingRequest.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "ui/kit/RequiredHandles.h"

namespace Zukiworks::User {

class MarathonScreen : public engine::Component, public kit::IRequiredHandles {
public:
  struct View {
    engine::Ref<engine::Text> message;
    engine::Ref<engine::InputField> email;
    engine::Ref<engine::Button> subscribe;
    engine::Ref<engine::Toggle> updates, policy;
    engine::Ref<engine::GameObject> icon;  // shown after success
    engine::Ref<engine::RectTransform> policyText;
    engine::Ref<MailChimp> mail;              // sends the address
    engine::Ref<PendingRequest> waiting = {};  // in the button's place while it is sent
  };
  explicit MarathonScreen(View view) : view_(std::move(view)) {}

  // The button works exactly when the address is valid, both toggles are on and the mailing list
  // can be reached (its key is set). While the address is sent, the waiting row stands in for it.
  void RefreshButton();
  void Reset();
  void PolicyLayout();
  // Sends the address; the screen says it waits, with Cancel, until the list answers.
  void Submit();
  // No network.
  void Error();
  // The service refused: its own message, not the no-internet one.
  void HttpError();
  // No key: signing up is not available.
  void Unavailable();
  void Done();
  bool submitting() const { return view_.waiting.Get() && view_.waiting.Get()->waiting(); }

  void ListRequiredHandles(std::vector<kit::HandleStatus>& out) const override;

protected:
  void Awake() override;

private:
  void Stop(const char* key);
  View view_;
};

}  // namespace Zukiworks::User
