#pragma once
// SettingsCode (component): the base of every settings panel a tap on an action or trigger tile
// opens in a pop-up. The pop-up hands the panel the tile's module index and its parameter holder;
// a panel overrides SetHolder to fill its widgets from the holder (then calls the base) and
// writes every edit straight back into the holder, so there is no apply step. The panel object is
// destroyed when its pop-up closes: a panel that must tell the robot something on closing (a
// preview's end) does it in OnDestroy.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class DataHolder;

class SettingsCode : public engine::Component {
public:
  // The module index or entry number of the element edited (0 for a trigger tile).
  virtual int elementIndex() const { return elementIndex_; }
  virtual void SetElementIndex(int index) { elementIndex_ = index; }

  // The holder edited; null once its tile is gone. Setting it marks the project changed, so
  // opening a panel counts as a change even when nothing is edited.
  virtual DataHolder* holder() const { return holder_.Get(); }
  virtual void SetHolder(DataHolder* holder);

private:
  int elementIndex_ = 0;
  engine::Ref<DataHolder> holder_;
};
