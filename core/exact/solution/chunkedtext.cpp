// The written forms' buffer of large pieces.
#include "core/exact/solution/chunkedtext.h"

namespace kvadrik::exact {

ChunkedText& ChunkedText::operator+=(std::string_view text)
{
    // The size is tested before appending, so a text is never split between pieces and a piece may
    // run past kPiece by the length of its last text.
    if (current_.size() >= kPiece) {
        pieces_.push_back(std::move(current_));
        current_ = std::string();
        current_.reserve(kPiece + kPiece / 4);
    }
    current_ += text;
    size_ += text.size();
    return *this;
}

std::string ChunkedText::take()
{
    size_ = 0;
    // With no finished piece the single string is moved out, with no joining copy.
    if (pieces_.empty())
        return std::move(current_);
    std::size_t size = current_.size();
    for (const std::string& piece : pieces_)
        size += piece.size();
    std::string text;
    text.reserve(size);
    for (std::string& piece : pieces_) {
        text += piece;
        // Swapping with a temporary frees the block, where clear() may keep its capacity.
        std::string().swap(piece);
    }
    text += current_;
    std::string().swap(current_);
    pieces_.clear();
    return text;
}

} // namespace kvadrik::exact
