#pragma once
// A condition window whose editor is a plain text of "D|n"/"K|n" lines: the window of the small
// test filters (TestFilters.h).

#include "TestFilters.h"
#include "frmFltBase.h"

#include <QLayout>
#include <QPlainTextEdit>

#include <memory>

class TTestFltForm : public TfrmFltBase
{
public:
    TTestFltForm()
    {
        setWindowTitle(QStringLiteral("号码和值过滤"));
        edit = new QPlainTextEdit(FilterPage());
        edit->setObjectName(QStringLiteral("edtLines"));
        FilterPage()->layout()->addWidget(edit);
    }
    QString GetWholeCondition() override { return edit->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n")); }
    void SetWholeCondition(const QString &text) override { edit->setPlainText(text); }
    std::unique_ptr<TFilter> CreateFilter() override { return std::make_unique<TNumberLineFilter>(); }
    QPlainTextEdit *edit = nullptr;
};
