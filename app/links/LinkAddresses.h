#pragma once
// Where the app's outbound links and mail drafts go: settings, set by the app at start.
#include <string>

namespace Zukiworks::Orrery {

struct LinkAddresses {
  std::string website = "https://robokit.example/";  // building instructions and help pages
  std::string bugMailbox = "bugs@robokit.example";
  std::string supportMailbox = "support@robokit.example";

  static LinkAddresses& Current();
};

// Only these leave the app: http, https and mailto addresses (any other scheme could start a program).
bool IsOpenableUrl(const std::string& url);
// Hands the address to the system after the gate's question was answered; nothing for any other scheme.
void OpenGuarded(const std::string& url);

}  // namespace Zukiworks::Orrery
