// The windows of 定位过滤 and of 交集滤除/交集保留: their lines built and loaded, imports of small
// bet files, templates of past draws (the fixture draws of lottery 1) and the edit of a filter
// through its window.

#include "AppGlobals.h"
#include "ChipCodeFrame.h"
#include "ChipSingleFrame.h"
#include "ConditionWindowTest.h"
#include "FileIO.h"
#include "FilterContext.h"
#include "FilterFactory.h"
#include "Filter_Free.h"
#include "Filter_Intersection.h"
#include "ModalDialogs.h"
#include "TestSupport.h"
#include "VqmResult.h"
#include "dmLottery.h"
#include "frmFltFree.h"
#include "frmFltIntersection.h"
#include "frmHisCond.h"
#include "AppGlobals.h"
#include "Session.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QtTest>

// Each slot builds its own window. Choose answers the file dialogs and m_boxes records the
// messages.
class FltFreeIntersectionTest : public ConditionWindowTest
{
    Q_OBJECT
private Q_SLOTS:
    void freeWindowBuildsAndLoadsLines();
    void freeImport_data();
    void freeImport();
    void freeHistoryAppendsTemplates();
    void intersectionWindowBuildsAndLoadsLines();
    void intersectionImport();
    void editOpensTheWindowOfEachName_data();
    void editOpensTheWindowOfEachName();

private:
    // The chooser of the next file dialogs answers File.
    void Choose(const QString &file)
    {
        // Installs a chooser that ignores its arguments and returns file. It stays in force until
        // the next call replaces it.
        TfrmFileBase::SetFileChooser([file](bool, const QString &, const QString &, const QString &, int &) { return file; });
    }
};

namespace {

// A bet file whose header claims five records it does not hold.
QByteArray BrokenBetFile()
{
    // The file is these 32 header bytes alone, with no records after them.
    QByteArray header(32, '\0');
    header[0] = 5;
    header[4] = 5;
    header[8] = 20;
    return header;
}

// Reads the helpContext property of the window's btnHelp as an int.
int HelpContext(const QWidget *form)
{
    return ChildOf<QPushButton>(form, QStringLiteral("btnHelp"))->property("helpContext").toInt();
}

} // namespace

// A free line is "K|" or "D|" followed by seven two-character position templates, where '*'
// matches any digit.
void FltFreeIntersectionTest::freeWindowBuildsAndLoadsLines()
{
    TfrmFltFree form;
    QCOMPARE(form.windowTitle(), QStringLiteral("定位过滤"));
    QCOMPARE(HelpContext(&form), 447);
    // Seven positions of two digit lists for 七乐彩.
    QVERIFY(!form.fraChipSingleGw1->GwCombo(7)->isHidden());
    QVERIFY(form.fraChipSingleGw1->GwCombo(8)->isHidden());
    QVERIFY(form.radKeep->isChecked());
    for (QWidget *w : std::initializer_list<QWidget *>{form.btnHisFlt, form.SzcErrHelpBtn, form.btnBatFltAide, form.lblInfo})
        QVERIFY(w->isHidden());
    // The window starts on keep with every position "**".
    QCOMPARE(form.BuildLine(), QStringLiteral("K|** ** ** ** ** ** **"));

    const QString lines[] = {QStringLiteral("D|0* *5 12 ** ** ** 3*"), QStringLiteral("K|** ** ** ** ** ** 30")};
    for (const QString &line : lines) {
        form.LoadLine(line);
        QCOMPARE(form.BuildLine(), line);
    }
    // "d" is no delete line; a short template keeps the rest of the lists.
    form.LoadLine(QStringLiteral("d|1*"));
    QVERIFY(form.radKeep->isChecked());
    // Only the first position is read from the short template. Positions 2 to 7 keep what the
    // previous line loaded, which is why the last one is still 30.
    QCOMPARE(form.BuildLine(), QStringLiteral("K|1* ** ** ** ** ** 30"));
    form.LoadLine(QString()); // nothing for an empty line
    QCOMPARE(form.BuildLine(), QStringLiteral("K|1* ** ** ** ** ** 30"));
    form.radDelete->setChecked(true);
    // btnAllTotal resets every position to "**" and leaves the delete choice as it is.
    form.btnAllTotal->click();
    QCOMPARE(form.BuildLine(), QStringLiteral("D|** ** ** ** ** ** **"));
    form.btnAdd->click();
    QCOMPARE(form.Lines, QStringList{QStringLiteral("D|** ** ** ** ** ** **")});
    // CreateFilter yields a TFreeFilter.
    QVERIFY(dynamic_cast<TFreeFilter *>(form.CreateFilter().get()));
}

void FltFreeIntersectionTest::freeImport_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QStringList>("bets");
    QTest::addColumn<bool>("keep");
    QTest::addColumn<QStringList>("lines");
    // Text import: the blank line is skipped, a run of digits becomes one "*d" per position
    // ("3507" gives *3 *5 *0 *7), and a nine-number line keeps its first seven.
    QTest::newRow("text of bets and digits")
        << "bets.txt" << QStringList{"01 02 03 04 05 06 07", "", "3507", "12", "01 02 03 04 05 06 07 08 09"} << true
        << QStringList{"K|01 02 03 04 05 06 07", "K|*3 *5 *0 *7 ** ** **", "K|*1 *2 ** ** ** ** **",
                       "K|01 02 03 04 05 06 07"};
    // A compound bet also keeps only its first seven numbers. With keep false, the lines are D
    // lines.
    QTest::newRow("bet file with a compound bet")
        << "bets.vqm" << QStringList{"01 02 03 04 05 06 07", "11 12 13 14 15 16 17 18"} << false
        << QStringList{"D|01 02 03 04 05 06 07", "D|11 12 13 14 15 16 17"};
}

void FltFreeIntersectionTest::freeImport()
{
    QFETCH(QString, fileName);
    QFETCH(QStringList, bets);
    QFETCH(bool, keep);
    QFETCH(QStringList, lines);
    // The text file is written in GBK with CRLF lines. The bet file is written in binary for the
    // session's lottery.
    const QString file = m_folders->ProgramFile(fileName);
    if (fileName.endsWith(QStringLiteral(".txt")))
        FileIO::WriteTextGbk(file, bets.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    else
        QVERIFY(TVqmResult::WriteBinaryList(file, bets, AppSession().Lottery));
    TfrmFltFree form;
    form.Lines << QStringLiteral("K|** ** ** ** ** ** 3*");
    (keep ? form.radKeep : form.radDelete)->setChecked(true);
    Choose(file);
    form.RzButton2->click();
    // Imported lines are appended after the existing ones.
    QCOMPARE(form.Lines, QStringList{QStringLiteral("K|** ** ** ** ** ** 3*")} + lines);
    // After an import no line is selected.
    QCOMPARE(form.SelectedIndex(), -1);

    // A file that does not read adds nothing and says so; a missing file does nothing.
    FileIO::WriteBytesAtomic(m_folders->ProgramFile(QStringLiteral("broken.vqm")), BrokenBetFile());
    Choose(m_folders->ProgramFile(QStringLiteral("broken.vqm")));
    form.RzButton2->click();
    // The message starts with a fixed text and the file's path. The detail after it is not
    // checked.
    QVERIFY(m_boxes->Texts().startsWith(QStringLiteral("对不起，打开文件失败！\r\n投注文件 %1 已损坏：")
                                            .arg(m_folders->ProgramFile(QStringLiteral("broken.vqm")))));
    m_boxes->Clear();
    Choose(m_folders->ProgramFile(QStringLiteral("missing.txt")));
    form.RzButton2->click();
    // The missing file leaves the list at its earlier size.
    QCOMPARE(form.Lines.size(), lines.size() + 1);
}

void FltFreeIntersectionTest::freeHistoryAppendsTemplates()
{
    // Uses the fixture lottery's draws, with two issues by default, so the generator lists two
    // draws.
    UseFixtureLottery();
    SysDefaultIssues = 2;

    TfrmFltFree form;
    // The E| line is held apart from Lines and stays in GetCondition.
    form.SetCondition(QStringLiteral("E|0-1\r\nK|** ** ** ** ** ** 3*"));
    form.radDelete->setChecked(true);
    WhenModal<TfmHisCondDisComb>([](TfmHisCondDisComb *generator) {
        // The generator's Param takes its prefix from the window's delete choice.
        QCOMPARE(generator->Param, QStringLiteral("D|"));
        auto *draws = ChildOf<QTreeWidget>(generator, QStringLiteral("lvwRec"));
        QCOMPARE(draws->topLevelItemCount(), 2);
        for (int row = 0; row < 2; ++row)
            draws->topLevelItem(row)->setCheckState(0, Qt::Checked);
        // Clicks lblAllSel inside ShotCount21 before the filter lines are created.
        ChildOf<QPushButton>(ChildOf<QWidget>(generator, QStringLiteral("ShotCount21")), QStringLiteral("lblAllSel"))->click();
        ChildOf<QPushButton>(generator, QStringLiteral("btnCreateFlt"))->click();
        ChildOf<QPushButton>(generator, QStringLiteral("btnOK"))->click();
    });
    form.RzButton1->click();
    // Each ticked draw is appended as a D line of its full numbers.
    QCOMPARE(form.Lines, (QStringList{QStringLiteral("K|** ** ** ** ** ** 3*"), QStringLiteral("D|03 07 12 19 25 28 29"),
                                      QStringLiteral("D|01 05 09 12 18 27 30")}));
    QVERIFY(form.GetCondition().startsWith(QStringLiteral("E|0-1\r\n")));

    // Cancelled: the condition stays as it was.
    WhenModal<TfmHisCondDisComb>([](TfmHisCondDisComb *generator) { generator->reject(); });
    form.RzButton1->click();
    QCOMPARE(form.Lines.size(), 3);
}

// The help context follows the window title: 交集保留 gives 450, while 交集过滤 and 交集滤除 both give 449.
void FltFreeIntersectionTest::intersectionWindowBuildsAndLoadsLines()
{
    TfrmFltIntersection form;
    QCOMPARE(form.windowTitle(), QStringLiteral("交集过滤"));
    QCOMPARE(HelpContext(&form), 449);
    form.setWindowTitle(QStringLiteral("交集保留"));
    QCOMPARE(HelpContext(&form), 450);
    form.setWindowTitle(QStringLiteral("交集滤除"));
    QCOMPARE(HelpContext(&form), 449);
    for (QWidget *w : std::initializer_list<QWidget *>{form.btnHisFlt, form.SzcErrHelpBtn, form.btnBatFltAide})
        QVERIFY(w->isHidden());
    QCOMPARE(form.lblInfo->text(), QStringLiteral("注：跟以上投注相同的注将被滤除"));

    // Fewer numbers than a bet make no line.
    form.LoadLine(QStringLiteral("01 02 03 04 05 06"));
    QCOMPARE(form.BuildLine(), QString());
    // A line of six numbers makes BuildLine return an empty string and show a message.
    QCOMPARE(m_boxes->Texts(), QStringLiteral("对不起，交集复式号码个数不能少于单式投注号码个数！"));
    m_boxes->Clear();
    // btnAdd fails the same way and adds nothing. Its message is cleared as well.
    form.btnAdd->click();
    QVERIFY(form.Lines.isEmpty());
    m_boxes->Clear();

    form.LoadLine(QStringLiteral("01 05 09 13 17 21 25 29"));
    // An eight-number compound is kept whole in its line.
    QCOMPARE(form.BuildLine(), QStringLiteral("01 05 09 13 17 21 25 29"));
    form.btnAdd->click();
    form.btnCodeAll->click();
    // btnCodeAll selects all 30 numbers and btnCodeClear selects none.
    QCOMPARE(form.fraChipCode1->SelectedCount(), 30);
    form.btnCodeClear->click();
    QCOMPARE(form.fraChipCode1->SelectedCount(), 0);
    form.LoadLine(QString()); // nothing for an empty line
    QCOMPARE(form.fraChipCode1->SelectedCount(), 0);
    form.SelectRows({0});
    // Clicking row 0 loads its line back into the code frame.
    form.lstFilterClick();
    QCOMPARE(form.fraChipCode1->GetCodeText(), QStringLiteral("01 05 09 13 17 21 25 29"));
    // The tolerance assistant's filter deletes, in either window.
    const std::unique_ptr<TFilter> filter = form.CreateFilter();
    // Even under the title 交集滤除, CreateFilter returns a delete filter and never a keep filter.
    QVERIFY(dynamic_cast<TIntersectDeleteFilter *>(filter.get()) && !dynamic_cast<TIntersectKeepFilter *>(filter.get()));
}

void FltFreeIntersectionTest::intersectionImport()
{
    // Singles and a compound bet in one bet file: the singles' records are padded.
    const QString file = m_folders->ProgramFile(QStringLiteral("list.vqm"));
    QVERIFY(TVqmResult::WriteBinaryList(file, {QStringLiteral("01 02 03 04 05 06 07"),
                                               QStringLiteral("11 12 13 14 15 16 17 18 19")},
                                        AppSession().Lottery));
    TfrmFltIntersection form;
    form.Lines << QStringLiteral("21 22 23 24 25 26 27");
    Choose(file);
    form.btnLoadFile->click();
    // Intersection lines hold plain numbers with no K| or D| prefix, and the nine-number compound
    // is kept whole.
    QCOMPARE(form.Lines, (QStringList{QStringLiteral("21 22 23 24 25 26 27"), QStringLiteral("01 02 03 04 05 06 07"),
                                      QStringLiteral("11 12 13 14 15 16 17 18 19")}));
    QCOMPARE(form.SelectedIndex(), -1);
    // The imported lines prepare, the single bet a member as the compound's.
    TIntersectDeleteFilter f;
    // GetWholeCondition gives the full condition that a filter prepares from.
    f.Condition = form.GetWholeCondition();
    QVERIFY(f.PrepareFresh(CurrentFilterContext(AppSession(), dmLottery)));
    // Two seven-number lines count one bet each, and the nine-number compound expands to C(9,7) =
    // 36 bets: 1 + 1 + 36 = 38.
    QCOMPARE(f.Bets.Count(), 1 + 1 + 36);
    // Calc gives 1 for the draw that equals the imported single.
    QCOMPARE(f.Calc(QStringLiteral("01 02 03 04 05 06 07")), 1);

    FileIO::WriteBytesAtomic(m_folders->ProgramFile(QStringLiteral("broken.vqm")), BrokenBetFile());
    Choose(m_folders->ProgramFile(QStringLiteral("broken.vqm")));
    form.btnLoadFile->click();
    QVERIFY(m_boxes->Texts().startsWith(QStringLiteral("对不起，打开文件失败！\r\n投注文件 %1 已损坏：")
                                            .arg(m_folders->ProgramFile(QStringLiteral("broken.vqm")))));
    m_boxes->Clear();
    // The broken file leaves the three lines as they were.
    QCOMPARE(form.Lines.size(), 3);
}

// Gives, for each name, the info label and help context its window must show.
void FltFreeIntersectionTest::editOpensTheWindowOfEachName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("info");
    QTest::addColumn<int>("help");
    QTest::newRow("交集滤除") << "交集滤除" << "注：跟以上投注相同的注将被滤除" << 449;
    QTest::newRow("交集保留") << "交集保留" << "注：跟以上投注相同的注将被保留" << 450;
}

void FltFreeIntersectionTest::editOpensTheWindowOfEachName()
{
    QFETCH(QString, name);
    QFETCH(QString, info);
    QFETCH(int, help);
    TFilterFactory set;
    TFilter *filter = set.CreateByName(name);
    QVERIFY(filter);
    // The E| header line stays out of the window's list.
    filter->Condition = QStringLiteral("E|0-0\r\n01 02 03 04 05 06 07 08");
    WhenModal<TfrmFltIntersection>([&](TfrmFltIntersection *form) {
        QCOMPARE(form->windowTitle(), name);
        QCOMPARE(form->lblInfo->text(), info);
        QCOMPARE(HelpContext(form), help);
        QCOMPARE(form->Lines, QStringList{QStringLiteral("01 02 03 04 05 06 07 08")});
        form->LoadLine(QStringLiteral("21 22 23 24 25 26 27"));
        form->btnAdd->click();
        ChildOf<QPushButton>(form, QStringLiteral("btnOK"))->click();
    });
    QVERIFY(filter->Edit());
    // Confirming appends the added line, and every line ends in CRLF.
    QCOMPARE(filter->Condition, QStringLiteral("E|0-0\r\n01 02 03 04 05 06 07 08\r\n21 22 23 24 25 26 27\r\n"));

    // 定位过滤 through its window as well.
    TFilter *free = set.CreateByName(QStringLiteral("定位过滤"));
    free->Condition = QStringLiteral("K|** *5 ** ** ** ** **");
    WhenModal<TfrmFltFree>([](TfrmFltFree *form) {
        QCOMPARE(form->windowTitle(), QStringLiteral("定位过滤"));
        QCOMPARE(form->Lines, QStringList{QStringLiteral("K|** *5 ** ** ** ** **")});
        ChildOf<QPushButton>(form, QStringLiteral("btnClose"))->click();
    });
    // Closing with btnClose makes Edit return false and leaves the condition exactly as it was,
    // with no CRLF added.
    QVERIFY(!free->Edit());
    QCOMPARE(free->Condition, QStringLiteral("K|** *5 ** ** ** ** **"));
}

QTEST_MAIN(FltFreeIntersectionTest)
#include "FltFreeIntersectionTest.moc"
