/*
 * Sends the painter's grid to the robot's matrix as eight row bytes. Painting, switching, rotating
 * and entering play all lead to RefreshServiceMatrix, which encodes the whole picture afresh. The
 * painter holds the picture and this class only the on state and the rotation, so neither
 * switching off nor turning alters what was painted.
 */
#include "live/LedScreen.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Messages.h"
#include "live/LiveSession.h"
#include "live/ZukiComponent.h"
#include "ui/kit/Bind.h"

std::vector<std::uint8_t> LedScreen::Encode(const BoolGrid& painting, int rotation) {
  BoolGrid g(kSize, kSize);
  for (int r = 0; r < kSize; ++r)
    for (int c = 0; c < kSize; ++c) g.Set(r, c, painting.Get(r, c));
  // Brings any rotation into 0..3, negative ones included, as % keeps the sign in C++: -1 gives
  // (-1 + 4) % 4 = 3 turns.
  for (int turn = 0; turn < ((rotation % 4) + 4) % 4; ++turn) {
    // A second grid is needed because each turn reads cells that writing in place would already
    // have overwritten. The lit cell at row 0, column 0 lands at row 0, column 7.
    BoolGrid turned(kSize, kSize);
    for (int r = 0; r < kSize; ++r)
      for (int c = 0; c < kSize; ++c) turned.Set(r, c, g.Get(kSize - 1 - c, r));
    g = turned;
  }
  // One byte per row, one bit per column: a row lit in columns 0 and 2 becomes 1 + 4 = 5.
  std::vector<std::uint8_t> bytes(kSize, 0);
  for (int r = 0; r < kSize; ++r)
    for (int c = 0; c < kSize; ++c)
      if (g.Get(r, c)) bytes[static_cast<std::size_t>(r)] |= static_cast<std::uint8_t>(1u << c);
  return bytes;
}

int LedScreen::index() const {
  const ZukiComponent* c = component_.Get();
  return c ? c->index : 0;
}

void LedScreen::DeclareMessages(engine::MessageTable& t) {
  engine::Component::DeclareMessages(t);
  t.On("PlayMode", &LedScreen::PlayMode);
}

void LedScreen::Awake() {
  component_ = ZukiComponent::Of(gameObject());
  if (LedScreenCode* painter = kit::Ref(view_.painter, "LedScreen.painter"))
    painted_ = painter->onValueChanged.Subscribe([self = ref<LedScreen>()](BoolGrid&) {
      if (LedScreen* s = self.Get()) s->RefreshServiceMatrix();
    });
}

void LedScreen::OnDisable() {
  const ZukiComponent* c = component_.Get();
  RemoteService* outputs = LiveSession::OutputsOf(this);
  if (c && c->elementEnabled() && outputs) outputs->SetMatrix(index(), std::vector<std::uint8_t>(kSize, 0));
}

void LedScreen::ToggleOn() {
  on_ = !on_;
  if (auto* b = kit::Ref(view_.onButton, "LedScreen.onButton")) b->SetColor(on_ ? engine::Color{1, 1, 1, 0.5f} : engine::Color{0, 0, 0, 0.5f});
  RefreshServiceMatrix();
}

void LedScreen::Reset() {
  if (LedScreenCode* painter = kit::Ref(view_.painter, "LedScreen.painter")) painter->SetMatrix(BoolGrid(kSize, kSize));
  RefreshServiceMatrix();
}

void LedScreen::Rotate() {
  rotation_ = (rotation_ + 1) % 4;
  RefreshServiceMatrix();
}

void LedScreen::SetPixel(int x, int y, bool on) {
  LedScreenCode* painter = kit::Ref(view_.painter, "LedScreen.painter");
  if (!painter) return;
  BoolGrid grid = painter->matrix();
  // The grid takes the row first, so y comes before x.
  grid.Set(y, x, on);
  painter->SetMatrix(grid);
  RefreshServiceMatrix();
}

void LedScreen::RefreshServiceMatrix() {
  RemoteService* outputs = LiveSession::OutputsOf(this);
  if (!outputs) return;
  const LedScreenCode* painter = kit::Ref(view_.painter, "LedScreen.painter");
  // Off, or without a painter, eight zero bytes go out, so the robot's matrix is cleared rather
  // than left showing the last picture.
  outputs->SetMatrix(index(), on_ && painter ? Encode(painter->matrix(), rotation_) : std::vector<std::uint8_t>(kSize, 0));
}
