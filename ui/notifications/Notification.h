#pragma once
// Notification : engine::Component, kit::IRequiredHandles. One banner: slides in at the top, stays, slides out and
// destroys itself. NotificationManager : engine::Component makes banners on its screen.
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/kit/RequiredHandles.h"
#include "ui/kit/Text.h"

class Notification : public engine::Component, public kit::IRequiredHandles {
public:
  // The banner's parts, from its template.
  struct View {
    engine::Ref<engine::Text> text;
    engine::Ref<engine::RectTransform> body;    // the part that slides (anchored y)
    engine::Ref<engine::RectTransform> layout;  // the row of text and icons
    engine::Ref<engine::GameObject> cross;      // close button, shown for banners that may be closed
    // Switched off in the template; switching it on plays the banner's sound. Found on the banner
    // when it starts, if the template did not name it.
    engine::Ref<engine::AudioSource> audio;
  };
  explicit Notification(View view) : view_(std::move(view)) {}
  const View& view() const { return view_; }
  void ListRequiredHandles(std::vector<kit::HandleStatus>& out) const override;

  bool visible() const { return visible_; }
  // Slides to anchored y -50 (shown) or to the body's height (hidden) over 0.5 s; with `killAfter`
  // the banner is destroyed when the slide ends. Nothing when already in that state.
  void Show(bool visible, bool killAfter);
  // Bound to the close cross.
  void Close() { Show(false, true); }
  // Waits `lifetime` seconds, then slides out and goes.
  void StartLife(float lifetimeSeconds);

protected:
  // Awake: the template has given the parts.
  void Awake() override;
  // Start: the sound plays 0.2 s after the banner appears.
  void Start() override;
  void OnDestroy() override;

private:
  engine::Routine Life(float seconds);
  engine::Routine Sound();
  View view_;
  bool visible_ = false;
};

class NotificationManager : public engine::Component {
public:
  using Icon = engine::Template;  // builds one icon under the banner's row

  struct Def {
    engine::Template notificationTemplate;  // must build an object carrying a Notification
    engine::Ref<engine::Canvas> canvas;     // none: the root canvas of the screen's first canvas
  };
  explicit NotificationManager(Def def) : notificationTemplate(std::move(def.notificationTemplate)), canvas(std::move(def.canvas)) {}
  engine::Template notificationTemplate;
  engine::Ref<engine::Canvas> canvas;

  // The manager of the current screen (searched for and cached); null when the screen has none.
  static NotificationManager* Instance();

  // One banner: `message` (bold is the only markup kept), for `lifetime` seconds, with a close
  // cross when `close`; `left` icons go before the text (the last leftmost), `right` after it in
  // order; empty entries are skipped. Nothing while the manager is switched off.
  // The banner is returned for a caller that takes it away when its state changes (empty when none
  // was made). A plain message is shown as it stands, with bold as its only markup; a key's text
  // follows the language.
  engine::Ref<Notification> Notify(const kit::Text& message, float lifetime, bool close, const std::vector<Icon>& left,
                                   const std::vector<Icon>& right);
  engine::Ref<Notification> Notify(const std::string& message, float lifetime, bool close, const std::vector<Icon>& left,
                                   const std::vector<Icon>& right) {
    return Notify(kit::Text::Plain(message), lifetime, close, left, right);
  }
  void Notify(const std::string& message, float lifetime, const std::vector<Icon>& left, const std::vector<Icon>& right) {
    Notify(message, lifetime, false, left, right);
  }

protected:
  // Start: without a canvas the root canvas of the first canvas of the screen is used.
  void Start() override;

private:
  static inline engine::Ref<NotificationManager> instance_;
};
