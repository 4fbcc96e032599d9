#include "statemachine/editor/SettingsCode.h"

#include "statemachine/editor/WorkspaceCode.h"
#include "statemachine/elements/DataHolder.h"

void SettingsCode::SetHolder(DataHolder* holder) {
  WorkspaceCode::projectChanged = true;
  holder_ = engine::Ref<DataHolder>(holder);
}
