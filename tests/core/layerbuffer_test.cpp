// The engine's layer memory: the small buffer kept between calculations,
// the large one held for a second after its calculation and then given back
// by a thread of its own, and the huge pages of a large buffer asked for
// within a second of another's return. The tests run on a clock that stands
// still until they move it.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "core/layerbuffer.h"
#include "core/matrix.h"

namespace kvadrik {
namespace {

// Each test starts with no buffer kept or held, as a process starts, whatever
// an earlier test in the same process left (a buffer held from a large
// calculation, or a kept one larger than the tests' own: spread layers keep
// their address space), and with a clock of its own, which stands still
// until the test moves it: so a second passes exactly when the test says,
// and none passes while the machine is busy. Its time starts well after any
// at which an earlier test gave memory back, so that nothing counts as given
// back a moment ago.
class LayerBuffers : public ::testing::Test {
protected:
    static constexpr std::int64_t kSecond = 1'000'000'000;

    void SetUp() override
    {
        releaseKeptLayerBuffer();
        releaseHeldLayerBuffer();
        const std::int64_t steady =
            std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
                .count();
        time_ = latest_ = std::max(steady, latest_) + 10 * kSecond;
        setLayerBufferTime(time_);
    }

    void TearDown() override
    {
        setLayerBufferTime(std::nullopt);
        releaseKeptLayerBuffer();
        releaseHeldLayerBuffer();
    }

    // Moves the clock on; returns once the thread that gives held buffers
    // back has seen the new time.
    void advance(std::int64_t nanoseconds)
    {
        time_ = latest_ = time_ + nanoseconds;
        setLayerBufferTime(time_);
    }

private:
    static inline std::int64_t latest_ = 0; // the latest time any test has set
    std::int64_t time_ = 0;
};

// The layers of a small calculation stay for the next one; those of a large
// one (order 24 needs 60 MB, order 25 120 MB) go back to the system.
TEST_F(LayerBuffers, OnlyASmallLayerBufferIsKeptAfterItsCalculation)
{
    const std::size_t small = 1 << 20;
    const std::size_t large = kKeptLayerBufferBytes + sizeof(Real);
    {
        LayerBuffer buffer(large / sizeof(Real), large / sizeof(Real));
    }
    EXPECT_EQ(keptLayerBufferBytes(), 0u);
    {
        LayerBuffer buffer(small / sizeof(Real), small / sizeof(Real));
    }
    EXPECT_EQ(keptLayerBufferBytes(), small);
    {
        LayerBuffer buffer(kKeptLayerBufferBytes / sizeof(Real), kKeptLayerBufferBytes / sizeof(Real));
    }
    EXPECT_EQ(keptLayerBufferBytes(), kKeptLayerBufferBytes);
}

// A buffer too large to keep is held for a moment after its calculation: a
// calculation that follows at once gets the same memory, values and all;
// one that needs more gets new memory, the smaller held one given back
// first; and whatever is held goes back to the system by itself a second
// after.
TEST_F(LayerBuffers, ALargeLayerBufferIsHeldForAMomentThenGivenBack)
{
    const std::size_t size = (kKeptLayerBufferBytes + (std::size_t{5} << 20)) / sizeof(Real) + 3;
    const Real* memory = nullptr;
    {
        LayerBuffer buffer(size, size);
        ASSERT_TRUE(buffer.returned());
        EXPECT_FALSE(LayerBuffer(1024, 1024).returned());
        memory = buffer.values();
        buffer.values()[size - 1] = 0.5;
    }
    EXPECT_EQ(heldLayerBufferBytes(), size * sizeof(Real));
    EXPECT_LE(keptLayerBufferBytes(), kKeptLayerBufferBytes);
    {
        LayerBuffer again(size - 1000, size - 1000);
        EXPECT_EQ(again.values(), memory);
        EXPECT_EQ(again.values()[size - 1], 0.5);
        EXPECT_EQ(heldLayerBufferBytes(), 0u);
    }
    {
        LayerBuffer larger(size + 1000, size + 1000);
        EXPECT_EQ(heldLayerBufferBytes(), 0u);
        for (std::size_t i = 0; i < size + 1000; i += 511)
            larger.values()[i] = 1.5;
    }
    advance(kSecond);
    EXPECT_EQ(heldLayerBufferBytes(), 0u);
}

// A large buffer asked for right after another was given back has memory of
// another kind (huge pages, aligned to them): the same holds for it, for one
// that does not end on a huge page and for one that ends on one.
TEST_F(LayerBuffers, ALargeLayerBufferAskedForRightAfterAnotherStaysUsableWhole)
{
    const std::size_t sizes[] = {
        (kKeptLayerBufferBytes + (std::size_t{5} << 20)) / sizeof(Real) + 3,
        (kKeptLayerBufferBytes + (std::size_t{4} << 20)) / sizeof(Real),
    };
    for (const std::size_t size : sizes) {
        {
            LayerBuffer first(size, size);
        }
        releaseHeldLayerBuffer(); // given back now
        LayerBuffer buffer(size, size);
        ASSERT_TRUE(buffer.returned());
        Real* values = buffer.values();
        for (std::size_t i = 0; i < size; i += 511)
            values[i] = 1.5;
        values[size - 1] = 0.5;
        for (std::size_t i = 0; i < size; i += 511)
            ASSERT_EQ(values[i], 1.5) << size << " " << i;
        EXPECT_EQ(values[size - 1], 0.5) << size;
    }
    releaseHeldLayerBuffer();
}

// The second counts from the end of the calculation, and starts again for a
// buffer taken and held anew.
TEST_F(LayerBuffers, ALargeLayerBufferIsHeldForOneSecondFromTheEndOfItsCalculation)
{
    const std::size_t size = (kKeptLayerBufferBytes + (std::size_t{5} << 20)) / sizeof(Real) + 3;
    {
        LayerBuffer buffer(size, size);
        advance(kSecond / 2); // a long calculation
    }
    advance(kSecond - 1);
    EXPECT_EQ(heldLayerBufferBytes(), size * sizeof(Real));
    {
        LayerBuffer again(size, size);
    }
    advance(kSecond - 1);
    EXPECT_EQ(heldLayerBufferBytes(), size * sizeof(Real));
    advance(1);
    EXPECT_EQ(heldLayerBufferBytes(), 0u);
}

#if defined(__linux__)
// Huge pages, for a large buffer asked for within a second of the return of
// another, also when the thread of its own gave that one back.
TEST_F(LayerBuffers, ALargeLayerBufferAskedForWithinASecondOfAnothersReturnIsAlignedToHugePages)
{
    const std::size_t size = (kKeptLayerBufferBytes + (std::size_t{5} << 20)) / sizeof(Real) + 3;
    const std::uintptr_t hugePage = std::uintptr_t{2} << 20;
    {
        LayerBuffer first(size, size);
    }
    advance(kSecond);
    ASSERT_EQ(heldLayerBufferBytes(), 0u);
    advance(kSecond - 1);
    LayerBuffer buffer(size, size);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(buffer.values()) % hugePage, 0u);
}
#endif

} // namespace
} // namespace kvadrik
