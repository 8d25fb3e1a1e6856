// The JSON writer of the walk: a transcription of the data the walk passes
// through (the solutions, their steps and terms); it has no use for the
// sentences and the displays.
#include "core/exact/solution/solutionjson.h"

#include "core/exact/decimaltext.h"
#include "core/exact/exacttext.h"
#include "core/exact/solution/chunkedtext.h"
#include "core/exact/solution/solutionwalk.h"

namespace kvadrik::exact {
namespace {

// A string, not a JSON number: 1/3 has no JSON number, and many readers would round a long integer
// to a double.
std::string rational(const Rational& r)
{
    return JsonString(fractionText(r));
}

// An array of rows, each as long as its own row: 1 2 over 3 4 gives [["1","2"],["3","4"]], and an
// empty matrix gives [].
std::string matrix(const RationalMatrix& m)
{
    std::string out = "[";
    for (std::size_t i = 0; i < m.size(); ++i) {
        out += i > 0 ? ",[" : "[";
        for (std::size_t j = 0; j < m[i].size(); ++j) {
            if (j > 0)
                out += ',';
            out += rational(m[i][j]);
        }
        out += ']';
    }
    return out + "]";
}

// The exact value as --exact --plain writes it; null for a value that does
// not terminate (no cell texts give one).
std::string plainDecimal(const Rational& r)
{
    // The null goes out without quotes, so a reader can tell it from a string.
    return decimalDigits(r) ? JsonString(PlainExactText(r)) : "null";
}

// The formula flag is tested first, so it wins over whatever method.kind holds. Row and col come
// without their number, which beginSolution writes apart as "index".
std::string methodText(const Solution& s)
{
    if (s.formula)
        return "formula";
    switch (s.method.kind) {
    case MethodKind::Row:
        return "row";
    case MethodKind::Col:
        return "col";
    default:
        return methodName(s.method);
    }
}

// With isElimination this decides which array beginSolution opens and endSolution closes, so both
// must ask the same questions. A solution that is neither gets "products".
bool isExpansion(const Solution& s)
{
    return !s.formula && (s.method.kind == MethodKind::Row || s.method.kind == MethodKind::Col);
}

bool isElimination(const Solution& s)
{
    return !s.formula && (s.method.kind == MethodKind::Gauss || s.method.kind == MethodKind::Bareiss);
}

// Writes each piece as its call comes and keeps no tree, so the brackets balance only if the calls
// nest: beginSolution, then steps or terms, then endSolution, with a minor's whole solution
// between beginTerm and endTerm.
class JsonWriter final : public SolutionWriter {
public:
    std::string take() { return out_.take(); }

    void beginSolution(const Solution& s, int) override
    {
        out_ += "{\"order\":" + std::to_string(s.matrix.size()) + ",\"matrix\":" + matrix(s.matrix)
            + ",\"method\":" + JsonString(methodText(s));
        if (!s.reason.empty())
            out_ += ",\"reason\":" + JsonString(s.reason);
        // The array stays open for the calls that follow. With neither kind nothing is opened, as
        // endSolution writes the products in one go.
        if (isExpansion(s))
            out_ += ",\"index\":" + std::to_string(s.method.index) + ",\"terms\":[";
        else if (isElimination(s))
            out_ += ",\"steps\":[";
        first_ = true;
    }

    void steps(const Solution& s, const std::vector<StepPlace>& group, const std::vector<Line>&,
               const DeterminantDisplay&) override
    {
        for (const StepPlace& place : group) {
            // The comma goes by the step's index in the solution, not its place in the group,
            // since a later group continues the same array: a group of steps 2 and 3 starts with a
            // comma, and only step 0 has none.
            if (place.index > 0)
                out_ += ',';
            out_ += step(s.steps[place.index]);
        }
    }

    void endSolution(const Solution& s, int depth) override
    {
        if (isExpansion(s)) {
            out_ += ']';
        } else if (isElimination(s)) {
            out_ += ']';
            // Optional keys are left out when there is nothing to tell, not written as null; they
            // come after the array is closed.
            if (s.zeroColumn)
                out_ += ",\"zeroColumn\":" + std::to_string(*s.zeroColumn);
            if (s.linesStop)
                out_ += ",\"stop\":" + stop(*s.linesStop);
        } else {
            out_ += ",\"products\":[";
            for (std::size_t k = 0; k < s.products.size(); ++k) {
                if (k > 0)
                    out_ += ',';
                out_ += product(s.products[k]);
            }
            out_ += ']';
        }
        out_ += ",\"determinant\":" + rational(s.determinant) + ",\"decimal\":" + plainDecimal(s.determinant) + "}";
        // Only the outermost solution ends the line; a minor's is still inside its term.
        if (depth == 0)
            out_ += '\n';
        first_ = false;
    }

    // Leaves the term's object open right after "solution":, so a solution must be written before
    // endTerm closes the brace.
    MinorDetail beginTerm(const Term& t) override
    {
        // Tested before the minor's solution, which sets the flag anew. With two terms, the first
        // finds true and takes no comma; its minor ends with false, so the second takes one.
        if (!first_)
            out_ += ',';
        out_ += "{\"row\":" + std::to_string(t.row) + ",\"col\":" + std::to_string(t.col)
            + ",\"entry\":" + rational(t.entry) + ",\"sign\":" + std::to_string(t.sign)
            + ",\"minor\":" + matrix(t.minor) + ",\"value\":" + rational(t.value) + ",\"solution\":";
        return MinorDetail::Full;
    }

    void endTerm(const Term&) override { out_ += '}'; }

private:
    // Each case supplies the value of "op" and the keys of its own; the matrix and the factor are
    // common to all and follow the switch.
    static std::string step(const Step& st)
    {
        std::string out = "{\"op\":";
        switch (st.op) {
        case StepOp::Swap:
            out += "\"swap\",\"rows\":[" + std::to_string(st.row) + "," + std::to_string(st.other) + "]";
            break;
        case StepOp::Add:
            out += "\"add\",\"row\":" + std::to_string(st.row) + ",\"from\":" + std::to_string(st.other)
                + ",\"times\":" + rational(st.value);
            // Columns count from 1, so 0 means that none is given and the key is left out.
            if (st.pivotColumn > 0)
                out += ",\"pivotColumn\":" + std::to_string(st.pivotColumn);
            break;
        case StepOp::Combine:
            // Here "by" is st.by and st.value is "times", while a scale step has its "by" in
            // st.value.
            out += "\"combine\",\"row\":" + std::to_string(st.row) + ",\"by\":" + rational(st.by)
                + ",\"from\":" + std::to_string(st.other) + ",\"times\":" + rational(st.value);
            break;
        case StepOp::Scale:
            out += "\"scale\",\"row\":" + std::to_string(st.row) + ",\"by\":" + rational(st.value);
            break;
        case StepOp::Bareiss:
            out += "\"bareiss\",\"pivot\":" + std::to_string(st.row);
            break;
        }
        return out + ",\"matrix\":" + matrix(st.matrix) + ",\"factor\":" + rational(st.factor) + "}";
    }

    static std::string stop(const LinesStop& stop)
    {
        std::string out = std::string("{\"lines\":") + (stop.columns ? "\"cols\"" : "\"rows\"")
            + ",\"line\":" + std::to_string(stop.line);
        if (stop.other > 0)
            out += ",\"of\":" + std::to_string(stop.other);
        return out + ",\"times\":" + rational(stop.times) + "}";
    }

    static std::string product(const Product& p)
    {
        std::string cells;
        for (std::size_t k = 0; k < p.cells.size(); ++k) {
            if (k > 0)
                cells += ',';
            // The pair is written as the product holds it, with no shift of the indices.
            cells += "[" + std::to_string(p.cells[k].first) + "," + std::to_string(p.cells[k].second) + "]";
        }
        return "{\"cells\":[" + cells + "],\"sign\":" + std::to_string(p.sign) + ",\"value\":" + rational(p.value)
            + "}";
    }

    ChunkedText out_;
    // No term of the terms being written is there yet. Every solution ends
    // with false: the term after a minor's solution takes a comma.
    bool first_ = true;
};

} // namespace

std::string JsonString(std::string_view text)
{
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out = "\"";
    out.reserve(text.size() + 2);
    for (const char c : text) {
        // Where char is signed, the bytes of a UTF-8 sequence are negative and would pass the test
        // below 0x20; as unsigned they are 0x80 or more and go through unchanged.
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (byte < 0x20) {
                out += "\\u00";
                out += kHex[byte >> 4];
                out += kHex[byte & 0xF];
            } else {
                out += c;
            }
        }
    }
    return out + "\"";
}

std::string SolutionJson(const Solution& solution, const WritingContext&)
{
    JsonWriter writer;
    WalkSolution(solution, writer);
    return writer.take();
}

std::string SolutionJson(const Solution& solution)
{
    // A default context will do, as the writer never reads it.
    return SolutionJson(solution, WritingContext());
}

} // namespace kvadrik::exact
