// The Russian words of a solution, in one place: every sentence that the
// written forms (text, LaTeX, the window's document) say about a step, a
// method or an answer, and the few words around the window's document. The
// sentences come as lines of words and formulas (solutiondocument.h), so a
// form sets the formulas its own way and says the same words.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "core/exact/solution/solutiondocument.h"

namespace kvadrik::exact {

// Why auto expands along the line it chose: "в ней больше всего нулей" (a
// row), "в нём больше всего нулей" (a column).
std::string ChoiceReason(MethodKind line);

// The first sentence of an elimination (Gauss or Bareiss).
Line EliminationSentence(const Solution& solution);
// Step index of an elimination, ending in a full stop.
Line StepSentence(const Solution& solution, std::size_t index);
// Elimination stopped at a column of zeros on and below the diagonal.
Line ZeroColumnSentence(int column);
// Before the product of the diagonal.
Line TriangularSentence();

// "Разложим определитель по строке 2: в ней больше всего нулей."
Line ExpansionSentence(const Solution& solution);
// What A_ij and M_ij are; zeroTerms: some entries of the line are zero.
Line CofactorSentence(bool zeroTerms);
// Every entry of the line is zero.
Line ZeroLineSentence(bool row);
// The heading of a minor's solution, minor being its name.
Line MinorSentence(const Atom& minor);
// Before the sum of the terms with the minors' values.
Line CollectSentence();

// The rule a solution of products follows: the formula of order 1 or 2,
// Sarrus or triangles.
Line ProductsSentence(const Solution& solution);

// "Ответ: Δ = 4." for the whole solution, "Итак, M12 = −20." for a minor's.
Line AnswerSentence(const Atom& symbol, const Rational& value);
Line ThusSentence(const Atom& symbol, const Rational& value);

// Around the window's document: its title ("Определитель матрицы 4-го
// порядка"), the heading before the steps, the note where the screen leaves
// matrices out, and the head line of the window's own result.
std::string DocumentTitle(int order);
inline constexpr std::string_view kSolutionHeading = "Решение";
inline constexpr std::string_view kLeftOutNote =
    "Решение длинное: часть матриц здесь не показана. Полностью его дают «Копировать», "
    "«Копировать LaTeX» и «Сохранить…».";
inline constexpr std::string_view kWindowResultPrefix = "Результат окна (80 бит): ";

} // namespace kvadrik::exact
