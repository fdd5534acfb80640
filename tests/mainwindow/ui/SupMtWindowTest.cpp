// The main window's "超级媒体过滤" row edits its condition in the super-media window, and the
// window's batch page filters the current bets (792 bets of 7 from 01..12) with several
// super-media files through the main window's filter run.
#include "AppGlobals.h"
#include "BetFile.h"
#include "ChipResult.h"
#include "ConditionFilters.h"
#include "FileBaseForm.h"
#include "FileIO.h"
#include "FilterFactory.h"
#include "FilterRun.h"
#include "Filter_SupMT.h"
#include "FltSupMtForm.h"
#include "MainWindowTestSupport.h"
#include "ModalDialogs.h"
#include "qzUtils.h"
#include "qztempfile.h"

#include <QCheckBox>
#include <QSpinBox>
#include <QTabWidget>
#include <QTreeWidget>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <bit>

// The window's control of that name.
template <class T>
T *Get(const QObject *window, const char *name)
{
    return ChildOf<T>(window, QString::fromLatin1(name));
}

class SupMtWindowTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void theRowOpensTheWindowOnItsCondition();
    void batchPageFiltersTheCurrentBetsWithSeveralFiles();

private:
    // Decodes only the fixed-size header at the start of the bet file and returns the record count
    // stored there, so the checks below compare header counts without reading the records
    // themselves.
    static int RecordsOf(const QString &file)
    {
        return TBetFileHeader::Decode(FileIO::ReadBytes(file).left(kBetFileHeaderSize).constData()).RecordCount;
    }

    // m_folders supplies the ini, account and program-folder paths that init clears and the batch
    // test writes its media files into; m_boxes collects message boxes, and cleanup fails if any
    // text is left in it.
    ScopedTestFolders m_folders;
    ScopedMessageBoxes m_boxes;
};

namespace {

// The 1-based row number used in the object names edtSupFlt9 and btnSupFlt9; AdvancedRows() counts
// from 0, hence kRow - 1 in initTestCase.
constexpr int kRow = 9;

// Bit n − 1 stands for number n, the same layout as the bet masks below: {1, 2, 3} gives 0x7 and
// {10, 11, 12} gives bits 9 to 11, 0xE00.
unsigned MaskOf(std::initializer_list<int> numbers)
{
    unsigned mask = 0;
    for (int n : numbers)
        mask |= 1u << (n - 1);
    return mask;
}

} // namespace

void SupMtWindowTest::initTestCase()
{
    RegisterConditionFilters();
    RegisterSupMtWindow();
    QCOMPARE(AdvancedRows()[kRow - 1].FilterName, QStringLiteral("超级媒体过滤"));
}

void SupMtWindowTest::init()
{
    ResetAppSession();
    // The ini and LastProj.tmp are removed before LoadProgramSettings, so each test starts from
    // the settings that loading gives without them rather than what an earlier test left.
    QFile::remove(m_folders.IniFile());
    QFile::remove(m_folders.AccountFile(QStringLiteral("LastProj.tmp")));
    LoadProgramSettings();
}

void SupMtWindowTest::cleanup()
{
    // Drops the file chooser installed by the batch test so that no later test gets its canned
    // pair of paths.
    TfrmFileBase::SetFileChooser({});
    FreeProgramSettings();
    FreeQzUtils();
    DeleteTempFiles();
    QCOMPARE(m_boxes.Texts(), QString());
}

void SupMtWindowTest::theRowOpensTheWindowOnItsCondition()
{
    auto w = NewMainWindow();
    auto *edit = ChildOf<QLineEdit>(w.get(), QStringLiteral("edtSupFlt%1").arg(kRow));
    const QString line = QStringLiteral("Y|彩民周刊|01 02 03|0-1|0-3|保留|");
    // The leading "E|0-1;" comes before the media line. The window lists only the media line and
    // opens with chkCanErr checked, and once it is unchecked and confirmed, the row holds the bare
    // line, without the prefix.
    edit->setText(QStringLiteral("E|0-1;") + line + u';');
    bool opened = false;
    // WhenModal is set up before the click because the click opens the window modally and does not
    // return until the window closes.
    WhenModal<TfrmFltSupMt>([&](TfrmFltSupMt *form) {
        opened = true;
        QCOMPARE(form->windowTitle(), QStringLiteral("超级媒体过滤"));
        QCOMPARE(form->MediaLines(), QStringList{line});
        QVERIFY(Get<QCheckBox>(form, "chkCanErr")->isChecked());
        Get<QCheckBox>(form, "chkCanErr")->setChecked(false);
        Get<QPushButton>(form, "btnOK1")->click();
    });
    ChildOf<QToolButton>(w.get(), QStringLiteral("btnSupFlt%1").arg(kRow))->click();
    QVERIFY(opened);
    QCOMPARE(edit->text(), line + u';');

    // Closed without "确 定": the condition stays.
    WhenModal<TfrmFltSupMt>([](TfrmFltSupMt *form) { Get<QPushButton>(form, "btnCancel1")->click(); });
    ChildOf<QToolButton>(w.get(), QStringLiteral("btnSupFlt%1").arg(kRow))->click();
    QCOMPARE(edit->text(), line + u';');
}

void SupMtWindowTest::batchPageFiltersTheCurrentBetsWithSeveralFiles()
{
    auto w = NewMainWindow();
    QVERIFY(BetAll12(w.get()));
    // File A keeps bets with at most one of 01 02 03, file B those with one to three of 10 11 12;
    // a bet violating a line stays within its wider range.
    const QString a = m_folders.ProgramFile(QStringLiteral("a.lsm"));
    const QString b = m_folders.ProgramFile(QStringLiteral("b.lsm"));
    SupMediaFile::Save(a, {QStringLiteral("Y|甲|01 02 03|0-1|0-3|保留|")});
    SupMediaFile::Save(b, {QStringLiteral("Y|乙|10 11 12|1-3|0-3|保留|"), QStringLiteral("N|丙|04 05|2-2|2-2|保留|")});
    // These loops go over every 7-of-12 mask (C(12,7) = 792) and count violations of the two Y
    // lines only. For example, 01 02 04 05 06 07 08 has two of 01..03 and none of 10..12, which is
    // two violations, so it is dropped even at tolerance 1.
    int keptAlone = 0;
    int keptOneOff = 0;
    for (unsigned mask = 0; mask < (1u << 12); ++mask) {
        if (std::popcount(mask) != 7)
            continue;
        const int violations = (std::popcount(mask & MaskOf({1, 2, 3})) > 1 ? 1 : 0) +
                               (std::popcount(mask & MaskOf({10, 11, 12})) < 1 ? 1 : 0);
        keptAlone += violations == 0 ? 1 : 0;
        keptOneOff += violations <= 1 ? 1 : 0;
    }

    // The whole batch run happens inside the modal window, including the undo triggered on the
    // main window behind it.
    WhenModal<TfrmFltSupMt>([&](TfrmFltSupMt *form) {
        QWidget *ui = form;
        Get<QTabWidget>(ui, "pageMain")->setCurrentWidget(Get<QWidget>(ui, "tabBatch"));
        // The chooser answers with both paths separated by a newline, so one click of btnAddFile
        // adds a.lsm and b.lsm together.
        TfrmFileBase::SetFileChooser([&](bool, const QString &, const QString &, const QString &, int &) {
            return a + u'\n' + b;
        });
        Get<QPushButton>(ui, "btnAddFile")->click();
        // The total tolerance 0-1: one of the two files may be violated.
        Get<QCheckBox>(ui, "chkPLMT")->setChecked(true);
        Get<QSpinBox>(ui, "edtPLMTMax")->setValue(1);
        Get<QPushButton>(ui, "btnFilter")->click();
        // The summary gives 792 before and keptOneOff after, with the tolerance of one violated
        // file in force.
        QCOMPARE(m_boxes.Texts(), QStringLiteral("过滤前为：792 注。\r\n过滤后为：%1 注。\r\n\r\n特别提醒：\r\n"
                                                 "使用过滤功能后将不能保证您中奖,\r\n投注结果是否中奖将取决于你的过滤条件！")
                                      .arg(keptOneOff));
        m_boxes.Clear();
        QCOMPARE(RecordsOf(AppSession().WorkFiles[wfCurTZ]), keptOneOff);
        QCOMPARE(RecordsOf(AppSession().WorkFiles[wfFltTZ]), 792 - keptOneOff);
        QCOMPARE(FilterFactory->Count(), 2);

        // Undone, then again without the total tolerance: every file must hold.
        w->Action(QStringLiteral("actUndo"))->trigger();
        QCOMPARE(RecordsOf(AppSession().WorkFiles[wfCurTZ]), 792);
        Get<QCheckBox>(ui, "chkPLMT")->setChecked(false);
        Get<QPushButton>(ui, "btnFilter")->click();
        m_boxes.Clear();
        QCOMPARE(RecordsOf(AppSession().WorkFiles[wfCurTZ]), keptAlone);
        // Confirmed after the run refilled the program's set: the row takes the window's condition.
        Get<QTreeWidget>(ui, "lvwMT")->clear();
        Get<QPushButton>(ui, "btnOK1")->click();
    });
    auto *edit = ChildOf<QLineEdit>(w.get(), QStringLiteral("edtSupFlt%1").arg(kRow));
    // The row is given a different line before the window opens. The empty text after "确 定"
    // therefore shows that the row took the window's emptied list and did not keep its own text.
    edit->setText(QStringLiteral("Y|丁|01 02|0-2|0-2|保留|;"));
    ChildOf<QToolButton>(w.get(), QStringLiteral("btnSupFlt%1").arg(kRow))->click();
    QCOMPARE(edit->text(), QString());
    // The strict order shows that each file removed some bets and that the tolerance let some back
    // in.
    QVERIFY(keptAlone > 0 && keptAlone < keptOneOff && keptOneOff < 792);
    // The run done without the tolerance is still in the current file after the window closes.
    QCOMPARE(RecordsOf(AppSession().WorkFiles[wfCurTZ]), keptAlone);
}

QTEST_MAIN(SupMtWindowTest)
#include "SupMtWindowTest.moc"
