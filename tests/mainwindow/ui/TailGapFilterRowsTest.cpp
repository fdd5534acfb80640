// The main window's 遗漏尾数过滤, 间距个数过滤 and 尾数匹配过滤 rows: each condition written in its
// window from the row's edit button, then the three rows run over the 792 bets of 7 from 01..12.
#include "BetFile.h"
#include "ChipResult.h"
#include "ConditionFilters.h"
#include "ConditionWindows.h"
#include "FileIO.h"
#include "FilterFactory.h"
#include "FilterRun.h"
#include "MainWindowEnv.h"
#include "ModalDialogs.h"
#include "DisCountFltForm.h"
#include "FltMantissaForm.h"
#include "FltMissGWForm.h"
#include "qzUtils.h"
#include "qztempfile.h"
#include "unt_IniFile.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <bit>

class TailGapFilterRowsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void threeRowsEditAndRun();

private:
    TMainWindowEnv m_env;
    ScopedMessageBoxes &m_boxes = m_env.Boxes;
};

void TailGapFilterRowsTest::initTestCase()
{
    RegisterConditionFilters();
    RegisterConditionWindows();
}

void TailGapFilterRowsTest::init()
{
    m_env.Begin();
}

void TailGapFilterRowsTest::cleanup()
{
    m_env.End();
    QCOMPARE(m_boxes.Messages().size(), 0);
}

void TailGapFilterRowsTest::threeRowsEditAndRun()
{
    auto w = NewMainWindow();
    QVERIFY(BetAll12(w.get()));
    // AdvancedRows() counts from 0, so indices 26, 28 and 30 are rows 27, 29 and 31 in the control
    // names.
    QCOMPARE(AdvancedRows()[26].FilterName, QStringLiteral("遗漏尾数过滤"));
    QCOMPARE(AdvancedRows()[28].FilterName, QStringLiteral("间距个数过滤"));
    QCOMPARE(AdvancedRows()[30].FilterName, QStringLiteral("尾数匹配过滤"));
    for (int row : {27, 29, 31}) {
        QVERIFY(ChildOf<QCheckBox>(w.get(), QStringLiteral("chkSupFlt%1").arg(row))->isEnabled());
        QVERIFY(ChildOf<QToolButton>(w.get(), QStringLiteral("btnSupFlt%1").arg(row))->isEnabled());
    }

    // Row 27: both the tails 1 and 2. Row 29: three or four pairs of neighbours (gap 0; the gap
    // across 30 is never 0 here). Row 31: not 01 first with 12 last.
    WhenModal<TfrmFltMissGW>([](TfrmFltMissGW *form) {
        // Each handler loads a condition line, adds it to the window's list and confirms; the
        // row's edit then holds the line. For row 27 only the head "K-M" and "/12:2" are checked,
        // because the text between them may differ from what was loaded.
        form->LoadLine(QStringLiteral("K-M0/12:2"));
        form->btnAdd->click();
        ChildOf<QPushButton>(form, QStringLiteral("btnOK"))->click();
    });
    // The handler is set up before the click, since the click blocks until the modal window
    // closes.
    ChildOf<QToolButton>(w.get(), QStringLiteral("btnSupFlt27"))->click();
    WhenModal<TfrmDisCountFlt>([](TfrmDisCountFlt *form) {
        form->LoadLine(QStringLiteral("D0|YYYYYYY:0:3,4"));
        form->btnAdd->click();
        ChildOf<QPushButton>(form, QStringLiteral("btnOK"))->click();
    });
    ChildOf<QToolButton>(w.get(), QStringLiteral("btnSupFlt29"))->click();
    WhenModal<TfrmFltMantissa>([](TfrmFltMantissa *form) {
        form->LoadLine(QStringLiteral("D|1,#,#,#,#,#,2:2"));
        form->btnAdd->click();
        ChildOf<QPushButton>(form, QStringLiteral("btnOK"))->click();
    });
    ChildOf<QToolButton>(w.get(), QStringLiteral("btnSupFlt31"))->click();
    auto *edit27 = ChildOf<QLineEdit>(w.get(), QStringLiteral("edtSupFlt27"));
    auto *edit29 = ChildOf<QLineEdit>(w.get(), QStringLiteral("edtSupFlt29"));
    auto *edit31 = ChildOf<QLineEdit>(w.get(), QStringLiteral("edtSupFlt31"));
    QVERIFY2(edit27->text().startsWith(QStringLiteral("K-M")) && edit27->text().contains(QStringLiteral("/12:2")),
             qPrintable(edit27->text()));
    QVERIFY2(edit29->text().startsWith(QStringLiteral("D0|YYYYYYY:0:3,4")), qPrintable(edit29->text()));
    QVERIFY2(edit31->text().startsWith(QStringLiteral("D|1,#,#,#,#,#,2:2")), qPrintable(edit31->text()));
    for (int row : {27, 29, 31})
        ChildOf<QCheckBox>(w.get(), QStringLiteral("chkSupFlt%1").arg(row))->setChecked(true);
    w->Action(QStringLiteral("actFilter"))->trigger();
    // Exactly one box is expected: the run's summary, with no condition error from any of the
    // three rows.
    QCOMPARE(m_boxes.Messages().size(), 1); // the summary, no condition error
    m_boxes.Clear();

    // Bit n − 1 for number n.
    const auto keeps = [](unsigned mask) {
        // Among 01..12 the tail 1 numbers are 01 and 11 (bits 0 and 10) and the tail 2 numbers are
        // 02 and 12 (bits 1 and 11); a bet needs one of each.
        const bool tails = (mask & ((1u << 0) | (1u << 10))) && (mask & ((1u << 1) | (1u << 11)));
        // mask & (mask >> 1) keeps bit n − 1 when both n and n + 1 are in the bet; 01 02 03 05,
        // for example, gives two pairs.
        const int pairs = std::popcount(mask & (mask >> 1));
        // Bets are written in ascending order, so 01 first and 12 last simply means both 01 and 12
        // are in the bet.
        const bool ends = (mask & 1u) && (mask & (1u << 11));
        return tails && (pairs == 3 || pairs == 4) && !ends;
    };
    const int kept = KeptOf12(keeps);
    // The count must lie strictly between 0 and 792 so that the rows neither keep nor drop every
    // bet; any text SplitFault12 returns fails the test and is printed.
    QVERIFY(kept > 0 && kept < 792);
    const QString fault = SplitFault12(keeps);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

QTEST_MAIN(TailGapFilterRowsTest)
#include "TailGapFilterRowsTest.moc"
