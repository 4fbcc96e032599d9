#pragma once
// Holders of the 8x8 LED matrix kinds: "screen" shows a painted picture for some seconds or
// endlessly (0xA3), "screentext" lets the robot scroll a short text (0xA7, then 0xA8). Defined in
// ScreenKinds.cpp.
#include <optional>
#include <string>
#include <vector>

#include "statemachine/display/MatrixBytes.h"
#include "statemachine/elements/KindHolder.h"

// Checks on values read from files, shared by the LED kinds: a quarter-turn count taken modulo 4
// and a text cut to what its command carries, each correction logged.
namespace LedValues {
int Rotation(int rotation, const std::string& kind);
std::string Text(const std::string& text, std::size_t maxCharacters, const std::string& kind);
// The text as the robot takes it: one byte per character, "?" for a character outside ASCII.
std::vector<std::uint8_t> TextBytes(const std::string& text);
}  // namespace LedValues

// A text kind (record R with a rotation and an optional text) keeps its text as a plain string
// beside the record's: saving writes it always, reading takes an absent text as empty and cuts it
// to MaxBytes characters; the rotation and the text are checked.
template <class R, int MaxBytes>
class TextHolder : public KindHolder<R> {
public:
  using Fields = typename KindHolder<R>::Fields;
  static constexpr int MaxTextBytes = MaxBytes;
  // The text the tile shows.
  std::string text;

protected:
  void Fill(Fields& saved) const override {
    saved = *this;
    saved.text = text;
  }
  void Take(const Fields& saved) override {
    static_cast<Fields&>(*this) = saved;
    this->rotation = LedValues::Rotation(saved.rotation, this->kind());
    text = LedValues::Text(saved.text.value_or(std::string()), MaxBytes, this->kind());
  }
};

// A still picture of `Rows` grid rows: "time" and a "rows" element of one integer per row. The
// holders keep the picture as a grid; `rows` is the record's alone.
template <int Rows>
struct PictureFields {
  static constexpr int RowCount = Rows;
  int time = 0;
  // None when the file has no "rows" element (an all-off picture).
  std::optional<std::vector<int>> rows;
  void Visit(XmlFieldVisitor& v) { v.Field("time", time); }
  void WriteChildren(pugi::xml_node& node) const {
    WriteRows(node.append_child("rows"), rows.value_or(std::vector<int>(static_cast<std::size_t>(Rows), 0)));
  }
  void ReadChildren(const pugi::xml_node& node) {
    if (const pugi::xml_node r = node.child("rows")) rows = ReadRows(r, Rows);
  }
};
using ScreenActionXml = KindRecord<ActionXml, PictureFields<8>, "ScreenActionXml">;

// A painted picture kind: the grid of the holder is the record's rows.
template <class R>
class PictureHolder : public KindHolder<R> {
public:
  using Fields = typename KindHolder<R>::Fields;
  static constexpr int Size = Fields::RowCount;

  PictureHolder() : matrix_(MakeGrid(Size, Size)) { this->time = 1; }
  // The picture, shared with the panel's painter while it edits it; never null.
  const BoolGridPtr& matrix() const { return matrix_; }
  void SetMatrix(BoolGridPtr matrix) { matrix_ = matrix ? std::move(matrix) : MakeGrid(Size, Size); }
  int rotation = 0;  // quarter turns applied before sending; not saved

protected:
  void Fill(Fields& saved) const override {
    std::vector<int> rows;
    for (int i = 0; i < Size; ++i) rows.push_back(MatrixBytes::RowValue(*matrix_, i));
    saved.rows = rows;
    saved.time = this->time;
  }
  // The picture comes back unturned; the rotation keeps its value.
  void Take(const Fields& saved) override {
    for (int i = 0; i < Size; ++i) MatrixBytes::SetRow(*matrix_, i, saved.rows ? (*saved.rows)[static_cast<std::size_t>(i)] : 0);
    this->time = saved.time;
  }

private:
  BoolGridPtr matrix_;
};

class ScreenDataHolder : public PictureHolder<ScreenActionXml> {
public:
  static constexpr int MATRIX_TIME_MAX = 65000;  // milliseconds sent for an endless picture

  // The 8 matrix bytes of an 8x8 grid after `rotation` quarter turns; the grid is not changed.
  static MatrixGlyph ByteValueFromMatrix(const BoolGrid& matrix, int rotation) {
    return MatrixBytes::EncodeMatrix(matrix, rotation);
  }

  // time: seconds; above 10 the picture stays.
  std::optional<StateMachine::ActionValue> CompileAction() const override;
};


