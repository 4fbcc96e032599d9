#pragma once
// The scripted tutorials in the app: the editor's screen "code" with a tutorial host (hand
// pointers, target marker, progress bar, the touch filter and the selector that builds the
// chosen tutorial), and the templates "Tutorial 1", "Tutorial 2" and the onboarding tutorial.
namespace tutorials {

// Registers the templates and screen "code" as the editor with its tutorial host (after
// CodeScreen::Register, which it replaces; main thread, start-up).
void RegisterTutorialScripts();
// Builds the editor's screen now, with the host when a tutorial is chosen.
void BuildCodeScreenWithTutorial();
// Adds the tutorial host to the code screen just built; nothing when no tutorial is chosen.
void AddToCodeScreen();

}  // namespace tutorials
