// The main window's 单值排除过滤, 尾数类型过滤 and 和值奇偶过滤 rows: each condition written in its window from
// the row's edit button, then the rows run over the 792 bets of 7 from 01..12.
#include "AppGlobals.h"
#include "BetFile.h"
#include "ChipResult.h"
#include "ConditionFilters.h"
#include "ConditionWindows.h"
#include "FileIO.h"
#include "FilterFactory.h"
#include "FilterRun.h"
#include "MainWindowEnv.h"
#include "ModalDialogs.h"
#include "frmSupFltBase.h"
#include "qzUtils.h"
#include "qztempfile.h"
#include "unt_IniFile.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <functional>

// Tests three of the main window's advanced filter rows, 30, 32 and 33, from editing to running.
// initTestCase registers the condition filters and their windows once, while init and cleanup open
// and close the main window environment around each test. rowsEditAndRun bets all 792 bets, writes
// each row's condition through its modal window, runs the filter, then checks that the current and
// removed bet files split the bets exactly by all rows' rules together.
class OneValParityFilterRowsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void rowsEditAndRun();

private:
    TMainWindowEnv m_env;
    ScopedMessageBoxes &m_boxes = m_env.Boxes;
};

void OneValParityFilterRowsTest::initTestCase()
{
    RegisterConditionFilters();
    RegisterConditionWindows();
}

void OneValParityFilterRowsTest::init()
{
    m_env.Begin();
}

void OneValParityFilterRowsTest::cleanup()
{
    m_env.End();
    // Any message box left uncleared fails the test, so a test must Clear the boxes it expects.
    QCOMPARE(m_boxes.Messages().size(), 0);
}

void OneValParityFilterRowsTest::rowsEditAndRun()
{
    const auto sumOf = [](const QStringList &numbers) {
        int sum = 0;
        for (const QString &n : numbers)
            sum += n.toInt();
        return sum;
    };
    // Each row's condition line and what it keeps, judged on the bet's numbers.
    const struct {
        int row;
        QString name;
        QString line;
        std::function<bool(const QStringList &)> keeps;
    } rows[] = {
        {30, QStringLiteral("单值排除过滤"), QStringLiteral("YYYYYYY:号码和值:48"),
         [&](const QStringList &n) { return sumOf(n) != 48; }},
        {32, QStringLiteral("尾数类型过滤"), QStringLiteral("号码和值|YYYYYYY:*1****=1"),
         [&](const QStringList &n) { return sumOf(n) % 10 >= 5; }},
        {33, QStringLiteral("和值奇偶过滤"), QStringLiteral("D|YYYYYYY:号码和值:奇数"),
         [&](const QStringList &n) { return sumOf(n) % 2 == 0; }},
    };

    auto w = NewMainWindow();
    QVERIFY(BetAll12(w.get()));
    for (const auto &r : rows) {
        // AdvancedRows counts rows from 1, so row 30 is at index 29.
        QCOMPARE(AdvancedRows()[size_t(r.row - 1)].FilterName, r.name);
        auto *check = ChildOf<QCheckBox>(w.get(), QStringLiteral("chkSupFlt%1").arg(r.row));
        auto *edit = ChildOf<QToolButton>(w.get(), QStringLiteral("btnSupFlt%1").arg(r.row));
        QVERIFY(check->isEnabled());
        QVERIFY(edit->isEnabled());
        // The handler is set before the click because the click opens the window modally and waits
        // until it is closed.
        WhenModal<TfrmSupFltBase>([&](TfrmSupFltBase *form) {
            QCOMPARE(form->windowTitle(), r.name);
            form->LoadLine(r.line);
            form->btnAdd->click();
            ChildOf<QPushButton>(form, QStringLiteral("btnOK"))->click();
        });
        edit->click();
        auto *text = ChildOf<QLineEdit>(w.get(), QStringLiteral("edtSupFlt%1").arg(r.row));
        // startsWith, since the row's text may hold more after the line.
        QVERIFY2(text->text().startsWith(r.line), qPrintable(text->text()));
        check->setChecked(true);
    }
    w->Action(QStringLiteral("actFilter"))->trigger();
    // Exactly one box, the run's summary; a condition error would add another.
    QCOMPARE(m_boxes.Messages().size(), 1); // the summary, no condition error
    m_boxes.Clear();

    const auto keeps = [&](const QString &bet) {
        const QStringList numbers = bet.split(u' ');
        for (const auto &r : rows)
            if (!r.keeps(numbers))
                return false;
        return true;
    };
    const QStringList kept = BetFileTexts(AppSession().WorkFiles[wfCurTZ]);
    const QStringList removed = BetFileTexts(AppSession().WorkFiles[wfFltTZ]);
    QCOMPARE(kept.size() + removed.size(), 792);
    QVERIFY(!kept.isEmpty() && !removed.isEmpty());
    QCOMPARE(BetFileRecordCount(AppSession().WorkFiles[wfCurTZ]), kept.size());
    // A kept bet must pass every row, and a removed bet must fail at least one.
    for (const QString &bet : kept)
        QVERIFY2(keeps(bet), qPrintable(bet));
    for (const QString &bet : removed)
        QVERIFY2(!keeps(bet), qPrintable(bet));
    // Every row takes part: bets of an odd sum, of the sum 48 and of an even sum ending in 0-4 are
    // removed.
    bool odd = false;
    bool sum48 = false;
    bool smallDigit = false;
    for (const QString &bet : removed) {
        const int sum = sumOf(bet.split(u' '));
        odd = odd || sum % 2 != 0;
        sum48 = sum48 || sum == 48;
        smallDigit = smallDigit || (sum % 2 == 0 && sum % 10 < 5);
    }
    // Each flag can only come from one row's rule. For example, sum 42 is even and not 48, so only
    // row 32 removes it. A row that was skipped would leave its flag false.
    QVERIFY(odd && sum48 && smallDigit);
}

QTEST_MAIN(OneValParityFilterRowsTest)
#include "OneValParityFilterRowsTest.moc"
