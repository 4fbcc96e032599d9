// The sound kinds: "sound" and "usersound". The dock offers them from the robot's lists of
// built-in and recorded sounds, not as plain items.
#include "link/ZukiInterface.h"
#include "statemachine/elements/Catalogue.h"
#include "statemachine/elements/FieldHelpers.h"
#include "statemachine/elements/RecordButton.h"
#include "statemachine/elements/SoundDataHolders.h"
#include "ui/kit/Text.h"
#include "ui/widgets/SoundFace.h"

bool SoundDataHolder::Equals(const DataHolder* other) const {
  // The cast gives null for a null pointer or another holder class, so both compare as different.
  // A recorded sound in slot 3 thus never equals built-in sound 3.
  const auto* sound = dynamic_cast<const SoundDataHolder*>(other);
  return sound && sound->elementNumber() == elementNumber();
}

std::optional<StateMachine::ActionValue> SoundDataHolder::CompileAction() const {
  return StateMachine::act::Sound{elementNumber(), false};
}

namespace {

// "usersound": a sound the child recorded (0xA5), in the slot that is the tile's element number;
// it saves the plain record.
class UserSoundDataHolder : public DataHolder {
public:
  // The flag tells the two number ranges apart: element 2 with true is recording slot 2, with
  // false it is built-in sound 2.
  std::optional<StateMachine::ActionValue> CompileAction() const override { return StateMachine::act::Sound{elementNumber(), true}; }
};

}  // namespace

// ---- panels

namespace {

using namespace fields;

constexpr int kSlots = 8;  // one bit each in the robot's slot mask

// Null until the form's open step has added the component, so callers check the result.
RecordButton* Recorder(KindPanel& p) { return p.panelObject()->GetComponent<RecordButton>(); }

const char* StatusKey(RecordButton::State state) {
  switch (state) {
    case RecordButton::State::Empty: return "settings.slot_empty";
    case RecordButton::State::Recording: return "settings.recording";
    case RecordButton::State::Transferring: return "settings.sending";
    case RecordButton::State::Full: return "settings.slot_full";
  }
  return "settings.slot_empty";
}

SoundFace* FaceOf(KindPanel& p) {
  const FieldView* v = p.View("face");
  return v && v->root ? v->root->GetComponent<SoundFace>() : nullptr;
}

// The face listens while the microphone records and shows its dots while the sound travels.
void FaceFollows(KindPanel& p, RecordButton& r) {
  SoundFace* face = FaceOf(p);
  if (!face) return;
  // The recorder can be in the Recording state while it still waits for microphone permission; the
  // face starts listening only after that.
  const bool recording = r.state() == RecordButton::State::Recording && !r.waitingForPermission();
  // This runs on each state change, so the face's own state is checked first to start or stop it
  // just once.
  if (recording && !face->listening()) {
    face->StartRecord([button = r.ref<RecordButton>()] {
      // The face may ask for the level after the recorder is gone; it then gets silence.
      RecordButton* b = button.Get();
      return b ? b->Level() : 0.0f;
    });
  } else if (!recording && face->listening()) {
    face->StopRecord();
  }
  const bool sending = r.state() == RecordButton::State::Transferring;
  if (sending && !face->transferring()) face->StartTransfer();
  if (!sending && face->transferring()) face->StopTransfer();
}

void ShowState(KindPanel& p) {
  RecordButton* r = Recorder(p);
  if (!r) return;
  FaceFollows(p, *r);
  const auto state = r->state();
  if (const FieldView* status = p.View("status")) kit::SetText(status->value.Get(), kit::Text::Key(StatusKey(state)));
  // Empty offers record, Recording offers record and progress, Full offers play and delete, and
  // Transferring shows none of these rows.
  p.ShowRow("record", state == RecordButton::State::Empty || state == RecordButton::State::Recording);
  p.ShowRow("play", state == RecordButton::State::Full);
  p.ShowRow("delete", state == RecordButton::State::Full);
  p.ShowRow("progress", state == RecordButton::State::Recording);
  if (state == RecordButton::State::Recording) p.ShowReading(r->progress(), "");
}


PanelForm UserSoundPanel() {
  std::vector<std::string> numbers;
  // The labels count from 1, but the option number is stored: choosing "3" sets element number 2.
  for (int i = 1; i <= kSlots; ++i) numbers.push_back(std::to_string(i));
  Field slots{.kind = FieldKind::Choice, .name = "slots", .options = numbers, .plainOptions = true};
  slots.get = [](KindPanel& p) { return static_cast<float>(p.holder() ? p.holder()->elementNumber() : 0); };
  // The tile then plays the slot chosen; not while a recording or its transfer is under way.
  slots.set = [](KindPanel& p, int slot) {
    RecordButton* r = Recorder(p);
    // Returning before anything is changed keeps the tile on the slot that the recording is going
    // to.
    if (r && r->busy()) return;
    // Holder, panel and recorder each keep the slot, so all of them are updated together;
    // otherwise the tile could play one slot while the panel records another.
    p.holder()->SetElementNumber(slot);
    p.SetElementIndex(slot);
    if (r) r->SetSlot(slot);
  };
  Field face{.kind = FieldKind::Custom, .name = "face"};
  face.build = [](engine::GameObject* parent, KindPanel&) { return SoundFace::Build(parent, 30)->gameObject(); };
  PanelForm form{.titleKey = "kind.action.usersound"};
  form.fields.push_back(face);
  form.fields.push_back(slots);
  form.fields.push_back(fields::Note("status", "settings.slot_empty"));
  form.fields.push_back(fields::InRow(fields::Button("record", "settings.record", "dot", [](KindPanel& p) {
    if (RecordButton* r = Recorder(p)) r->Press();
  })));
  form.fields.push_back(fields::InRow(fields::Button("play", "settings.listen", "speaker", [](KindPanel& p) {
    RecordButton* r = Recorder(p);
    // Press is also what the record button calls, so it is used for listening only when the slot
    // is full.
    if (!r || r->state() != RecordButton::State::Full) return;
    r->Press();
    if (SoundFace* f = FaceOf(p)) f->PreviewSound();
  })));
  form.fields.push_back(fields::InRow(fields::Button("delete", "settings.delete", "cross", [](KindPanel& p) {
    if (RecordButton* r = Recorder(p)) r->Delete();
  })));
  form.fields.push_back(fields::Reading("progress", "settings.time"));
  form.open = [](KindPanel& p) {
    RecordButton* r = Recorder(p);
    // Subscribing only when the component is created keeps a later opening from adding a second
    // handler.
    if (!r) {
      r = p.panelObject()->AddComponent<RecordButton>();
      p.Keep(r->onChanged.Subscribe([ref = p.handle()] {
        if (KindPanel* panel = ref.Get()) ShowState(*panel);
      }));
    }
    // Comes after the subscription, so that a state change caused by setting the slot reaches
    // ShowState.
    r->SetSlot(p.holder() ? p.holder()->elementNumber() : 0);
  };
  form.edited = [](KindPanel& p) {
    p.Refill();
    // Runs after the refill so that the recorder's state has the last word on the status text and
    // the visible rows.
    ShowState(p);
  };
  return form;
}

PanelForm SoundPanel() {
  return {.titleKey = "kind.action.sound",
          .fields = {Button("preview", "settings.listen", "speaker", [](KindPanel& p) { ZukiInterface::PlaySound(p.elementIndex()); })}};
}

}  // namespace

// ---- rows

std::vector<KindEntry> smkinds::SoundKinds() {
  return {
      ActionKind<SoundDataHolder>({.key = "sound", .sprite = "speaker", .textKey = "kind.action.sound", .kind = kit::Kind::Sound, .form = SoundPanel()}),
      ActionKind<UserSoundDataHolder>({.key = "usersound", .sprite = "speaker", .textKey = "kind.action.usersound", .kind = kit::Kind::Sound, .form = UserSoundPanel()}),
  };
}
