#pragma once
// Notification : engine::Component. One banner: slides in at the top, stays, slides out and
// destroys itself. NotificationManager : engine::Component makes banners on its screen.
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

class Notification : public engine::Component {
public:
  engine::Ref<engine::Text> text;
  engine::Ref<engine::RectTransform> body;    // the part that slides (anchored y)
  engine::Ref<engine::RectTransform> layout;  // the row of text and icons
  engine::Ref<engine::GameObject> cross;      // close button, shown for banners that may be closed
  // Switched off in the template; switching it on plays the banner's sound. Found on the banner
  // when it starts, if the template did not name it.
  engine::Ref<engine::AudioSource> audio;

  bool visible() const { return visible_; }
  // Slides to anchored y -50 (shown) or to the body's height (hidden) over 0.5 s; with `killAfter`
  // the banner is destroyed when the slide ends. Nothing when already in that state.
  void Show(bool visible, bool killAfter);
  // Bound to the close cross.
  void Close() { Show(false, true); }
  // Waits `lifetime` seconds, then slides out and goes.
  void StartLife(float lifetimeSeconds);

protected:
  // Start: the sound plays 0.2 s after the banner appears.
  void Start() override;
  void OnDestroy() override;

private:
  engine::Routine Life(float seconds);
  engine::Routine Sound();
  bool visible_ = false;
};

class NotificationManager : public engine::Component {
public:
  using Icon = engine::Template;  // builds one icon under the banner's row

  engine::Template notificationTemplate;  // must build an object carrying a Notification
  engine::Ref<engine::Canvas> canvas;

  // The manager of the current screen (searched for and cached); null when the screen has none.
  static NotificationManager* Instance();

  // One banner: `message` (bold is the only markup kept), for `lifetime` seconds, with a close
  // cross when `close`; `left` icons go before the text (the last leftmost), `right` after it in
  // order; empty entries are skipped. Nothing while the manager is switched off.
  void Notify(const std::string& message, float lifetime, bool close, const std::vector<Icon>& left,
              const std::vector<Icon>& right);
  void Notify(const std::string& message, float lifetime, const std::vector<Icon>& left, const std::vector<Icon>& right) {
    Notify(message, lifetime, false, left, right);
  }

protected:
  // Start: without a canvas the root canvas of the first canvas of the screen is used.
  void Start() override;

private:
  static inline engine::Ref<NotificationManager> instance_;
};
