/*
 * Shows the current values of reporter blocks placed in the slots of a watch panel. Each frame the
 * panel's Update tidies its slots and passes the interpreter's newest machine to every slot's
 * Step. A slot compiles its reporter for that machine and calls Prepare; the answer arrives in
 * Completed, which shows it and lets the compiled objects go. Since an answer can come late or not
 * at all, each evaluation has a number, and Forget makes the old number invalid before releasing
 * the objects.
 */
#include "blocks/editor/ScratchWatch.h"
#include "ui/kit/Bind.h"
#include "ui/kit/Density.h"

#include <cmath>

#include "blocks/catalogue/ScratchFactory.h"
#include "blocks/elements/BlockMessages.h"
#include "blocks/elements/ReporterComponents.h"
#include "blocks/elements/ScratchSession.h"
#include "blocks/elements/ScratchVariable.h"
#include "blocks/elements/ScratchVariableConnector.h"
#include "blocks/machine/IBlock.h"
#include "blocks/machine/Variable.h"
#include "engine/core/Time.h"
#include "engine/scene/Messages.h"
#include "engine/scene/Scene.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "ui/localization/Vocabulary.h"
#include "blocks/elements/ScratchSession.h"

using engine::GameObject;

namespace {

void RebuildFrom(GameObject* o) {
  if (auto* rect = o ? o->rectTransform<engine::RectTransform>() : nullptr) engine::LayoutRebuilder::RebuildLayout(rect);
}

// A global variable the runtime does not hold (no program runs) has no value to show; asking
// would only log an unknown variable four times a second.
bool KnowsItsVariables(const ScratchVariable& reporter, const ScratchMachine::Interpreter& interpreter) {
  // Variables nested inside the reporter count too, and one missing from the globals is enough to
  // refuse the whole. Blocks whose object name carries no variable name are passed over.
  for (ScratchVariable* v : reporter.gameObject()->GetComponentsInChildren<ScratchVariable>())
    if (auto name = ScratchFactory::Carried(v->gameObject()->name(), blockkinds::VariableWord))
      if (!interpreter.globals().Contains(*name)) return false;
  return true;
}

}  // namespace

// One slot ---------------------------------------------------------------------------------------

void ScratchWatchVariable::ListRequiredHandles(std::vector<kit::HandleStatus>& out) const {
  kit::Need(out, "ScratchWatchVariable.connector", view_.connector);
  kit::Need(out, "ScratchWatchVariable.text", view_.text);
}

void ScratchWatchVariable::DeclareMessages(engine::MessageTable& table) {
  table.On(BlockMessages::VariableConnectorChanged, &ScratchWatchVariable::VariableConnectorChanged);
}

void ScratchWatchVariable::Awake() {
  kit::CheckRequired(*this);
  // Objects built for a machine go before it does.
  if (ScratchSession* session = ScratchSession::Of(this))
    machineGone_ = session->interpreter().MachineDestroying.Subscribe([self = ref<ScratchWatchVariable>()](const ScratchMachine::Machine& m) {
      if (ScratchWatchVariable* s = self.Get(); s && s->machine_ == &m) s->Forget();
    });
  SetValue(std::nullopt);
  ShowEmpty(true);
}

// An empty slot shows what to drop into it, not a value mark: there is nothing to have a value yet.
void ScratchWatchVariable::ShowEmpty(bool empty) {
  if (GameObject* c = view_.content.Get()) c->SetActive(empty);
  if (GameObject* line = view_.valueLine.Get()) line->SetActive(!empty);
  if (GameObject* hint = view_.dropHint.Get()) hint->SetActive(empty);
}

void ScratchWatchVariable::OnDestroy() {
  Forget();
  machineGone_.Reset();
}

ScratchVariable* ScratchWatchVariable::reporter() const {
  ScratchVariableConnector* c = view_.connector.Get();
  ScratchVariable* v = c ? c->variable() : nullptr;
  // A block already being destroyed counts as absent, so an evaluation is not started on it.
  return v && !v->gameObject()->IsDestroying() ? v : nullptr;
}

std::string ScratchWatchVariable::shown() const {
  engine::Text* t = view_.text.Get();
  return t ? t->text() : std::string("?");
}

// No value means the icon is shown and the text hidden, though the text still becomes "?" so that
// shown() reports it. The layout is rebuilt only when the text differs, which spares the work when
// the same value is read again.
void ScratchWatchVariable::SetValue(const std::optional<std::string>& value) {
  engine::Text* t = view_.text.Get();
  if (!t) return;
  const std::string text = value.value_or("?");
  const bool changed = t->text() != text;
  t->SetText(text);
  t->gameObject()->SetActive(value.has_value());
  if (GameObject* icon = view_.icon.Get()) icon->SetActive(!value.has_value());
  if (changed) RebuildFrom(gameObject());  // the slot grows or shrinks with its text
}

void ScratchWatchVariable::VariableConnectorChanged(ScratchVariableConnector&) {
  // Asks the connector for its present state, so the same handler serves a block arriving and a
  // block leaving.
  ShowEmpty(reporter() == nullptr);
  RebuildFrom(gameObject());
}

// Ends the current evaluation, if there is one. The fields are cleared and the number raised
// before the release, so a callback that still arrives no longer matches. A second call finds no
// machine and releases nothing.
void ScratchWatchVariable::Forget() {
  const ScratchMachine::Machine* machine = machine_;
  variable_ = nullptr;
  machine_ = nullptr;
  ++evaluation_;
  if (machine) machine->Interpreter().Release(objects_);
}

void ScratchWatchVariable::FitHolder() {
  engine::LayoutElement* holder = view_.holder.Get();
  ScratchVariableConnector* c = view_.connector.Get();
  auto* rect = c ? c->gameObject()->rectTransform<engine::RectTransform>() : nullptr;
  if (!holder || !rect) return;
  // A long reporter is drawn smaller rather than cut off by the panel's edge.
  auto* slot = gameObject()->rectTransform<engine::RectTransform>();
  // The slot's width less one millimetre on each side; 0, when the slot has no rectangle, turns
  // the shrinking off.
  const float room = slot ? slot->rect().width - 2 * kit::Mm(gameObject(), 1) : 0;
  float scale = view_.blockScale;
  // With a width of 400, a block scale of 0.9 and room for 300, 360 would not fit, so the scale
  // becomes 300 / 400 = 0.75. The rectangle's own size is taken unscaled, so this frame's scale
  // does not feed into the next frame's sum.
  if (room > 0 && rect->rect().width * scale > room) scale = room / rect->rect().width;
  c->transform().SetLocalScale({scale, scale, 1});
  const float w = rect->rect().width * scale, h = rect->rect().height * scale;
  // Step calls this every frame; without the half-unit tolerance the layout would be rebuilt each
  // time, even with nothing changed.
  if (std::abs(holder->preferredWidth() - w) < 0.5f && std::abs(holder->preferredHeight() - h) < 0.5f) return;
  holder->SetPreferredWidth(w);
  // The minimum equals the preferred size, so the layout has no leave to squeeze the holder below
  // the drawn block.
  holder->SetMinWidth(w);
  holder->SetPreferredHeight(h);
  holder->SetMinHeight(h);
  RebuildFrom(gameObject());
}

void ScratchWatchVariable::Step(ScratchMachine::Machine& machine) {
  FitHolder();
  ScratchVariable* watched = reporter();
  const double now = engine::Time::FrameTime();
  if (!watched) {
    // The reporter was taken out while its value was being worked out, so that evaluation is
    // dropped.
    if (evaluating()) Forget();
    SetValue(std::nullopt);
    return;
  }
  if (evaluating()) {
    // One evaluation at a time for each slot; until it answers or times out, the last value stays
    // on show.
    if (now - started_ < TimeoutSeconds) return;
    Forget();  // no answer (no robot): the value is unknown
    SetValue(std::nullopt);
  }
  if (now - started_ < MinIntervalSeconds) return;
  // Set before the checks below, so a reporter that cannot be read now also waits out the interval
  // before the next try. The interval runs from start to start, not from the answer.
  started_ = now;
  auto* source = watched->GetComponent<ScratchMachine::IVariable>();
  if (!source || !KnowsItsVariables(*watched, machine.Interpreter())) {
    SetValue(std::nullopt);
    return;
  }
  ScratchMachine::Interpreter::Guard guard(machine.Interpreter());
  {
    // Collects what Compile builds into objects_, the list Forget hands back to the interpreter.
    // The inner braces close the scope before Prepare runs.
    ScratchMachine::Machine::BuildScope scope(machine, objects_);
    variable_ = source->Compile()(machine);
  }
  // Set before the test for an empty result, because Forget releases objects only when it knows
  // their machine.
  machine_ = &machine;
  const std::uint64_t evaluation = ++evaluation_;
  if (!variable_) {
    Forget();
    SetValue(std::nullopt);
    return;
  }
  // The machine, the variable and the number are all in place by now, so even a callback from
  // inside Prepare would find a complete state. The Ref covers a slot destroyed while waiting.
  variable_->Prepare([self = ref<ScratchWatchVariable>(), evaluation] {
    if (ScratchWatchVariable* s = self.Get()) s->Completed(evaluation);
  });
}

void ScratchWatchVariable::Completed(std::uint64_t evaluation) {
  // Drops late answers. If evaluation 7 times out, Forget raises the number to 8 and the next
  // start makes it 9, so an answer carrying 7 matches nothing.
  if (evaluation != evaluation_ || !variable_) return;
  // Copied out first, because Forget clears variable_.
  const ScratchMachine::RuntimeValue value = variable_->Value();
  Forget();  // inside the value's own code: the machine frees the objects once it returned
  if (ScratchMachine::IsNothing(value))
    SetValue(std::nullopt);
  else if (ScratchMachine::IsBoolean(value))  // true and false in the child's language
    SetValue(Zukiworks::Localization::Vocabulary::Instance().Item(std::get<bool>(value) ? "blocks.true" : "blocks.false"));
  else
    SetValue(ScratchMachine::ToText(value));
}

// The panel --------------------------------------------------------------------------------------

ScratchWatch* ScratchWatch::Of(const engine::Component* c) {
  const ScratchSession* session = ScratchSession::Of(c);
  return session ? session->watch() : nullptr;
}

void ScratchWatch::Awake() {
  if (ScratchSession* session = ScratchSession::Of(this)) session->SetWatch(ref<ScratchWatch>());
  // The panel starts with one empty slot, so there is a place to drop the first reporter.
  AddLast();
}

void ScratchWatch::OnDestroy() {
  // The slots let go first: Forget reaches the interpreter through the machine, which may be the
  // panel's own, released just below.
  for (auto& s : slots_)
    if (ScratchWatchVariable* slot = s.Get()) slot->Forget();
  if (machine_) {
    // The reference is taken before the move, since machine_ is empty afterwards and could not be
    // asked for its interpreter.
    ScratchMachine::Interpreter& interpreter = machine_->Interpreter();
    interpreter.Release(std::move(machine_));
  }
}

std::vector<ScratchWatchVariable*> ScratchWatch::slots() const {
  std::vector<ScratchWatchVariable*> out;
  // Slots destroyed since the last Update may still be listed, so dead references are skipped.
  for (const auto& s : slots_)
    if (ScratchWatchVariable* slot = s.Get()) out.push_back(slot);
  return out;
}

std::vector<ScratchVariable*> ScratchWatch::Watched() const {
  std::vector<ScratchVariable*> out;
  for (ScratchWatchVariable* slot : slots())
    if (ScratchVariable* v = slot->reporter()) out.push_back(v);
  return out;
}

ScratchWatchVariable* ScratchWatch::AddLast() {
  ScratchWatchVariable* slot = slotTemplate_ ? slotTemplate_(gameObject()) : nullptr;
  if (!slot) return nullptr;
  slots_.push_back(slot->ref<ScratchWatchVariable>());
  Rebuild();
  return slot;
}

ScratchWatchVariable* ScratchWatch::AddLast(ScratchVariable* reporter) {
  if (!reporter) return nullptr;
  std::vector<ScratchWatchVariable*> all = slots();
  // The empty last slot stays last; a full panel takes no more.
  const bool emptyLast = !all.empty() && all.back()->reporter() == nullptr;
  // With a limit of ten, nine reporters and an empty slot still take one more, while ten reporters
  // refuse it.
  if (static_cast<int>(all.size()) >= MaxSlots && !emptyLast) return nullptr;
  ScratchWatchVariable* slot = nullptr;
  if (emptyLast && static_cast<int>(all.size()) >= MaxSlots) {
    slot = all.back();  // the tenth slot is the drop target itself
  } else {
    slot = slotTemplate_ ? slotTemplate_(gameObject()) : nullptr;
    if (!slot) return nullptr;
    // Inserting before the empty slot keeps it last: with three reporters and an empty slot, the
    // new one gets index 3 and the empty one moves to 4. The sibling index set below gives the
    // same order on screen.
    const auto at = emptyLast ? slots_.end() - 1 : slots_.end();
    if (emptyLast) slot->transform().SetSiblingIndex(all.back()->transform().GetSiblingIndex());
    slots_.insert(at, slot->ref<ScratchWatchVariable>());
  }
  if (ScratchVariableConnector* c = slot->connector()) c->Connect(reporter);
  Rebuild();
  return slot;
}

void ScratchWatch::Update() {
  // Must come first, because the loops below use each slot without testing its reference.
  std::erase_if(slots_, [](const engine::Ref<ScratchWatchVariable>& s) { return !s.Get(); });
  // A reporter dragged out of a slot leaves no gap; the last slot stays.
  bool changed = false;
  // Goes backwards so that an erase shifts only slots already visited. From reporter, empty,
  // reporter, empty, it skips the last, removes index 1 and leaves reporter, reporter, empty.
  for (int i = static_cast<int>(slots_.size()) - 2; i >= 0; --i) {
    ScratchWatchVariable* slot = slots_[static_cast<std::size_t>(i)].Get();
    if (slot->reporter()) continue;
    engine::Destroy(slot->gameObject());
    slots_.erase(slots_.begin() + i);
    changed = true;
  }
  // Once the last slot is filled a new empty one follows, unless the panel is full; it then
  // appears after a slot has been freed.
  if (!slots_.empty() && static_cast<int>(slots_.size()) < MaxSlots)
    if (ScratchVariable* last = slots_.back().Get()->reporter(); last && last->GetComponent<ScratchMachine::IVariable>()) AddLast();
  if (slots_.empty()) AddLast();
  if (changed) Rebuild();
  // Values are read for the newest machine of the screen's runtime; the panel's own one while no
  // other exists.
  ScratchSession* session = ScratchSession::Of(this);
  if (!session) return;
  ScratchMachine::Interpreter& interpreter = session->interpreter();
  // The new machine has to show up as the interpreter's newest, since the next call's result is
  // dereferenced for every slot. It is kept until the panel is destroyed.
  if (!interpreter.Newest() && !machine_) machine_ = std::make_unique<ScratchMachine::Machine>(interpreter);
  ScratchMachine::Machine* machine = interpreter.Newest();
  for (ScratchWatchVariable* slot : slots()) slot->Step(*machine);
}

void ScratchWatch::Rebuild() { RebuildFrom(gameObject()); }
