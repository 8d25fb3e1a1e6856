// The LaTeX writer's two crafts apart from the walk: the source it writes,
// kept to short lines (pdflatex reads a line whole, and stops at 200 000
// characters), and how wide what it sets will be on the page, estimated from
// the characters of Computer Modern at 10 pt, so that it can choose a
// smaller size, lines or blocks before anything runs past the margin.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "core/exact/solution/chunkedtext.h"

namespace kvadrik::exact {

// The width of the line of an article at 10 pt, which the fragment and the
// complete document are set for, less a margin for the estimate's errors.
inline constexpr double kLatexLineWidth = 345;
inline constexpr double kLatexUsableWidth = 320;
// And the height a display may take on its page (of some 590 pt).
inline constexpr double kLatexUsableHeight = 480;

// The sizes a display may be set in, largest first: the command and the
// factor of its characters' width (the smaller sizes of Computer Modern are
// relatively wider: a digit at 7 pt is 4 pt, not 3.5). The last one is the
// smallest that stays readable. The room between columns does not shrink.
struct LatexSize {
    const char* command; // empty: the text's own size
    double scale;
};
inline constexpr LatexSize kLatexSizes[] = {
    {"", 1.0}, {"\\small", 0.93}, {"\\footnotesize", 0.86}, {"\\scriptsize", 0.81}};

// An estimate, in points at 10 pt, of math whose characters are these:
// digits, signs, the separator, letters (a source such as "\\cdot" counts as
// its symbol). It errs on the wide side.
double latexMathWidth(std::string_view tex);

// Output whose lines stay short: tokens of math go on a new line where the
// line is long (a line end is a space there), words break at their spaces,
// and a long run of digits breaks with "%" at the line's end.
class LatexSource {
public:
    explicit LatexSource(ChunkedText& out) : out_(out) {}

    // Text as it stands (it may hold line ends).
    void raw(std::string_view text);
    // A piece of math that may start a new source line.
    void token(std::string_view tex);
    // Words of a sentence: a space may become a line end.
    void words(std::string_view text);

private:
    void append(std::string_view text);

    ChunkedText& out_;
    std::size_t column_ = 0;
};

} // namespace kvadrik::exact
