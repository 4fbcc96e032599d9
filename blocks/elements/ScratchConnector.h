#pragma once
// ScratchConnector : engine::Component. A place where a stack of blocks hangs: below a block, or
// inside a loop or if-else. Sends "ConnectorChanged" up the tree whenever what it holds changes.
#include "blocks/elements/ScratchMembership.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

class ScratchBlock;

// The workspace content (tagged "Content") an object belongs to: the nearest active ancestor so
// tagged, else the content of its screen's session (a block held in the hand rides above it);
// null off every screen. A program being loaded makes thousands of connectors: none of them
// searches the scene.
engine::GameObject* ScratchContentOf(engine::GameObject* object);

// The workspace content of one slot or connector: found when it wakes, or when first needed by one
// that woke off the screen (a palette's copy is built at the root, then moved in).
class ScratchContentRef {
public:
  engine::GameObject* Get(engine::GameObject* owner) const {
    if (!content_.Get()) content_ = engine::Ref<engine::GameObject>(ScratchContentOf(owner));
    return content_.Get();
  }

private:
  mutable engine::Ref<engine::GameObject> content_;
};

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
