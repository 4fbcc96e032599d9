/*
 * Passes the holder to CodeSession::Changed before storing a reference to it.
 */
#include "statemachine/editor/SettingsCode.h"

#include "statemachine/editor/CodeSession.h"
#include "statemachine/elements/DataHolder.h"

void SettingsCode::SetHolder(DataHolder* holder) {
  CodeSession::Changed(holder);
  holder_ = engine::Ref<DataHolder>(holder);
}
