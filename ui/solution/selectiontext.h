// What a piece of the solution's document reads as when copied as text: its
// tables turned back into lines, so that a matrix comes out as its rows with
// the cells separated by tabs, a stacked fraction as "p/q" and a superscript
// as "^" ("(−1)^(2+3)"). Qt's own plain text gives one table cell per line,
// which nobody can read back.
#pragma once

#include <QString>

class QTextDocument;
class QTextDocumentFragment;

namespace kvadrik::ui {

QString readableText(const QTextDocument& document);
QString readableText(const QTextDocumentFragment& fragment);

} // namespace kvadrik::ui
