// The output buffer of the written forms. A long solution's form runs to a
// hundred megabytes: it is built in pieces of at least kPiece bytes, each its
// own block, joined once at the end into a string reserved to the exact
// size, each piece given back as soon as it is copied. A single string grown
// by doubling would hold its old and its new block at once, twice the text.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kvadrik::exact {

class ChunkedText {
public:
    ChunkedText& operator+=(std::string_view text);
    ChunkedText& operator+=(char c) { return *this += std::string_view(&c, 1); }
    bool empty() const { return size_ == 0; }
    // Bytes so far.
    std::size_t size() const { return size_; }

    // The whole text; the buffer is empty afterwards.
    std::string take();

private:
    // A piece this large is mapped by the allocator apart from its heap, so
    // that giving it back returns it to the system at once.
    static constexpr std::size_t kPiece = std::size_t(64) << 20;
    std::vector<std::string> pieces_;
    std::string current_;
    std::size_t size_ = 0;
};

} // namespace kvadrik::exact
