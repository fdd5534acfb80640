// The main window's 行列组合过滤 and 江恩螺旋过滤 rows: each condition written in its window from the
// row's edit button (a token line and an empty-line box), then both rows run over the 792 bets of 7
// from 01..12 and the kept and removed bets checked against the grids written out here.
#include "BetFile.h"
#include "ChipResult.h"
#include "ConditionFilters.h"
#include "ConditionWindows.h"
#include "FileIO.h"
#include "FilterFactory.h"
#include "FilterRun.h"
#include "MainWindowEnv.h"
#include "ModalDialogs.h"
#include "frmFltRange.h"
#include "qzUtils.h"
#include "qztempfile.h"
#include "unt_IniFile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <bit>

class RangeFilterRowsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void bothRowsEditAndRun();

private:
    TMainWindowEnv m_env;
    ScopedMessageBoxes &m_boxes = m_env.Boxes;
};

void RangeFilterRowsTest::initTestCase()
{
    RegisterConditionFilters();
    RegisterConditionWindows();
}

void RangeFilterRowsTest::init()
{
    m_env.Begin();
}

void RangeFilterRowsTest::cleanup()
{
    m_env.End();
    QCOMPARE(m_boxes.Messages().size(), 0);
}

void RangeFilterRowsTest::bothRowsEditAndRun()
{
    auto w = NewMainWindow();
    QVERIFY(BetAll12(w.get()));
    QCOMPARE(AdvancedRows()[18].FilterName, QStringLiteral("行列组合过滤"));
    QCOMPARE(AdvancedRows()[19].FilterName, QStringLiteral("江恩螺旋过滤"));
    for (int row : {19, 20}) {
        QVERIFY(ChildOf<QCheckBox>(w.get(), QStringLiteral("chkSupFlt%1").arg(row))->isEnabled());
        QVERIFY(ChildOf<QToolButton>(w.get(), QStringLiteral("btnSupFlt%1").arg(row))->isEnabled());
    }

    // Row 19: two or three numbers on row 1 or column 1 of the square, at most one empty column.
    WhenModal<TfrmFltRange>([](TfrmFltRange *form) {
        form->LoadLine(QStringLiteral("R1C1:2-3"));
        form->btnAdd->click();
        form->chkCol0->setChecked(true);
        form->cbxMinCol0->setCurrentText(QStringLiteral("0"));
        form->cbxMaxCol0->setCurrentText(QStringLiteral("1"));
        ChildOf<QPushButton>(form, QStringLiteral("btnOK"))->click();
    });
    ChildOf<QToolButton>(w.get(), QStringLiteral("btnSupFlt19"))->click();
    // Row 20: three to five numbers on rows 3 and 4 of the spiral, exactly two empty rows.
    WhenModal<TfrmFltScrew>([](TfrmFltScrew *form) {
        form->LoadLine(QStringLiteral("R3R4:3-5"));
        form->btnAdd->click();
        form->chkRow0->setChecked(true);
        form->cbxMinRow0->setCurrentText(QStringLiteral("2"));
        form->cbxMaxRow0->setCurrentText(QStringLiteral("2"));
        ChildOf<QPushButton>(form, QStringLiteral("btnOK"))->click();
    });
    ChildOf<QToolButton>(w.get(), QStringLiteral("btnSupFlt20"))->click();
    auto *edit19 = ChildOf<QLineEdit>(w.get(), QStringLiteral("edtSupFlt19"));
    auto *edit20 = ChildOf<QLineEdit>(w.get(), QStringLiteral("edtSupFlt20"));
    QVERIFY2(edit19->text().startsWith(QStringLiteral("R1C1:2-3")), qPrintable(edit19->text()));
    QVERIFY2(edit19->text().contains(QStringLiteral("C0:0-1")), qPrintable(edit19->text()));
    QVERIFY2(edit20->text().startsWith(QStringLiteral("R3R4:3-5")), qPrintable(edit20->text()));
    QVERIFY2(edit20->text().contains(QStringLiteral("R0:2-2")), qPrintable(edit20->text()));
    for (int row : {19, 20})
        ChildOf<QCheckBox>(w.get(), QStringLiteral("chkSupFlt%1").arg(row))->setChecked(true);
    w->Action(QStringLiteral("actFilter"))->trigger();
    QCOMPARE(m_boxes.Messages().size(), 1); // the summary, no condition error
    m_boxes.Clear();

    // 01..12 on the square of 30 (side 6): row (n − 1) / 6, column (n − 1) % 6. On the spiral of 30
    // (row 1 is 31..36 and never counts as empty): 12 03 04 05 on row 3, 11 02 01 06 on row 4,
    // 10 09 08 07 on row 5; rows 2 and 6 hold none of 01..12.
    const unsigned row1col1 = 0b000001111111; // 01..07
    const unsigned spiralRow[3] = {(1u << 11) | (1u << 2) | (1u << 3) | (1u << 4), (1u << 10) | (1u << 1) | (1u << 0) | (1u << 5),
                                   (1u << 9) | (1u << 8) | (1u << 7) | (1u << 6)};
    const auto keeps = [&](unsigned mask) {
        const int onRow1Col1 = std::popcount(mask & row1col1);
        int columns = 0;
        for (int c = 0; c < 6; ++c)
            columns += (mask & ((1u << c) | (1u << (c + 6)))) ? 1 : 0;
        const int onRows34 = std::popcount(mask & (spiralRow[0] | spiralRow[1]));
        int emptyRows = 2; // rows 2 and 6
        for (unsigned r : spiralRow)
            emptyRows += (mask & r) ? 0 : 1;
        return onRow1Col1 >= 2 && onRow1Col1 <= 3 && 6 - columns <= 1 && onRows34 >= 3 && onRows34 <= 5 && emptyRows == 2;
    };
    const int kept = KeptOf12(keeps);
    QVERIFY(kept > 0 && kept < 792);
    const QString fault = SplitFault12(keeps);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

QTEST_MAIN(RangeFilterRowsTest)
#include "RangeFilterRowsTest.moc"
