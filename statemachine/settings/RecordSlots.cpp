/*
 * Builds the panel for choosing, playing and deleting a recorded user sound. The chosen slot is
 * kept in the holder's element number and mirrored in the panel's element index, which the buttons
 * and row visibility read. Both depend on the robot's slot mask, through the same check.
 */
#include "statemachine/settings/RecordSlots.h"

#include "link/ZukiInterface.h"
#include "statemachine/elements/SoundDataHolders.h"
#include "statemachine/settings/FieldHelpers.h"

namespace {

constexpr int kSlots = 8;  // one bit each in the robot's slot mask

// The range test must come first, since it keeps the shift within the mask's eight bits. A mask of
// 5 (binary 101) means slots 0 and 2 are filled.
bool Stored(int slot) { return slot >= 0 && slot < kSlots && (ZukiInterface::userSounds() >> slot) & 1; }

}  // namespace

PanelSpec UserSoundPanel() {
  std::vector<std::string> numbers;
  // Captions run from 1 to 8 while the stored slot is the option's index, 0 to 7: choosing "3"
  // stores 2.
  for (int i = 1; i <= kSlots; ++i) numbers.push_back(std::to_string(i));
  Field slots{.kind = FieldKind::Choice, .name = "slots", .options = numbers, .plainOptions = true};
  slots.get = [](FieldPanel& p) { return static_cast<float>(p.holder() ? p.holder()->elementNumber() : 0); };
  // The tile then plays the slot chosen.
  slots.set = [](FieldPanel& p, int slot) {
    p.holder()->SetElementNumber(slot);
    // The index has to follow the holder, or the buttons would keep acting on the previous slot.
    p.SetElementIndex(slot);
  };
  PanelSpec spec{.titleKey = "kind.action.usersound"};
  spec.fields.push_back(slots);
  spec.fields.push_back(fields::Note("empty", "settings.slot_empty"));
  spec.fields.push_back(fields::Note("tools", ""));
  spec.fields.push_back(fields::InRow(fields::Button("play", "settings.listen", "speaker", [](FieldPanel& p) {
    if (Stored(p.elementIndex())) ZukiInterface::PlayUserSound(p.elementIndex());
  })));
  spec.fields.push_back(fields::InRow(fields::Button("delete", "settings.delete", "cross", [](FieldPanel& p) {
    if (Stored(p.elementIndex())) ZukiInterface::DeleteSound(static_cast<std::uint8_t>(p.elementIndex()));
  })));
  // An empty slot shows the note and hides both buttons; a filled one does the reverse.
  spec.edited = [](FieldPanel& p) {
    const bool stored = Stored(p.elementIndex());
    p.ShowRow("empty", !stored);
    p.ShowRow("play", stored);
    p.ShowRow("delete", stored);
  };
  return spec;
}
