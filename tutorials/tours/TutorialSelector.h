#pragma once
// TutorialSelector : engine::Component. On the editor screen "code": when a tutorial is chosen
// (`current`), it builds that tutorial's template under its own object at creation, hands it the
// editor's objects and the hand pointers, and shows the progress bar. Without one, or with a name
// that finds no template (logged), the editor runs without a tutorial.
#include <optional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "handover/Handover.h"
#include "tutorials/tours/TutorialResources.h"

class Tutorial;

class TutorialSelector : public engine::Component {
public:

  struct View {
    engine::Ref<engine::GameObject> progressBar;  // activated when a tutorial runs
    TutorialHost host;                            // the editor's objects and the three hands
  };
  explicit TutorialSelector(View view) : view_(std::move(view)) {}

  // The running tutorial's script; null when none.
  Tutorial* tutorial() const { return tutorial_.Get(); }

protected:
  // Awake: builds the chosen tutorial.
  void Awake() override;

private:
  View view_;
  engine::Ref<Tutorial> tutorial_;
};

// Instructions.Next: opens the first tutorial ("Tutorial 1") in the editor, with no project.
struct Instructions {
  static void Next();
};
