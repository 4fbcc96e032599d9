#pragma once
// ScratchBlock : ScratchElement. A stack block. Connector 0 (the main connector) holds the
// block below; connectors 1 and 2 hold inner stacks (a loop's body; if-else "then" and "else").
// A block moves together with everything hanging below and inside it.
// ScratchConnector : engine::Component. A place where a stack of blocks hangs: below a block, or
// inside a loop or if-else. Sends "ConnectorChanged" up the tree whenever what it holds changes.
// The two are one unit: a stack's height walks its connectors' blocks, and hanging a stack on a
// connector walks the stack to its last block's connector.
#include <unordered_map>
#include <vector>

#include "blocks/elements/ScratchContent.h"
#include "blocks/elements/ScratchDrag.h"
#include "blocks/elements/ScratchMembership.h"
#include "blocks/elements/ScratchElement.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"

class ScratchVariableConnector;
class ScratchBlock;

class ScratchConnector : public engine::Component {
public:
  // The block hanging on the connector.
  ScratchBlock* next() const { return next_.Get(); }
  // The workspace content (the object tagged "Content"), found when the connector wakes, or
  // when it is first needed for one that woke off the screen.
  engine::GameObject* content() const { return content_.Get(gameObject()); }

  // Hangs `block` (with its stack) here. A block already here goes below the new stack's last
  // block, so the new stack is inserted in front of it.
  void Connect(ScratchBlock* block);
  // Moves the block hanging here under the workspace content, keeping its place on screen.
  void Disconnect();
  // Whether a change here goes without telling the tree (no messages up, no arm resized): while
  // the connector's block is held (ScratchElement::Hold). A program being loaded attaches its
  // blocks so, then sizes all arms once (ScratchBlock::FitArms): each attachment then costs the
  // same however deep it sits.
  bool quiet() const;

protected:
  void Awake() override;
  void Start() override { member_.Enter(*this); }
  void OnDestroy() override { member_.Exit(*this); }

private:
  friend class ScratchBlock;
  void Changed();
  engine::Ref<ScratchBlock> next_;
  ScratchContentRef content_;
  ScratchMembership<ScratchConnector> member_;
};

class ScratchBlock : public ScratchElement,
                     public engine::IBeginDragHandler,
                     public engine::IDragHandler,
                     public engine::IEndDragHandler {
public:
  // How near, in units of the workspace content, a dragged block snaps.
  static constexpr float NearestLimit = ScratchDrag::NearestLimit;
  // How far inner stacks sit to the right of the block's left edge (the arm's width).
  static constexpr float ArmIndent = 24;

  std::vector<engine::Ref<ScratchConnector>> connectors;
  // A start block never hangs below another block and has none above it.
  bool startBlock = false;
  // An arm with nothing in it (the palette's pictures draw it shorter).
  float emptyArmHeight = 112;

  // Dragging (the block with everything below and inside it): a grey copy previews where it
  // lands; let go, it joins there, or lies free where it was let go, or is deleted over the
  // palette's bin.
  void OnBeginDrag(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;
  void OnEndDrag(engine::PointerEventData& e) override;
  // The landing place of the dragged block: `block` is to hang on `connector` (the dragged block
  // below another's connector, or another stack below or inside the dragged one); false for none.
  bool FindPlace(ScratchConnector*& connector, ScratchBlock*& block) const;
  // Takes the preview out of the stack it split, joining that stack again.
  void PlaceholderDisconnect();
  // The preview block; null before the first drag.
  ScratchBlock* placeholder() const { return placeholder_.Get(); }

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

  // While one lives, every stack height measured under `home` (see HeightsHome) is kept there, so
  // that a change resizing all the arms above it measures each stack once. Only while the tree
  // does not change.
  class MeasurePass {
  public:
    explicit MeasurePass(engine::GameObject* home);
    ~MeasurePass();
    MeasurePass(const MeasurePass&) = delete;
    MeasurePass& operator=(const MeasurePass&) = delete;
    // The heights known in this pass, by the block a stack starts at.
    std::unordered_map<const ScratchBlock*, float>& known();

  private:
    engine::Ref<engine::Component> keeper_;
    std::unordered_map<const ScratchBlock*, float> own_;
  };
  // Where the heights of a pass measured from `at` are kept: the workspace content it lies on
  // (`content`, as its connector knows it), or off every workspace the root of its tree.
  static engine::GameObject* HeightsHome(engine::GameObject* content, const engine::GameObject& at);
  // Sizes the arms of every loop and if-else among `blocks` to what they hold, measuring each
  // stack once (after a program was loaded quietly, see ScratchElement::Hold).
  static void FitArms(const std::vector<ScratchBlock*>& blocks);

  // After all parts were added: the connectors go to their places.
  void Build() override { Fit(); }

  // Receivers of the messages sent up the tree when a connector or a slot changed.
  virtual void VariableConnectorChanged(ScratchVariableConnector& connector) {}
  virtual void ConnectorChanged() {}

protected:
  void DeclareMessages(engine::MessageTable& table) override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  // Sizes the block's arms to what they hold (none for a plain block) and places its connectors.
  virtual void Fit() { PlaceConnectors(); }
  // The connectors from the block's top-left corner (its pivot): the main one below the block,
  // the inner ones where the arms begin, indented by ArmIndent.
  void PlaceConnectors();
  // Height of content row `row` (0 without a rectangle).
  float RowHeight(int row) const;
  // An arm's height: emptyArmHeight for an empty inner connector, else the inner stack's height - 46 + 112.
  float ArmHeight(int connector) const;
  static void SetHeight(const engine::Ref<engine::RectTransform>& rect, float height);

private:
  ScratchConnector* PlaceholderConnectorFor(const ScratchConnector& found) const;

  ScratchDrag drag_;
  ScratchMembership<ScratchBlock> member_;
  engine::Ref<ScratchBlock> placeholder_;
  std::vector<engine::Ref<ScratchConnector>> anotherConnectors_;
  std::vector<engine::Ref<ScratchBlock>> anotherBlocks_, anotherBlocksNoParents_;
  engine::Ref<ScratchConnector> lastConnector_, sameConnector_;
  engine::Ref<ScratchBlock> lastBlock_, sameBlock_;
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
  void Fit() override;
};

// ScratchIfElse : ScratchBlock. A block wrapping a "then" and an "else" stack.
class ScratchIfElse : public ScratchBlock {
public:
  engine::Ref<engine::RectTransform> tail;    // arm of the "then" stack
  engine::Ref<engine::RectTransform> tassel;  // arm of the "else" stack
  // The main row, the "else" row between the arms and the "else" arm: the block below hangs
  // under the last arm's foot, where the block is drawn to end.
  float ContentHeight() const override { return ScratchBlock::ContentHeight() + RowHeight(1) + TasselHeight(); }
  float TailHeight() const override { return ArmHeight(1); }
  float TasselHeight() const { return ArmHeight(2); }
  void ConnectorChanged() override;
  void VariableConnectorChanged(ScratchVariableConnector&) override;

protected:
  void Fit() override;
};
