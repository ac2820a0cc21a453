// The front end's C++ runtime: memory, and what stands in for exceptions.
//
// The front end starts on every hook event, parses one command line and
// exits, so what it costs to start is most of what it costs. It is built
// without exceptions: libstdc++'s exception machinery allocates an emergency
// pool with malloc while the program starts, which alone costs a heap set-up
// on every run. Here allocations come from a static arena instead, so parsing
// a command line touches no heap, and the few library routines that would
// throw (all of them signal a broken invariant or exhausted memory) end the
// process with a message and status 2, as an error does.
//
// A test checks that the linked front end holds no exception runtime.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <string_view>

#include <vesk/argparse/error.hpp>
#include <vesk/terminal/terminal.hpp>

#if __cpp_exceptions
#error "the front end is built without exceptions; see the comment above"
#endif

namespace {

[[noreturn]] void fail(const char* what) {
  vesk::terminal::write_fatal_error(what != nullptr ? what : "internal error");
  std::_Exit(vesk::argparse::exit_usage);
}

#ifndef VESK_SYSTEM_ALLOCATOR

// Many times what a parse, its record and its rendering need; beyond it,
// and for blocks larger than it, allocation falls back on malloc. Memory
// given back to the arena is not reused: the process is short-lived, and the
// arena bounds what is held.
constexpr std::size_t arena_size = std::size_t{64} * 1024;
constexpr std::size_t arena_alignment = __STDCPP_DEFAULT_NEW_ALIGNMENT__;
alignas(arena_alignment) std::byte arena[arena_size];
std::atomic<std::size_t> arena_used{0};

void* allocate_from_arena(std::size_t size) {
  if (size > arena_size) return nullptr;
  // Every block, even of size 0, gets an address of its own.
  const std::size_t rounded = size == 0 ? arena_alignment : (size + arena_alignment - 1) & ~(arena_alignment - 1);
  const std::size_t offset = arena_used.fetch_add(rounded, std::memory_order_relaxed);
  if (offset > arena_size - rounded) return nullptr;
  return arena + offset;
}

bool in_arena(const void* block) {
  const auto address = reinterpret_cast<std::uintptr_t>(block);
  const auto begin = reinterpret_cast<std::uintptr_t>(arena);
  return address >= begin && address - begin < arena_size;
}

#endif

}  // namespace

#ifndef VESK_SYSTEM_ALLOCATOR

void* operator new(std::size_t size) {
  if (void* block = allocate_from_arena(size)) return block;
  if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
  fail("out of memory");
}

void operator delete(void* block) noexcept {
  if (!in_arena(block)) std::free(block);
}

void operator delete(void* block, std::size_t /*size*/) noexcept { operator delete(block); }

#endif

// libstdc++ reports broken preconditions (a string grown past its maximum
// size, an out-of-range index) and exhausted memory through these functions,
// which throw when the library is built with exceptions. Defining every one
// of them keeps libstdc++'s throwing versions, and with them the exception
// runtime, out of the link.
#ifdef __GLIBCXX__
// NOLINTBEGIN(bugprone-reserved-identifier, cert-dcl58-cpp, readability-inconsistent-declaration-parameter-name)
namespace std {
void __throw_bad_exception() { fail("bad exception"); }
void __throw_bad_alloc() { fail("out of memory"); }
void __throw_bad_array_new_length() { fail("out of memory"); }
void __throw_bad_cast() { fail("bad cast"); }
void __throw_bad_typeid() { fail("bad typeid"); }
void __throw_logic_error(const char* what) { fail(what); }
void __throw_domain_error(const char* what) { fail(what); }
void __throw_invalid_argument(const char* what) { fail(what); }
void __throw_length_error(const char* what) { fail(what); }
void __throw_out_of_range(const char* what) { fail(what); }
void __throw_out_of_range_fmt(const char* /*format*/, ...) { fail("index out of range"); }
void __throw_runtime_error(const char* what) { fail(what); }
void __throw_range_error(const char* what) { fail(what); }
void __throw_overflow_error(const char* what) { fail(what); }
void __throw_underflow_error(const char* what) { fail(what); }
}  // namespace std
// NOLINTEND(bugprone-reserved-identifier, cert-dcl58-cpp, readability-inconsistent-declaration-parameter-name)
#endif
