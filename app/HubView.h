#pragma once
// HubView: what the hub's builders hand to VuDoziv, in one piece (VuDoziv::Bind).
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

struct HubView {
  // Pages and navigation.
  engine::Ref<engine::RectTransform> container;            // holds the pages side by side
  std::vector<engine::Ref<engine::RectTransform>> screens;  // the pages, in tab order
  engine::Ref<engine::RectTransform> border;                // the marker behind the chosen tab
  float borderDrop = 0;                                     // canvas units the marker sits below its tab's centre
  engine::Ref<engine::GameObject> navigation;
  std::vector<engine::Ref<engine::GameObject>> navigationButtons;  // one per page
  // The connection page's two faces.
  engine::Ref<engine::GameObject> disconnectedScreen, connectedScreen;
  engine::Ref<engine::GameObject> showAllDevices;
  engine::Ref<engine::Text> renamedNote;  // after a rename: the new name, and that the list connects it again; optional
  // The connected robot.
  engine::Ref<engine::InputField> name;  // its end of editing calls EndRename
  engine::Ref<engine::Image> battery;    // filled horizontally
  engine::Ref<engine::Text> batteryText;
  engine::Ref<engine::Text> blocks;
  engine::Ref<engine::Slider> loudnessSlider;      // 0 to 10, whole numbers
  engine::Ref<engine::CanvasGroup> loudnessGroup;  // the slider's group
  engine::Ref<engine::Transform> loudnessBlock;    // moved down as it opens
  engine::Ref<engine::Image> loudnessButton;       // its sprite at build time is the speaker with sound
  engine::SpritePtr outlineCrossed;                // the muted speaker (a picture, so not a required handle)
  std::vector<engine::Ref<engine::GameObject>> loudnessWaves;
  engine::Ref<engine::Text> moduleUpdateText;
  engine::Ref<engine::Button> disconnectButton;  // opens the question before VuDoziv::Disconnect
  engine::Ref<engine::Button> homeWiFiButton;    // opens the robot's home network dialog
  // The edit switches of the state-machine and live project pages.
  engine::Ref<engine::Text> editButton, editButtonLive;
};
