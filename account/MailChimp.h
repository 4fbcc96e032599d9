#pragma once
// Zukiworks::User::MailChimp : engine::Component. Subscribes an e-mail address to a list of the
// hosted mailing-list service (ServiceSettings: origin, data centre, version, audience, key). The
// key is a deployment setting: never in the code or the assets, never logged. Without it nothing
// is sent and onUnavailable is raised.
#include <string>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Signal.h"

namespace Zukiworks::User {

class MailChimp : public engine::Component {
public:
  engine::Ref<engine::InputField> email;  // whose text is subscribed
  engine::Signal<> onNetworkError, onHttpError, onDone, onUnavailable;

  // Subscribes the field's text; the request's routine on this component (empty when nothing was
  // sent).
  engine::RoutineHandle Submit();
  // The request routine for a method path ("lists/<audience>/members"), a JSON body and the key.
  engine::Routine CallMailChimpApi(std::string method, std::string requestJson, std::string key);

  // {"email_address":"...", "status":"subscribed"}: compact but for one blank after the comma.
  static std::string Body(const std::string& address);
  // "Basic " + Base64("user:" + key + "-" + data centre).
  static std::string Authorization(const std::string& key, const std::string& dataCentre);
  static std::string Base64(const std::string& bytes);
  // True when a key is set, so that the screen can say early that signing up is not available.
  static bool Available();
};

}  // namespace Zukiworks::User
