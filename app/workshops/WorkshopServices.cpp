/*
 * Keeps the installed hooks in file-level variables, where each install replaces the one before. A
 * request runs its hook at once on the caller's thread or, if the hook is empty, logs a line and
 * is dropped, so hooks must be installed before the first request.
 */
#include "app/workshops/WorkshopServices.h"

#include <array>

#include "engine/core/Log.h"
#include "engine/core/StaticState.h"

namespace workshops {
namespace {

UserHooks user;
std::function<void(const std::string&)> gate;
std::array<std::function<void(const EditorRequest&)>, 3> editors;
std::function<void(const HintRequest&)> hints;

// Indexed by App's numeric value like editors, so both arrays must keep that order.
constexpr std::array<const char*, 3> kEditorNames = {"live panel", "state-machine editor", "block editor"};

// Empties the hooks without raising userChanged.
engine::StaticState::Registrar registered("workshops.services", [] {
  user = {};
  gate = nullptr;
  editors = {};
  hints = nullptr;
});

}  // namespace

void WorkshopUser::Install(UserHooks hooks) {
  // Stored before the event, so listeners that call SignedIn already see the new account.
  user = std::move(hooks);
  userChanged.Raise();
}

// Asks the hook on each call; nothing is cached.
bool WorkshopUser::SignedIn() { return user.token && !user.token().empty(); }

void WorkshopUser::ShowProfile() {
  if (user.showProfile) user.showProfile();
  else engine::Log::Info("Workshops: no account screen yet; the members-only build stays locked");
}

void OpenLinkThroughGate(const std::string& url) {
  if (gate) gate(url);
  else engine::Log::Info("Workshops: no parental gate on this screen; " + url + " is not opened");
}

void InstallLinkGate(std::function<void(const std::string&)> g) { gate = std::move(g); }

void OpenEditor(const EditorRequest& request) {
  const auto i = static_cast<std::size_t>(request.app);
  // An App value of 3 fails the bounds check and is logged as "unknown editor".
  if (i < editors.size() && editors[i]) {
    editors[i](request);
    return;
  }
  engine::Log::Info(std::string("Workshops: the ") + (i < kEditorNames.size() ? kEditorNames[i] : "unknown editor") +
                    " is not in the app yet; \"" + (request.tutorial.empty() ? request.workshop : request.tutorial) + "\" is not opened");
}

void InstallEditorOpener(App app, std::function<void(const EditorRequest&)> opener) {
  const auto i = static_cast<std::size_t>(app);
  // An empty opener brings back the logging; an out-of-range app is ignored.
  if (i < editors.size()) editors[i] = std::move(opener);
}

void AddHint(const HintRequest& hint) {
  if (hints) hints(hint);
  else engine::Log::Info("Workshops: no hint controller on this screen; the hint \"" + hint.textKey + "\" is not shown");
}

void InstallHints(std::function<void(const HintRequest&)> h) { hints = std::move(h); }

}  // namespace workshops
