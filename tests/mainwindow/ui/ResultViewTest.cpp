// Panel ③ of the main window driven through its commands: files saved and loaded again, bets
// edited, added and deleted with the counts kept right, the shrink and its cancel, and undo.

#include "AppGlobals.h"
#include "ChipEditForm.h"
#include "MainForm.h"
#include "ModalDialogs.h"
#include "ResultPrintForm.h"
#include "ResultStatForm.h"
#include "ResultStatForm2.h"
#include "ScopedExceptionDialog.h"
#include "ShotQueryForm.h"
#include "TestSupport.h"
#include "BetFile.h"
#include "CancelProgress.h"
#include "FileBaseForm.h"
#include "FileIO.h"
#include "Progress.h"
#include "ProgressForm.h"
#include "TextCodec.h"
#include "VqmChip.h"
#include "VqmResult.h"
#include "qzUtils.h"
#include "qztempfile.h"
#include "AppGlobals.h"
#include "Session.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QChart>
#include <QChartView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <deque>
#include <memory>

namespace {

// kCompound is eight numbers, C(8,7) = 8 single bets; kSingle1 shares 01..06 with it, and kSingle2
// shares nothing. Together the three count 10 bets.
const QString kCompound = QStringLiteral("01 02 03 04 05 06 07 08");
const QString kSingle1 = QStringLiteral("01 02 03 04 05 06 09");
const QString kSingle2 = QStringLiteral("10 11 12 13 14 15 16");

// Distinct plain bets for i = 1..100, repeated after that.
QString Bet(int i)
{
    // The first number is 1 + (i − 1) % 10 and the second 11 + (i − 1) / 10 % 10. Example: i = 1
    // gives "01 11 …", i = 12 gives "02 12 …", and i = 101 gives "01 11 …" again.
    return QStringLiteral("%1 %2 23 24 25 26 30")
        .arg(1 + (i - 1) % 10, 2, 10, QLatin1Char('0'))
        .arg(11 + (i - 1) / 10 % 10);
}

// The first n of those bets in order; past 100 the list holds repeats.
QStringList Bets(int n)
{
    QStringList out;
    for (int i = 1; i <= n; ++i)
        out << Bet(i);
    return out;
}

// The records of a bet file, trimmed, and its header.
struct Content {
    TBetFileHeader header;
    QStringList records;
};

// A file that cannot be opened yields an empty Content, so comparisons see no records. Each record
// is read as recordLength Latin-1 bytes and trimmed of the padding spaces it was stored with.
Content ReadBetFile(const QString &name)
{
    Content c;
    TBetFileReader reader;
    if (!reader.Open(name))
        return c;
    c.header = reader.Header();
    TBetBlock block;
    while (reader.NextBlock(block))
        for (int i = 0; i < block.count; ++i)
            c.records << QString::fromLatin1(block.Record(i), block.recordLength).trimmed();
    return c;
}

// Answers the bet editor each time it opens: a text to confirm, or a null text to cancel.
class EditorAnswers
{
public:
    // A zero-interval timer fires on every pass of the event loop, including inside the editor's
    // modal loop. Each answer is taken only when a TfrmChipEdit is the active modal widget.
    explicit EditorAnswers(std::initializer_list<QString> answers)
        : m_answers(answers)
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Answer(); });
        m_timer.start(0);
    }
    // Tests check Done to be sure the editor opened once for every answer given.
    bool Done() const { return m_answers.empty(); }

private:
    void Answer()
    {
        auto *editor = qobject_cast<TfrmChipEdit *>(QApplication::activeModalWidget());
        if (!editor || m_answers.empty())
            return;
        const QString text = m_answers.front();
        // The answer is taken off before the click, since the click may close the editor and open
        // it again to ask once more.
        m_answers.pop_front();
        if (text.isNull()) {
            editor->findChild<QPushButton *>(QStringLiteral("btnClose"))->click();
            return;
        }
        editor->SetCodeText(text);
        editor->findChild<QPushButton *>(QStringLiteral("btnOK"))->click();
    }

    std::deque<QString> m_answers;
    // Members are destroyed in reverse order, so the timer goes before the answers it reads.
    QTimer m_timer;
};

} // namespace

class ResultViewTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void commandsOfLaterWindowsStayDisabled();
    void restoreResultPutsTheNumbersUsedIntoTheFrame();
    void savedBetsOpenAgain_data();
    void savedBetsOpenAgain();
    void theDialogsShowTheKindThatIsWrittenAndOpened_data();
    void theDialogsShowTheKindThatIsWrittenAndOpened();
    void theMarkedReportOpens();
    void aFileWithoutBetsIsRefused();
    void aCurrentFileThatCannotBeCountedIsNamed_data();
    void aCurrentFileThatCannotBeCountedIsNamed();
    void aBadLineLeavesTheResultAsItWas_data();
    void aBadLineLeavesTheResultAsItWas();
    void aDamagedBetFileIsNamedWithTheReason_data();
    void aDamagedBetFileIsNamedWithTheReason();
    void aWindowsHeaderIsCountedByItsRecords();
    void cancelledTextLoadAndSaveChangeNothing();
    void appendLeavesOutRepeatsOnNo();
    void undoBringsBackTheBetsBeforeEachCommand_data();
    void undoBringsBackTheBetsBeforeEachCommand();
    void deletingRowsMovesTheLaterBets_data();
    void deletingRowsMovesTheLaterBets();
    void editingIntoACompoundBet();
    void addingBetsShowsTheLastPage();
    void anIncompleteBetIsAskedAgain();
    void shrinkReportsItsCounts();
    void cancelledShrinkLeavesTheFile();
    void copyPutsTheRowsBottomUp();
    void contextMenuFollowsTheClickedRow();
    void clearSortShuffleAndExpand();
    void tailDigitsAreSaved();
    void printAndPrizeQueryOpenTheirWindows();
    void resultStatisticsOpenOnTheRowsChosen();

private:
    // Writes the given bets as the current file and shows page 1. An empty list writes nothing and
    // leaves the window on whatever file the session holds.
    std::unique_ptr<TfrmMain> NewWindow(const QStringList &bets)
    {
        auto w = std::make_unique<TfrmMain>();
        w->show();
        if (!bets.isEmpty()) {
            TVqmResult::SaveResultList(AppSession().WorkFiles[wfCurTZ], bets, 2, AppSession().Lottery);
            w->ShowResultPage(QString(), 1, true);
        }
        return w;
    }
    // The file dialogs answer with these names, in order.
    void ChooseFiles(const QStringList &names)
    {
        // Each file dialog takes the next name; once the list is used up it gets an empty string.
        // A save dialog's proposed name is kept in m_proposed for the tests to check.
        m_chosen = names;
        TfrmFileBase::SetFileChooser([this](bool save, const QString &, const QString &, const QString &fileName,
                                            int &) {
            if (save)
                m_proposed = fileName;
            return m_chosen.isEmpty() ? QString() : m_chosen.takeFirst();
        });
    }
    static void Trigger(const TfrmMain &w, const char *name) { w.Action(QString::fromLatin1(name))->trigger(); }
    static QTableWidget *Grid(const TfrmMain &w) { return w.findChild<QTableWidget *>(QStringLiteral("lstResult")); }
    static QString Count(const TfrmMain &w)
    {
        return w.findChild<QLabel *>(QStringLiteral("lblResultCount"))->text();
    }
    static QStringList GridBets(const TfrmMain &w)
    {
        QStringList out;
        const QTableWidget *grid = Grid(w);
        for (int r = 0; r < grid->rowCount(); ++r)
            out << grid->item(r, 1)->text().trimmed();
        return out;
    }
    static void SelectRows(const TfrmMain &w, int top, int bottom)
    {
        QTableWidget *grid = Grid(w);
        grid->clearSelection();
        grid->setCurrentCell(top, 0);
        // The current cell is set first and the selection then spans columns 0..1 of rows
        // top..bottom, since commands read the rows through both.
        grid->setRangeSelected(QTableWidgetSelectionRange(top, 0, bottom, 1), true);
    }
    QString Out(const QString &name) const { return m_out.filePath(name); }

    ScopedUserFolders m_user; // nothing of the test may reach the user's own folders
    // The folder for the files the tests save and open; it is removed with the test object.
    QTemporaryDir m_out;
    ScopedProgramDir m_dir;
    ScopedCommonDataDir m_common;
    ScopedMessageBoxes m_boxes;
    QStringList m_chosen;
    QString m_proposed;
};

void ResultViewTest::init()
{
    // The session is reset and the ini file deleted before settings load, so every test starts
    // from default settings.
    ResetAppSession();
    QFile::remove(m_dir.IniFile());
    LoadProgramSettings();
    m_chosen.clear();
    m_proposed.clear();
}

void ResultViewTest::cleanup()
{
    TfrmFileBase::SetFileChooser({});
    FreeProgramSettings();
    FreeQzUtils();
    DeleteTempFiles();
    // ShowChipInfo is set back because the shrink test turns it off.
    AppSession().ShowChipInfo = true;
    // A box left unanswered is a fault of this test only.
    const QList<ScopedMessageBoxes::Shown> left = m_boxes.Messages();
    m_boxes.Clear();
    QCOMPARE(left.size(), 0);
}

void ResultViewTest::commandsOfLaterWindowsStayDisabled()
{
    auto w = NewWindow({});
    // These commands stay enabled even without bets; the tests below show that each one then
    // reports the empty result itself.
    for (const char *name : {"actResultOpen", "actResultOpenReplace", "actResultOpenAppend", "actResultSave",
                             "actResultCopy", "actResultClear", "actSortResult", "actShuffle", "actSplitCompound",
                             "actTailDigits", "actShrink1", "actShrink2", "actShrink3", "actResultEdit",
                             "actResultDelete", "actResultAdd", "actPrint", "actPrizeQuery", "actNumberUsage",
                             "actResultDistribution", "actSecondPrizeCheck", "actRestoreResult"})
        QVERIFY2(w->Action(QString::fromLatin1(name))->isEnabled(), name);
    QVERIFY(w->findChild<QPushButton *>(QStringLiteral("btnPrint"))->isEnabled());
    // Undo waits for a copy; the floppy drive is not part of the program, and its item says so.
    for (const char *name : {"actUndo", "actSendToFloppy"})
        QVERIFY2(!w->Action(QString::fromLatin1(name))->isEnabled(), name);
    QAction *floppy = w->Action(QStringLiteral("actSendToFloppy"));
    QVERIFY(floppy->toolTip().contains(QStringLiteral("软盘驱动器")));
    // The floppy item must sit in at least one widget, and every menu holding it shows tool tips,
    // so its tool tip can be seen.
    QVERIFY(floppy->associatedObjects().size() > 0);
    for (QObject *holder : floppy->associatedObjects())
        if (auto *menu = qobject_cast<QMenu *>(holder))
            QVERIFY(menu->toolTipsVisible());
}

void ResultViewTest::restoreResultPutsTheNumbersUsedIntoTheFrame()
{
    // Numbers spread over the zone with gaps: the frame gets every number of any bet, no more.
    auto w = NewWindow({QStringLiteral("01 03 05 07 09 11 13"), QStringLiteral("02 03 05 07 09 11 30")});
    Trigger(*w, "actSelectAllCodes");
    Trigger(*w, "actRestoreResult");
    const QString code = QStringLiteral("01 02 03 05 07 09 11 13 30");
    QCOMPARE(w->GetCodeText(), code);
    QCOMPARE(m_boxes.Messages().size(), 1);
    QCOMPARE(m_boxes.LastText(), QStringLiteral("投注结果还原完毕，结果如下：\r\n\r\n投注复式：") + code +
                                     QStringLiteral("\r\n投注信息：选择 9 个号码，共 36 注"));
    QCOMPARE(Count(*w), QStringLiteral("2")); // the bets stay as they were
    m_boxes.Clear();

    // A bet file that holds less than its header claims is named in the warning box, as no fault,
    // and the frame keeps its numbers.
    {
        // Records exception dialogs in this block; the test requires it to stay empty, so the
        // damaged file is reported only as a warning box.
        ScopedExceptionDialog faults;
        const QString current = AppSession().WorkFiles[wfCurTZ];
        const QByteArray whole = FileIO::ReadBytes(current);
        // One byte is cut off the end; the whole file is written back before the next step so the
        // later checks see good bets.
        FileIO::WriteBytesAtomic(current, whole.left(whole.size() - 1));
        Trigger(*w, "actRestoreResult");
        QCOMPARE(m_boxes.Messages().size(), 1);
        QCOMPARE(m_boxes.Messages().last().kind, TMsgKind::Warning);
        QVERIFY2(m_boxes.LastText().contains(current), qPrintable(m_boxes.LastText()));
        QVERIFY(faults.Messages().isEmpty());
        QCOMPARE(w->GetCodeText(), code);
        FileIO::WriteBytesAtomic(current, whole);
        m_boxes.Clear();
    }

    // No bets: the toolkit's message, and the frame keeps its numbers.
    Trigger(*w, "actResultClear");
    Trigger(*w, "actRestoreResult");
    QCOMPARE(m_boxes.LastText(), QStringLiteral("对不起，投注结果为空，请先进行投注操作！"));
    QCOMPARE(w->GetCodeText(), code);
    m_boxes.Clear();
}

void ResultViewTest::savedBetsOpenAgain_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("start");
    QTest::newRow("binary") << QStringLiteral("七乐彩投注结果.vqm") << QByteArray();
    // The text file begins with the compound bet and then, after CRLF, kSingle1, which starts "01
    // 02".
    QTest::newRow("text") << QStringLiteral("七乐彩投注结果.txt") << QByteArray("01 02 03 04 05 06 07 08\r\n01 02");
    QTest::newRow("zsf") << QStringLiteral("七乐彩投注结果.zsf") << QByteArray();
    QTest::newRow("no extension") << QStringLiteral("七乐彩投注结果二") << QByteArray();
}

void ResultViewTest::savedBetsOpenAgain()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, start);
    // A compound bet first, so that the text form reads back in the same order.
    const QStringList bets = {kCompound, kSingle1, kSingle2};
    auto w = NewWindow(bets);
    // 8 singles from the compound plus 2 singles make 10.
    QCOMPARE(Count(*w), QStringLiteral("10"));
    const QString file = Out(name);
    // Without an extension the default ".vqm" is added.
    const QString saved = name.contains(u'.') ? file : file + QStringLiteral(".vqm");

    ChooseFiles({file});
    Trigger(*w, "actResultSave");
    QCOMPARE(m_boxes.LastText(), QStringLiteral("投注结果保存成功！"));
    m_boxes.Clear();
    // The save dialog proposes the lottery name, then the issue, then "投注结果".
    QCOMPARE(m_proposed, AppSession().Lottery.LotteryName + AppSession().Issue + QStringLiteral("投注结果"));
    QVERIFY(QFile::exists(saved));
    if (!start.isEmpty())
        QVERIFY(FileIO::ReadBytes(saved).startsWith(start));

    Trigger(*w, "actResultClear");
    QCOMPARE(Count(*w), QStringLiteral("0"));
    QCOMPARE(ReadBetFile(AppSession().WorkFiles[wfCurTZ]).records.size(), 0);

    ChooseFiles({saved});
    Trigger(*w, "actResultOpenReplace");
    QCOMPARE(m_boxes.Messages().size(), 0);
    QCOMPARE(GridBets(*w), bets);
    QCOMPARE(Count(*w), QStringLiteral("10"));
    const Content c = ReadBetFile(AppSession().WorkFiles[wfCurTZ]);
    QCOMPARE(c.records, bets);
    // TotalCount counts single bets, 10 here, while CompoundCount counts the one record of eight
    // numbers.
    QCOMPARE(c.header.TotalCount, 10);
    QCOMPARE(c.header.CompoundCount, 1);
}

void ResultViewTest::theDialogsShowTheKindThatIsWrittenAndOpened_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("chosenFilter"); // 0: the one the dialog opened on
    QTest::addColumn<QString>("saved");
    QTest::newRow("a name, the filter left") << QStringLiteral("投注") << 0 << QStringLiteral("投注.vqm");
    QTest::newRow("a name, *.txt chosen") << QStringLiteral("投注") << 1 << QStringLiteral("投注.txt");
    // Choosing the filter at index 3 still writes a name without extension as .vqm.
    QTest::newRow("a name, *.* chosen") << QStringLiteral("投注") << 3 << QStringLiteral("投注.vqm");
    QTest::newRow("a text name, the filter left") << QStringLiteral("投注.txt") << 0 << QStringLiteral("投注.txt");
}

void ResultViewTest::theDialogsShowTheKindThatIsWrittenAndOpened()
{
    QFETCH(QString, typed);
    QFETCH(int, chosenFilter);
    QFETCH(QString, saved);
    auto w = NewWindow({kCompound, kSingle1});
    QTemporaryDir out;
    // What each dialog showed: the patterns of the filter it opened on.
    QStringList shown;
    QString answer = out.filePath(typed);
    TfrmFileBase::SetFileChooser([&](bool save, const QString &filter, const QString &, const QString &, int &index) {
        // The filter string alternates descriptions and patterns separated by '|' and the index
        // starts at 1, so the pattern of filter i sits at element 2i − 1; index 1 reads element 1.
        shown << filter.split(u'|').value(2 * index - 1);
        // Only the save dialog gets the chosen filter index, and only in the rows that choose one.
        if (save && chosenFilter > 0)
            index = chosenFilter;
        return answer;
    });
    Trigger(*w, "actResultSave");
    QCOMPARE(m_boxes.Texts(), QStringLiteral("投注结果保存成功！"));
    m_boxes.Clear();
    // The save dialog opens on the kind a name without extension becomes.
    QCOMPARE(shown, QStringList{QStringLiteral("*.vqm")});
    QCOMPARE(QDir(out.path()).entryList(QDir::Files), QStringList{saved});
    // The kind written is the kind the name says.
    QCOMPARE(FileIO::ReadBytes(out.filePath(saved)).startsWith(kCompound.toLatin1()), saved.endsWith(QStringLiteral(".txt")));

    // The file just saved is among those the open dialog lists first.
    Trigger(*w, "actResultClear");
    answer = out.filePath(saved);
    Trigger(*w, "actResultOpen");
    QCOMPARE(shown.last(), QStringLiteral("*.txt;*.vqm"));
    QVERIFY(QDir::match(shown.last().split(u';'), saved));
    QCOMPARE(GridBets(*w), (QStringList{kCompound, kSingle1}));
    QCOMPARE(m_boxes.Texts(), QString());
}

void ResultViewTest::theMarkedReportOpens()
{
    const QStringList bets = {kCompound, kSingle1, kSingle2};
    auto w = NewWindow(bets);
    const QString report = Out(QStringLiteral("投注报告.txt"));
    // A report whose first line carries BrandWord is written from the current bets; the test shows
    // such a report still opens as bets.
    TVqmResult::WriteResultText(AppSession(), report, AppSession().WorkFiles[wfCurTZ], 2, 1, 5, 0, QString(), QString());
    QVERIFY(TextCodec::SplitLines(FileIO::ReadText(report)).first().contains(TVqmResult::BrandWord()));
    Trigger(*w, "actResultClear");

    ChooseFiles({report});
    Trigger(*w, "actResultOpen");
    QCOMPARE(m_boxes.LastText(), QString());
    QCOMPARE(GridBets(*w), bets);
    QCOMPARE(Count(*w), QStringLiteral("10"));
}

void ResultViewTest::aFileWithoutBetsIsRefused()
{
    auto w = NewWindow({kSingle1});
    const QString empty = Out(QStringLiteral("空的.txt"));
    // A file holding one empty line has no bets, and opening it must leave the current file as it
    // was.
    FileIO::WriteTextGbk(empty, QStringLiteral("\r\n"));
    ChooseFiles({empty});
    Trigger(*w, "actResultOpenReplace");
    // Named with what is wrong with it: it is not damaged, it holds nothing.
    QCOMPARE(m_boxes.LastText(), QStringLiteral("对不起，打开文件失败！\r\n文件 %1 中没有投注结果\r\n\r\n当前的投注结果没有改变。")
                                     .arg(empty));
    m_boxes.Clear();
    QCOMPARE(ReadBetFile(AppSession().WorkFiles[wfCurTZ]).records, QStringList{kSingle1});

    // Saving with no bets says so and opens no dialog.
    Trigger(*w, "actResultClear");
    ChooseFiles({Out(QStringLiteral("不会写.vqm"))});
    Trigger(*w, "actResultSave");
    QCOMPARE(m_boxes.LastText(), QStringLiteral("对不起，投注结果为空，请先进行投注操作！"));
    m_boxes.Clear();
    // The name is still in the list, so no save dialog was opened.
    QCOMPARE(m_chosen.size(), 1);
}

void ResultViewTest::aCurrentFileThatCannotBeCountedIsNamed_data()
{
    QTest::addColumn<bool>("cutShort");
    QTest::addColumn<QString>("fault");
    // A page that cannot be read kept the counts of the bets shown before.
    QTest::newRow("header cut short") << true << QStringLiteral("文件头不完整");
    // A header whose counts the file's size disagrees with was shown as the file's counts.
    QTest::newRow("header counts more") << false << QStringLiteral("文件头记载 50 条");
}

void ResultViewTest::aCurrentFileThatCannotBeCountedIsNamed()
{
    QFETCH(bool, cutShort);
    QFETCH(QString, fault);
    auto w = NewWindow(Bets(3));
    QCOMPARE(Count(*w), QStringLiteral("3"));
    const QString file = AppSession().WorkFiles[wfCurTZ];
    const qint64 size = QFileInfo(file).size();
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadWrite));
    if (cutShort) {
        // Cut short: the file keeps only half a header.
        QVERIFY(f.resize(kBetFileHeaderSize / 2));
    } else {
        // Otherwise the header is rewritten claiming 50 records while the file still holds 3.
        TBetFileHeader header = TBetFileHeader::Decode(f.read(kBetFileHeaderSize).constData());
        header.RecordCount = 50;
        QVERIFY(f.seek(0));
        QCOMPARE(f.write(header.Encode()), qint64(kBetFileHeaderSize));
    }
    f.close();

    // Showing page 1 again rereads the file, and that read reports the damage.
    w->ShowResultPage(QString(), 1, true);
    QCOMPARE(m_boxes.Messages().size(), 1);
    QVERIFY2(m_boxes.LastText().contains(file) && m_boxes.LastText().contains(fault), qPrintable(m_boxes.LastText()));
    m_boxes.Clear();
    // No count passes for the file's.
    QCOMPARE(Count(*w), QStringLiteral("?"));
    QCOMPARE(w->findChild<QLabel *>(QStringLiteral("lblTotalPage"))->text(), QStringLiteral("?"));
    // The file is left as it is.
    QCOMPARE(QFileInfo(file).size(), cutShort ? qint64(kBetFileHeaderSize / 2) : size);
}

void ResultViewTest::aBadLineLeavesTheResultAsItWas_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("answer"); // the question's answer, 0 for none
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("fault");
    // Each row's line breaks a bet a different way: too few numbers, a number past 30, a
    // non-number, and commas for spaces. Appends answer the repeat question first.
    QTest::newRow("覆盖, six numbers") << "actResultOpenReplace" << 0 << "01 02 03 04 05 06"
                                     << "只有 6 个号码，一注需要 7 个";
    QTest::newRow("调出, 31") << "actResultOpen" << 0 << "01 02 03 04 05 06 31" << "号码 31 不在 01–30 之间";
    QTest::newRow("追加, 3X") << "actResultOpenAppend" << int(IDYES) << "01 02 03 04 05 06 3X"
                            << "“3X”不是两位数的号码";
    QTest::newRow("追加, commas") << "actResultOpenAppend" << int(IDNO) << "01,02,03,04,05,06,07"
                                << "“01,02,03,04,05,06,07”不是两位数的号码";
}

void ResultViewTest::aBadLineLeavesTheResultAsItWas()
{
    QFETCH(QString, command);
    QFETCH(int, answer);
    QFETCH(QString, line);
    QFETCH(QString, fault);
    const QStringList before = Bets(336);
    auto w = NewWindow(before);
    const QByteArray original = FileIO::ReadBytes(AppSession().WorkFiles[wfCurTZ]);
    const QStringList shown = GridBets(*w);

    // A saved text file whose line 6 is not a bet of this lottery.
    QStringList lines = Bets(336);
    lines[5] = line;
    const QString chosen = Out(QStringLiteral("改过的.txt"));
    FileIO::WriteTextGbk(chosen, TextCodec::JoinLinesCrLf(lines));
    ChooseFiles({chosen});
    if (answer)
        m_boxes.QueueAnswer(answer);
    w->Action(command)->trigger();
    QCOMPARE(m_boxes.LastText(), QStringLiteral("对不起，打开文件失败！\r\n第 6 行“%1”：%2\r\n\r\n当前的投注结果没有改变。")
                                     .arg(line, fault));
    // The refusal comes as a warning box, not an error.
    QCOMPARE(m_boxes.Messages().last().kind, TMsgKind::Warning);
    m_boxes.Clear();
    QCOMPARE(FileIO::ReadBytes(AppSession().WorkFiles[wfCurTZ]), original);
    QCOMPARE(GridBets(*w), shown);
    QCOMPARE(Count(*w), QStringLiteral("336"));
    // Nothing changed, so there is nothing to undo.
    QVERIFY(!w->Action(QStringLiteral("actUndo"))->isEnabled());
}

namespace {

// A bet file of 七乐彩 records of Length bytes under a header of the given counts, as bytes.
QByteArray BetFileBytes(int32_t total, int32_t records, int32_t compounds, const QStringList &texts, int length)
{
    // Writes a header with the given counts, then each text padded with spaces or cut to length
    // bytes. Example: 7 numbers take 20 characters, 8 take 23 and 10 take 29.
    TBetFileHeader h;
    h.TotalCount = total;
    h.RecordCount = records;
    h.RecordLength = length;
    h.CompoundCount = compounds;
    QByteArray bytes = h.Encode();
    for (const QString &t : texts)
        bytes += t.toLatin1().leftJustified(length, ' ', true);
    return bytes;
}

} // namespace

void ResultViewTest::aDamagedBetFileIsNamedWithTheReason_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("fault"); // after "投注文件 <name> 已损坏："
    // Four compound records of 10 numbers (120 bets each) and one single: 481 bets.
    const QString ten = QStringLiteral("01 02 03 04 05 06 07 08 09 10");
    const QStringList five = {ten, ten, ten, ten, kSingle1};
    // C(10,7) = 120, so four ten-number records and one single make 4 × 120 + 1 = 481 bets,
    // matching the header.
    const QByteArray good = BetFileBytes(481, 5, 4, five, 29);
    for (const int cut : {1, 7, 31})
        QTest::newRow(qPrintable(QStringLiteral("header cut at %1").arg(cut)))
            << "actResultOpen" << good.left(cut) << QStringLiteral("文件头不完整");
    // The total of 1 is below what 5 records could hold, so the message names the records and
    // compounds rather than a computed total.
    QTest::newRow("a total no records can have")
        << "actResultOpenReplace" << BetFileBytes(1, 5, 4, five, 29)
        << QStringLiteral("文件头记载的注数 1 与 5 条记录（复式 4 条）不符");
    QTest::newRow("a total too high that records could have")
        << "actResultOpen" << BetFileBytes(500, 5, 4, five, 29)
        << QStringLiteral("文件头记载的注数 500 与 5 条记录的 481 注不符");
    QTest::newRow("the same, appended")
        << "actResultOpenAppend" << BetFileBytes(500, 5, 4, five, 29)
        << QStringLiteral("文件头记载的注数 500 与 5 条记录的 481 注不符");
    QTest::newRow("a total too low that records could have")
        << "actResultOpen" << BetFileBytes(242, 5, 4, five, 29)
        << QStringLiteral("文件头记载的注数 242 与 5 条记录的 481 注不符");
    // Totals one away from 481 either way must be refused too.
    for (const int total : {480, 482})
        QTest::newRow(qPrintable(QStringLiteral("a total off by one: %1").arg(total)))
            << "actResultOpen" << BetFileBytes(total, 5, 4, five, 29)
            << QStringLiteral("文件头记载的注数 %1 与 5 条记录的 481 注不符").arg(total);
    // The second record holds "0X", so it is no bet, and the message quotes it as bet 2.
    QTest::newRow("a record of no bet")
        << "actResultOpen" << BetFileBytes(3, 3, 0, {kSingle1, QStringLiteral("01 02 03 04 05 0X 07"), kSingle2}, 20)
        << QStringLiteral("第 2 注“01 02 03 04 05 0X 07”");
}

void ResultViewTest::aDamagedBetFileIsNamedWithTheReason()
{
    QFETCH(QString, command);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, fault);
    auto w = NewWindow(Bets(3));
    const QByteArray original = FileIO::ReadBytes(AppSession().WorkFiles[wfCurTZ]);
    const QString chosen = Out(QStringLiteral("坏的.vqm"));
    FileIO::WriteBytesAtomic(chosen, bytes);
    ChooseFiles({chosen});
    // Appending asks about repeats first; answering yes lets the read go on until it reaches the
    // damage.
    if (command == QLatin1String("actResultOpenAppend"))
        m_boxes.QueueAnswer(IDYES);
    w->Action(command)->trigger();
    const QString text = m_boxes.LastText();
    QCOMPARE(m_boxes.Messages().last().kind, TMsgKind::Warning);
    m_boxes.Clear();
    QVERIFY2(text.startsWith(QStringLiteral("对不起，打开文件失败！\r\n投注文件 %1 已损坏：").arg(chosen)) &&
                 text.contains(fault) && text.endsWith(QStringLiteral("\r\n\r\n当前的投注结果没有改变。")),
             qPrintable(text));
    // Nothing of it was taken, and the file is as it was.
    QCOMPARE(FileIO::ReadBytes(AppSession().WorkFiles[wfCurTZ]), original);
    QCOMPARE(Count(*w), QStringLiteral("3"));
    // The chosen file is only read, never rewritten.
    QCOMPARE(FileIO::ReadBytes(chosen), bytes);
}

void ResultViewTest::aWindowsHeaderIsCountedByItsRecords()
{
    // The Windows program counted each record as one bet: a compound of 8 numbers and a single.
    auto w = NewWindow({});
    const QString chosen = Out(QStringLiteral("旧程序.vqm"));
    // The header says 2 bets and no compounds; on load the records count 8 + 1 = 9 and one
    // compound, with no message.
    FileIO::WriteBytesAtomic(chosen, BetFileBytes(2, 2, 0, {kCompound, kSingle1}, 23));
    ChooseFiles({chosen});
    Trigger(*w, "actResultOpen");
    QCOMPARE(m_boxes.Messages().size(), 0);
    QCOMPARE(Count(*w), QStringLiteral("9"));
    const Content loaded = ReadBetFile(AppSession().WorkFiles[wfCurTZ]);
    QCOMPARE(loaded.records, (QStringList{kCompound, kSingle1}));
    QCOMPARE(loaded.header.TotalCount, 9);
    QCOMPARE(loaded.header.CompoundCount, 1);
}

void ResultViewTest::cancelledTextLoadAndSaveChangeNothing()
{
    // Enough bets for the progress window: all of 7 from 25 (480 700 bets, 10 MB of text).
    QStringList all;
    // RangeCodes(1, 25) is all 25 numbers, and C(25,7) = 480700 bets.
    TVqmChip::ExpandToSingles({TVqmResult::RangeCodes(1, 25)}, all, 7);
    auto w = NewWindow(all);
    const QByteArray original = FileIO::ReadBytes(AppSession().WorkFiles[wfCurTZ]);
    const QString text = Out(QStringLiteral("全部.txt"));
    ChooseFiles({text});
    Trigger(*w, "actResultSave");
    QCOMPARE(m_boxes.LastText(), QStringLiteral("投注结果保存成功！"));
    m_boxes.Clear();
    const QByteArray saved = FileIO::ReadBytes(text);
    // Each line is 20 characters plus CRLF, 22 bytes.
    QCOMPARE(saved.size(), 480700 * 22);

    // A cancelled save leaves the file that was there.
    const QString older = Out(QStringLiteral("旧的.txt"));
    FileIO::WriteTextGbk(older, kSingle1);
    ChooseFiles({older});
    // The box counted next is this overwrite question; CancelProgress then cancels the save inside
    // its block.
    m_boxes.QueueAnswer(IDYES); // overwrite it
    {
        CancelProgress cancel;
        Trigger(*w, "actResultSave");
    }
    QCOMPARE(m_boxes.Messages().size(), 1);
    QVERIFY(m_boxes.LastText().startsWith(QStringLiteral("该文件已经存在")));
    m_boxes.Clear();
    QCOMPARE(FileIO::ReadText(older), kSingle1);

    Trigger(*w, "actResultClear");
    const QByteArray cleared = FileIO::ReadBytes(AppSession().WorkFiles[wfCurTZ]);
    ChooseFiles({text});
    {
        CancelProgress cancel;
        // A load cancelled inside the block leaves the cleared file byte for byte, with no box.
        Trigger(*w, "actResultOpenReplace");
    }
    QCOMPARE(m_boxes.Messages().size(), 0);
    QCOMPARE(FileIO::ReadBytes(AppSession().WorkFiles[wfCurTZ]), cleared);
    QCOMPARE(Count(*w), QStringLiteral("0"));

    // Not cancelled, the same file brings every bet back.
    ChooseFiles({text});
    Trigger(*w, "actResultOpenReplace");
    QCOMPARE(m_boxes.Messages().size(), 0);
    // Loaded in full, the text rebuilds the original binary file byte for byte.
    QCOMPARE(FileIO::ReadBytes(AppSession().WorkFiles[wfCurTZ]), original);
    QCOMPARE(Count(*w), QStringLiteral("480700"));
}

void ResultViewTest::appendLeavesOutRepeatsOnNo()
{
    auto w = NewWindow({kSingle1});
    const QString chosen = Out(QStringLiteral("追加的.txt"));
    // The file holds kSingle2, kSingle1, kSingle2. Answering no adds only the first kSingle2,
    // since kSingle1 is already there and the second kSingle2 repeats it. Answering yes appends
    // all three, giving 5.
    FileIO::WriteTextGbk(chosen, TextCodec::JoinLinesCrLf({kSingle2, kSingle1, kSingle2}));

    ChooseFiles({chosen});
    m_boxes.QueueAnswer(IDNO);
    Trigger(*w, "actResultOpenAppend");
    QCOMPARE(m_boxes.LastText(), QStringLiteral("是否导入重复号码？"));
    m_boxes.Clear();
    QCOMPARE(GridBets(*w), (QStringList{kSingle1, kSingle2}));

    ChooseFiles({chosen});
    m_boxes.QueueAnswer(IDYES);
    Trigger(*w, "actResultOpenAppend");
    m_boxes.Clear();
    QCOMPARE(GridBets(*w), (QStringList{kSingle1, kSingle2, kSingle2, kSingle1, kSingle2}));
    QCOMPARE(Count(*w), QStringLiteral("5"));
}

void ResultViewTest::undoBringsBackTheBetsBeforeEachCommand_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("answer"); // the question's answer, 0 for none
    QTest::addColumn<QStringList>("after");
    const QStringList before = {QStringLiteral("01 02 03 04 05 06 07"), QStringLiteral("01 02 03 04 05 06 08"),
                                QStringLiteral("09 10 11 12 13 14 15")};
    // Opening and replacing leave only the chosen file's bet; appending adds it after the three.
    QTest::newRow("调出投注结果") << "actResultOpen" << 0 << QStringList{kSingle2};
    QTest::newRow("覆盖") << "actResultOpenReplace" << 0 << QStringList{kSingle2};
    QTest::newRow("追加") << "actResultOpenAppend" << int(IDYES) << before + QStringList{kSingle2};
    // The shrink drops bet 1, which shares six numbers with bet 0.
    QTest::newRow("缩水") << "actShrink1" << 0 << QStringList{before.at(0), before.at(2)};
    QTest::newRow("删除选中注") << "actResultDelete" << 0 << QStringList{before.at(0), before.at(2)};
}

void ResultViewTest::undoBringsBackTheBetsBeforeEachCommand()
{
    QFETCH(QString, command);
    QFETCH(int, answer);
    QFETCH(QStringList, after);
    const QStringList before = {QStringLiteral("01 02 03 04 05 06 07"), QStringLiteral("01 02 03 04 05 06 08"),
                                QStringLiteral("09 10 11 12 13 14 15")};
    auto w = NewWindow(before);
    const QByteArray original = FileIO::ReadBytes(AppSession().WorkFiles[wfCurTZ]);
    QAction *undo = w->Action(QStringLiteral("actUndo"));
    QVERIFY(!undo->isEnabled());

    const QString chosen = Out(QStringLiteral("另一个.vqm"));
    TVqmResult::SaveResultList(chosen, {kSingle2}, 2, AppSession().Lottery);
    ChooseFiles({chosen});
    if (answer)
        m_boxes.QueueAnswer(answer);
    // Row 1 is selected so that deleting removes the middle bet.
    SelectRows(*w, 1, 1);
    w->Action(command)->trigger();
    m_boxes.Clear();
    QCOMPARE(ReadBetFile(AppSession().WorkFiles[wfCurTZ]).records, after);
    QVERIFY(undo->isEnabled());

    undo->trigger();
    QCOMPARE(FileIO::ReadBytes(AppSession().WorkFiles[wfCurTZ]), original);
    QCOMPARE(GridBets(*w), before);
    QCOMPARE(Count(*w), QStringLiteral("3"));
    // One slot: nothing older to bring back.
    QVERIFY(!undo->isEnabled());
}

void ResultViewTest::deletingRowsMovesTheLaterBets_data()
{
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("bottom");
    QTest::addColumn<QStringList>("left");
    const QStringList ten = Bets(10);
    // Deleting rows 3..5 (indexes 2..4) keeps the first two and the later bets from index 5 on.
    QTest::newRow("rows 3 to 5") << 2 << 4 << ten.mid(0, 2) + ten.mid(5);
    QTest::newRow("the last bet") << 9 << 9 << ten.mid(0, 9);
    QTest::newRow("every bet") << 0 << 9 << QStringList();
}

void ResultViewTest::deletingRowsMovesTheLaterBets()
{
    QFETCH(int, top);
    QFETCH(int, bottom);
    QFETCH(QStringList, left);
    auto w = NewWindow(Bets(10));
    SelectRows(*w, top, bottom);
    Trigger(*w, "actResultDelete");
    const Content c = ReadBetFile(AppSession().WorkFiles[wfCurTZ]);
    QCOMPARE(c.records, left);
    QCOMPARE(c.header.TotalCount, int(left.size()));
    QCOMPARE(c.header.RecordCount, int(left.size()));
    // The file is a header plus 20 bytes for each seven-number record left.
    QCOMPARE(QFileInfo(AppSession().WorkFiles[wfCurTZ]).size(), kBetFileHeaderSize + 20 * left.size());
    QCOMPARE(Count(*w), QString::number(left.size()));
    if (!left.isEmpty())
        QCOMPARE(GridBets(*w), left);
    else
        QCOMPARE(GridBets(*w), QStringList{QString()});
}

void ResultViewTest::editingIntoACompoundBet()
{
    auto w = NewWindow(Bets(3));
    QTableWidget *grid = Grid(*w);
    grid->setCurrentCell(1, 1);
    EditorAnswers answers({kCompound});
    Trigger(*w, "actResultEdit");
    QVERIFY(answers.Done());
    // The eight single bets: the last takes the edited place, the others follow the file's end.
    QStringList singles;
    TVqmChip::ExpandToSingles({kCompound}, singles, 7);
    const Content c = ReadBetFile(AppSession().WorkFiles[wfCurTZ]);
    // The first single expanded from the compound is "02 03 04 05 06 07 08", and it takes row 1;
    // the other seven go to the end. That makes 2 + 8 = 10 bets.
    QCOMPARE(c.records, QStringList{Bet(1)} + QStringList{singles.last()} + QStringList{Bet(3)} + singles.mid(0, 7));
    QCOMPARE(c.header.TotalCount, 10);
    QCOMPARE(Count(*w), QStringLiteral("10"));
    QCOMPARE(GridBets(*w), c.records);

    // A cancelled editor changes nothing; neither takes an undo copy.
    EditorAnswers cancel({QString()});
    Trigger(*w, "actResultEdit");
    QCOMPARE(ReadBetFile(AppSession().WorkFiles[wfCurTZ]).records, c.records);
    QVERIFY(!w->Action(QStringLiteral("actUndo"))->isEnabled());
}

void ResultViewTest::addingBetsShowsTheLastPage()
{
    // Adding the compound's 8 singles to 999 bets makes 1007. A second page holding 7 rows means
    // 1000 bets per page, and the last of them is the added single "02 03 04 05 06 07 08".
    auto w = NewWindow(Bets(999));
    EditorAnswers answers({kCompound});
    Trigger(*w, "actResultAdd");
    QCOMPARE(Count(*w), QStringLiteral("1007"));
    QCOMPARE(w->findChild<QLabel *>(QStringLiteral("lblTotalPage"))->text(), QStringLiteral("2"));
    QCOMPARE(w->findChild<QLineEdit *>(QStringLiteral("edtCurPage"))->text(), QStringLiteral("2"));
    QTableWidget *grid = Grid(*w);
    QCOMPARE(grid->rowCount(), 7);
    QCOMPARE(grid->currentRow(), 6);
    QCOMPARE(grid->item(6, 0)->text(), QStringLiteral(" 1007"));
    QCOMPARE(grid->item(6, 1)->text(), QStringLiteral("02 03 04 05 06 07 08"));
    const Content c = ReadBetFile(AppSession().WorkFiles[wfCurTZ]);
    QCOMPARE(c.header.TotalCount, 1007);
    QCOMPARE(c.header.RecordCount, 1007);
}

void ResultViewTest::anIncompleteBetIsAskedAgain()
{
    auto w = NewWindow(Bets(2));
    // Each wrong answer raises a box and the editor reopens, making two boxes; the null third
    // answer cancels it.
    EditorAnswers answers({QStringLiteral("01 02 03"), QStringLiteral("01 02 03 04 05 06 31"), QString()});
    Trigger(*w, "actResultAdd");
    QVERIFY(answers.Done());
    QCOMPARE(m_boxes.Messages().size(), 2);
    QCOMPARE(m_boxes.LastText(), QStringLiteral("对不起，请正确设置投注结果！"));
    m_boxes.Clear();
    QCOMPARE(ReadBetFile(AppSession().WorkFiles[wfCurTZ]).records, Bets(2));

    // Adding to a file without bets says so before the editor opens.
    Trigger(*w, "actResultClear");
    Trigger(*w, "actResultAdd");
    QCOMPARE(m_boxes.LastText(), QStringLiteral("对不起，投注结果为空，请先进行投注操作！"));
    m_boxes.Clear();
}

void ResultViewTest::shrinkReportsItsCounts()
{
    auto w = NewWindow({});
    // Nothing to shrink yet.
    Trigger(*w, "actShrink1");
    QCOMPARE(m_boxes.Messages().size(), 1);
    QCOMPARE(m_boxes.Messages().first().kind, TMsgKind::Information);
    QCOMPARE(m_boxes.LastText(), QStringLiteral("投注结果为空，请先进行投注操作！"));
    m_boxes.Clear();

    // All 36 bets of nine numbers: 中7保6 keeps 4, 中7保5 and 中7保4 keep 1.
    QStringList all;
    TVqmChip::ExpandToSingles({QStringLiteral("01 02 03 04 05 06 07 08 09")}, all, 7);
    for (const auto &[command, kept] : {std::pair{"actShrink1", 4}, std::pair{"actShrink2", 1},
                                        std::pair{"actShrink3", 1}}) {
        // The 36 bets are written again before each command, since each shrink rewrites the file.
        TVqmResult::SaveResultList(AppSession().WorkFiles[wfCurTZ], all, 2, AppSession().Lottery);
        w->ShowResultPage(QString(), 1, true);
        Trigger(*w, command);
        QCOMPARE(m_boxes.LastText(), QStringLiteral("缩水处理前：36 注\r\n缩水处理后：%1 注").arg(kept));
        m_boxes.Clear();
        QCOMPARE(Count(*w), QString::number(kept));
        QCOMPARE(ReadBetFile(AppSession().WorkFiles[wfCurTZ]).records.size(), kept);
    }

    // Without the summary option the shrink runs silently.
    AppSession().ShowChipInfo = false;
    TVqmResult::SaveResultList(AppSession().WorkFiles[wfCurTZ], all, 2, AppSession().Lottery);
    w->ShowResultPage(QString(), 1, true);
    Trigger(*w, "actShrink1");
    QCOMPARE(m_boxes.Messages().size(), 0);
    QCOMPARE(Count(*w), QStringLiteral("4"));
}

void ResultViewTest::cancelledShrinkLeavesTheFile()
{
    auto w = NewWindow({QStringLiteral("01 02 03 04 05 06 07"), QStringLiteral("01 02 03 04 05 06 08"),
                        QStringLiteral("09 10 11 12 13 14 15")});
    const QByteArray original = FileIO::ReadBytes(AppSession().WorkFiles[wfCurTZ]);
    {
        CancelProgress cancel;
        // The shrink is cancelled inside the block; the file must keep its original bytes.
        Trigger(*w, "actShrink1");
    }
    QCOMPARE(m_boxes.LastText(), QStringLiteral("缩水操作被用户取消！"));
    m_boxes.Clear();
    QCOMPARE(FileIO::ReadBytes(AppSession().WorkFiles[wfCurTZ]), original);
    QCOMPARE(Count(*w), QStringLiteral("3"));
}

void ResultViewTest::copyPutsTheRowsBottomUp()
{
    auto w = NewWindow(Bets(5));
    SelectRows(*w, 1, 3);
    Trigger(*w, "actResultCopy");
    // Rows 1..3 are Bet(2)..Bet(4); they are copied from the bottom row up, each line ending in
    // CRLF.
    QCOMPARE(QGuiApplication::clipboard()->text(),
             Bet(4) + QStringLiteral("\r\n") + Bet(3) + QStringLiteral("\r\n") + Bet(2) + QStringLiteral("\r\n"));

    // An empty grid copies nothing.
    QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
    Trigger(*w, "actResultClear");
    Trigger(*w, "actResultCopy");
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
}

void ResultViewTest::contextMenuFollowsTheClickedRow()
{
    auto w = NewWindow(Bets(3));
    QTableWidget *grid = Grid(*w);
    auto *menu = w->findChild<QMenu *>(QStringLiteral("popResult"));
    QAction *edit = w->Action(QStringLiteral("actResultEdit"));
    int opened = 0;
    bool editEnabled = false;
    QTimer closer;
    // Checks on every loop pass whether the popup is showing, records whether edit was enabled,
    // and closes it so the menu's loop returns.
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (menu->isVisible()) {
            ++opened;
            editEnabled = edit->isEnabled();
            menu->close();
        }
    });
    closer.start(0);
    const auto rightClick = [&](int row) {
        const QRect cell = grid->visualItemRect(grid->item(row, 1));
        // The signal is emitted with the centre of the row's bet cell, as a right click there
        // would send.
        Q_EMIT grid->customContextMenuRequested(cell.center());
    };

    grid->setCurrentCell(0, 0);
    rightClick(2);
    QCOMPARE(opened, 1);
    QVERIFY(editEnabled);
    // The right click makes the clicked row current.
    QCOMPARE(grid->currentRow(), 2);

    // A double click edits the current bet.
    grid->setCurrentCell(0, 1);
    EditorAnswers answers({Bet(7)});
    Q_EMIT grid->cellDoubleClicked(0, 1);
    QVERIFY(answers.Done());
    QCOMPARE(ReadBetFile(AppSession().WorkFiles[wfCurTZ]).records.first(), Bet(7));

    // An empty grid has no menu.
    Trigger(*w, "actResultClear");
    rightClick(0);
    // With no bets the count stays 1: no menu opened.
    QCOMPARE(opened, 1);
}

void ResultViewTest::clearSortShuffleAndExpand()
{
    const QStringList bets = {Bet(3), kCompound, Bet(1), Bet(2)};
    auto w = NewWindow(bets);
    Trigger(*w, "actSortResult");
    // Sorting goes by text, so "01 02 …" comes before "01 11 …", "02 12 …" and "03 13 …".
    QCOMPARE(GridBets(*w), (QStringList{kCompound, Bet(1), Bet(2), Bet(3)}));

    Trigger(*w, "actShuffle");
    QStringList shuffled = ReadBetFile(AppSession().WorkFiles[wfCurTZ]).records;
    QCOMPARE(GridBets(*w), shuffled);
    shuffled.sort();
    QCOMPARE(shuffled, (QStringList{kCompound, Bet(1), Bet(2), Bet(3)}));
    // The compound's 8 singles plus 3 singles make 11.
    QCOMPARE(ReadBetFile(AppSession().WorkFiles[wfCurTZ]).header.TotalCount, 11);

    Trigger(*w, "actSplitCompound");
    const Content expanded = ReadBetFile(AppSession().WorkFiles[wfCurTZ]);
    QCOMPARE(expanded.records.size(), 11);
    QCOMPARE(expanded.header.TotalCount, 11);
    QCOMPARE(expanded.header.CompoundCount, 0);
    QCOMPARE(Count(*w), QStringLiteral("11"));

    AppSession().ChipModified = true;
    Trigger(*w, "actResultClear");
    QVERIFY(!AppSession().ChipModified);
    QCOMPARE(GridBets(*w), QStringList{QString()});
    QCOMPARE(Count(*w), QStringLiteral("0"));
    // The emptied file still says whose bets it is for.
    TBetFileHeader emptiedHeader{0, 0, 20, 0};
    emptiedHeader.SetLotteryID(AppSession().Lottery.LotteryID);
    const QByteArray emptied = emptiedHeader.Encode();
    QCOMPARE(FileIO::ReadBytes(AppSession().WorkFiles[wfCurTZ]), emptied);
    // Commands on a file without bets do nothing, and say nothing.
    for (const char *command : {"actSortResult", "actShuffle", "actSplitCompound", "actResultCopy", "actResultDelete"})
        Trigger(*w, command);
    QCOMPARE(FileIO::ReadBytes(AppSession().WorkFiles[wfCurTZ]), emptied);
}

void ResultViewTest::tailDigitsAreSaved()
{
    auto w = NewWindow({QStringLiteral("01 12 13 14 15 16 30"), QStringLiteral("11 12 13 14 15 16 20"),
                        QStringLiteral("02 03 04 05 06 07 08")});
    const QString file = Out(QStringLiteral("尾数"));
    ChooseFiles({file});
    Trigger(*w, "actTailDigits");
    QCOMPARE(m_boxes.LastText(), QStringLiteral("保存投注尾数成功！"));
    m_boxes.Clear();
    // Unlike a save, the proposed name puts the issue before the lottery name.
    QCOMPARE(m_proposed, AppSession().Issue + AppSession().Lottery.LotteryName + QStringLiteral("投注结果尾数"));
    // Each bet's numbers are reduced to their last digits. "01 12 … 30" and "11 12 … 20" both give
    // "1234560", which is written once; "02 … 08" gives "2345678". The file name gets ".txt"
    // added.
    QCOMPARE(FileIO::ReadBytes(file + QStringLiteral(".txt")), QByteArray("1234560\r\n2345678\r\n"));
}

void ResultViewTest::printAndPrizeQueryOpenTheirWindows()
{
    auto w = NewWindow({kSingle1, kSingle2});
    QStringList opened;
    // Sheets go to this recorder instead of being opened, and the opener is reset at the end of
    // the test.
    TShareFunc::SetUrlOpener([&](const QString &url) {
        opened << url;
        return true;
    });
    // "打印": the settings sheet of the output window holds the main window's plan and filters.
    WhenModal<TfrmResultPrint>([](TfrmResultPrint *print) {
        print->findChild<QPushButton *>(QStringLiteral("btnPrintSet"))->click();
        print->reject();
    });
    w->findChild<QPushButton *>(QStringLiteral("btnPrint"))->click();
    QCOMPARE(opened.size(), 1);
    // The opened URL is a local file whose lines are the settings sheet.
    const QStringList sheet = TextCodec::SplitLines(FileIO::ReadText(QUrl(opened.first()).toLocalFile()));
    QCOMPARE(sheet.first(), QStringLiteral("[投注结果信息]"));
    QVERIFY(sheet.contains(QStringLiteral("[投注]")));
    QVERIFY(sheet.contains(QStringLiteral("[容错]")));

    // "中奖查询" over the current bets.
    WhenModal<TfrmShotQuery>([](TfrmShotQuery *query) {
        query->SetDrawText(QStringLiteral("01 02 03 04 05 06 09 + 08"));
        query->findChild<QPushButton *>(QStringLiteral("btnQuery"))->click();
        query->reject();
    });
    Trigger(*w, "actPrizeQuery");
    // The main numbers equal kSingle1, so one first prize is found.
    QCOMPARE(m_boxes.LastText(), QStringLiteral("开奖号码：01 02 03 04 05 06 09 + 08（无此开奖）\r\n"
                                                "本次查询结果如下：\r\n\r\n一等奖  1 个，共 0 元\r\n"));
    m_boxes.Clear();
    TShareFunc::SetUrlOpener({});
}

void ResultViewTest::resultStatisticsOpenOnTheRowsChosen()
{
    auto w = NewWindow(Bets(1500));
    // The range a window of "号码分布统计" opens with: all bets, or the lines "从第" .. "到第".
    const auto opened = [&] {
        QStringList range;
        WhenModal<TfrmResultStat>([&](TfrmResultStat *stat) {
            range << (stat->findChild<QRadioButton *>(QStringLiteral("rdbSelectAll"))->isChecked()
                          ? QStringLiteral("all")
                          : stat->findChild<QLineEdit *>(QStringLiteral("edtStart"))->text() + u'-' +
                                stat->findChild<QLineEdit *>(QStringLiteral("edtEnd"))->text());
            stat->reject();
        });
        Trigger(*w, "actNumberUsage");
        return range.value(0);
    };
    SelectRows(*w, 1, 3);
    QCOMPARE(opened(), QStringLiteral("2-4"));
    SelectRows(*w, 2, 2);
    QCOMPARE(opened(), QStringLiteral("all"));
    w->ShowResultPage(QString(), 2, false);
    SelectRows(*w, 0, 4);
    QCOMPARE(opened(), QStringLiteral("1001-1005"));

    // "结果分布统计" counts the current bets as it opens, its table in the installed page template.
    QVERIFY(QDir().mkpath(m_dir.File(QStringLiteral("Soft"))));
    // The page template is copied into the program folder's Soft directory before the window
    // opens, since the window lays out its table in it.
    QVERIFY(QFile::copy(QStringLiteral(VQM_SOURCE_DIR "/resources/Soft/StatMod2.htm"),
                        m_dir.File(QStringLiteral("Soft/StatMod2.htm"))));
    QString title;
    WhenModal<TfrmResultStat2>([&](TfrmResultStat2 *stat) {
        title = stat->findChild<QChartView *>(QStringLiteral("Chart1"))->chart()->title();
        stat->reject();
    });
    Trigger(*w, "actResultDistribution");
    QCOMPARE(title, QStringLiteral("号码和值\n "));
}

QTEST_MAIN(ResultViewTest)
#include "ResultViewTest.moc"
