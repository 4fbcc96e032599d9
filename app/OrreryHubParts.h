#pragma once
// Older hub components kept for screens built before the sliding hub; no screen of this app uses
// them. OrreryProjects shows one app's workshops or projects; Main switches on a start-up app and tab.
#include <vector>

#include "engine/core/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"

namespace Zukiworks::Orrery {

// OrreryProjects : engine::Component. Entry i of `workshops` (navigation 0) or `projects`
// (navigation 1) is shown when i is the chosen app; the background takes the app's colour.
class OrreryProjects : public engine::Component {
public:
  engine::Ref<engine::Image> background;
  std::vector<engine::Color> colors;
  std::vector<engine::Ref<engine::GameObject>> workshops, projects;

  void SelectApp(int index);
  void SelectNavigation(int index);
  int app() const { return app_; }
  int navigationIndex() const { return navigation_; }

private:
  void Refresh();
  int app_ = 0;
  int navigation_ = 0;
};

// Main : engine::Component. When it starts, switches on the start-up app and tab (-1: none) and
// resets both; nothing sets them.
class Main : public engine::Component {
public:
  static inline int startupApp = -1;
  static inline int startupTab = -1;
  std::vector<engine::Ref<engine::Toggle>> apps, tabs;

protected:
  void Start() override;
};

}  // namespace Zukiworks::Orrery
