// A rich-text document put on pages (a PDF or a printer) one step at a time,
// with a word after each step: QTextDocument::print does it all in one call,
// which a save of thousands of pages cannot show progress of nor stop. The
// pages look as that call makes them: 2 cm inside the device's margins, the
// page number at the bottom right.
#pragma once

#include <functional>

#include "ui/solution/pagefit.h"

class QPagedPaintDevice;
class QTextDocument;

namespace kvadrik::ui {

// Called after each step with how much is done, 0 to 1000 (laying out is
// the first half, drawing the pages the second), and the page about to be
// drawn (0 while laying out). Returning false stops the printing there.
using PrintProgress = std::function<bool(int permille, int page)>;

enum class PagesOutcome {
    Printed,
    Stopped,     // by progress; the device holds the pages drawn so far
    Unpaintable, // the device could not be painted on, or refused a page
};

// Fits the document to the pages' width (with fit, measured on device
// already, or measured here), lays it out for device and draws every page. The document is
// changed: it is laid out for the device from now on. When not every page
// gets drawn (stopped, refused, or an error that goes on to the caller),
// abandon runs while the pages are still open: a printer can drop its job
// then, where closing the pages would send the job as it stands.
PagesOutcome printPages(QTextDocument& document, QPagedPaintDevice& device, const PrintProgress& progress,
                        const std::function<void()>& abandon = {}, PageFit* fit = nullptr);

} // namespace kvadrik::ui
