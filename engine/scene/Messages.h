#pragma once
// Named messages: a name and at most one argument, delivered synchronously to components that accept
// the name.
//
// A component type declares what it accepts in DeclareMessages (called once per type, the first time a
// message meets it; call the base class's DeclareMessages first to inherit):
//   void DeclareMessages(engine::MessageTable& t) override {
//     Base::DeclareMessages(t);
//     t.On("LanguageChanged", &Label::OnLanguageChanged);  // void OnLanguageChanged(int)
//   }
// An interface registers once for every component type implementing it, so the event system and
// a forwarded message reach the same handler:
//   engine::MessageTable::AcceptBy<IDragHandler>("OnDrag", &IDragHandler::OnDrag);  // (PointerEventData&)
// Handler parameters: none (the argument is ignored), a value or const reference (int, float, bool,
// std::string or any type carried by MessageArg::Value or by reference), a mutable reference or
// pointer (only a referred argument of exactly that type). A mismatched argument skips the handler
// with an error line.
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/scene/MessageArg.h"

namespace engine {

class Component;
class GameObject;

enum class SendMessageOptions { RequireReceiver, DontRequireReceiver };

class MessageTable {
public:
  // Returns false when the argument does not fit the handler.
  using Handler = std::function<bool(Component&, const MessageArg&)>;

  template <class C>
  MessageTable& On(std::string_view name, void (C::*method)()) {
    return Add(name, [method](Component& c, const MessageArg&) {
      C* self = dynamic_cast<C*>(&c);
      if (!self) return false;
      (self->*method)();
      return true;
    });
  }
  template <class C, class A>
  MessageTable& On(std::string_view name, void (C::*method)(A)) {
    return Add(name, [method](Component& c, const MessageArg& arg) {
      C* self = dynamic_cast<C*>(&c);
      if (!self) return false;
      return Invoke<A>(arg, [&](auto&& v) { (self->*method)(std::forward<decltype(v)>(v)); });
    });
  }
  // A lambda or function taking (C&) or (C&, A).
  MessageTable& Add(std::string_view name, Handler handler);

  // Registers `method` for every component type that implements the interface I (checked with
  // dynamic_cast when a type's table is first built). Types whose own table names the message keep
  // their own handler.
  template <class I, class... A>
  static void AcceptBy(std::string_view name, void (I::*method)(A...)) {
    AddInterfaceHandler(name, Implements<I>, HandlerOf(name, method));
  }

  // As AcceptBy, for handlers that act only while their component is active and enabled (the
  // toolkit's pointer handlers): a message to a switched-off one is accepted and ignored, as the
  // event system would not have called it.
  template <class I, class... A>
  static void AcceptWhileActiveBy(std::string_view name, void (I::*method)(A...)) {
    AddInterfaceHandler(name, Implements<I>, WhileActive(HandlerOf(name, method)));
  }

  const Handler* Find(std::string_view name) const;

private:
  template <class I>
  static bool Implements(Component& c) {
    return dynamic_cast<I*>(&c) != nullptr;
  }
  template <class I, class... A>
  static Handler HandlerOf(std::string_view name, void (I::*method)(A...)) {
    MessageTable t;
    t.On(name, method);
    return t.entries_.back().second;
  }
  template <class A, class F>
  static bool Invoke(const MessageArg& arg, F&& call) {
    using D = std::remove_cvref_t<std::remove_pointer_t<A>>;
    if constexpr (std::is_pointer_v<A>) {
      if (arg.empty()) {
        call(static_cast<A>(nullptr));
        return true;
      }
      auto* p = arg.Get<std::remove_pointer_t<A>>();
      if (!p) return false;
      call(p);
      return true;
    } else if constexpr (std::is_lvalue_reference_v<A> && !std::is_const_v<std::remove_reference_t<A>>) {
      auto* p = arg.Get<D>();
      if (!p) return false;
      call(*p);
      return true;
    } else {
      if (const D* p = arg.Get<const D>()) {
        call(*p);
        return true;
      }
      if constexpr (std::is_floating_point_v<D>) {  // an int argument feeds a float handler
        if (const int* i = arg.Get<const int>()) {
          call(static_cast<D>(*i));
          return true;
        }
      }
      return false;
    }
  }
  static void AddInterfaceHandler(std::string_view name, std::function<bool(Component&)> implements, Handler handler);
  static Handler WhileActive(Handler handler);

  friend class MessageDispatch;
  std::vector<std::pair<std::string, Handler>> entries_;
};

// Every accepting component of `target`, enabled or not, also on an inactive object (in component
// order). Returns whether any received it. Handlers that must not act while switched off check
// isActiveAndEnabled() themselves or are registered with AcceptWhileActiveBy (pointer handlers).
bool SendMessage(GameObject* target, std::string_view name, const MessageArg& arg = {},
                 SendMessageOptions options = SendMessageOptions::RequireReceiver);
// `target`, then each ancestor, each as SendMessage reaches it.
bool SendMessageUpwards(GameObject* target, std::string_view name, const MessageArg& arg = {},
                        SendMessageOptions options = SendMessageOptions::RequireReceiver);
// The subtree in pre-order: enabled components on active objects.
bool BroadcastMessage(GameObject* target, std::string_view name, const MessageArg& arg = {},
                      SendMessageOptions options = SendMessageOptions::RequireReceiver);
// The subtree including inactive objects and disabled components.
bool BroadcastMessageAll(GameObject* target, std::string_view name, const MessageArg& arg = {},
                         SendMessageOptions options = SendMessageOptions::RequireReceiver);
// One component, whatever its state (the event system checks activity itself). True when it accepts the name.
bool DeliverMessage(Component& receiver, std::string_view name, const MessageArg& arg = {});

}  // namespace engine
