#include "app/links/OldBlock.h"

#include "app/links/LinkAddresses.h"
#include "app/links/MailDraft.h"
#include "engine/device/Device.h"
#include "ui/localization/Vocabulary.h"

namespace Zukiworks::Orrery {
namespace {

// The mail follows the device's language, not the app's: it goes to a person who reads it so.
std::string Item(std::string_view key) {
  using Localization::Language;
  const Language language = engine::Device::systemLanguage() == engine::SystemLanguage::German ? Language::German : Language::English;
  return Localization::Vocabulary::Instance().tables().Lookup(key, language);
}

}  // namespace

std::string OldBlock::Subject() { return Item("gate.discount.subject"); }
std::string OldBlock::Body() { return Item("gate.discount.body"); }
std::string OldBlock::MyEscapeURL(std::string_view s) { return EscapeMailField(s); }

void OldBlock::GetDiscount() { OpenGuarded(MailDraftUrl(LinkAddresses::Current().supportMailbox, Subject(), Body())); }

}  // namespace Zukiworks::Orrery
