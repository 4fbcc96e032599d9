#pragma once
// The tutorial list the hub's code page shows above the child's own programs.
#include "engine/scene/GameObject.h"

// Builds the list under `parent` (a column of the page): the title, the pager with its invitation
// and tutorial cards, the badge tour, and the heading of the programs below. Returns its root.
engine::GameObject* BuildTutorialList(engine::GameObject* parent);

class ProjectCodeController;
// Shortens the code page's scrolling list (the one around `grid`) so that it stays clear of the
// row of challenges along the page's bottom and of the help buttons at its right (each a main-size
// target at the page margin): neither covers a card.
void KeepClearOfPageButtons(ProjectCodeController* grid);
