#pragma once
// ScratchBlock : ScratchElement. A stack block. Connector 0 (the main connector) holds the
// block below; connectors 1 and 2 hold inner stacks (a loop's body; if-else "then" and "else").
// A block moves together with everything hanging below and inside it.
#include <vector>

#include "blocks/elements/ScratchElement.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"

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

  // Heights in units of the workspace content, used to size the arms of loops and if-else
  // blocks. ContentHeight: the main row + 2. TailHeight: the arm (0 for a plain block).
  // ElementHeight: the two. ChildrenHeight: the stack below. Height: this block and the stack below.
  virtual float ContentHeight() const;
  virtual float TailHeight() const { return 0; }
  float ElementHeight() const { return ContentHeight() + TailHeight(); }
  float ChildrenHeight() const;
  // Measured without recursion, so a stack of any length or nesting cannot overflow the stack.
  float Height() const;

  // While one lives, every stack height measured is kept, so that a change resizing all the
  // arms above it measures each stack once. Only while the tree does not change.
  class MeasurePass {
  public:
    MeasurePass();
    ~MeasurePass();
    MeasurePass(const MeasurePass&) = delete;
    MeasurePass& operator=(const MeasurePass&) = delete;

  private:
    bool owner_ = false;
  };
  // Sizes the arms of every loop and if-else among `blocks` to what they hold, measuring each
  // stack once (after a program was loaded quietly, see ScratchConnector::Quiet).
  static void FitArms(const std::vector<ScratchBlock*>& blocks);

  // Receivers of the messages sent up the tree when a connector or a slot changed.
  virtual void VariableConnectorChanged(ScratchVariableConnector& connector) {}
  virtual void ConnectorChanged() {}

protected:
  void DeclareMessages(engine::MessageTable& table) override;
  // Sizes the block's arms to what they hold (none for a plain block).
  virtual void Fit() {}
  // Height of content row `row` (0 without a rectangle).
  float RowHeight(int row) const;
  // An arm's height: 112 for an empty inner connector, else the inner stack's height - 46 + 112.
  float ArmHeight(int connector) const;
  static void SetHeight(const engine::Ref<engine::RectTransform>& rect, float height);
};

// ScratchLoop : ScratchBlock. A block wrapping one inner stack; its arm follows that stack.
class ScratchLoop : public ScratchBlock {
public:
  // The rectangle of the loop's arm.
  engine::Ref<engine::RectTransform> tail;
  float TailHeight() const override { return ArmHeight(1); }
  void ConnectorChanged() override { Fit(); }
  void VariableConnectorChanged(ScratchVariableConnector&) override { Fit(); }

protected:
  void Fit() override { SetHeight(tail, TailHeight()); }
};

// ScratchIfElse : ScratchBlock. A block wrapping a "then" and an "else" stack.
class ScratchIfElse : public ScratchBlock {
public:
  engine::Ref<engine::RectTransform> tail;    // arm of the "then" stack
  engine::Ref<engine::RectTransform> tassel;  // arm of the "else" stack
  float ContentHeight() const override { return ScratchBlock::ContentHeight() + TasselHeight(); }
  float TailHeight() const override { return ArmHeight(1); }
  float TasselHeight() const { return ArmHeight(2); }
  void ConnectorChanged() override;
  void VariableConnectorChanged(ScratchVariableConnector&) override;

protected:
  void Fit() override;
};
