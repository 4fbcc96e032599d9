#pragma once
// ScratchScrollTextBlock : ScratchSimpleBlock. The scrolling-text blocks: while the child edits
// the text, the robot previews its first character on the matrix or display the block addresses.
#include <string>

#include "blocks/elements/StatementComponents.h"
#include "engine/routine/Routine.h"

class ScratchScrollTextBlock : public ScratchSimpleBlock {
public:
  // Quarter turns of the scrolled text, 0..3 (the rotate button).
  int orientation = 0;
  // True: a 16x16 display; false: an 8x8 matrix.
  bool display = false;
  // Character code the preview shows; 0 when it shows nothing.
  int c = 0;

  // Shows the first character of `text` unless it is already shown; an empty text shows a blank
  // and forgets what was shown, so the next character is sent again.
  void Show(int index, const std::string& text);
  void Hide(int index);
  // Shows the character for `seconds`, then hides it (a running preview is replaced).
  void ShowSeconds(int index, const std::string& text, double seconds);
  // Turns the text a quarter and previews it for a second; every press is shown, even of the
  // character already on the robot.
  void Rotate(int index, const std::string& text);

protected:
  // The program takes the text's turn as field "orientation".
  void CaptureFields(ScratchMachine::InputsRecipe& inputs) const override { inputs.AddField("orientation", orientation); }

private:
  engine::Routine Preview(int index, std::string text, double seconds);
  engine::RoutineHandle preview_;
};
