// The main window's 余数过滤 and 定位余数过滤 rows: each condition written in its window from the
// row's edit button, then both rows run over the 792 bets of 7 from 01..12.
#include "BetFile.h"
#include "ChipResult.h"
#include "ConditionFilters.h"
#include "ConditionWindows.h"
#include "FileIO.h"
#include "FilterFactory.h"
#include "FilterRun.h"
#include "MainWindowEnv.h"
#include "ModalDialogs.h"
#include "PosModFltForm.h"
#include "frmFltModCount.h"
#include "qzUtils.h"
#include "qztempfile.h"
#include "unt_IniFile.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <bit>

// The test class for the remainder rows; each test starts and ends a main window environment, and
// cleanup requires no box left unread.
class RemainderFilterRowsTest : public QObject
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

void RemainderFilterRowsTest::initTestCase()
{
    // Registration lets the rows find their filters and lets the edit buttons open their windows.
    RegisterConditionFilters();
    RegisterConditionWindows();
}

void RemainderFilterRowsTest::init()
{
    m_env.Begin();
}

void RemainderFilterRowsTest::cleanup()
{
    m_env.End();
    QCOMPARE(m_boxes.Messages().size(), 0);
}

void RemainderFilterRowsTest::bothRowsEditAndRun()
{
    auto w = NewMainWindow();
    QVERIFY(BetAll12(w.get()));
    // Entries 14 and 27 are rows 15 and 28, as AdvancedRows is zero-based.
    QCOMPARE(AdvancedRows()[14].FilterName, QStringLiteral("余数过滤"));
    QCOMPARE(AdvancedRows()[27].FilterName, QStringLiteral("定位余数过滤"));
    for (int row : {15, 28}) {
        QVERIFY(ChildOf<QCheckBox>(w.get(), QStringLiteral("chkSupFlt%1").arg(row))->isEnabled());
        QVERIFY(ChildOf<QToolButton>(w.get(), QStringLiteral("btnSupFlt%1").arg(row))->isEnabled());
    }

    // Row 15: one or two of 03 06 09 12. Row 28: not both the first and the last number 1 by 3.
    WhenModal<TfrmFltModCount>([](TfrmFltModCount *form) {
        // LoadLine fills the form from a condition line, btnAdd puts it in the form's list, and OK
        // writes the list back to the row's edit.
        form->LoadLine(QStringLiteral("3/0:1,2"));
        form->btnAdd->click();
        ChildOf<QPushButton>(form, QStringLiteral("btnOK"))->click();
    });
    ChildOf<QToolButton>(w.get(), QStringLiteral("btnSupFlt15"))->click();
    WhenModal<TfrmPosModFlt>([](TfrmPosModFlt *form) {
        form->LoadLine(QStringLiteral("D|3/1,,,,,,1:2"));
        form->btnAdd->click();
        ChildOf<QPushButton>(form, QStringLiteral("btnOK"))->click();
    });
    ChildOf<QToolButton>(w.get(), QStringLiteral("btnSupFlt28"))->click();
    auto *edit15 = ChildOf<QLineEdit>(w.get(), QStringLiteral("edtSupFlt15"));
    auto *edit28 = ChildOf<QLineEdit>(w.get(), QStringLiteral("edtSupFlt28"));
    // The check uses startsWith, since the window may write more after the condition it was given.
    QVERIFY2(edit15->text().startsWith(QStringLiteral("3/0:1,2")), qPrintable(edit15->text()));
    QVERIFY2(edit28->text().startsWith(QStringLiteral("D|3/1,,,,,,1:2")), qPrintable(edit28->text()));
    for (int row : {15, 28})
        ChildOf<QCheckBox>(w.get(), QStringLiteral("chkSupFlt%1").arg(row))->setChecked(true);
    w->Action(QStringLiteral("actFilter"))->trigger();
    QCOMPARE(m_boxes.Messages().size(), 1); // the summary, no condition error
    m_boxes.Clear();

    // Kept: one or two multiples of 3, and not both the lowest and the highest number leaving 1
    // when divided by 3 (01 04 07 10).
    const unsigned threes = (1u << 2) | (1u << 5) | (1u << 8) | (1u << 11);
    const unsigned ones = (1u << 0) | (1u << 3) | (1u << 6) | (1u << 9);
    const auto keeps = [&](unsigned mask) {
        const int multiples = std::popcount(mask & threes);
        // mask & (~mask + 1) keeps only the lowest set bit, the lowest number; 31 − countl_zero
        // gives the index of the highest bit. Example: 01..07 is 0b1111111, lowest bit 0 (01) and
        // highest bit 6 (07); both are in ones, so the bet is rejected.
        const unsigned lowest = mask & (~mask + 1);
        const unsigned highest = 1u << (31 - std::countl_zero(mask));
        return multiples >= 1 && multiples <= 2 && !((lowest & ones) && (highest & ones));
    };
    // The judgement is run over the 792 bets; the kept count must lie strictly between none and
    // all.
    const int kept = KeptOf12(keeps);
    QVERIFY(kept > 0 && kept < 792);
    const QString fault = SplitFault12(keeps);
    // An empty result means every bet sits in the file the judgement puts it in; otherwise its
    // text is printed.
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

QTEST_MAIN(RemainderFilterRowsTest)
#include "RemainderFilterRowsTest.moc"
