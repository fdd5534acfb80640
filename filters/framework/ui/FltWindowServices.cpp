#include "FltWindowServices.h"

#include "unt_HelpControl.h"

#include "frmFltBase.h"

#include <QApplication>

TFltWindowServices &FltWindowServices()
{
    // Help pages are part of the support library, so that service is always there.
    static TFltWindowServices services{[](int helpContext) { THelpFun::ShowTopic(helpContext); }, {}, {}, {}};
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
