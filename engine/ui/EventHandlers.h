#pragma once
// The event handler interfaces. A component implements the ones it wants; the event system
// delivers to every enabled component of the target object that has the handler, in component
// order. Each is also accepted as a named message of the same name, so
// SendMessage(obj, "OnDrag", eventData) reaches the very handler a real drag does; like a real
// event, it does nothing to a disabled component or one on an inactive object.
#include "engine/ui/EventData.h"

namespace engine {

namespace detail {
// Registers the message names of every handler interface (once).
void RegisterUiMessages();
struct UiMessagesRegistrar {
  UiMessagesRegistrar() { RegisterUiMessages(); }
};
}  // namespace detail

#define ENGINE_UI_HANDLER(Interface, Method, Data)                     \
  class Interface {                                                  \
  public:                                                            \
    virtual ~Interface() = default;                                  \
    virtual void Method(Data& eventData) = 0;                        \
                                                                     \
  protected:                                                         \
    Interface() { static detail::UiMessagesRegistrar registered; }   \
  };

// "OnPointerEnter" / "OnPointerExit": the pointer entered or left the object or a child.
ENGINE_UI_HANDLER(IPointerEnterHandler, OnPointerEnter, PointerEventData)
ENGINE_UI_HANDLER(IPointerExitHandler, OnPointerExit, PointerEventData)
// "OnPointerDown": pressed on it (the nearest such handler up the hierarchy becomes the press object).
ENGINE_UI_HANDLER(IPointerDownHandler, OnPointerDown, PointerEventData)
// "OnPointerUp": the press object, at release or when a drag of another object begins.
ENGINE_UI_HANDLER(IPointerUpHandler, OnPointerUp, PointerEventData)
// "OnPointerClick": pressed and released on the same click handler while eligible.
ENGINE_UI_HANDLER(IPointerClickHandler, OnPointerClick, PointerEventData)
// "OnInitializePotentialDrag": at the press, to the drag object (switch the threshold off here).
ENGINE_UI_HANDLER(IInitializePotentialDragHandler, OnInitializePotentialDrag, PointerEventData)
// "OnBeginDrag" / "OnDrag" / "OnEndDrag": the drag object's gesture.
ENGINE_UI_HANDLER(IBeginDragHandler, OnBeginDrag, PointerEventData)
ENGINE_UI_HANDLER(IDragHandler, OnDrag, PointerEventData)
ENGINE_UI_HANDLER(IEndDragHandler, OnEndDrag, PointerEventData)
// "OnDrop": a drag ended over it.
ENGINE_UI_HANDLER(IDropHandler, OnDrop, PointerEventData)
// "OnScroll": the wheel turned over it.
ENGINE_UI_HANDLER(IScrollHandler, OnScroll, PointerEventData)
// "OnSelect" / "OnDeselect": it became or stopped being the selected object.
ENGINE_UI_HANDLER(ISelectHandler, OnSelect, BaseEventData)
ENGINE_UI_HANDLER(IDeselectHandler, OnDeselect, BaseEventData)
// "OnUpdateSelected": once per frame in the input step while selected (keyboard input).
ENGINE_UI_HANDLER(IUpdateSelectedHandler, OnUpdateSelected, BaseEventData)

#undef ENGINE_UI_HANDLER

}  // namespace engine
