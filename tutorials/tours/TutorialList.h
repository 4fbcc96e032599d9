#pragma once
// The tutorial list the hub's code page shows above the child's own programs.
#include "engine/scene/GameObject.h"

// Builds the list under `parent` (a column of the page): the title, the pager with its invitation
// and tutorial cards, the badge tour, and the heading of the programs below. Returns its root.
engine::GameObject* BuildTutorialList(engine::GameObject* parent);
