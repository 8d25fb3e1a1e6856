// The pieces of the written forms, and the writer's calls that a form may
// leave out.
#include "core/exact/solution/solutiondocument.h"

#include <utility>

#include "core/decimalseparator.h"
#include "core/exact/decimaltext.h"

namespace kvadrik::exact {

WritingContext CurrentWritingContext()
{
    WritingContext context;
    context.separator = decimalSeparator();
    return context;
}

NumberForm FormOf(const Rational& value, Notation notation, std::string_view separator)
{
    NumberForm form;
    if (notation == Notation::Exact)
        if (auto decimal = decimalText(value, separator)) {
            form.decimal = true;
            form.text = std::move(*decimal);
            return form;
        }
    form.text = fractionText(value);
    return form;
}

namespace {

Atom atomOf(Atom::Kind kind)
{
    Atom atom;
    atom.kind = kind;
    return atom;
}

} // namespace

Atom textAtom(std::string text)
{
    Atom atom = atomOf(Atom::Kind::Text);
    atom.text = std::move(text);
    return atom;
}

Atom numberAtom(Rational value, Notation notation)
{
    Atom atom = atomOf(Atom::Kind::Number);
    atom.value = std::move(value);
    atom.notation = notation;
    return atom;
}

Atom factorAtom(Rational value)
{
    Atom atom = numberAtom(std::move(value));
    atom.factor = true;
    return atom;
}

Atom nameAtom(std::string letter, std::string index)
{
    Atom atom = atomOf(Atom::Kind::Name);
    atom.text = std::move(letter);
    atom.index = std::move(index);
    return atom;
}

Atom timesAtom()
{
    return atomOf(Atom::Kind::Times);
}

Atom minusAtom()
{
    return atomOf(Atom::Kind::Minus);
}

Atom deltaAtom()
{
    return atomOf(Atom::Kind::Delta);
}

Atom cofactorSignAtom()
{
    return atomOf(Atom::Kind::CofactorSign);
}

Math& operator<<(Math& math, Atom atom)
{
    math.push_back(std::move(atom));
    return math;
}

Math& operator<<(Math& math, const Math& more)
{
    math.insert(math.end(), more.begin(), more.end());
    return math;
}

Line& operator<<(Line& line, std::string_view words)
{
    if (line.empty() || line.back().isMath)
        line.emplace_back();
    line.back().words += words;
    return line;
}

Line& operator<<(Line& line, Math math)
{
    Span span;
    span.isMath = true;
    span.math = std::move(math);
    line.push_back(std::move(span));
    return line;
}

Line& operator<<(Line& line, Atom atom)
{
    return line << Math{std::move(atom)};
}

void SolutionWriter::beginSolution(const Solution&, int) {}
void SolutionWriter::endSolution(const Solution&, int) {}

void SolutionWriter::step(const Solution&, const StepPlace&, const Line& sentence, const DeterminantDisplay& after)
{
    paragraph(sentence);
    determinant(after);
}

MinorDetail SolutionWriter::beginTerm(const Term&)
{
    return MinorDetail::Full;
}

void SolutionWriter::endTerm(const Term&) {}
void SolutionWriter::paragraph(const Line&, ParagraphRole) {}
void SolutionWriter::determinant(const DeterminantDisplay&) {}
void SolutionWriter::formula(const Math&) {}
void SolutionWriter::productsDrawing(const Solution&) {}

} // namespace kvadrik::exact
