// The words of a failed background command.
#include "ui/solution/taskfailure.h"

#include <new>

namespace kvadrik::ui {

QString failureReason(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::bad_alloc&) {
        // Its what() names a type; the user needs to know that memory ran out.
        return QStringLiteral("не хватило памяти");
    } catch (const std::exception& e) {
        QString message = QString::fromUtf8(e.what()).trimmed();
        if (!message.isEmpty())
            return message;
    } catch (...) {
    }
    return QStringLiteral("внутренняя ошибка");
}

QString failureSentence(const QString& whatFailed, const QString& reason)
{
    QString sentence = QStringLiteral("%1: %2").arg(whatFailed, reason);
    static const QString kStops = QStringLiteral(".!?…");
    if (!kStops.contains(sentence.back()))
        sentence += u'.';
    return sentence;
}

QString failureSentence(const QString& whatFailed, std::exception_ptr error)
{
    return failureSentence(whatFailed, failureReason(error));
}

} // namespace kvadrik::ui
