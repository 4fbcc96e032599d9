#pragma once
// The hub's code page, composed once for the app and its tests: a two-way choice at the top
// ("State machine" / "Blocks") over two sections. The state-machine section is one scrolling
// column: the tutorials pager, the challenge row, then the child's programs; the block section
// holds the block programs' cards. The help and glossary buttons go into the page's header row
// beside its title.
namespace engine {
class GameObject;
}

void BuildCodePage(engine::GameObject* content);
