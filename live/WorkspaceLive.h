#pragma once
// WorkspaceLive : engine::Component. The live screen's logic: opens the layout handed over (a
// saved one or a shipped workshop), places its controls, switches between edit mode (controls can
// be placed, moved and deleted) and play mode (the controls drive the robot), shows the
// connection state and saves the layout when the screen is left after a change.
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/RectTransform.h"
#include "ui/kit/RequiredHandles.h"
#include "live/ComponentCreator.h"
#include "live/JoystickSettings.h"
#include "live/Grid.h"
#include "live/ProjectLiveXml.h"

class DriveController;

struct WorkspaceView {
  engine::Ref<Grid> grid{};                        // required
  engine::Ref<engine::GameObject> menu{};          // slides out while playing; required
  engine::Ref<engine::RectTransform> workspace{};  // the area below the bar; its width sets how far the grid shrinks; required
  engine::Ref<engine::RectTransform> slide{};      // scaled (about its right edge) so the grid fits beside the menu; required
  engine::Ref<engine::RectTransform> zoom{};       // the grid's view, fitted whole into the saved picture; optional
  engine::Ref<engine::GameObject> saveDialog{};    // asks whether to keep a changed workshop layout; optional
  engine::Ref<JoystickSettings> wiring{};          // the wiring panel of the drive controls; optional
  engine::Ref<engine::GameObject> wiringDialog{};  // shown with the panel
  engine::Ref<engine::GameObject> hint{};          // on an empty grid until the first control is made; optional
  engine::Ref<engine::GameObject> saveFailed{};    // shown when a save could not be written; optional
  engine::Ref<engine::Button> playButton{};        // required
  engine::Ref<engine::Text> playLabel{};           // "Play" or "Stop"; optional
  engine::Ref<engine::Text> connection{};          // connection state; optional
  std::vector<engine::Ref<ComponentCreator>> entries{};  // the menu's entries, in order
  std::vector<engine::Ref<engine::GameObject>> hideOnPreview{};  // left out of the saved picture
};

class WorkspaceLive : public engine::Component, public kit::IRequiredHandles {
public:
  explicit WorkspaceLive(WorkspaceView view) : view_(std::move(view)) {}
  void ListRequiredHandles(std::vector<kit::HandleStatus>& out) const override;

  bool playing() const { return playing_; }
  // Places every placeable control of a layout: a control of an unknown kind, with an index out of
  // its kind's range or without its derived record is skipped with a log line; a place that is
  // taken or off the grid falls back to the first free one, and a control that finds none widens
  // the grid (Grid::KeepComponent).
  void LoadProject(const ProjectLiveXml& xml);
  // Reads "Play/Workshop<name>.xml" from the shipped files and loads it; a missing or broken file
  // is logged and leaves the grid as it is.
  void LoadWorkshop(const std::string& name);
  void Play();
  void Stop();
  void TogglePlay() { playing_ ? Stop() : Play(); }
  bool menuVisible() const { return menuVisible_; }
  // Slides the menu in (the grid shrinks beside it) or out, 0.5 s; nothing when it is already so.
  void ShowMenu(bool show);
  // Edit mode only.
  void ToggleMenu() {
    if (!playing_) ShowMenu(!menuVisible_);
  }
  // A changed workshop layout asks first whether to keep it; otherwise the same as SaveAndExit.
  void Exit() { Leave(false); }
  // The same, to the robot's connection screen instead of the hub.
  void ConnectionScreen() { Leave(true); }
  // Saves when the layout changed, then goes back to the hub page it came from.
  void SaveAndExit();
  // Back to the hub page it came from (or on to the connection screen), writing nothing.
  void JustExit();
  // Opens the wiring panel on a drive control's wiring.
  void OpenWiring(DriveController& drive);

  static constexpr double kMenuSeconds = 0.5;
  // The layout's records as they are now.
  std::vector<ControlXml> Controls() const;

protected:
  // Awake: a required handle that is missing stops a debug build by name.
  void Awake() override;
  // Start: the grid has its size; the handed-over layout is opened.
  void Start() override;
  void Update() override;
  void OnApplicationFocus(bool focused) override;

private:
  void Leave(bool toConnection);
  void SetPlayable();
  // The controls placed on the grid (active ones), in their order.
  std::vector<ZukiComponent*> Placed() const;
  // Shows the entries whose module the robot has (an entry with its control placed stays hidden).
  void RefreshMenu();
  WorkspaceView view_;
  bool playing_ = false;
  bool menuVisible_ = false;
  bool toConnection_ = false;  // leaving for the connection screen
  engine::Vector2 menuHome_{};  // the menu's anchored position when shown
  int shownState_ = -1;
  engine::Subscription connection_, config_, wiring_;
};
