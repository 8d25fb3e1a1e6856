// The Russian sentences of a solution's steps, as the window's document
// writes them; numbers come in already written (shortened or not).
#pragma once

#include <QString>

#include "core/exact/solution.h"

namespace kvadrik::ui {

// How one rational is written inside a sentence.
using NumberWriter = QString (*)(const exact::Rational& value, bool shorten);

// The sentence of step index of an elimination, ending in a full stop.
QString stepSentence(const exact::Solution& solution, std::size_t index, bool shorten,
                     NumberWriter number);

// What an elimination is about to do, as its first sentence.
QString eliminationSentence(const exact::Solution& solution);

// "Разложим определитель по строке 2: в ней больше всего нулей."
QString expansionSentence(const exact::Solution& solution);

// The rule a solution of products follows, as a sentence.
QString productsSentence(const exact::Solution& solution);

} // namespace kvadrik::ui
