#pragma once
// LinkOpener : engine::Component, engine::IPointerClickHandler. Links inside a formatted text,
// written <link=https://...>words</link> (the address may be quoted): the text shows the words in
// the link colour, and a tap on them opens the address behind the parental gate. It follows the
// text: a new text (a language change) is converted when it arrives.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Text.h"

namespace Zukiworks::Orrery {

class LinkOpener : public engine::Component, public engine::IPointerClickHandler {
public:
  struct Link {
    std::string url;
    std::size_t first = 0, count = 0;  // characters of the shown text (markup removed)
  };
  struct Converted {
    std::string shown;  // the rich text the label shows
    std::vector<Link> links;
  };
  // The shown text and its links; unbalanced link markup stays as it is.
  static Converted Convert(std::string_view markup);

  const std::vector<Link>& links() const { return links_; }
  // The link under a screen point (pixels, y up), if any.
  std::optional<std::string> LinkAt(engine::Vector2 screen, const engine::CanvasCamera* camera);

  void OnPointerClick(engine::PointerEventData& eventData) override;

protected:
  // Awake: finds its text and converts what it shows.
  void Awake() override;
  // LateUpdate: converts a text written during the frame (before the layout pass and drawing).
  void LateUpdate() override { Follow(); }

private:
  void Follow();
  engine::Ref<engine::Text> text_;
  std::string shown_;
  std::vector<Link> links_;
};

}  // namespace Zukiworks::Orrery
