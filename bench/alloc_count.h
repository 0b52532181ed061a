#pragma once
// Counts every heap allocation made through operator new, so a benchmark can show how many
// a frame makes, and every release, so it can show how many blocks are still held. It replaces the global operators: include it in exactly one file of a
// program (the benchmark's own main file). They are kept out of line so the compiler never
// pairs an inlined malloc with an inlined free across them.
#include <LinearMath/btAlignedAllocator.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace alloc_count {
inline std::atomic<long> gNews{0};
inline std::atomic<long> gDeletes{0};
inline long allocations() { return gNews.load(std::memory_order_relaxed); }
// Blocks allocated and not yet released. Unlike the allocator's own figures it does not count
// freed blocks the allocator keeps cached for reuse.
inline long live() { return allocations() - gDeletes.load(std::memory_order_relaxed); }
inline void released(void* p) {
  if (p) gDeletes.fetch_add(1, std::memory_order_relaxed);
  std::free(p);
}

// The physics library allocates through hooks of its own, not operator new: counted apart once
// countPhysics() has installed them, before the engine is made.
inline std::atomic<long> gPhysicsNews{0};
inline long physicsAllocations() { return gPhysicsNews.load(std::memory_order_relaxed); }
inline void countPhysics() {
  btAlignedAllocSetCustom(
      [](size_t size) {
        gPhysicsNews.fetch_add(1, std::memory_order_relaxed);
        return std::malloc(size);
      },
      [](void* p) { std::free(p); });
}
}  // namespace alloc_count

[[gnu::noinline]] void* operator new(std::size_t size) {
  alloc_count::gNews.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}

[[gnu::noinline]] void* operator new(std::size_t size, std::align_val_t align) {
  alloc_count::gNews.fetch_add(1, std::memory_order_relaxed);
  const std::size_t a = static_cast<std::size_t>(align);
  if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
  throw std::bad_alloc();
}

[[gnu::noinline]] void* operator new[](std::size_t size) { return ::operator new(size); }
[[gnu::noinline]] void* operator new[](std::size_t size, std::align_val_t align) { return ::operator new(size, align); }
[[gnu::noinline]] void operator delete(void* p) noexcept { alloc_count::released(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { alloc_count::released(p); }
[[gnu::noinline]] void operator delete(void* p, std::align_val_t) noexcept { alloc_count::released(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t, std::align_val_t) noexcept { alloc_count::released(p); }
[[gnu::noinline]] void operator delete[](void* p) noexcept { alloc_count::released(p); }
[[gnu::noinline]] void operator delete[](void* p, std::size_t) noexcept { alloc_count::released(p); }
[[gnu::noinline]] void operator delete[](void* p, std::align_val_t) noexcept { alloc_count::released(p); }
[[gnu::noinline]] void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { alloc_count::released(p); }
