#pragma once
// The hub's block page: the stored block programs as cards, newest first, after the "new" card
// (the project library's grid: open, rename, delete, share), and the downloader that brings a
// shared program back by its code.
#include "engine/scene/GameObject.h"
#include "projects/CardCross.h"

namespace scratch {

// Fills the page's content (a hub page builder); `cross`, when given, puts a delete cross on every
// card (the hub's edit switch shows them).
void BuildBlockProjectsPage(engine::GameObject* content, const Zukiworks::Orrery::CardCrossMaker& cross = {});

}  // namespace scratch
