#pragma once
// DeleteAreaCode (component): the editor's trash bin. Its lid opens while a tile, trigger or
// state is dragged and while the eraser is on; a drop on it (or on anything inside it) deletes.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class CodeSession;

class DeleteAreaCode : public engine::Component {
public:
  // The lid and the body, turned as the bin opens (optional: a headless bin has none).
  engine::Ref<engine::GameObject> lid, body;

  // Opens (1) or closes (0) over 0.2 s, quadratic ease-out; a later call wins.
  void Animate(bool open);
  float opening() const { return animation_; }
  // Every bin of the screen `onScreen` lies on (there is one); none off every screen.
  static void AnimateAll(const engine::Component* onScreen, bool open);

  // Awake: joins its screen's session; Destroy: leaves it.
  void Awake() override;
  void OnDestroy() override;

private:
  void Apply(float a);
  float animation_ = 0;
  engine::Ref<CodeSession> session_;
};
