// The main window's 遗传号码过滤 and 历史排除过滤 rows run with their real filters over the 792
// bets of 7 from 01..12, judged against the fixture draws before the current issue 2004002.
#include "BetFile.h"
#include "ChipResult.h"
#include "ConditionFilters.h"
#include "FileIO.h"
#include "FilterFactory.h"
#include "FilterRun.h"
#include "MainWindowTestSupport.h"
#include "ModalDialogs.h"
#include "qzUtils.h"
#include "qztempfile.h"
#include "unt_IniFile.h"
#include "unt_LotteryVar.h"
#include "unt_ShareVar2.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <bit>
#include <vector>

namespace {

// The bet or draw of the given numbers as a mask, number n at bit n - 1.
unsigned MaskOf(std::initializer_list<int> numbers)
{
    unsigned mask = 0;
    for (int n : numbers)
        mask |= 1u << (n - 1);
    return mask;
}

} // namespace

class InheritHisItemRowsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void inheritanceAndHistoryExclusionRowsRunAgainstTheDraws();

private:
    static TBetFileHeader HeaderOf(const QString &file)
    {
        return TBetFileHeader::Decode(FileIO::ReadBytes(file).left(kBetFileHeaderSize).constData());
    }
    static QStringList BetsOf(const QString &file)
    {
        QStringList texts;
        TChipResult::ReadBinaryList(file, texts, false);
        return texts;
    }

    ScopedTestFolders m_folders;
    ScopedMessageBoxes m_boxes;
};

void InheritHisItemRowsTest::initTestCase()
{
    RegisterConditionFilters();
    QVERIFY(TFilterFactory::IsRegistered(AdvancedRows()[12].FilterName));
    QVERIFY(TFilterFactory::IsRegistered(AdvancedRows()[24].FilterName));
}

void InheritHisItemRowsTest::init()
{
    ResetLotteryVars();
    QFile::remove(m_folders.ProgramFile(QStringLiteral("vqm.ini")));
    QFile::remove(m_folders.ProgramFile(QStringLiteral("LastProj.tmp")));
    LoadProgramSettings();
}

void InheritHisItemRowsTest::cleanup()
{
    FreeProgramSettings();
    FreeQzUtils();
    TempFiles.DeleteAll();
    QCOMPARE(m_boxes.Messages().size(), 0);
}

void InheritHisItemRowsTest::inheritanceAndHistoryExclusionRowsRunAgainstTheDraws()
{
    QCOMPARE(AddFixtureDraws(), QString());
    auto w = NewMainWindow();
    // The issue after the three drawn ones (the window starts at 2099001, after 2004002 without a result).
    auto *issues = ChildOf<QComboBox>(w.get(), QStringLiteral("cbxIssue"));
    issues->setCurrentIndex(issues->findText(QStringLiteral("2004002")));
    QCOMPARE(CurIssue, QStringLiteral("2004002"));
    QVERIFY(BetAll12(w.get()));
    QCOMPARE(AdvancedRows()[12].FilterName, QStringLiteral("遗传号码过滤"));
    QCOMPARE(AdvancedRows()[24].FilterName, QStringLiteral("历史排除过滤"));
    // Row 13: one or two numbers of 2004001 (03 07 12 19 25 28 29) repeated, and no number in the
    // place it had in 2003150 (01 05 09 12 18 27 30). Row 25: not five odd numbers as 2004001
    // has, not the smallest number 01 of 2003150.
    const std::pair<int, const char *> rows[] = {
        {13, "K|YYYYYYY:G1YC:1-2;D|YYYYYYY:G2TW:1-7;"},
        {25, "G0:奇号个数;G1:最小号码;"},
    };
    for (const auto &[row, condition] : rows) {
        auto *box = ChildOf<QCheckBox>(w.get(), QStringLiteral("chkSupFlt%1").arg(row));
        QVERIFY(box->isEnabled());
        box->setChecked(true);
        ChildOf<QLineEdit>(w.get(), QStringLiteral("edtSupFlt%1").arg(row))->setText(QString::fromUtf8(condition));
    }
    w->Action(QStringLiteral("actFilter"))->trigger();
    QVERIFY2(m_boxes.Messages().size() == 1, qPrintable(m_boxes.Texts())); // the summary, no condition error
    m_boxes.Clear();

    const auto keeps = [](unsigned mask) {
        std::vector<int> numbers;
        for (int n = 1; n <= 12; ++n)
            if (mask & (1u << (n - 1)))
                numbers.push_back(n);
        const int repeated = std::popcount(mask & MaskOf({3, 7, 12}));
        if (repeated < 1 || repeated > 2)
            return false;
        if (numbers[0] == 1 || numbers[1] == 5 || numbers[2] == 9 || numbers[3] == 12)
            return false;
        return std::popcount(mask & MaskOf({1, 3, 5, 7, 9, 11})) != 5 && numbers[0] != 1;
    };
    int kept = 0;
    for (unsigned mask = 0; mask < (1u << 12); ++mask)
        if (std::popcount(mask) == 7 && keeps(mask))
            ++kept;
    QVERIFY(kept > 0 && kept < 792);
    QCOMPARE(HeaderOf(WorkFiles[wfCurTZ]).RecordCount, kept);
    QCOMPARE(HeaderOf(WorkFiles[wfFltTZ]).RecordCount, 792 - kept);

    // Each bet lies in the file its own judgement gives, and the two files hold every bet once.
    const auto maskOfText = [](const QString &bet) {
        unsigned mask = 0;
        for (const QString &n : bet.split(u' '))
            mask |= 1u << (n.toInt() - 1);
        return mask;
    };
    const QStringList current = BetsOf(WorkFiles[wfCurTZ]);
    const QStringList removed = BetsOf(WorkFiles[wfFltTZ]);
    for (const QString &bet : current)
        QVERIFY2(keeps(maskOfText(bet)), qPrintable(bet));
    for (const QString &bet : removed)
        QVERIFY2(!keeps(maskOfText(bet)), qPrintable(bet));
    QStringList all = current + removed;
    all.removeDuplicates();
    QCOMPARE(all.size(), 792);
}

QTEST_MAIN(InheritHisItemRowsTest)
#include "InheritHisItemRowsTest.moc"
