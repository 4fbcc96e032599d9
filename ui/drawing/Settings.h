#pragma once
// Settings : engine::Component. Base of the flow editor's element settings panels and the live
// panel's joystick settings: holds the record the panel edits.
#include <typeinfo>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

// Empty marker of a settings record.
class ISettingsData {
public:
  virtual ~ISettingsData() = default;
};

class Settings : public engine::Component {
public:
  // The record, or null when unset. A record that is a scene component reads as null once it is gone;
  // any other record is owned by the caller and must outlive the panel.
  virtual ISettingsData* data() const;
  virtual void SetData(ISettingsData* value);

  // The record as T; null when unset. A record of another type is a programming error: throws std::bad_cast.
  template <class T>
  T* D() const {
    ISettingsData* d = data();
    if (!d) return nullptr;
    T* t = dynamic_cast<T*>(d);
    if (!t) throw std::bad_cast();
    return t;
  }

  // Destroys the panel's object (bound to a control of the panel).
  void DestroySelf();

private:
  ISettingsData* data_ = nullptr;
  engine::Ref<engine::Object> component_;  // set when the record is a scene object, to notice its end
  bool isObject_ = false;
};
