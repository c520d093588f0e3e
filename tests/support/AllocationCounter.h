// Counts heap allocations while a scope is open, through replacements of the
// global operator new. Include from exactly one file of a test executable
// (allocation tests live in a file of their own for that reason).
#pragma once

#include <cstdlib>
#include <new>

namespace alloctest {

inline int counting = 0;
inline long allocations = 0;

// Allocations made while it lives.
class Count {
 public:
  Count() : start_(allocations) { ++counting; }
  ~Count() { --counting; }
  long made() const { return allocations - start_; }

 private:
  long start_;
};

}  // namespace alloctest

// Every plain form goes through malloc and free, so sanitizers see matching pairs.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  if (alloctest::counting > 0) ++alloctest::allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return ::operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  if (alloctest::counting > 0) ++alloctest::allocations;
  return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return ::operator new(size, tag); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
#pragma GCC diagnostic pop
