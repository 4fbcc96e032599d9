#pragma once
// Hand-over values between screens, set just before a screen is loaded and read when it starts.
#include <optional>
#include <string>

// The hub screen "vu_doziv".
struct VuDoziv {
  // Hub tab to open when the hub starts: 0 connection, 1 workshop gallery, 2 the state-machine and
  // block editors' projects, 3 the live panel's projects, 4 the flow editor's projects. Set by every
  // editor's exit; the hub does not reset it.
  static inline int ScreenOnStartup = 0;
  // The hub tab an editor returns to: 1 with a workshop or tutorial open, else the editor's own page.
  static int TabAfterEditor(int editorPage, bool workshopOrTutorialOpen) {
    return workshopOrTutorialOpen ? 1 : editorPage;
  }
};

struct WorkshopSelector {
  // The built-in workshop the next editor screen opens; none for a normal project or a tutorial.
  static inline std::optional<std::string> current;
};
