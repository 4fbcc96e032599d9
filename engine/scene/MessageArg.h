#pragma once
// MessageArg: the one optional argument of a named message.
//
// Holds nothing, a value (int, float, bool, string, or any copyable type via Value()), or a
// reference to an object of any type (pointer handlers receive the toolkit's PointerEventData& this
// way). A reference is only valid during the synchronous delivery of the message.
#include <any>
#include <string>
#include <type_traits>
#include <typeinfo>

namespace engine {

class MessageArg {
public:
  MessageArg() = default;
  MessageArg(int v) : value_(v) {}
  MessageArg(float v) : value_(v) {}
  MessageArg(double v) : value_(static_cast<float>(v)) {}
  MessageArg(bool v) : value_(v) {}
  MessageArg(const char* v) : value_(std::string(v)) {}
  MessageArg(std::string v) : value_(std::move(v)) {}
  // Any other lvalue is carried by reference (no copy): SendMessage(obj, "OnDrag", eventData).
  template <class T>
    requires(!std::is_arithmetic_v<T> && !std::is_convertible_v<T&, std::string> &&
             !std::is_same_v<std::remove_cv_t<T>, MessageArg>)
  MessageArg(T& ref) {
    refType_ = &typeid(T);
    ref_ = const_cast<void*>(static_cast<const void*>(&ref));
    refConst_ = std::is_const_v<T>;
  }
  template <class T>
  static MessageArg Refer(T& ref) {
    return MessageArg(ref);
  }
  // A copy of any value type.
  template <class T>
  static MessageArg Value(T v) {
    MessageArg a;
    a.value_ = std::move(v);
    return a;
  }

  bool empty() const { return !value_.has_value() && !ref_; }
  // The carried T (referred or held), or null when the argument carries something else. A const
  // reference is only handed out as `const T`.
  template <class T>
  T* Get() const {
    using D = std::remove_cv_t<T>;
    if (ref_) {
      if (*refType_ != typeid(D) || (refConst_ && !std::is_const_v<T>)) return nullptr;
      return static_cast<T*>(ref_);
    }
    return std::any_cast<D>(&value_);
  }

private:
  mutable std::any value_;
  void* ref_ = nullptr;
  const std::type_info* refType_ = nullptr;
  bool refConst_ = false;
};

}  // namespace engine
