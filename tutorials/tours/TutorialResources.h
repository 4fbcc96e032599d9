#pragma once
// The tutorials' resources: their templates by name (the resource "Tutorials/<name>") and their
// shipped files in the tutorials folder (assets/Tutorials/). A name is looked up only inside that
// folder: a name that is empty, holds a path separator or "..", or starts like an absolute path
// finds nothing and is logged.
#include <optional>
#include <string>
#include <string_view>

#include <array>
#include <functional>

#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"

// What a tutorial gets from the editor screen, and its template's own parts.
struct TutorialParts {
  engine::Ref<engine::GameObject> backButton, background, targetGraphic, startButton, connectButton, deleteButton;
  // Shown by a run step while no robot can run the program; its button "NoRobotGoOn" hides it.
  engine::Ref<engine::GameObject> noRobotNotice{};
  engine::Template placeholderTemplate{};  // an image, copied by CreatePlaceholder
  engine::Template guideArrowTemplate{};   // a rectangle pivoted at its tail, copied by CreateTransitionStep
};
// The editor screen's side of a tutorial: its objects and the three hand pointers.
struct TutorialHost {
  TutorialParts parts;
  std::array<engine::Ref<engine::GameObject>, 3> hands;
};
// Builds a tutorial's object under `parent` with its Scenario and script, handed `host` before
// anything wakes.
using TutorialTemplate = std::function<engine::GameObject*(engine::GameObject* parent, const TutorialHost& host)>;

namespace tutorials {

// True for a plain file or template name (no separators, no "..", not absolute, no control characters).
bool IsResourceName(std::string_view name);
// The shipped file `name` of the tutorials folder; none (and a log line) when the name is not plain.
std::optional<std::string> ShippedFile(std::string_view name);

// The template of the tutorial `name` (a builder of its object with its Tutorial script).
void RegisterTemplate(std::string name, TutorialTemplate build);
// The registered template; null (and a log line) when the name is not plain or not registered.
const TutorialTemplate* FindTemplate(std::string_view name);

}  // namespace tutorials
