#pragma once
// The hub's block page: the stored block programs as cards, newest first, after the "new" card
// (the project library's grid: open, rename, delete, share), and the downloader that brings a
// shared program back by its code.
#include "engine/scene/GameObject.h"

namespace scratch {

// Fills the page's content (a hub page builder).
void BuildBlockProjectsPage(engine::GameObject* content);

}  // namespace scratch
