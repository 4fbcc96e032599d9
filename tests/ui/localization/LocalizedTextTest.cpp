/*
 * Checks two ways a text follows the language. A LocalizedText looks up its key in the Vocabulary
 * and listens to its language event, while a MultiLanguageText carries its own texts and switches
 * on a broadcast message. Labels need one frame after creation before they show and listen; later
 * changes must show at once.
 */
#include <gtest/gtest.h>

#include "engine/scene/Messages.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Text.h"
#include "support/TempDataFolder.h"
#include "ui/WidgetKit.h"
#include "ui/localization/LocalizedText.h"
#include "ui/localization/Vocabulary.h"

using namespace Zukiworks::Localization;

namespace {
class LocalizedTextTest : public uitest::WidgetTest {
protected:
  LocalizedText* Label(const char* key, bool fitted) {
    auto* r = Rect("Label", canvasObject, {0, 0}, {10, 30});
    r->gameObject()->AddComponent<engine::Text>();
    if (fitted) r->gameObject()->AddComponent<engine::ContentSizeFitter>()->SetHorizontalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
    auto* l = r->gameObject()->AddComponent<LocalizedText>();
    // Set before the first Step, in which the label first shows its text.
    l->key = key;
    return l;
  }
  testsupport::TempDataFolder data_;
};
}  // namespace

TEST_F(LocalizedTextTest, FollowsTheLanguageAndReLaysOutInTheSameFrame) {
  auto* label = Label("cancel", true);
  Step();
  auto* text = label->gameObject()->GetComponent<engine::Text>();
  auto* rect = engine::RectOf(label->gameObject());
  EXPECT_EQ(text->text(), "Cancel");
  float englishWidth = rect->rect().width;
  Vocabulary::Instance().SetLanguage(Language::German);
  EXPECT_EQ(text->text(), "Abbrechen");
  EXPECT_GT(rect->rect().width, englishWidth);  // no frame needed
  // A new key is looked up in the current language at once, again without a frame.
  label->SetKey("ok");
  EXPECT_EQ(text->text(), "OK");
}

TEST_F(LocalizedTextTest, DestroyedTextTakesNoMoreChanges) {
  auto* label = Label("cancel", false);
  Step();
  // Compared as a difference, so other listeners do not matter.
  size_t listening = Vocabulary::Instance().LanguageChangedEvent.SubscriberCount();
  engine::Destroy(label->gameObject());
  // The destroyed object is gone, and its subscription with it, only after this frame.
  Step();
  EXPECT_EQ(Vocabulary::Instance().LanguageChangedEvent.SubscriberCount(), listening - 1);
  // Must run without reaching the destroyed text.
  Vocabulary::Instance().SetLanguage(Language::German);
}

TEST_F(LocalizedTextTest, GlossaryTextsSwitchByMessage) {
  auto* root = Rect("Glossary", canvasObject, {0, 0}, {100, 100});
  auto* r = Rect("Entry", root->gameObject(), {0, 0}, {100, 30});
  auto* t = r->gameObject()->AddComponent<engine::Text>();
  auto* m = r->gameObject()->AddComponent<MultiLanguageText>();
  m->english = "wheel";
  m->german = "Rad";
  m->russian = "колесо";
  // The number chooses the text: 2 is Russian and 1 German. The message is sent to the root and
  // must reach the entry below it.
  engine::BroadcastMessage(root->gameObject(), "LanguageChanged", 2, engine::SendMessageOptions::DontRequireReceiver);
  EXPECT_EQ(t->text(), "колесо");
  engine::BroadcastMessage(root->gameObject(), "LanguageChanged", 1, engine::SendMessageOptions::DontRequireReceiver);
  EXPECT_EQ(t->text(), "Rad");
  // A number without a text leaves the last one standing.
  engine::BroadcastMessage(root->gameObject(), "LanguageChanged", 7, engine::SendMessageOptions::DontRequireReceiver);
  EXPECT_EQ(t->text(), "Rad");
}
