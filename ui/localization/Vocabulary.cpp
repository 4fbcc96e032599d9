#include "ui/localization/Vocabulary.h"

#include <future>
#include <optional>

#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Preferences.h"
#include "ui/localization/BuiltInText.h"

namespace Zukiworks::Localization {

namespace {
constexpr const char* kLanguagePreference = "language";

// The dictionary's tables, or nothing when the built-in text is missing (logged by the reader).
std::optional<VocabularyTables> ReadDictionary() {
  auto text = BuiltInText::Load("dictionary");
  if (!text) return std::nullopt;
  VocabularyTables tables;
  tables.Load(*text);
  return tables;
}

std::future<std::optional<VocabularyTables>>& Prepared() {
  static std::future<std::optional<VocabularyTables>> prepared;
  return prepared;
}
}  // namespace

void Vocabulary::Prepare() {
  if (!Prepared().valid()) Prepared() = std::async(std::launch::async, ReadDictionary);
}

Vocabulary& Vocabulary::Instance() {
  if (Vocabulary* v = instance_.Get(); v && !v->IsDestroying()) return *v;
  auto* object = engine::GameObject::Create("Vocabulary");
  engine::DontDestroyOnLoad(object);
  Vocabulary* v = object->AddComponent<Vocabulary>();
  instance_ = v->ref<Vocabulary>();
  // Inside a screen build Awake waits for the end of the build; the texts of what is built before
  // then (block labels looked up while the blocks are made) need the tables now.
  v->LoadOnce();
  return *v;
}

void Vocabulary::Awake() { LoadOnce(); }

void Vocabulary::LoadOnce() {
  if (loaded_) return;
  loaded_ = true;
  // Until a language is chosen in the app, a German desktop gets German and any other English.
  const Language fromDesktop =
      engine::Device::systemLanguage() == engine::SystemLanguage::German ? Language::German : Language::English;
  language_ = static_cast<Language>(engine::Preferences::GetInt(kLanguagePreference, static_cast<int>(fromDesktop)));
  std::optional<VocabularyTables> tables = Prepared().valid() ? Prepared().get() : ReadDictionary();
  if (!tables) {
    engine::Log::Error("Vocabulary: the dictionary resource is missing");
    return;
  }
  tables_ = std::move(*tables);
}

void Vocabulary::SetLanguage(Language value) {
  language_ = value;
  engine::Preferences::SetInt(kLanguagePreference, static_cast<int>(value));
  engine::Preferences::Save();
  LanguageChangedEvent.Raise(value);
}

}  // namespace Zukiworks::Localization
