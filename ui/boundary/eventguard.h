// The boundary between Qt's event dispatch and our handlers. Every place
// where Qt enters our code (an event override, a slot) runs the handling
// through guardEvent: an error that escapes it ends that handling there and is
// reported once, through the application's error box, and never unwinds
// through Qt's own frames. It lives beside the message boxes, below both the
// window and the widgets, since both guard their entries with it.
#pragma once

#include <exception>
#include <functional>
#include <utility>

namespace kvadrik::ui {

// Receives every error that escaped a handler. The application object
// installs one that shows the error box; until then errors are only logged.
using ErrorReporter = std::function<void(std::exception_ptr)>;
void setErrorReporter(ErrorReporter reporter);

void reportError(std::exception_ptr error) noexcept;

// Runs f; returns false when it ended with an error (already reported).
template <typename F> bool guardEvent(F&& f) noexcept
{
    try {
        std::forward<F>(f)();
        return true;
    } catch (...) {
        reportError(std::current_exception());
        return false;
    }
}

} // namespace kvadrik::ui
