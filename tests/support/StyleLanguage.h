#pragma once
// Each layout style in each language, for the screens whose texts are checked as well as their
// layout:
//
//   class MyScreen : public testsupport::LookTest<ScreenTest> { ... };
//   INSTANTIATE_TEST_SUITE_P(Looks, MyScreen, ::testing::ValuesIn(testsupport::kLooks),
//                            testsupport::LookName);
#include <gtest/gtest.h>

#include <string>

#include "support/LayoutStyle.h"
#include "ui/localization/Language.h"

namespace testsupport {

struct Look {
  LayoutStyle style;
  Zukiworks::Localization::Language language;
  const char* name;  // for file and test names
};

inline constexpr Look kLooks[] = {{kTablet, Zukiworks::Localization::Language::English, "tablet_en"},
                                  {kTablet, Zukiworks::Localization::Language::German, "tablet_de"},
                                  {kPhone, Zukiworks::Localization::Language::English, "phone_en"},
                                  {kPhone, Zukiworks::Localization::Language::German, "phone_de"}};

inline std::string LookName(const ::testing::TestParamInfo<Look>& info) { return info.param.name; }

// A screen fixture run in the look it is given: its set-up takes the look's style and language.
template <class Base>
class LookTest : public Base, public ::testing::WithParamInterface<Look> {
protected:
  using Base::Base;
  void SetUp() override {
    Base::SetUp();
    this->UseLayout(GetParam().style);
    this->SetLanguage(GetParam().language);
  }
  // "en" or "de", for screenshot names.
  static const char* LanguageTag() { return GetParam().language == Zukiworks::Localization::Language::English ? "en" : "de"; }
};

}  // namespace testsupport
