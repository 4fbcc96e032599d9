#pragma once
// Zukiworks::User::Border : engine::Component. On an input field: the colour of the field's border
// graphic (Server::Red when its content is not acceptable, Server::Green when it is).
#include "engine/core/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Graphic.h"

namespace Zukiworks::User {

class Border : public engine::Component {
public:
  explicit Border(engine::Ref<engine::Graphic> graphic = {}) : graphic_(graphic) {}
  // The border's colour; transparent when the graphic is gone.
  engine::Color color() const {
    auto* g = graphic_.Get();
    return g ? g->color() : engine::Color{0, 0, 0, 0};
  }
  void SetColor(engine::Color c) {
    if (auto* g = graphic_.Get()) g->SetColor(c);
  }

private:
  engine::Ref<engine::Graphic> graphic_;
};

}  // namespace Zukiworks::User
