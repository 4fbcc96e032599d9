#pragma once
// ScratchBlock : ScratchElement. A stack block. Connector 0 (the main connector) holds the
// block below; connectors 1 and 2 hold inner stacks (a loop's body; if-else "then" and "else").
// A block moves together with everything hanging below and inside it.
#include <vector>

#include "blocks/elements/ScratchElement.h"
#include "engine/scene/Ref.h"

class ScratchConnector;
class ScratchVariableConnector;

class ScratchBlock : public ScratchElement {
public:
  std::vector<engine::Ref<ScratchConnector>> connectors;
  // A start block never hangs below another block and has none above it.
  bool startBlock = false;

  // Connector 0; null when the block has no connectors.
  ScratchConnector* MainConnector() const;
  // The block on the main connector.
  ScratchBlock* Next() const;
  // The main connector of the last block of the stack that starts here (null when that block has none).
  ScratchConnector* Last() const;
  // The connector this block hangs on: the nearest one on its own object or above.
  ScratchConnector* ParentConnector() const;
  // Detaches the block from its parent connector, when it has one.
  void Disconnect();

  // Receivers of the messages sent up the tree when a connector or a slot changed.
  virtual void VariableConnectorChanged(ScratchVariableConnector& connector) {}
  virtual void ConnectorChanged() {}

protected:
  void DeclareMessages(engine::MessageTable& table) override;
};
