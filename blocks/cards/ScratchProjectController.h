#pragma once
// The hub's block page: the stored block programs as cards, newest first, after the "new" card
// (the project library's grid: open, rename, delete, share), and the downloader that brings a
// shared program back by its code.
#include "blocks/editor/ScratchProjectXml.h"
#include "engine/scene/GameObject.h"
#include "projects/Card.h"
#include "projects/CardCross.h"
#include "projects/ProjectController.h"

namespace scratch {

// ScratchCard (component): one block program's card: it opens, renames, deletes and shares the
// program (the project library's card as it stands).
class ScratchCard : public Zukiworks::Orrery::Card {
public:
  using Card::Card;
};

// ScratchProjectController (component, on the page's grid): the block programs' cards, newest
// first, and the doors into the block editor (a card, the new card).
class ScratchProjectController : public Zukiworks::Orrery::ProjectController<ScratchProjectXml> {
public:
  using ProjectController::ProjectController;

protected:
  Zukiworks::Orrery::Card* AddCard(engine::GameObject* body, Zukiworks::Orrery::CardView view,
                                   std::unique_ptr<Zukiworks::Orrery::ProjectXml> xml) override;
};

// Fills the page's content (a hub page builder); `cross`, when given, puts a delete cross on every
// card (the hub's edit switch shows them).
void BuildBlockProjectsPage(engine::GameObject* content, const Zukiworks::Orrery::CardCrossMaker& cross = {});

}  // namespace scratch
