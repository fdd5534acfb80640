/*
 * Installs the two list-tool dialogs into the print window's static hooks. Each hook runs its
 * dialog modally and fills the caller's out-parameter only when the dialog is accepted; otherwise
 * it returns false and leaves the parameter untouched.
 */
#include "ListToolDialogs.h"

#include "BaseCombineCodeForm.h"
#include "LotBillPrinterForm.h"
#include "SpecCodeReplaceForm.h"

void InstallListToolDialogs()
{
    TfrmLotBillPrinter::SetSpecCodeReplaceDialog([](QWidget *owner, TfrmLotBillPrinter::TSpecCodeChoice &choice) {
        TfrmSpecCodeReplace form(owner);
        if (form.exec() != QDialog::Accepted)
            return false;
        choice.Codes = form.Codes();
        choice.AllRows = form.ReplaceAll();
        choice.Cyclic = form.Cyclic();
        return true;
    });
    TfrmLotBillPrinter::SetCombineDialog([](QWidget *owner, QStringList &lines) {
        TfrmBaseCombineCode form(owner);
        if (form.exec() != QDialog::Accepted)
            return false;
        lines = form.ResultLines();
        return true;
    });
}
