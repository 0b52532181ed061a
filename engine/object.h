#pragma once
// Identity and liveness shared by scene objects and components, and `Ref<T>`, the only way
// to hold on to one: a reference reads as empty once its target has been destroyed.
// A callback that may outlive its component (a delayed action, a tween's completion, a
// handler on another object) captures a Ref to it rather than `this`: used after the
// component is gone, the Ref throws, and the guard logs it instead of touching freed memory.
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace engine {

namespace detail {
struct Life {
  bool alive = true;
};
}  // namespace detail

// Thrown by dereferencing an empty reference; the engine's guard turns it into an error
// line naming the object whose hook ran, and the frame goes on.
class EmptyReference : public std::logic_error {
 public:
  explicit EmptyReference(const std::string& what) : std::logic_error(what) {}
};

class Object {
 public:
  Object() : life_(std::make_shared<detail::Life>()) {}
  // A copy is a new object with an identity of its own.
  Object(const Object&) : life_(std::make_shared<detail::Life>()) {}
  Object& operator=(const Object&) { return *this; }
  virtual ~Object() { life_->alive = false; }

  const std::shared_ptr<detail::Life>& life() const { return life_; }

 private:
  std::shared_ptr<detail::Life> life_;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : ptr_(target), life_(target ? target->life() : nullptr) {}
  Ref(T& target) : Ref(&target) {}
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

  T* get() const { return life_ && life_->alive ? ptr_ : nullptr; }
  explicit operator bool() const { return get() != nullptr; }
  T& operator*() const { return deref(); }
  T* operator->() const { return &deref(); }

  template <class U>
  Ref<U> as() const { return Ref<U>(dynamic_cast<U*>(get())); }

  void reset() { *this = Ref(); }

  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

 private:
  T& deref() const {
    if (T* p = get()) return *p;
    throw EmptyReference("empty reference");
  }

  T* ptr_ = nullptr;
  std::shared_ptr<detail::Life> life_;
};

}  // namespace engine
