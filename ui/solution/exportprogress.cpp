// The progress window of a save or a print.
#include "ui/solution/exportprogress.h"

#include <algorithm>

#include <QProgressDialog>

#include "ui/boundary/eventguard.h"

namespace kvadrik::ui {
namespace {

constexpr int kShowAfterMs = 500;
constexpr int kSteps = 1000;

} // namespace

ExportProgress::ExportProgress(QWidget* owner, const QString& label)
{
    auto* dialog = new QProgressDialog(label, QStringLiteral("Отменить"), 0, kSteps, owner);
    dialog->setWindowTitle(QStringLiteral("Kvadrik"));
    // The windows go on answering meanwhile; the dialog only tells and stops.
    dialog->setWindowModality(Qt::NonModal);
    dialog->setMinimumDuration(kShowAfterMs);
    dialog->setAutoClose(false);
    dialog->setAutoReset(false);
    dialog->setValue(0);
    QObject::connect(dialog, &QProgressDialog::canceled, dialog, [this] { guardEvent([this] { stop(); }); });
    dialog_ = dialog;
    delivery_ = Delivery::to(dialog);
}

ExportProgress::~ExportProgress()
{
    delivery_->close();
    delete dialog_.data();
}

PrintProgress ExportProgress::reporter() const
{
    return [delivery = delivery_, dialog = dialog_.data(), stop = stop_.get_token(), told = -1](int permille,
                                                                                                int) mutable {
        // The bar moves by tenths of a per cent: a thousand events at most.
        if (permille != told) {
            told = permille;
            // Below the end: at its maximum the dialog would count as done.
            const int value = std::min(permille, kSteps - 1);
            delivery->deliver([dialog, value] {
                if (!dialog->wasCanceled())
                    dialog->setValue(value);
            });
        }
        return !stop.stop_requested();
    };
}

void ExportProgress::stop()
{
    stop_.request_stop();
}

} // namespace kvadrik::ui
