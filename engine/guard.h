#pragma once
// The one place through which the engine calls game code (hooks, routine steps, tween and
// delayed actions). A failure inside — an empty reference, an index out of range — is
// logged as an error that names the owner, and the frame goes on.
//
// `owner` is a name, or a callable that makes one: hot loops pass a callable so the name
// is only built when something fails.
#include <exception>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/log.h"

namespace engine {

void logFailure(std::string_view what, std::string_view owner, const char* reason);

namespace detail {
template <class Owner>
void logOwnerFailure(std::string_view what, const Owner& owner, const char* reason) {
  if constexpr (std::is_convertible_v<const Owner&, std::string_view>)
    logFailure(what, owner, reason);
  else
    logFailure(what, std::string(owner()), reason);
}
}  // namespace detail

template <class Owner, class Fn>
bool guarded(std::string_view what, const Owner& owner, Fn&& fn) noexcept {
  try {
    fn();
    return true;
  } catch (const std::exception& e) {
    detail::logOwnerFailure(what, owner, e.what());
  } catch (...) {
    detail::logOwnerFailure(what, owner, "unknown failure");
  }
  return false;
}

}  // namespace engine
