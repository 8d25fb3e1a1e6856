// What a paste or a drop takes from the clipboard or a drag: its plain text,
// and nothing else. The clipboard of another program can be empty, offer no
// format at all, or lose its owner while the text is on its way; each of
// these is an empty paste here, never a crash in the toolkit's own rich-text
// insertion, which the edit boxes therefore never reach.
#pragma once

#include <QString>

class QMimeData;

namespace kvadrik::ui {

// The text of source when it offers plain text; the empty text otherwise
// (no data, no formats, or a text that could not be fetched any more).
QString plainTextOf(const QMimeData* source);

// True when source names at least one local file: a file dragged from a file
// manager, which the window opens rather than an edit box inserting its path.
bool carriesLocalFile(const QMimeData* source);

} // namespace kvadrik::ui
