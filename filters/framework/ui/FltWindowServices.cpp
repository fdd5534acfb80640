#include "FltWindowServices.h"

#include "frmFltBase.h"

#include <QApplication>

TFltWindowServices &FltWindowServices()
{
    static TFltWindowServices services;
    return services;
}

bool SendRangeToWindow(const QString &caption, const QString &text)
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->windowTitle() != caption)
            continue;
        if (auto *form = qobject_cast<TfrmFltBase *>(w)) {
            form->ReceiveRange(text);
            return true;
        }
    }
    return false;
}
