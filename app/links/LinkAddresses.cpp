/*
 * Keeps the one shared set of outbound addresses and decides which addresses may leave the app. An
 * address is checked by its scheme first and then waits behind the parental gate, so a refused one
 * is logged without a question being asked.
 */
#include "app/links/LinkAddresses.h"

#include <algorithm>
#include <cctype>

#include "app/links/ParentalGate.h"
#include "engine/core/Log.h"
#include "engine/core/StaticState.h"
#include "engine/device/Device.h"

namespace Zukiworks::Orrery {
namespace {
LinkAddresses current;
// Puts the addresses back to the defaults written in the struct when the registered state is
// reset.
const engine::StaticState::Registrar kRegistered("links.addresses", [] { current = {}; });
}  // namespace

LinkAddresses& LinkAddresses::Current() { return current; }

bool IsOpenableUrl(const std::string& url) {
  const auto colon = url.find(':');
  if (colon == std::string::npos) return false;
  std::string scheme = url.substr(0, colon);
  std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  const std::string rest = url.substr(colon + 1);
  if (scheme == "mailto") return !rest.empty();
  return (scheme == "http" || scheme == "https") && rest.size() > 2 && rest.compare(0, 2, "//") == 0;
}

void OpenGuarded(const std::string& url) {
  if (!IsOpenableUrl(url)) {
    engine::Log::Warning("Link not opened, only web and mail addresses are: " + url);
    return;
  }
  // The callback holds its own copy of the address, since the answer can come long after this call
  // has returned.
  ParentalGate::ShowGate([url] { engine::Device::OpenURL(url); });
}

}  // namespace Zukiworks::Orrery
