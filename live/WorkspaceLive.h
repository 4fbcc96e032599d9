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
#include "live/ComponentCreator.h"
#include "live/Grid.h"
#include "live/ProjectLiveXml.h"

struct WorkspaceView {
  engine::Ref<Grid> grid{};                        // required
  engine::Ref<engine::GameObject> menu{};          // hidden while playing; required
  engine::Ref<engine::Button> playButton{};        // required
  engine::Ref<engine::Text> playLabel{};           // "Play" or "Stop"; optional
  engine::Ref<engine::Text> connection{};          // connection state; optional
  std::vector<engine::Ref<ComponentCreator>> entries{};  // the menu's entries, in order
  std::vector<engine::Ref<engine::GameObject>> hideOnPreview{};  // left out of the saved picture
};

class WorkspaceLive : public engine::Component {
public:
  explicit WorkspaceLive(WorkspaceView view) : view_(std::move(view)) {}

  bool playing() const { return playing_; }
  // Places every placeable control of a layout: a control of an unknown kind, with an index out of
  // its kind's range or without its derived record is skipped with a log line; a place that is
  // taken or off the grid falls back to the first free one.
  void LoadProject(const ProjectLiveXml& xml);
  // Reads "Play/Workshop<name>.xml" from the shipped files and loads it; a missing or broken file
  // is logged and leaves the grid as it is.
  void LoadWorkshop(const std::string& name);
  void Play();
  void Stop();
  void TogglePlay() { playing_ ? Stop() : Play(); }
  // Saves when the layout changed, then goes back to the hub page it came from.
  void Exit();
  // The layout's records as they are now.
  std::vector<ControlXml> Controls() const;

protected:
  // Start: the grid has its size; the handed-over layout is opened.
  void Start() override;
  void Update() override;
  void OnApplicationFocus(bool focused) override;

private:
  void SetPlayable();
  // Shows the entries whose module the robot has (an entry with its control placed stays hidden).
  void RefreshMenu();
  WorkspaceView view_;
  bool playing_ = false;
  int shownState_ = -1;
  engine::Subscription connection_, config_;
};
