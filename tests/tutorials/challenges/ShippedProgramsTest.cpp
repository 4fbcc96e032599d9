// Every program the app ships (the challenges' hidden references, the workshops' programs, the
// second tutorial's project) reads whole, and each of its tiles holds only values that the kind's
// settings panel offers: opening the panel on the tile leaves every saved value as it was. A value
// past a slider's range, or a colour off the wheel, is one no child can set, see or match.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include <pugixml.hpp>

#include "engine/core/Log.h"
#include "engine/core/Numeric.h"
#include "engine/storage/Storage.h"
#include "statemachine/editor/CodeProgramFixture.h"
#include "statemachine/editor/ProgramLoader.h"
#include "statemachine/editor/ProjectCode.h"
#include "statemachine/elements/Catalogue.h"
#include "statemachine/editor/FieldPanel.h"

namespace {

using engine::GameObject;

// The tile's saved values by attribute, as a file holds them.
std::map<std::string, std::string> Saved(const DataHolder& holder) {
  pugi::xml_document doc;
  pugi::xml_node node = doc.append_child("element");
  if (holder.trigger())
    holder.CreateTriggerXml()->WriteTo(node);
  else
    holder.CreateActionXml()->WriteTo(node);
  std::map<std::string, std::string> out;
  for (const pugi::xml_attribute& a : node.attributes()) out[a.name()] = a.value();
  return out;
}

std::optional<float> Number(const std::string& text) {
  bool ok = false;
  const float v = engine::ParseFloat(text, 0.0f, &ok);
  return ok ? std::optional<float>(v) : std::nullopt;
}

class ShippedProgramsTest : public codetest::CodeProgramTest {};

TEST_F(ShippedProgramsTest, EveryTileHoldsOnlyValuesItsPanelOffers) {
  GameObject* host = GameObject::CreateWith<engine::RectTransform>("PanelHost");
  int files = 0;
  for (const char* folder : {"Challenges", "Code", "Tutorials"})
    for (const auto& file : std::filesystem::directory_iterator(engine::Storage::ShippedFile(folder))) {
      const std::string path = file.path().string();
      SCOPED_TRACE(path);
      ++files;
      engine::LogCapture log;
      auto record = ProjectCode::ReadFile(path);
      ASSERT_TRUE(record.has_value());
      EXPECT_THAT(log.Lines(), ::testing::IsEmpty()) << "the reader left nothing out";
      ProgramLoader::Load(*record, *workspace, nullptr);
      for (DataHolder* holder : engine::Scene::FindObjectsOfType<DataHolder>()) {
        const bool action = holder->action() != nullptr;
        const KindEntry* entry = action ? Catalogue::FindAction(holder->kind()) : Catalogue::FindTrigger(holder->kind());
        if (!entry || !entry->form) continue;  // a kind without settings
        const auto before = Saved(*holder);
        GameObject* panelObject = BuildFieldPanel(*entry->form, host);
        auto* panel = panelObject->GetComponent<FieldPanel>();
        ASSERT_NE(panel, nullptr) << holder->kind();
        if (action) panel->SetElementIndex(holder->elementNumber());
        // The rows take the tile's values and give back those past their range as they hold them.
        panel->SetHolder(holder);
        for (const auto& [name, value] : Saved(*holder)) {
          SCOPED_TRACE(holder->kind() + " " + name + "=" + before.at(name));
          const auto was = Number(before.at(name)), now = Number(value);
          if (was && now)
            EXPECT_NEAR(*now, *was, 1e-3f);
          else
            EXPECT_EQ(value, before.at(name));
        }
        engine::Destroy(panelObject);
      }
      for (State* s : engine::Scene::FindObjectsOfType<State>(true)) engine::Destroy(s->gameObject());
      for (Transition* t : engine::Scene::FindObjectsOfType<Transition>(true)) engine::Destroy(t->gameObject());
      Step(2);
    }
  EXPECT_GE(files, 11) << "the five challenges, five workshops' programs and the second tutorial's";
}

}  // namespace
