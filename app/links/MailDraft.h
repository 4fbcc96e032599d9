#pragma once
// Mail drafts the app opens: "mailto:" + mailbox + "?subject=" + escaped subject + "&body=" +
// escaped body, behind the parental gate like every link that leaves the app.
#include <string>
#include <string_view>

namespace Zukiworks::Orrery {

// Percent-encoded UTF-8 as a web form does it, except that spaces become "%20" (some mail
// programs show "+" literally); a real "+" stays "%2B".
std::string EscapeMailField(std::string_view s);
std::string MailDraftUrl(const std::string& mailbox, std::string_view subject, std::string_view body);

}  // namespace Zukiworks::Orrery
