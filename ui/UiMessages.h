#pragma once
// Named messages of the app's shared widgets; none requires a receiver.
namespace UiMessages {
// Downwards (BroadcastMessage), from the glossary screen to its texts when it starts and when its
// language changes; the language as a number (0 English, 1 German, 2 Russian). MultiLanguageText takes it.
inline constexpr const char* LanguageChanged = "LanguageChanged";
// Sideways, from DragChooser and PassDrag to the scroll view (or target) they hand a drag to; the
// pointer record. The toolkit's own handler names, so the receiver scrolls as under a real drag.
inline constexpr const char* BeginDrag = "OnBeginDrag";
inline constexpr const char* Drag = "OnDrag";
inline constexpr const char* EndDrag = "OnEndDrag";
}  // namespace UiMessages
