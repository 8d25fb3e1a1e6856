// How the solution window words a command that failed off the GUI thread
// (copying, saving, printing): what failed and why, as one sentence in the
// style of the save-failure box ("Не удалось напечатать решение: не хватило
// памяти."). Apart from the background thread, which knows no words.
#pragma once

#include <exception>

#include <QString>

namespace kvadrik::ui {

// Why it failed, as the end of a sentence: "не хватило памяти" for
// std::bad_alloc, the error's own message for another std::exception (the
// core's errors are Russian), "внутренняя ошибка" for anything else.
QString failureReason(std::exception_ptr error);

// "<whatFailed>: <reason>." with a full stop unless the reason has one.
QString failureSentence(const QString& whatFailed, const QString& reason);
QString failureSentence(const QString& whatFailed, std::exception_ptr error);

} // namespace kvadrik::ui
