// Plain text out of clipboard and drag data.
#include "ui/controls/plainpaste.h"

#include <QMimeData>
#include <QUrl>

namespace kvadrik::ui {

QString plainTextOf(const QMimeData* source)
{
    // hasText() first: asking for the text of data that offers none would
    // make some platforms fetch every format they know of.
    if (!source || !source->hasText())
        return {};
    return source->text();
}

bool carriesLocalFile(const QMimeData* source)
{
    if (!source || !source->hasUrls())
        return false;
    for (const QUrl& url : source->urls())
        if (url.isLocalFile())
            return true;
    return false;
}

} // namespace kvadrik::ui
