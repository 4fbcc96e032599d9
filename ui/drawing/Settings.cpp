/*
 * Stores a panel's record and notices when a record that is a scene object has gone.
 */
#include "ui/drawing/Settings.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

ISettingsData* Settings::data() const {
  if (isObject_ && !component_) return nullptr;
  return data_;
}

void Settings::SetData(ISettingsData* value) {
  data_ = value;
  // Null for a plain record, which data() then returns as it is.
  auto* object = dynamic_cast<engine::Object*>(value);
  isObject_ = object != nullptr;
  component_ = engine::Ref<engine::Object>(object);
}

void Settings::DestroySelf() { engine::Destroy(gameObject()); }
