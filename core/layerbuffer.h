// The memory in which the engine holds its layers of minors, and the one
// buffer it keeps between calculations: allocation and retention are a policy
// of their own, apart from the arithmetic.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

#include "core/matrix.h"

namespace kvadrik {

// A buffer is kept for the next calculation when its calculation writes at
// most this much of it:
// order 23 and below (the window offers up to 18), where fresh pages on many
// threads are a noticeable part of a calculation (the README has the
// figures). A larger buffer is held for a second after its calculation (a
// calculation that follows takes it) and then goes back to the system, so a
// program that once computed order 24 or 25 does not hold that memory for
// the rest of its life.
inline constexpr std::size_t kKeptLayerBufferBytes = std::size_t{32} << 20;

// At least `size` doubles, uninitialized, for the length of one calculation:
// the kept or held buffer when it is large enough, else a new one. The
// threads that fill the layers touch their pages first, so the cost of new
// memory is shared among them (plain pages, huge ones only when a large
// buffer was given back a moment ago: see layerbuffer.cpp). Safe to use from
// several threads at once (only one of them gets the kept buffer).
class LayerBuffer {
public:
    // `touched`: how many of the doubles the calculation writes (at most
    // size; the rest is address space it leaves alone), which decides
    // whether the buffer is kept.
    LayerBuffer(std::size_t size, std::size_t touched);
    ~LayerBuffer(); // keeps or releases the memory, see kKeptLayerBufferBytes
    LayerBuffer(const LayerBuffer&) = delete;
    LayerBuffer& operator=(const LayerBuffer&) = delete;

    Real* values() const { return values_.get(); }

    // Whether the memory goes back to the system after the calculation (it
    // is too large to keep).
    bool returned() const { return touched_ * sizeof(Real) > kKeptLayerBufferBytes; }

    struct Free {
        void operator()(Real* values) const;
    };
    using Memory = std::unique_ptr<Real[], Free>;

private:
    Memory values_;
    std::size_t size_ = 0;
    std::size_t touched_ = 0;
};

// The size in bytes of the buffer kept now, 0 when none; and, for tests,
// giving it back at once, so that a test starts as a process does with
// nothing kept.
std::size_t keptLayerBufferBytes();
void releaseKeptLayerBuffer();

// The size in bytes of the large buffer held now for a moment, 0 when none;
// and, for tests, giving it back at once.
std::size_t heldLayerBufferBytes();
void releaseHeldLayerBuffer();

// For tests: the time in nanoseconds that the buffer policy reads instead of
// the steady clock (when a held buffer's second is up, whether memory was
// given back a moment ago), or the steady clock again for std::nullopt.
// Returns once the thread that gives held buffers back has looked at the new
// time, so a buffer whose second it ends is already back with the system.
void setLayerBufferTime(std::optional<std::int64_t> nanoseconds);

// For tests: the next `count` buffers asked for (kept or new) fail with
// std::bad_alloc, as when memory has run out; 0 ends it.
void failNextLayerBuffers(int count);

} // namespace kvadrik
