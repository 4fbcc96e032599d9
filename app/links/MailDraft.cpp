/*
 * Builds mailto addresses, escaping subject and body so that an "&" in them does not start a new
 * field.
 */
#include "app/links/MailDraft.h"

#include "engine/net/Url.h"

namespace Zukiworks::Orrery {

std::string EscapeMailField(std::string_view s) { return engine::Url::PercentEncode(s); }

std::string MailDraftUrl(const std::string& mailbox, std::string_view subject, std::string_view body) {
  return "mailto:" + mailbox + "?subject=" + EscapeMailField(subject) + "&body=" + EscapeMailField(body);
}

}  // namespace Zukiworks::Orrery
