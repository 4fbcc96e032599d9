#include "tutorials/tours/CodePage.h"

#include <array>
#include <string>

#include "app/HubHooks.h"
#include "app/HubLook.h"
#include "blocks/cards/ScratchProjectController.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "handover/Handover.h"
#include "statemachine/editor/ProjectCodeController.h"
#include "tutorials/challenges/ChallengeButton.h"
#include "tutorials/help/HelpScreens.h"
#include "tutorials/tours/CodePageSections.h"
#include "tutorials/tours/ForceUpdatePanel.h"
#include "tutorials/tours/TutorialList.h"
#include "ui/kit/Bind.h"
#include "ui/kit/Build.h"

namespace {

using engine::GameObject;

// The tutorials, then the challenge row, at the top of the programs' scrolling column.
void BuildColumnTop(GameObject* top) {
  GameObject* list = BuildTutorialList(top);
  // The challenge row sits a margin above its node's bottom-left corner: the node is as high as both.
  GameObject* challenges = kit::Node(top, "Challenges", {.heightMm = kit::Size::MainTapMm + kit::Size::MarginMm + kit::Size::GapMm,
                                                         .minHeightMm = kit::Size::MainTapMm + kit::Size::MarginMm + kit::Size::GapMm});
  challenges::BuildChallengeList(challenges);
  // The programs' heading stays right above the programs.
  if (GameObject* heading = list ? list->FindDeep("OwnPrograms") : nullptr) heading->SetParent(top, false);
}

// The help and glossary buttons side by side in `row` (the page's header), not floating over the page.
void BuildHelpInto(GameObject* row) {
  GameObject* holder = kit::Group(row, "Help", {.axis = kit::Axis::Row, .spacingMm = kit::Size::GapMm, .expandCross = false},
                                  kit::Fixed(2 * kit::Size::MainTapMm + kit::Size::GapMm, kit::Size::MainTapMm));
  help::BuildHelpButtons(holder);
  GameObject* column = holder->FindDeep("HelpButtons");
  for (const char* name : {"HelpButton", "GlossaryButton"})
    if (GameObject* b = column ? column->FindDeep(name) : nullptr) b->SetParent(holder, false);
  if (column) engine::Destroy(column);
}

GameObject* ChoiceButton(GameObject* row, const std::string& name, const char* key, CodePageSectionView& view) {
  auto b = kit::Button(row, {.name = name, .text = kit::Text::Key(key), .role = kit::Role::Quiet,
                             .box = {.minWidthMm = 30, .minHeightMm = kit::Size::TapMm, .flexibleWidth = 1}});
  view.background = b.background->ref<engine::Image>();
  view.label = b.label->ref<engine::Text>();
  return b.button->gameObject();
}

}  // namespace

void BuildCodePage(GameObject* content) {
  // The hub's page holds its header row (title and Edit) beside this content.
  GameObject* header = nullptr;
  if (GameObject* page = content->parent())
    for (int i = 0; i < page->transform().childCount(); ++i)
      if (GameObject* child = page->transform().GetChild(i)->gameObject(); child->name() == "Header") {
        header = child;
        BuildHelpInto(child);
        break;
      }
  kit::AddGroup(content, {.spacingMm = kit::Size::GapMm});
  GameObject* choice = kit::Group(content, "SectionChoice", {.axis = kit::Axis::Row, .spacingMm = kit::Size::GapMm, .expandCross = false},
                                  {.heightMm = kit::Size::TapMm, .minHeightMm = kit::Size::TapMm, .flexibleWidth = 1});
  // A phone held sideways is short: the choice takes the title's place in the header row (the tab
  // bar names the page), so that the list below has room for a whole card.
  if (header && hublook::Compact(content)) {
    if (GameObject* title = header->FindDeep("Title")) title->SetActive(false);
    choice->SetParent(header, false);
    choice->SetAsFirstSibling();
  }
  std::array<CodePageSectionView, 2> views;
  GameObject* machineButton = ChoiceButton(choice, "StateMachineChoice", "hub.code.section.statemachine", views[0]);
  GameObject* blocksButton = ChoiceButton(choice, "BlocksChoice", "hub.code.section.blocks", views[1]);
  GameObject* machine = kit::Node(content, "StateMachineSection", kit::Grow());
  // Every card of both sections answers the hub's edit switch with its delete cross.
  const auto cross = Zukiworks::Orrery::CrossFor<ICodeProjectCard>();
  BuildCodeProjectsPage(machine, BuildColumnTop, cross);
  GameObject* blocks = kit::Node(content, "BlocksSection", kit::Grow());
  scratch::BuildBlockProjectsPage(blocks, cross);
  views[0].section = machine->ref();
  views[1].section = blocks->ref();
  auto* sections = content->AddComponent<CodePageSections>(views);
  kit::Bind(machineButton->GetComponent<engine::Button>()->onClick, sections, &CodePageSections::Choose, static_cast<int>(handover::kStateMachineSection));
  kit::Bind(blocksButton->GetComponent<engine::Button>()->onClick, sections, &CodePageSections::Choose, static_cast<int>(handover::kBlocksSection));
  // The tutorial cards' forced-update tour slides its panel over the whole hub, not this page.
  GameObject* canvas = content;
  while (canvas->parent()) canvas = canvas->parent();
  BuildForceUpdatePanel(canvas);
}
