#pragma once
// ScratchVariableConnector : engine::Component. A typed value slot into which one reporter can
// be plugged. After every change it refreshes at the end of the frame: it sends
// "VariableConnectorChanged" (with itself) up the tree and raises onConnectorChanged.
#include "blocks/elements/ScratchContent.h"
#include "blocks/elements/ScratchMembership.h"
#include "blocks/elements/ScratchVariable.h"
#include "engine/core/Event.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class ScratchVariableConnector : public engine::Component {
public:
  // The kinds of reporter it accepts (ScratchVariable::Type flags).
  int type = ScratchVariable::None;
  engine::Event<ScratchVariableConnector&> onConnectorChanged;

  ScratchVariable* variable() const { return variable_.Get(); }
  // The workspace content a reporter taken out goes to (ScratchContentOf, kept once found).
  engine::GameObject* content() const { return content_.Get(gameObject()); }

  // Plugs `sv` in, emptying this slot and the slot `sv` sat in first.
  void Connect(ScratchVariable* sv);
  // Moves the plugged reporter under the workspace content, keeping its place on screen.
  void Disconnect();
  // Forgets the plugged reporter without moving it (it is being destroyed).
  void Release();
  // Starts the end-of-frame refresh.
  void Rebuild();

protected:
  void Awake() override;
  void Start() override { member_.Enter(*this); }
  void OnDestroy() override { member_.Exit(*this); }

private:
  engine::Routine Refresh();
  engine::Ref<ScratchVariable> variable_;
  ScratchContentRef content_;
  ScratchMembership<ScratchVariableConnector> member_;
  bool quietRefresh_ = false;
};
