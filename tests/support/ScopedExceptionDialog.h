#pragma once
// The exception handling the program installs as its last start-up step, for a window test: what
// reaches the exception dialog is counted and its message kept, and the dialog is closed without
// being shown. Header only: it needs the window layer, which the shared test support does not link.

#include "ExceptionDialog.h"

#include <QStringList>

class ScopedExceptionDialog
{
public:
    ScopedExceptionDialog()
    {
        TqzExceptionDialog::SetDialogRunner([this](TqzExceptionDialog &dialog) { m_messages << dialog.MessageText(); });
        InstallExceptionHandler();
    }
    ~ScopedExceptionDialog()
    {
        RemoveExceptionHandler();
        TqzExceptionDialog::SetDialogRunner({});
    }
    ScopedExceptionDialog(const ScopedExceptionDialog &) = delete;
    ScopedExceptionDialog &operator=(const ScopedExceptionDialog &) = delete;

    // The messages of the dialogs that came up, in order.
    const QStringList &Messages() const { return m_messages; }

private:
    QStringList m_messages;
};
