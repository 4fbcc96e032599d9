#pragma once
// The workshop page's builders: the gallery with its builds (from the shipped workshop list), the
// detail view's controls and parts list, bound to one RobotWorkshop.
#include "app/workshops/WorkshopList.h"
#include "engine/scene/GameObject.h"

class RobotWorkshop;
struct RobotWorkshopView;
class WorkshopBuild;

namespace workshops {

// Model units to gallery units: an assembled robot (about two units across) fills most of its cell.
inline constexpr float kModelUnits = 250;

// Builds the workshop page's content under `page` (a rectangle the content fills) from the shipped
// workshop list; `navigation` is the hub's bar that the detail view hides (null: none).
RobotWorkshop* BuildWorkshopPage(engine::GameObject* page, engine::GameObject* navigation);
// The same from a given list (tests).
RobotWorkshop* BuildWorkshopPage(engine::GameObject* page, engine::GameObject* navigation, const WorkshopList& list);
// One build of the gallery under `content`: its rectangle, shadow, model with its parts and check
// marks, and title, bound to its WorkshopBuild.
WorkshopBuild* BuildWorkshopBuild(engine::GameObject* content, const BuildRecord& record);
// The same, listing the build's texts in the page's view.
WorkshopBuild* BuildWorkshopBuild(engine::GameObject* content, const BuildRecord& record, RobotWorkshopView& view);

}  // namespace workshops
