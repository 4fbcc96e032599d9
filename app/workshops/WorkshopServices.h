#pragma once
// What the workshop gallery needs from parts of the app that come later: the signed-in user, the
// parental gate in front of outside links, and the editors that open a build's program. Each is a
// hook the app installs once it has that part; until then the user counts as signed out, a link
// opens nothing and a build's button opens no editor (each logged once per call).
#include <functional>
#include <string>

#include "app/workshops/WorkshopList.h"
#include "engine/core/Event.h"
#include "engine/core/Vector.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"

namespace workshops {

// The signed-in user as the gallery sees it.
struct UserHooks {
  std::function<std::string()> token;  // empty: signed out
  std::function<void()> showProfile;   // the account popup
};
class WorkshopUser {
public:
  // Installs the account's hooks (the account screens call this); empty hooks reset to signed out.
  static void Install(UserHooks hooks);
  static bool SignedIn();
  static void ShowProfile();
  // Raised by the account when the signed-in user changes; members-only builds lock or unlock.
  static inline engine::Event<> userChanged;
};

// OpenLinkThroughGate: shows the parental gate and opens `url` only after it is answered.
void OpenLinkThroughGate(const std::string& url);
// Installed by the screen that holds the gate panel.
void InstallLinkGate(std::function<void(const std::string& url)> gate);

// What an editor needs to open a build's program.
struct EditorRequest {
  App app = App::Code;
  std::string workshop;  // the shipped workshop project; empty when a tutorial is asked for
  std::string tutorial;  // the state-machine tutorial; empty for a workshop
  std::string guid;
};
// Opens the build's editor (each editor installs its opener when it exists).
void OpenEditor(const EditorRequest& request);
void InstallEditorOpener(App app, std::function<void(const EditorRequest&)> opener);

}  // namespace workshops

namespace workshops {

// A hint bubble an editor screen shows over one of its objects.
struct HintRequest {
  std::string textKey;                         // vocabulary key
  engine::Vector2 size{420, 250};              // canvas units
  engine::Vector2 position{1, 0.7f};           // fraction of the target's rectangle
  engine::Vector2 offset{-120, -55};           // canvas units from that point
  engine::Ref<engine::RectTransform> target;  // what it points at
};
// Shows a hint (the tutorials' hint controller installs this when it exists).
void AddHint(const HintRequest& hint);
void InstallHints(std::function<void(const HintRequest&)> hints);

}  // namespace workshops
