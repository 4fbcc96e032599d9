#pragma once
// The editor's screen "code" with the parts of an open challenge: the preview control in the top
// bar, the success and reward panels, and the ChallengeSelector that starts the challenge. With no
// challenge open the screen is the editor's alone.
namespace challenges {

// Registers the screen "code" (the editor's, then the challenge's parts); main thread, start-up.
void RegisterCodeScreen();
// Adds the open challenge's parts to the code screen just built; nothing when none is open.
void AddToCodeScreen();

}  // namespace challenges
