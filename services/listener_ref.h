#pragma once
// A weak reference to a listener of an outside service. The listener is a scene component
// that implements the service's listener interface; reports to a listener that has been
// destroyed meanwhile are dropped.
#include <type_traits>

#include "engine/object.h"

template <class Listener>
class ListenerRef {
 public:
  ListenerRef() = default;
  template <class T>
    requires std::is_base_of_v<engine::Object, T> && std::is_base_of_v<Listener, T>
  ListenerRef(T& target) : listener_(&target), life_(static_cast<engine::Object&>(target)) {}

  // nullptr once the listener is gone.
  Listener* get() const { return life_ ? listener_ : nullptr; }
  explicit operator bool() const { return get() != nullptr; }

 private:
  Listener* listener_ = nullptr;
  engine::Ref<engine::Object> life_;
};
