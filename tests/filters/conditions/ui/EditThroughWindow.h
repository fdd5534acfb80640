#pragma once
// For the tests of a filter's window: the edit of a filter through its window, cancelled and then
// confirmed. Header-only; a test calls it from its own data-driven slot.

#include "FilterFactory.h"
#include "ModalDialogs.h"
#include "TestSupport.h"
#include "frmSupFltBase.h"

#include <QPushButton>
#include <QtTest>

#include <optional>

// The filter Name of a new set, holding Condition, is edited through its window (of class
// TForm): the line Added is loaded and added, then the window is closed. Closed with "btnClose"
// the edit reports no change and the condition stays; with "btnOK" it reports one and the
// condition becomes Edited (Condition, Added and a line end each by default). ShownLast, when
// given, is the last line the window's list must show on opening.
template <class TForm = TfrmSupFltBase>
void CheckEditConfirmedAndCancelled(const QString &name, const QString &condition, const QString &added,
                                    QString edited = QString(), std::optional<QString> shownLast = std::nullopt)
{
    if (edited.isNull())
        edited = condition + QStringLiteral("\r\n") + added + QStringLiteral("\r\n");
    TFilterFactory set;
    TFilter *filter = set.CreateByName(name);
    QVERIFY(filter);
    filter->Condition = condition;
    const auto addLine = [&](bool confirm) {
        WhenModal<TForm>([&, confirm](TForm *form) {
            QCOMPARE(form->windowTitle(), name);
            if (shownLast)
                QCOMPARE(form->Lines.value(form->Lines.size() - 1), *shownLast);
            form->LoadLine(added);
            form->btnAdd->click();
            ChildOf<QPushButton>(form, confirm ? QStringLiteral("btnOK") : QStringLiteral("btnClose"))->click();
        });
    };
    addLine(false);
    QVERIFY(!filter->Edit());
    QCOMPARE(filter->Condition, condition);
    addLine(true);
    QVERIFY(filter->Edit());
    QCOMPARE(filter->Condition, edited);
}

// The same, for a list window: its list opens showing the condition's last line.
template <class TForm = TfrmSupFltBase>
void CheckListEditConfirmedAndCancelled(const QString &name, const QString &condition, const QString &added)
{
    CheckEditConfirmedAndCancelled<TForm>(name, condition, added, QString(),
                                          condition.section(QStringLiteral("\r\n"), -1));
}
