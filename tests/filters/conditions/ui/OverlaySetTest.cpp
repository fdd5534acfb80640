// The bet plan's two overlay-setting windows: their lines, their defaults and the text they hand
// back.

#include "ChipCodeFrame.h"
#include "ConditionWindowTest.h"
#include "FZDJForm.h"
#include "TestSupport.h"
#include "WHDJForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QListView>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

// Tests the two overlay-setting windows, the tail-digit window TfrmWHDJSet and the group window
// TfrmFZDJSet, both driven through their shared base TfrmOverlaySetBase. The tests check that the
// filter-only controls are hidden and that the min/max combos have their defaults. They also check
// how a line of the form "picks:min-max" is built from the controls and loaded back into them.
// They cover how SetCondition's ';'-separated text becomes list lines and comes back
// CRLF-terminated from GetCondition. Each test builds fresh windows, and m_boxes, inherited from
// ConditionWindowTest, records the message boxes shown.
class OverlaySetTest : public ConditionWindowTest
{
    Q_OBJECT
private Q_SLOTS:
    void windowsShowNoFilterParts();
    void tailDigitLines();
    void tailDigitLoadLine_data();
    void tailDigitLoadLine();
    void textWithoutToleranceBothWays();
    void groupLinesAmongEnabledNumbers();
};

namespace {

// Scans the digit boxes from 0 to 9, so the result is always ascending whatever order they were
// ticked in. For example, ticking 5, 0, 3 and 1 gives "0135", and no ticked box gives an empty
// string.
QString Checked(const TfrmWHDJSet &form)
{
    QString digits;
    for (int d = 0; d < 10; ++d)
        if (form.Digits[size_t(d)]->isChecked())
            digits += QString::number(d);
    return digits;
}

} // namespace

void OverlaySetTest::windowsShowNoFilterParts()
{
    TfrmWHDJSet wh;
    TfrmFZDJSet fz;
    QCOMPARE(wh.windowTitle(), QStringLiteral("尾号叠加投注"));
    QCOMPARE(fz.windowTitle(), QStringLiteral("分组叠加投注"));
    // Both windows go through the base-class pointer, so every check in this loop applies to the
    // shared layout.
    for (TfrmOverlaySetBase *form : std::initializer_list<TfrmOverlaySetBase *>{&wh, &fz}) {
        auto *tabs = ChildOf<QTabWidget>(form, QStringLiteral("pageFlt"));
        QCOMPARE(tabs->count(), 1); // no simulated filtering
        QCOMPARE(tabs->tabText(0), QStringLiteral(" 投注条件设置 "));
        // Visibility is taken relative to the form, so the check holds without showing the window;
        // the widget name goes to QVERIFY2 so a failure says which control is still visible.
        for (const char *name : {"chkCanErr", "edtCanErr1", "chkCanSupErr", "btnHisFlt", "SzcErrHelpBtn", "btnBatFltAide"})
            QVERIFY2(!ChildOf<QWidget>(form, QString::fromLatin1(name))->isVisibleTo(form), name);
        QCOMPARE(form->cbxMin->currentText(), QStringLiteral("1"));
        QCOMPARE(form->cbxMax->currentText(), QStringLiteral("4"));
        // The max combo holds eight entries, and "4" is the current default alongside "1" for the
        // min combo.
        QCOMPARE(form->cbxMax->count(), 8);
        // Neither window produces a filter object.
        QVERIFY(!form->CreateFilter());
    }
}

void OverlaySetTest::tailDigitLines()
{
    TfrmWHDJSet form;
    // No digit checked: the line still stands, and the list takes it.
    QCOMPARE(form.BuildLine(), QStringLiteral(":1-4"));
    // The add button accepts the picks-less line without raising any message box.
    form.btnAdd->click();
    QCOMPARE(form.Lines, QStringList{QStringLiteral(":1-4")});
    QVERIFY(m_boxes->Messages().isEmpty());

    for (int d : {5, 0, 3, 1})
        form.Digits[size_t(d)]->setChecked(true);
    // Combos are set by finding their text, so the test does not depend on item positions.
    form.cbxMin->setCurrentIndex(form.cbxMin->findText(QStringLiteral("0")));
    form.cbxMax->setCurrentIndex(form.cbxMax->findText(QStringLiteral("7")));
    QCOMPARE(form.BuildLine(), QStringLiteral("0135:0-7")); // list order, not the order of ticking

    // The select-all and clear buttons act on all ten digit boxes.
    form.btnCodeAll->click();
    QCOMPARE(Checked(form), QStringLiteral("0123456789"));
    form.btnCodeClear->click();
    QCOMPARE(Checked(form), QString());
}

// Every row starts from digits 2 and 9 ticked with "0" and "7" selected. Rows that are rejected
// therefore show that start state unchanged. In "no item", 8 and "x" match no combo item, so both
// combos show empty text. In "no dash", only the min is set and the max is emptied. Where a line
// is taken, its digits replace the ticked ones.
void OverlaySetTest::tailDigitLoadLine_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("digits");
    QTest::addColumn<QString>("min");
    QTest::addColumn<QString>("max");
    // The controls start with 2 and 9 checked, 0 and 7 selected.
    QTest::newRow("0135:1-4") << "0135:1-4" << "0135" << "1" << "4";
    QTest::newRow("no colon") << "0135" << "29" << "0" << "7";
    QTest::newRow("colon first") << ":1-4" << "29" << "0" << "7";
    QTest::newRow("no item") << "7:8-x" << "7" << "" << "";
    QTest::newRow("no dash") << "4:3" << "4" << "3" << "";
}

void OverlaySetTest::tailDigitLoadLine()
{
    QFETCH(QString, line);
    QFETCH(QString, digits);
    QFETCH(QString, min);
    QFETCH(QString, max);
    TfrmWHDJSet form;
    // Sets a known state before LoadLine, so a line that changes nothing can be told apart from
    // one that loads.
    form.Digits[2]->setChecked(true);
    form.Digits[9]->setChecked(true);
    form.cbxMin->setCurrentIndex(form.cbxMin->findText(QStringLiteral("0")));
    form.cbxMax->setCurrentIndex(form.cbxMax->findText(QStringLiteral("7")));
    form.LoadLine(line);
    QCOMPARE(Checked(form), digits);
    QCOMPARE(form.cbxMin->currentText(), min);
    QCOMPARE(form.cbxMax->currentText(), max);
}

void OverlaySetTest::textWithoutToleranceBothWays()
{
    TfrmWHDJSet form;
    // The trailing ';' produces no empty third line.
    form.SetCondition(QStringLiteral("0135:1-4;2468:0-2;"));
    QCOMPARE(form.Lines, (QStringList{"0135:1-4", "2468:0-2"}));
    QCOMPARE(form.lstFilter->model()->rowCount(), 2);
    // Each line comes back ended by CRLF, including the last.
    QCOMPARE(form.GetCondition(), QStringLiteral("0135:1-4\r\n2468:0-2\r\n"));
    // Selecting row 1 and firing the list click loads that line into the controls, as LoadLine
    // would.
    form.SelectRows({1});
    form.lstFilterClick();
    QCOMPARE(Checked(form), QStringLiteral("2468"));
    QCOMPARE(form.cbxMin->currentText(), QStringLiteral("0"));
    QCOMPARE(form.cbxMax->currentText(), QStringLiteral("2"));
}

void OverlaySetTest::groupLinesAmongEnabledNumbers()
{
    TfrmFZDJSet form;
    // Only 01 to 05 can be picked in the frame after this call.
    form.fraChipCode1->EnableCodes(QStringLiteral("01 02 03 04 05"), true);
    form.LoadLine(QStringLiteral("01 05 12 23:0-2"));
    // Codes in the line that are not enabled are dropped on load, while the ":0-2" part is still
    // taken.
    QCOMPARE(form.fraChipCode1->GetCodeText(), QStringLiteral("01 05")); // 12 and 23 cannot be picked
    QCOMPARE(form.cbxMax->currentText(), QStringLiteral("2"));
    QCOMPARE(form.BuildLine(), QStringLiteral("01 05:0-2"));
    form.btnCodeAll->click();
    QCOMPARE(form.fraChipCode1->GetCodeText(), QStringLiteral("01 02 03 04 05"));
    form.btnCodeClear->click();
    QCOMPARE(form.fraChipCode1->GetCodeText(), QString());
    // With nothing picked, the line is just the range.
    QCOMPARE(form.BuildLine(), QStringLiteral(":0-2"));
    // A line without ":" after its first character changes nothing.
    form.LoadLine(QStringLiteral(":01 02"));
    QCOMPARE(form.fraChipCode1->GetCodeText(), QString());
}

QTEST_MAIN(OverlaySetTest)
#include "OverlaySetTest.moc"
