// The Russian words of a solution, in one place: every sentence that the
// written forms (text, LaTeX, the window's document) say about a step, a
// method or an answer, the few words around the window's document and its
// head lines. The sentences come as lines of words and formulas
// (solutiondocument.h), so a form sets the formulas its own way and says the
// same words. Rows and columns are named by ordinals in sentences ("из
// третьей строки"), by numbers only where they stand for themselves
// ("строки 1 и 3").
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/exact/exacttext.h"
#include "core/exact/solution/solutiondocument.h"

namespace kvadrik::exact {

// The grammatical case an ordinal is declined in.
enum class Case { Nominative, Genitive, Dative, Accusative, Prepositional };

// "третья", "третьей", "третьему": the ordinal of n (from 1) for a row
// (feminine) or a column (masculine).
std::string Ordinal(int n, bool column, Case grammaticalCase);

// Why auto expands along the line it chose: "в ней больше всего нулей" (a
// row), "в нём больше всего нулей" (a column).
std::string ChoiceReason(MethodKind line);
// Why auto eliminates although a line is at least half zeros: the expansion
// along it (chosen, a row or a column) would take too much memory (memory)
// or too much time; one sentence, said before the elimination.
std::string FallbackReason(const Method& chosen, bool memory);

// The first sentence of an elimination (Gauss or Bareiss); brief: the
// method was told before in the same document.
Line EliminationSentence(const Solution& solution, bool brief);
// Step index of an elimination, ending in a full stop, its numbers in
// notation. opensGroup: the first of its group.
Line StepSentence(const Solution& solution, std::size_t index, bool opensGroup, Notation notation);
// Said once, where a matrix first has an entry that is no ending decimal.
Line FractionsFromHereSentence();
// Elimination stopped at a column of zeros on and below the diagonal.
Line ZeroColumnSentence(int column, const Atom& symbol);
// Elimination stopped at dependent lines.
Line LinesStopSentence(const LinesStop& stop, const Atom& symbol, Notation notation);
// Before the product of the diagonal.
Line TriangularSentence();

// "Разложим определитель по второй строке: в ней больше всего нулей."
Line ExpansionSentence(const Solution& solution);
// The expansion of order 2 along the line asked for: the same formula.
Line SmallExpansionSentence(const Solution& solution);
// What A_ij and M_ij are (definition: the first expansion of the document);
// zeroTerms: some entries of the line are zero.
Line CofactorSentence(bool definition, bool zeroTerms);
// Every entry of the line is zero.
Line ZeroLineSentence(bool row, const Atom& symbol);
// The heading of a minor's solution, minor being its name.
Line MinorSentence(const Atom& minor);
// Before the sum of the terms with the minors' values.
Line CollectSentence();

// The rule a solution of products follows: the formula of order 2, Sarrus
// or triangles; brief: the rule was told before in the same document (an
// empty line for order 2).
Line ProductsSentence(const Solution& solution, bool brief);
// Order 1: "Определитель первого порядка равен своему элементу: Δ = −5."
Line FirstOrderSentence(const Math& equality);

// "Ответ: Δ = 4." for the whole solution, "Итак, M12 = −20." for a minor's;
// value is the formula after the symbol (" = 45/4 = 11,25" without " = ").
Line AnswerSentence(const Atom& symbol, const Rational& value);
// The answer with the value as the number given (an order-1 determinant's
// element, written as it was typed: "Δ = 4,40", as the sentence before).
Line AnswerSentence(const Atom& symbol, const Atom& value);
Line ThusSentence(const Atom& symbol, const Math& value);

// Around the window's document: its title ("Определитель матрицы 4-го
// порядка"), the heading before the steps, the note where the screen leaves
// matrices out.
std::string DocumentTitle(int order);
inline constexpr std::string_view kSolutionHeading = "Решение";
inline constexpr std::string_view kLeftOutNote =
    "Решение длинное: часть матриц здесь не показана. Полностью его дают «Копировать», "
    "«Копировать LaTeX» и «Сохранить…».";

// The window's head line that holds its own result against the exact value,
// worded for a student: "Результат в окне: −3,75 — он точен.", "… отличается
// от точного на 3,05E-18 (расхождение из-за двоичного округления).".
// resultText is the result as the window shows it.
std::string WindowResultLine(std::string_view resultText, const ExactReport& report);

} // namespace kvadrik::exact
