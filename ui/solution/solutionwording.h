// The Russian sentences of a solution's steps, as the window's document
// writes them; numbers come in already written (shortened or not).
#pragma once

#include <QString>

#include "core/exact/solution.h"

namespace kvadrik::ui {

// How one rational is written inside a sentence.
using NumberWriter = QString (*)(const exact::Rational& value, bool shorten);

// The sentence of one elimination step, ending in a full stop.
QString stepSentence(const exact::Step& step, bool shorten, NumberWriter number);

// "по первой строке", "по столбцу 3"…: where an expansion goes.
QString expansionLine(const exact::Method& method);

// The rule a solution of products follows, as a sentence.
QString productsSentence(const exact::Solution& solution);

} // namespace kvadrik::ui
