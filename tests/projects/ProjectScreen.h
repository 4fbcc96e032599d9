/*
 * Registers two screen builders by name and offers a device backend that notes URLs instead of
 * opening them. BuildProjectsScreen stacks a header row and a body in a page column, fills the
 * body with the project grid and puts the gate on the dialog layer of the same root. The grid
 * names "notes" as its editor screen, so both registrations belong together. The header's two
 * links carry different addresses, and RecordingDevice appends each URL it gets to a vector the
 * caller owns.
 */
#pragma once
// A screen of test projects as an editor's project page would show it: a title, the grid of
// NoteProjectXml cards, a help line with a link, a link button, and the parental gate.
#include "TestRecords.h"
#include "app/links/ButtonOpenLink.h"
#include "app/links/GateDialog.h"
#include "app/links/LinkOpener.h"
#include "projects/ProjectPage.h"
#include "engine/device/Device.h"
#include "engine/scene/Scene.h"
#include "ui/kit/Build.h"
#include "ui/kit/Layers.h"
#include "ui/kit/Screen.h"

namespace apptest {

// The two addresses differ in their last segment, so a recorded URL tells whether the help text or
// the button was used.
inline constexpr const char* kHelpUrl = "https://robokit.example/help";
inline constexpr const char* kLinkUrl = "https://robokit.example/build";

inline void BuildProjectsScreen() {
  auto* root = kit::ScreenCanvas({.name = "Projects"});
  kit::Panel(root, {.name = "Background", .colour = kit::Palette::Background(), .sprite = ""});
  auto* page = kit::Node(root, "Page");
  kit::AddGroup(page, {.spacingMm = kit::Size::GapMm, .padMm = kit::Size::MarginMm, .align = engine::TextAnchor::UpperCenter});
  auto* header = kit::Group(page, "Header", {.axis = kit::Axis::Row, .spacingMm = kit::Size::GapMm, .align = engine::TextAnchor::MiddleLeft,
                                             .expandCross = false},
                            {.heightMm = kit::Size::TapMm});
  // The title has the only flexible width in the row, so it takes the spare space and the help
  // text and button sit at the right.
  kit::Label(header, {.name = "Title", .text = kit::Text::Key("hub.code.title"), .style = kit::TextStyle::Title,
                      .align = engine::TextAnchor::MiddleLeft, .box = {.heightMm = kit::Size::TapMm, .flexibleWidth = 1}});
  // The address travels inside the text as a link tag, which needs richText to count as markup.
  // LinkOpener gets no address of its own, unlike ButtonOpenLink below.
  auto* help = kit::Label(header, {.name = "Help", .text = kit::Text::Plain(std::string("<link=") + kHelpUrl + ">Help</link>"),
                                   .style = kit::TextStyle::Body, .align = engine::TextAnchor::MiddleRight, .richText = true,
                                   .box = {.widthMm = 14, .heightMm = kit::Size::TapMm}});
  help->gameObject()->AddComponent<Zukiworks::Orrery::LinkOpener>();
  auto link = kit::Button(header, {.name = "Instructions", .text = kit::Text::Key("gate.instructions"), .role = kit::Role::Quiet,
                                   .box = {.widthMm = 46, .heightMm = kit::Size::TapMm, .minWidthMm = 30, .minHeightMm = kit::Size::TapMm}});
  link.button->gameObject()->AddComponent<Zukiworks::Orrery::ButtonOpenLink>(kLinkUrl);
  auto* body = kit::Node(page, "Body", kit::Grow());
  Zukiworks::Orrery::BuildProjectGrid<NoteProjectXml>(body, {.editorScreen = "notes", .placeholderSprite = "tab_code"});
  Zukiworks::Orrery::BuildGateDialog(kit::DialogLayer(root));
}

inline void RegisterProjectsScreens() {
  engine::Scene::RegisterScreen("projects", BuildProjectsScreen);
  // A bare canvas is enough here: the name has to match the editorScreen given to the grid above.
  engine::Scene::RegisterScreen("notes", [] { kit::ScreenCanvas({.name = "Notes"}); });
}

// Records what the app would hand to the system.
class RecordingDevice : public engine::HeadlessDeviceBackend {
public:
  // Keeps the pointer without owning it, so the vector must outlive this device.
  explicit RecordingDevice(std::vector<std::string>* opened) : opened_(opened) {}
  // Reports success for any URL, and keeps call order and repeats.
  bool OpenURL(const std::string& url) override {
    opened_->push_back(url);
    return true;
  }

private:
  std::vector<std::string>* opened_;
};

}  // namespace apptest
