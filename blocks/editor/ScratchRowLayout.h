#pragma once
// Lays out the rows of a block whose rows have no layout of their own yet: each row places its
// parts side by side and takes their size, so the words and fields of a block can be read and
// tapped. A row that already has a layout group is left as it is.
namespace engine {
class GameObject;
}

void LayOutRows(engine::GameObject* block);
