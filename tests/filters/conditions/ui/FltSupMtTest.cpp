// The window of "超级媒体过滤": rows from super-media files, bet files, the draw database and the
// draw history; the editors writing into the selected rows; the check; range steps; templates in
// the file the media statistics write; the batch page's list files.

#include "AppPath.h"
#include "AppGlobals.h"
#include "ConditionWindowTest.h"
#include "FileBaseForm.h"
#include "FileIO.h"
#include "Filter_SupMT.h"
#include "FltSupMtForm.h"
#include "ModalDialogs.h"
#include "SelectModForm.h"
#include "TextCodec.h"
#include "TestSupport.h"
#include "ZcMedia.h"
#include "dmLottery.h"
#include "unt_IniFile.h"
#include "unt_ShareFunc.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

// The window's control of that name.
template <class T>
T *Get(const QObject *window, const char *name)
{
    // Looks a control up by its Latin-1 object name through ChildOf, so the tests can reach
    // controls that the window does not expose as members.
    return ChildOf<T>(window, QString::fromLatin1(name));
}

// Drives TfrmFltSupMt through its named actions and controls. File dialogs are answered by a
// replaced chooser, and message boxes by the base fixture's m_boxes, which records texts and plays
// back queued answers.
class FltSupMtTest : public ConditionWindowTest
{
    Q_OBJECT
private Q_SLOTS:
    void lsmFileLoadsAndSavesBackByteForByte();
    void betFilesAndMissingFiles();
    void conditionRoundTrip_data();
    void conditionRoundTrip();
    void toleranceBoxesFollowEachOther();
    void editorsWriteIntoTheSelectedRows();
    void textsThatWouldSplitALineAreRefused();
    void checkStopsAtTheFirstFaultyRow_data();
    void checkStopsAtTheFirstFaultyRow();
    void rangeStepsStayWithin0And13_data();
    void rangeStepsStayWithin0And13();
    void sortsByBetsAndByName();
    void databaseSaveReplacesTheIssuesRowsOfTheSameMedia();
    void databaseAndDrawHistoryFillTheRows();
    void templatesAppliedExportedAndImported();
    void batchListFiles();

private:
    // The next file dialog answers Answer and records its filter, folder and proposed name.
    void AnswerFileDialog(const QString &answer)
    {
        // Replaces the window's file chooser for the next dialog. m_dialog records four items:
        // "save" or "open", the filter, the folder and the proposed name. The tests read them as
        // value(1), value(2) and value(3).
        TfrmFileBase::SetFileChooser([this, answer](bool save, const QString &filter, const QString &dir,
                                                   const QString &fileName, int &) {
            m_dialog = {save ? QStringLiteral("save") : QStringLiteral("open"), filter, dir, fileName};
            return answer;
        });
    }
    static QStringList Rows(const TfrmFltSupMt &form) { return form.MediaLines(); }
    // Ends every row with ";", which is the same shape GetCondition writes, so LoadCondition reads
    // the rows as one condition.
    static void LoadLines(TfrmFltSupMt &form, const QStringList &lines)
    {
        QString text;
        for (const QString &line : lines)
            text += line + u';';
        form.LoadCondition(text);
    }
    static QTreeWidgetItem *Row(const TfrmFltSupMt &form, int i) { return Get<QTreeWidget>(&form, "lvwMT")->topLevelItem(i); }
    static QString Status(const TfrmFltSupMt &form) { return Get<QStatusBar>(&form, "StatusBar1")->currentMessage(); }

    // The tests clear m_dialog before an action to prove that no file dialog opened.
    QStringList m_dialog;
};

namespace {

// A row holds: the Y or N flag, the media name, the forecast, the match range, the tolerance
// range, the keep or delete word, and a trailing "|". Y rows are the ones the status bar counts as
// selected.
const QString kLine1 = QStringLiteral("Y|彩民周刊|01 05 09 13 17 21 25 29|3-5|1-6|保留|");
const QString kLine2 = QStringLiteral("N|体坛导报|02 04 06|0-1|0-2|删除|");
const QString kLine3 = QStringLiteral("Y|足彩310|03 07 11|1-2|0-3|保留|");

// Picks Name in the next template dialog, or cancels it when Name is empty.
void PickTemplate(const QString &name, QStringList *offered = nullptr)
{
    // Answers the next template dialog. It first records every offered template name when offered
    // is given. A name that is not offered fails the running test through QVERIFY inside the
    // handler.
    WhenModal<TfrmSelectMod>([name, offered](TfrmSelectMod *dialog) {
        if (offered)
            for (int i = 0; i < dialog->lstMod->count(); ++i)
                *offered << dialog->lstMod->item(i)->text();
        if (name.isEmpty()) {
            dialog->btnClose->click();
            return;
        }
        const QList<QListWidgetItem *> found = dialog->lstMod->findItems(name, Qt::MatchExactly);
        QVERIFY(!found.isEmpty());
        dialog->lstMod->setCurrentItem(found.first());
        dialog->btnOK->click();
    });
}

} // namespace

void FltSupMtTest::lsmFileLoadsAndSavesBackByteForByte()
{
    const QString file = m_folders->ProgramFile(QStringLiteral("媒体.lsm"));
    // The file starts with the "E" and "S" tolerance lines, followed by the three media rows.
    SupMediaFile::Save(file, {QStringLiteral("E|0-1"), QStringLiteral("S|0-0"), kLine1, kLine2, kLine3});
    TfrmFltSupMt form;
    AnswerFileDialog(file);
    form.Action(QStringLiteral("actLoadFile"))->trigger();
    // The filter is passed to the chooser as "|"-separated pairs of description and pattern.
    QCOMPARE(m_dialog.value(1), QStringLiteral("超级媒体文件(*.lsm)|*.lsm|投注结果文件(*.vqm)|*.vqm"));
    QCOMPARE(m_dialog.value(2), AppPath::AccountDataDir() + QStringLiteral("/Data/mt/"));
    // The default folder exists by the time the chooser is asked, so the load action must create
    // it.
    QVERIFY(QFileInfo(m_dialog.value(2)).isDir());
    QCOMPARE(Rows(form), (QStringList{kLine1, kLine2, kLine3}));
    // Of three rows, two carry Y, which makes the count two selected.
    QCOMPARE(Status(form), QStringLiteral("媒体总数：3  选择数：2"));
    QCOMPARE(form.windowTitle(), QStringLiteral("超级媒体过滤(") + file + u')');
    QVERIFY(Get<QCheckBox>(&form, "chkCanErr")->isChecked());
    QCOMPARE(Get<QSpinBox>(&form, "edtCanErr2")->value(), 1);
    // "E|0-1" turns on the own tolerance with 1 as its upper box, and "S|0-0" turns on the
    // second-level tolerance.
    QVERIFY(Get<QCheckBox>(&form, "chkCanSupErr")->isChecked());
    QCOMPARE(form.GetCondition(), QStringLiteral("E|0-1;S|0-0;") + kLine1 + u';' + kLine2 + u';' + kLine3 + u';');

    AppSession().Issue = QStringLiteral("2004002");
    const QString copy = m_folders->ProgramFile(QStringLiteral("副本.lsm"));
    AnswerFileDialog(copy);
    form.Action(QStringLiteral("actSaveFile"))->trigger();
    // Saving proposes the session's current issue as the file name.
    QCOMPARE(m_dialog, (QStringList{QStringLiteral("save"), QStringLiteral("超级媒体文件(*.lsm)|*.lsm"), m_dialog.value(2),
                                    QStringLiteral("2004002")}));
    // Saving what was loaded writes the same bytes, tolerance lines included.
    QCOMPARE(FileIO::ReadBytes(copy), FileIO::ReadBytes(file));
    QCOMPARE(form.windowTitle(), QStringLiteral("超级媒体过滤(") + copy + u')');
    QCOMPARE(m_boxes->Texts(), QStringLiteral("用户定义过滤条件已经保存!"));
    m_boxes->Clear();

    // Without rows nothing is written and no dialog opens.
    form.Action(QStringLiteral("actDelAllMT"))->trigger();
    QCOMPARE(Status(form), QStringLiteral("媒体总数：0  选择数：0"));
    m_dialog.clear();
    form.Action(QStringLiteral("actSaveFile"))->trigger();
    QVERIFY(m_dialog.isEmpty());
    QCOMPARE(m_boxes->Texts(), QStringLiteral("对不起，请先设置过滤条件！"));
    m_boxes->Clear();
}

void FltSupMtTest::betFilesAndMissingFiles()
{
    const QString bets = m_folders->ProgramFile(QStringLiteral("bets.txt"));
    // The file is written as GBK text. Its second bet has eight numbers.
    FileIO::WriteTextGbk(bets, QStringLiteral("01 02 03 04 05 06 07\r\n01 02 03 04 05 06 08 09\r\n"));
    TfrmFltSupMt form;
    Get<QRadioButton>(&form, "rdbDelete")->setChecked(true);
    // Rows made from bets take the editors' current values: index 7 of the upper match box gives
    // "3-7", and the delete radio gives "删除".
    Get<QComboBox>(&form, "cbxZJNumMax")->setCurrentIndex(7);
    AnswerFileDialog(bets);
    form.Action(QStringLiteral("actLoadFile"))->trigger();
    const QStringList rows = Rows(form);
    QCOMPARE(rows.size(), 2);
    // contains is used because the test fixes only which rows appear, not their order.
    QVERIFY(rows.contains(QStringLiteral("Y|投注结果|01 02 03 04 05 06 07|3-7|1-6|删除|")));
    QVERIFY(rows.contains(QStringLiteral("Y|投注结果|01 02 03 04 05 06 08 09|3-7|1-6|删除|")));

    // A missing file and a damaged one leave the rows and the caption as they were.
    const QString caption = form.windowTitle();
    const QString missing = m_folders->ProgramFile(QStringLiteral("无.lsm"));
    AnswerFileDialog(missing);
    form.Action(QStringLiteral("actLoadFile"))->trigger();
    // The message names the missing path on a line after the reason.
    QCOMPARE(m_boxes->Texts(), QStringLiteral("指定的文件不存在，请检查！\r\n") + missing);
    const QString damaged = m_folders->ProgramFile(QStringLiteral("坏.vqm"));
    FileIO::WriteBytesAtomic(damaged, QByteArray("not a bet file at all"));
    AnswerFileDialog(damaged);
    m_boxes->Clear();
    form.Action(QStringLiteral("actLoadFile"))->trigger();
    // Only the start of the message is compared, because the damage reason that follows is not
    // fixed by this test.
    QVERIFY(m_boxes->Texts().startsWith(QStringLiteral("对不起，打开文件失败！\r\n投注文件 %1 已损坏：").arg(damaged)));
    QCOMPARE(m_boxes->Messages().first().caption, QStringLiteral("系统提示"));
    m_boxes->Clear();
    QCOMPARE(Rows(form), rows);
    QCOMPARE(form.windowTitle(), caption);
}

void FltSupMtTest::conditionRoundTrip_data()
{
    QTest::addColumn<QString>("condition");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("warning");
    const QString lines = kLine1 + u';' + kLine2 + u';';
    QTest::newRow("lines only") << lines << lines << QString();
    QTest::newRow("own tolerance") << QStringLiteral("E|2-3;") + lines << QStringLiteral("E|2-3;") + lines << QString();
    // Lower-case "e" and "s" are accepted and written back in upper case.
    QTest::newRow("both ranges, lower case") << QStringLiteral("e|0-1;s|1-2;") + lines
                                            << QStringLiteral("E|0-1;S|1-2;") + lines << QString();
    // A row with too few fields is dropped silently, with no warning.
    QTest::newRow("short lines dropped") << QStringLiteral("E|0-1;Y|a|1|1|1|;") + lines
                                         << QStringLiteral("E|0-1;") + lines << QString();
    // A "|" in the name gives the row an extra field. The row is refused with a warning counting
    // it, rather than being read with shifted fields.
    QTest::newRow("a name holding |") << QStringLiteral("Y|彩民|周刊|01 02 03|3-5|1-6|保留|;") + lines << lines
                                      << QStringLiteral("有 1 条媒体数据的名称或预测结果含有“|”、“;”或换行符，没有调入！");
    // A condition of only blanks gives an empty condition and no warning.
    QTest::newRow("empty") << QStringLiteral("  ") << QString() << QString();
}

void FltSupMtTest::conditionRoundTrip()
{
    QFETCH(QString, condition);
    QFETCH(QString, expected);
    QFETCH(QString, warning);
    TfrmFltSupMt form;
    form.LoadCondition(condition);
    QCOMPARE(form.GetCondition(), expected);
    QCOMPARE(m_boxes->Texts(), warning);
    m_boxes->Clear();

    // The same lines named by a super-media file.
    if (warning.isEmpty() && !expected.isEmpty()) {
        const QString file = m_folders->ProgramFile(QStringLiteral("条件.lsm"));
        // The ";" separators become CRLF so ConditionLines can split the text into the file's
        // lines. LoadCondition is then given the file's path in place of condition text.
        SupMediaFile::Save(file, ConditionLines(QString(expected).replace(u';', QStringLiteral("\r\n"))));
        TfrmFltSupMt fromFile;
        fromFile.LoadCondition(file);
        QCOMPARE(fromFile.GetCondition(), expected);
    }
}

void FltSupMtTest::toleranceBoxesFollowEachOther()
{
    TfrmFltSupMt form;
    QWidget *ui = &form;
    // The "E" and "S" lines turn both tolerances on, so the second-level boxes start enabled.
    form.LoadCondition(QStringLiteral("E|0-1;S|0-2;") + kLine1 + u';');
    QVERIFY(Get<QSpinBox>(ui, "edtCanSupErr1")->isEnabled());
    // The second-level box counts only while the own tolerance is on.
    Get<QCheckBox>(ui, "chkCanErr")->setChecked(false);
    QVERIFY(!Get<QCheckBox>(ui, "chkCanSupErr")->isEnabled());
    QVERIFY(!Get<QSpinBox>(ui, "edtCanErr1")->isEnabled());
    QVERIFY(!Get<QSpinBox>(ui, "edtCanSupErr2")->isEnabled());
    // With the own tolerance off, neither the "E" nor the "S" line is written, even though the
    // second-level box is still checked.
    QCOMPARE(form.GetCondition(), kLine1 + u';');
    Get<QCheckBox>(ui, "chkCanErr")->setChecked(true);
    Get<QCheckBox>(ui, "chkCanSupErr")->setChecked(false);
    // Turning off only the second-level tolerance drops just the "S" line.
    QVERIFY(!Get<QSpinBox>(ui, "edtCanSupErr1")->isEnabled());
    QCOMPARE(form.GetCondition(), QStringLiteral("E|0-1;") + kLine1 + u';');
}

void FltSupMtTest::editorsWriteIntoTheSelectedRows()
{
    TfrmFltSupMt form;
    QWidget *ui = &form;
    LoadLines(form, {kLine1, kLine2, kLine3});
    // Clicking a row shows it in the editors and writes nothing.
    Row(form, 1)->setSelected(true);
    QCOMPARE(Get<QComboBox>(ui, "cbxMTName")->currentText(), QStringLiteral("体坛导报"));
    QCOMPARE(Get<QLineEdit>(ui, "edtMT")->text(), QStringLiteral("02 04 06"));
    // Each range box's index equals the value it shows: "0-1" gives indexes 0 and 1, and the
    // tolerance upper 2 gives index 2.
    QCOMPARE(Get<QComboBox>(ui, "cbxZJNumMin")->currentIndex(), 0);
    QCOMPARE(Get<QComboBox>(ui, "cbxZJNumMax")->currentIndex(), 1);
    QCOMPARE(Get<QComboBox>(ui, "cbxZJErrorMax")->currentIndex(), 2);
    QVERIFY(Get<QRadioButton>(ui, "rdbDelete")->isChecked());
    // Three numbers make no bet, which gives 0 bets in the tooltip.
    QCOMPARE(Get<QTreeWidget>(ui, "lvwMT")->toolTip(), QStringLiteral("选择 3 个号码，共 0 注"));
    QCOMPARE(Rows(form), (QStringList{kLine1, kLine2, kLine3}));

    // Every editor writes its one value into every selected row.
    Row(form, 2)->setSelected(true);
    Get<QComboBox>(ui, "cbxZJNumMax")->setCurrentIndex(7);
    Get<QComboBox>(ui, "cbxZJErrorMin")->setCurrentIndex(2);
    Get<QRadioButton>(ui, "rdbKeep")->setChecked(true);
    Get<QComboBox>(ui, "cbxMTName")->setEditText(QStringLiteral("晚报"));
    // Each editor changes only its own field. The upper match becomes 7 in both rows. The lower
    // tolerance 2 gives "2-2" and "2-3". The name becomes 晚报 in both. Each row keeps its own
    // forecast and flag, because selecting row 2 did not rewrite the forecast editor.
    QCOMPARE(Rows(form), (QStringList{kLine1, QStringLiteral("N|晚报|02 04 06|0-7|2-2|保留|"),
                                      QStringLiteral("Y|晚报|03 07 11|1-7|2-3|保留|")}));

    // "添加媒体": a new checked row from the editors, selected alone.
    Get<QTreeWidget>(ui, "lvwMT")->clearSelection();
    Get<QComboBox>(ui, "cbxMTName")->setEditText(QStringLiteral("北京晚报"));
    form.Action(QStringLiteral("actAddMT"))->trigger();
    // The new row takes the forecast "02 04 06" still in the editor from row 1, along with the
    // current ranges and keep.
    QCOMPARE(Rows(form).last(), QStringLiteral("Y|北京晚报|02 04 06|0-7|2-2|保留|"));
    QCOMPARE(Get<QTreeWidget>(ui, "lvwMT")->selectedItems(), QList<QTreeWidgetItem *>{Row(form, 3)});
    QCOMPARE(Status(form), QStringLiteral("媒体总数：4  选择数：3"));

    form.Action(QStringLiteral("actClearSelect"))->trigger();
    QCOMPARE(Status(form), QStringLiteral("媒体总数：4  选择数：0"));
    form.Action(QStringLiteral("actSelectAll"))->trigger();
    QCOMPARE(Status(form), QStringLiteral("媒体总数：4  选择数：4"));
    Row(form, 1)->setSelected(true);
    // actClearSelect and actSelectAll change the Y flags, not the highlighted selection. Rows 1
    // and 3 are highlighted here, so those two are deleted and both survivors keep the Y set by
    // select all.
    form.Action(QStringLiteral("actDelSelMT"))->trigger();
    QCOMPARE(Rows(form), (QStringList{QStringLiteral("Y|彩民周刊|01 05 09 13 17 21 25 29|3-5|1-6|保留|"),
                                      QStringLiteral("Y|晚报|03 07 11|1-7|2-3|保留|")}));
}

void FltSupMtTest::textsThatWouldSplitALineAreRefused()
{
    TfrmFltSupMt form;
    QWidget *ui = &form;
    LoadLines(form, {kLine1});
    Row(form, 0)->setSelected(true);
    for (const QString &bad : {QStringLiteral("彩民|周刊"), QStringLiteral("彩民;周刊")}) {
        Get<QComboBox>(ui, "cbxMTName")->setEditText(bad);
        // A refused text brings the message at once. The name editor returns to the row's name and
        // the row stays unchanged.
        QCOMPARE(m_boxes->Texts(), QStringLiteral("对不起，媒体名称和预测结果中不能含有“|”、“;”或换行符！"));
        m_boxes->Clear();
        QCOMPARE(Get<QComboBox>(ui, "cbxMTName")->currentText(), QStringLiteral("彩民周刊"));
        QCOMPARE(Rows(form), QStringList{kLine1});
    }
    // IsLineText is the same test, reachable without a window: "|" fails, while an apostrophe is
    // allowed.
    QVERIFY(!TfrmFltSupMt::IsLineText(QStringLiteral("01 02|03")));
    QVERIFY(TfrmFltSupMt::IsLineText(QStringLiteral("O'Brien 周刊")));
}

void FltSupMtTest::checkStopsAtTheFirstFaultyRow_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("faulty");
    QTest::addColumn<QString>("message");
    const QString head = QStringLiteral("超级媒体过滤条件设置错误！\r\n");
    QTest::newRow("valid") << QStringList{kLine1, kLine2, kLine3} << -1
                           << QStringLiteral("恭喜，您的超级媒体过滤条件设置有效（条件合法、无重复媒体）！");
    // With kLine1 at rows 1 and 3, the first of the repeated rows is the one reported and
    // selected.
    QTest::newRow("repeated media") << QStringList{kLine2, kLine1, kLine3, kLine1} << 1
                                    << head + QStringLiteral("出错原因：过滤条件中包含重复媒体推荐数据！");
    // Row 1's forecast fails before the later repeat of kLine1 is reached, so the forecast error
    // is the one reported.
    QTest::newRow("bad forecast before the repeat")
        << QStringList{kLine2, QStringLiteral("Y|晚报|01 31|3-5|1-6|保留|"), kLine1, kLine1} << 1
        << head + QStringLiteral("01 31: 包含大于30的号码！");
    // The same media with another flag is another line.
    QTest::newRow("flag differs") << QStringList{kLine1, QString(kLine1).replace(0, 1, u'N')} << -1
                                  << QStringLiteral("恭喜，您的超级媒体过滤条件设置有效（条件合法、无重复媒体）！");
}

void FltSupMtTest::checkStopsAtTheFirstFaultyRow()
{
    QFETCH(QStringList, lines);
    QFETCH(int, faulty);
    QFETCH(QString, message);
    TfrmFltSupMt form;
    LoadLines(form, lines);
    form.Action(QStringLiteral("actCheck"))->trigger();
    QCOMPARE(m_boxes->Texts(), message);
    m_boxes->Clear();
    // The faulty row becomes the only selected row.
    if (faulty >= 0)
        QCOMPARE(Get<QTreeWidget>(&form, "lvwMT")->selectedItems(), QList<QTreeWidgetItem *>{Row(form, faulty)});

    // "确 定" closes only when the check passes.
    form.show();
    Get<QPushButton>(&form, "btnOK1")->click();
    // A failed check leaves Cancelled set and the window open; a passed check clears Cancelled and
    // closes it.
    QCOMPARE(form.Cancelled, faulty >= 0);
    QCOMPARE(form.isVisible(), faulty >= 0);
    m_boxes->Clear();
}

void FltSupMtTest::rangeStepsStayWithin0And13_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("match");
    QTest::addColumn<QString>("tolerance");
    // Rows before the step: match 0-13, tolerance 1-6.
    QTest::newRow("match lower -1") << "actMatchMinDec" << "0-13" << "1-6";
    QTest::newRow("match lower +1") << "actMatchMinInc" << "1-13" << "1-6";
    QTest::newRow("match upper +1") << "actMatchMaxInc" << "0-13" << "1-6";
    QTest::newRow("match upper -1") << "actMatchMaxDec" << "0-12" << "1-6";
    QTest::newRow("tolerance lower -1") << "actToleranceMinDec" << "0-13" << "0-6";
    QTest::newRow("tolerance lower +1") << "actToleranceMinInc" << "0-13" << "2-6";
    QTest::newRow("tolerance upper +1") << "actToleranceMaxInc" << "0-13" << "1-7";
    QTest::newRow("tolerance upper -1") << "actToleranceMaxDec" << "0-13" << "1-5";
}

void FltSupMtTest::rangeStepsStayWithin0And13()
{
    QFETCH(QString, action);
    QFETCH(QString, match);
    QFETCH(QString, tolerance);
    TfrmFltSupMt form;
    LoadLines(form, {QStringLiteral("Y|甲|01 02|0-13|1-6|保留|"), QStringLiteral("Y|乙|01 02|0-13|1-6|保留|")});
    // Only row 1 is selected, so row 0 must stay untouched.
    Row(form, 1)->setSelected(true);
    form.Action(action)->trigger();
    QCOMPARE(Rows(form), (QStringList{QStringLiteral("Y|甲|01 02|0-13|1-6|保留|"),
                                      QStringLiteral("Y|乙|01 02|%1|%2|保留|").arg(match, tolerance)}));

    // The upper bound of 0-0 does not go below 0 either.
    LoadLines(form, {QStringLiteral("Y|甲|01 02|0-0|13-13|保留|")});
    Row(form, 0)->setSelected(true);
    // On 0-0 neither match bound can go below 0. On 13-13 neither tolerance bound can go above 13.
    for (const char *name : {"actMatchMaxDec", "actMatchMinDec", "actToleranceMinInc", "actToleranceMaxInc"})
        form.Action(QString::fromLatin1(name))->trigger();
    QCOMPARE(Rows(form), QStringList{QStringLiteral("Y|甲|01 02|0-0|13-13|保留|")});
}

void FltSupMtTest::sortsByBetsAndByName()
{
    TfrmFltSupMt form;
    const QString big = QStringLiteral("Y|乙|01 02 03 04 05 06 07 08 09|3-5|1-6|保留|"); // 36 bets
    const QString one = QStringLiteral("Y|丙|01 02 03 04 05 06 07|3-5|1-6|保留|");        // 1 bet
    const QString eight = QStringLiteral("Y|甲|01 02 03 04 05 06 07 08|3-5|1-6|保留|");   // 8 bets
    LoadLines(form, {big, one, eight});
    form.Action(QStringLiteral("actSortByBets"))->trigger();
    // Ascending by bet count: 1, then 8, then 36.
    QCOMPARE(Rows(form), (QStringList{one, eight, big}));
    form.Action(QStringLiteral("actSortByName"))->trigger();
    // Character order: 丙 (U+4E19) < 乙 (U+4E59) < 甲 (U+7532).
    QCOMPARE(Rows(form), (QStringList{one, big, eight}));
}

void FltSupMtTest::databaseSaveReplacesTheIssuesRowsOfTheSameMedia()
{
    TdmLottery &db = UseFixtureDraws();
    AppSession().Issue = QStringLiteral("2004002");
    // Reads this issue's stored recommendations for lottery 1, ordered by media name, as name,
    // forecast and bet count.
    const auto stored = [&] {
        QStringList rows;
        TDbQuery q(db.conShare);
        q.OpenOrRaise(QStringLiteral("SELECT MediaName, Commend, FsCount FROM FL_MediaCommend WHERE LotteryID = 1 "
                                     "AND Issue = '2004002' ORDER BY MediaName"));
        for (; !q.Eof(); q.Next())
            rows << q.Field(0).toString() + u'|' + q.Field(1).toString() + u'|' + q.Field(2).toString();
        return rows;
    };
    TfrmFltSupMt form;
    LoadLines(form, {QStringLiteral("Y|O'Brien 周刊|01 02 03 04 05 06 07 08|3-5|1-6|保留|"),
                     QStringLiteral("N|晚报', 'x') --|01 02|0-1|0-2|删除|")});
    // IDYES answers the confirmation that the save asks first. Texts joins the question and the
    // result with "|".
    m_boxes->QueueAnswer(IDYES);
    form.Action(QStringLiteral("actSaveDb"))->trigger();
    QCOMPARE(m_boxes->Texts(), QStringLiteral("确实要将当前数据保存到数据库中吗？|媒体推荐数据保存完毕，本次共计保存成功：2 个媒体推荐数据！"));
    m_boxes->Clear();
    const QStringList first{QStringLiteral("O'Brien 周刊|01 02 03 04 05 06 07 08|8"),
                            QStringLiteral("晚报', 'x') --|01 02|0")};
    QCOMPARE(stored(), first);

    // Saved again with another forecast: still one row per media.
    Row(form, 0)->setSelected(true);
    Get<QLineEdit>(&form, "edtMT")->setText(QStringLiteral("01 02 03 04 05 06 07"));
    m_boxes->QueueAnswer(IDYES);
    form.Action(QStringLiteral("actSaveDb"))->trigger();
    m_boxes->Clear();
    // The second save replaces the issue's row for the same media instead of adding one. Seven
    // numbers now give 1 bet.
    QCOMPARE(stored(), (QStringList{QStringLiteral("O'Brien 周刊|01 02 03 04 05 06 07|1"), first[1]}));

    // Answered No, or a forecast that is not a bet: nothing is written.
    Row(form, 0)->setSelected(false);
    Row(form, 1)->setSelected(true);
    Get<QLineEdit>(&form, "edtMT")->setText(QStringLiteral("01 99"));
    form.Action(QStringLiteral("actSaveDb"))->trigger();
    // The check runs before the confirmation, so no answer is consumed. The faulty row is selected
    // and nothing is stored.
    QCOMPARE(m_boxes->Texts(), QStringLiteral("超级媒体过滤条件设置错误！\r\n01 99: 包含大于30的号码！"));
    QCOMPARE(Get<QTreeWidget>(&form, "lvwMT")->selectedItems(), QList<QTreeWidgetItem *>{Row(form, 1)});
    m_boxes->Clear();
    Get<QLineEdit>(&form, "edtMT")->setText(QStringLiteral("03 04"));
    m_boxes->QueueAnswer(IDNO);
    form.Action(QStringLiteral("actSaveDb"))->trigger();
    m_boxes->Clear();
    QCOMPARE(stored(), (QStringList{QStringLiteral("O'Brien 周刊|01 02 03 04 05 06 07|1"), first[1]}));
}

void FltSupMtTest::databaseAndDrawHistoryFillTheRows()
{
    TdmLottery &db = UseFixtureDraws();
    QVERIFY(db.ExecSQL(QStringLiteral("INSERT INTO FL_MediaCommend (LotteryID, Issue, MediaName, Commend) VALUES "
                                       "(1, '2004002', '晚报', '01 02 03'), (1, '2004002', 'O''Brien', '04 05'), "
                                       "(1, '2004002', '坏|名', '06 07'), (1, '2004001', '日报', '08 09')")));
    TfrmFltSupMt form;
    // The lower match index 1 becomes the lower bound of every loaded row, which is why they read
    // "1-5".
    Get<QComboBox>(&form, "cbxZJNumMin")->setCurrentIndex(1);
    LoadLines(form, {kLine1});
    AppSession().Issue = QStringLiteral("2004003"); // no recommendations: the rows stay
    form.Action(QStringLiteral("actLoadDb"))->trigger();
    QCOMPARE(m_boxes->Texts(), QStringLiteral("对不起，您的数据库中本期媒体推荐数据为空！"));
    m_boxes->Clear();
    QCOMPARE(Rows(form), QStringList{kLine1});

    AppSession().Issue = QStringLiteral("2004002");
    Get<QTreeWidget>(&form, "lvwMT")->clearSelection();
    form.Action(QStringLiteral("actLoadDb"))->trigger();
    QCOMPARE(m_boxes->Texts(), QStringLiteral("有 1 条媒体数据的名称或预测结果含有“|”、“;”或换行符，没有调入！"));
    m_boxes->Clear();
    // The loaded rows replace kLine1 instead of joining it. The row named with "|" is refused and
    // counted in the warning.
    QCOMPARE(Rows(form), (QStringList{QStringLiteral("Y|O'Brien|04 05|1-5|1-6|保留|"), QStringLiteral("Y|晚报|01 02 03|1-5|1-6|保留|")}));

    form.Action(QStringLiteral("actLoadHistory"))->trigger();
    // Each draw of the fixture history becomes a row named by its issue, with the drawn numbers as
    // the forecast.
    QCOMPARE(Rows(form), (QStringList{QStringLiteral("Y|2003149|01 02 03 04 05 06 07|1-5|1-6|保留|"),
                                      QStringLiteral("Y|2003150|01 05 09 12 18 27 30|1-5|1-6|保留|"),
                                      QStringLiteral("Y|2004001|03 07 12 19 25 28 29|1-5|1-6|保留|")}));
}

void FltSupMtTest::templatesAppliedExportedAndImported()
{
    // A template as the media statistics window writes it.
    {
        // The template is written inside its own scope, so the ini object is gone before the
        // window reads the file.
        TExtIniFile ini(TZcMedia::TemplateFileName());
        QDir().mkpath(QFileInfo(ini.FileName()).absolutePath());
        TZcMedia::WriteTemplate(ini, QStringLiteral("稳胆"), {{QStringLiteral("彩民周刊"), 2, 4}, {QStringLiteral("足彩310"), 0, 1}});
    }
    TfrmFltSupMt form;
    LoadLines(form, {kLine1, kLine2, kLine3});
    PickTemplate(QString()); // cancelled: nothing changes
    form.Action(QStringLiteral("actApplyMod"))->trigger();
    QCOMPARE(Rows(form), (QStringList{kLine1, kLine2, kLine3}));
    QStringList offered;
    PickTemplate(QStringLiteral("稳胆"), &offered);
    form.Action(QStringLiteral("actApplyMod"))->trigger();
    QCOMPARE(offered, QStringList{QStringLiteral("稳胆")});
    const QStringList applied{QStringLiteral("Y|彩民周刊|01 05 09 13 17 21 25 29|2-4|1-5|保留|"), kLine2,
                              QStringLiteral("Y|足彩310|03 07 11|0-1|0-2|保留|")};
    QCOMPARE(Rows(form), applied);

    // Exported under a new name; the same name again asks before it replaces.
    WhenModal<QDialog>([](QDialog *box) {
        box->findChild<QLineEdit *>(QStringLiteral("edtQuery"))->setText(QStringLiteral("我的模板"));
        box->accept();
    });
    form.Action(QStringLiteral("actExportMod"))->trigger();
    const QByteArray exported = FileIO::ReadBytes(TZcMedia::TemplateFileName());
    // The file is GBK text. Each template is a section, and each media line is
    // "name=match@_@tolerance". The new template follows the existing one.
    QCOMPARE(exported, TextCodec::EncodeGbk(QStringLiteral("[稳胆]\r\n彩民周刊=2-4@_@1-5\r\n足彩310=0-1@_@0-2\r\n[我的模板]\r\n"
                                                           "彩民周刊=2-4@_@1-5\r\n体坛导报=0-1@_@0-2\r\n足彩310=0-1@_@0-2\r\n")));
    WhenModal<QDialog>([](QDialog *box) {
        box->findChild<QLineEdit *>(QStringLiteral("edtQuery"))->setText(QStringLiteral("我的模板"));
        box->accept();
    });
    // Removing all rows asks nothing, so the queued IDNO answers the replace question. Even with
    // no rows, the export reaches that question, and the file stays byte for byte as it was.
    m_boxes->QueueAnswer(IDNO);
    form.Action(QStringLiteral("actDelAllMT"))->trigger();
    form.Action(QStringLiteral("actExportMod"))->trigger();
    QCOMPARE(m_boxes->Texts(), QStringLiteral("该模板已经存在，要替换它吗？"));
    m_boxes->Clear();
    QCOMPARE(FileIO::ReadBytes(TZcMedia::TemplateFileName()), exported);

    // Imported: one checked row per media, forecast empty, "保留".
    PickTemplate(QStringLiteral("我的模板"));
    form.Action(QStringLiteral("actImportMod"))->trigger();
    // Import adds one row per media in the template's order, with an empty forecast.
    QCOMPARE(Rows(form), (QStringList{QStringLiteral("Y|彩民周刊||2-4|1-5|保留|"), QStringLiteral("Y|体坛导报||0-1|0-2|保留|"),
                                      QStringLiteral("Y|足彩310||0-1|0-2|保留|")}));
}

void FltSupMtTest::batchListFiles()
{
    TfrmFltSupMt form;
    QWidget *ui = &form;
    // With an empty file list, saving the list is refused before any dialog opens.
    form.Action(QStringLiteral("actSaveList"))->trigger();
    QCOMPARE(m_boxes->Texts(), QStringLiteral("对不起，请先设置过滤条件！"));
    m_boxes->Clear();

    const QString a = m_folders->ProgramFile(QStringLiteral("a.lsm"));
    const QString b = m_folders->ProgramFile(QStringLiteral("b.lsm"));
    // Two paths separated by a newline answer a dialog that allows several files, so both are
    // added.
    AnswerFileDialog(a + u'\n' + b);
    Get<QPushButton>(ui, "btnAddFile")->click();
    QCOMPARE(m_dialog.value(1), QStringLiteral("超级媒体文件(*.lsm)|*.lsm"));
    QCOMPARE(Get<QListWidget>(ui, "lstFltFiles")->count(), 2);
    const QString list = m_folders->ProgramFile(QStringLiteral("批量.flt"));
    AnswerFileDialog(list);
    form.Action(QStringLiteral("actSaveList"))->trigger();
    QCOMPARE(m_dialog.value(3), QStringLiteral("批量媒体过滤"));
    // The list file stores the paths joined by ";" under the key 批量媒体过滤 in the section 过滤.
    QCOMPARE(TExtIniFile(list).ReadString(QStringLiteral("过滤"), QStringLiteral("批量媒体过滤"), QString()), a + u';' + b);

    Get<QListWidget>(ui, "lstFltFiles")->setCurrentRow(0);
    Get<QPushButton>(ui, "btnDelFile")->click();
    QCOMPARE(Get<QListWidget>(ui, "lstFltFiles")->count(), 1);
    Get<QPushButton>(ui, "btnClearFile")->click();
    QCOMPARE(Get<QListWidget>(ui, "lstFltFiles")->count(), 0);
    AnswerFileDialog(list);
    form.Action(QStringLiteral("actLoadList"))->trigger();
    QCOMPARE(Get<QListWidget>(ui, "lstFltFiles")->count(), 2);
    QCOMPARE(Get<QListWidget>(ui, "lstFltFiles")->item(1)->text(), b);
    // The batch media count boxes stay disabled until chkPLMT is checked.
    QVERIFY(!Get<QSpinBox>(ui, "edtPLMTMin")->isEnabled());
    Get<QCheckBox>(ui, "chkPLMT")->setChecked(true);
    QVERIFY(Get<QSpinBox>(ui, "edtPLMTMax")->isEnabled());
}

QTEST_MAIN(FltSupMtTest)
#include "FltSupMtTest.moc"
