#pragma once
// ENGINE_ADDRESS_CHECKER is 1 when the program is built with the address checker, whose
// allocator then takes every block (g++ says so one way, clang another).
#if defined(__SANITIZE_ADDRESS__)
#define ENGINE_ADDRESS_CHECKER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ENGINE_ADDRESS_CHECKER 1
#endif
#endif
#ifndef ENGINE_ADDRESS_CHECKER
#define ENGINE_ADDRESS_CHECKER 0
#endif
