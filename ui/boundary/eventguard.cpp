// Where escaped errors go.
#include "ui/boundary/eventguard.h"

#include <QtGlobal>

namespace kvadrik::ui {
namespace {

// Keeps one reporter for the whole process and passes escaped errors to it, or logs them while
// none is set.
ErrorReporter& currentReporter()
{
    static ErrorReporter reporter;
    return reporter;
}

} // namespace

void setErrorReporter(ErrorReporter reporter)
{
    currentReporter() = std::move(reporter);
}

void reportError(std::exception_ptr error) noexcept
{
    try {
        if (currentReporter()) {
            currentReporter()(error);
            return;
        }
        // Rethrown to learn its type; an exception from the reporter itself ends in the same
        // handlers.
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        qWarning("Unhandled error: %s", e.what());
    } catch (...) {
        qWarning("Unhandled error");
    }
}

} // namespace kvadrik::ui
