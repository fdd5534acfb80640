// "批量过滤" and "批量批量方案过滤" offscreen over the fixture draw database: adding a listed file
// asks, moves keep the check marks, list files saved and loaded with and without the tolerance
// line, the remembered list, "过滤校验" opening the matching report window, and a run that
// replaces the current bets (the undo copy first) or stops with its message.

#include "BatchFlt.h"
#include "BetFile.h"
#include "ConditionWindowTest.h"
#include "FileIO.h"
#include "FilterFactory.h"
#include "TestSupport.h"
#include "TextCodec.h"
#include "frmBatchFlt.h"
#include "AppGlobals.h"
#include "Session.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTimer>
#include <QtTest>

// Drives the batch filter window and the list-of-lists window through their buttons, with
// message-box answers queued and file dialogs answered in code.
class BatchFltWindowTest : public ConditionWindowTest
{
    Q_OBJECT
public:
    BatchFltWindowTest() : ConditionWindowTest(Draws::Fixture) {}

private Q_SLOTS:
    void addingAListedFileAsks();
    void movesKeepTheCheckMarks();
    void listFilesWithAndWithoutTolerance();
    void theListIsRememberedPerWindow();
    void validationOpensTheMatchingReportWindow();
    void aRunReplacesTheCurrentBets();
    void aRunStopsWithItsMessage();

private:
    // A plan of one filter, 交集滤除, rejecting Bet.
    QString WritePlan(const QString &name, const QString &bet);
    // "01 02 03 04 05 06 0n" for n = 7..9 as the current bets.
    void WriteCurrentBets();
    static QStringList Entries(const TfrmBaseBatchFlt &form);
    // Opens a bet file and returns its record count, or -1 when it cannot be opened, so a missing
    // file differs from an empty one.
    static qint64 Records(const QString &betFile)
    {
        TBetFileReader reader(1, false);
        return reader.Open(betFile) ? reader.RecordCount() : -1;
    }
    // One character per entry in list order, "x" for checked and "-" otherwise; for example "x--"
    // means only the first entry is checked.
    static QString Checks(const TfrmBaseBatchFlt &form);
    static void Click(const QWidget *form, const char *name) { ChildOf<QPushButton>(form, QString::fromLatin1(name))->click(); }
    // The file dialogs answer Answer (names one per line).
    static void Choose(const QString &answer)
    {
        // The chooser ignores every argument and returns the same answer to each dialog until
        // another chooser is installed.
        TfrmFileBase::SetFileChooser([answer](bool, const QString &, const QString &, const QString &, int &) { return answer; });
    }
};

QString BatchFltWindowTest::WritePlan(const QString &name, const QString &bet)
{
    TFilterFactory set;
    set.CreateByName(QStringLiteral("交集滤除"))->Condition = bet;
    const QString path = m_folders->ProgramFile(name);
    // A plan that cannot be saved ends the whole run, since every later step reads the file.
    if (!set.SaveToFile(path))
        qFatal("%s", qPrintable(set.LastError()));
    return path;
}

void BatchFltWindowTest::WriteCurrentBets()
{
    TBetFileWriter writer(AppSession().WorkFiles[wfCurTZ], 20);
    QVERIFY(writer.Open());
    for (int n = 7; n <= 9; ++n)
        QVERIFY(writer.AppendText(QStringLiteral("01 02 03 04 05 06 0%1").arg(n)));
    // Commit makes the three records readable by the windows and by Records.
    QVERIFY(writer.Commit());
}

QStringList BatchFltWindowTest::Entries(const TfrmBaseBatchFlt &form)
{
    QStringList entries;
    for (int i = 0; i < form.lstFileList->count(); ++i)
        entries << form.lstFileList->item(i)->text();
    return entries;
}

QString BatchFltWindowTest::Checks(const TfrmBaseBatchFlt &form)
{
    QString checks;
    for (int i = 0; i < form.lstFileList->count(); ++i)
        checks += form.lstFileList->item(i)->checkState() == Qt::Checked ? u'x' : u'-';
    return checks;
}

void BatchFltWindowTest::addingAListedFileAsks()
{
    TfrmBatchFlt form;
    // Two names on separate lines become two entries, in that order, with no question asked.
    Choose(QStringLiteral("/p/a.flt\n/p/b.chp"));
    Click(&form, "btnAddFile");
    QCOMPARE(Entries(form), (QStringList{"/p/a.flt", "/p/b.chp"}));
    QVERIFY(m_boxes->Messages().isEmpty());

    // Listed already: No leaves one entry, Yes adds it again; a new one is added unasked.
    m_boxes->QueueAnswer(IDNO);
    m_boxes->QueueAnswer(IDYES);
    Choose(QStringLiteral("/p/a.flt\n/p/b.chp\n/p/c.flt"));
    Click(&form, "btnAddFile");
    QCOMPARE(m_boxes->Texts(), QStringLiteral("该过滤方案文件已经存在，确实需要再次添加吗？\r\n/p/a.flt|"
                                              "该过滤方案文件已经存在，确实需要再次添加吗？\r\n/p/b.chp"));
    QCOMPARE(Entries(form), (QStringList{"/p/a.flt", "/p/b.chp", "/p/b.chp", "/p/c.flt"}));
    // Added entries start unchecked; with no current row the label reads 0 over the entry count.
    QCOMPARE(Checks(form), QStringLiteral("----"));
    QCOMPARE(form.lblFileCount->text(), QStringLiteral("0/4"));

    // "全部删除" asks; No keeps the list.
    m_boxes->Clear();
    m_boxes->QueueAnswer(IDNO);
    Click(&form, "btnDeleteAll");
    QCOMPARE(form.lstFileList->count(), 4);
    m_boxes->QueueAnswer(IDYES);
    Click(&form, "btnDeleteAll");
    QCOMPARE(form.lstFileList->count(), 0);
    m_boxes->Clear();
}

void BatchFltWindowTest::movesKeepTheCheckMarks()
{
    TfrmBatchFlt form;
    form.AddFiles({"a", "b", "c"});
    form.lstFileList->item(1)->setCheckState(Qt::Checked);
    // Row 1 is "b", the checked entry, so its check mark has to travel with it.
    form.lstFileList->setCurrentRow(1);
    Click(&form, "btnMoveUp");
    QCOMPARE(Entries(form), (QStringList{"b", "a", "c"}));
    QCOMPARE(Checks(form), QStringLiteral("x--"));
    // The label's first number follows the current row, not the number of checks: 1/3 with the
    // moved entry at the top, and 3/3 below with still one check.
    QCOMPARE(form.lblFileCount->text(), QStringLiteral("1/3"));
    Click(&form, "btnMoveUp"); // at the top already
    // Trace: "b a c" stays put at the top, then becomes "a b c", then "a c b", and the third move
    // down changes nothing.
    Click(&form, "btnMoveDown");
    Click(&form, "btnMoveDown");
    Click(&form, "btnMoveDown"); // at the bottom already
    QCOMPARE(Entries(form), (QStringList{"a", "c", "b"}));
    QCOMPARE(Checks(form), QStringLiteral("--x"));
    QCOMPARE(form.lblFileCount->text(), QStringLiteral("3/3"));

    // Inverting "--x" gives "xx-".
    Click(&form, "btnInvert");
    QCOMPARE(Checks(form), QStringLiteral("xx-"));
    Click(&form, "btnCheckAll");
    QCOMPARE(Checks(form), QStringLiteral("xxx"));
    form.lstFileList->item(0)->setCheckState(Qt::Unchecked);
    // After entry 0 is unchecked, this button checks every entry again.
    Click(&form, "rzselectall");
    QCOMPARE(Checks(form), QStringLiteral("xxx"));

    // "删除文件" removes the selected entries.
    form.lstFileList->item(0)->setSelected(true);
    form.lstFileList->item(2)->setSelected(true);
    Click(&form, "btnDeleteFile");
    QCOMPARE(Entries(form), QStringList{"c"});
}

void BatchFltWindowTest::listFilesWithAndWithoutTolerance()
{
    struct Case {
        bool on;
        QByteArray expected;
    } cases[] = {
        {true, "E|1-2\r\n@1 1 --- --- /p/方案.flt\r\n@1 0 --- --- /p/b.chp\r\n"},
        {false, "@1 1 --- --- /p/方案.flt\r\n@1 0 --- --- /p/b.chp\r\n"},
    };
    for (const Case &c : cases) {
        const QString file = m_folders->ProgramFile(QStringLiteral("2004002批量方案.zcb"));
        QFile::remove(file); // no overwrite question
        {
            TfrmBatchFlt form;
            form.AddFiles({QStringLiteral("/p/方案.flt"), QStringLiteral("/p/b.chp")});
            form.lstFileList->item(0)->setCheckState(Qt::Checked);
            form.chkCanErr->setChecked(c.on);
            form.edtCanErr1->setValue(1);
            form.edtCanErr2->setValue(2);
            QString proposed;
            // The chooser records the folder and name the save dialog proposes, and returns the
            // target file only for save dialogs.
            TfrmFileBase::SetFileChooser([&](bool save, const QString &, const QString &dir, const QString &name, int &) {
                proposed = QDir(dir).filePath(name);
                return save ? file : QString();
            });
            Click(&form, "btnSave");
            // The proposed name lacks the four-character ".zcb" ending that the saved file has.
            QCOMPARE(proposed, file.chopped(4)); // "2004002批量方案" in the bet folder
            // The file is GBK text: an "E|min-max" line only when the tolerance is on, then one
            // "@" line per entry, where the second field is 1 for checked and 0 for unchecked.
            QCOMPARE(FileIO::ReadBytes(file), TextCodec::EncodeGbk(QString::fromUtf8(c.expected)));
        }
        TfrmBatchFlt form;
        Choose(file);
        Click(&form, "btnLoad");
        QCOMPARE(Entries(form), (QStringList{QStringLiteral("/p/方案.flt"), QStringLiteral("/p/b.chp")}));
        QCOMPARE(Checks(form), QStringLiteral("x-"));
        QCOMPARE(form.chkCanErr->isChecked(), c.on);
        // The first tolerance box is enabled only while the tolerance box is checked.
        QCOMPARE(form.edtCanErr1->isEnabled(), c.on);
        // With the tolerance off, Range reports 0 as the maximum even though the box still holds
        // 2.
        QCOMPARE(form.Range().Max, c.on ? 2 : 0);
    }
}

void BatchFltWindowTest::theListIsRememberedPerWindow()
{
    {
        TfrmBatchFlt batch;
        batch.show();
        batch.AddFiles({"/p/a.flt"});
        // Both windows are destroyed at the end of this block, so the checks below can only see
        // what was saved when they closed.
        batch.close();
        TfrmBatBatFlt lists;
        lists.show();
        QCOMPARE(lists.lstFileList->count(), 0); // its own list
        lists.AddFiles({"/p/l.zcb"});
        lists.chkCanErr->setChecked(true);
        lists.edtCanErr2->setValue(3);
        lists.close();
    }
    // New windows restore their own remembered lists: the batch window gets its entry back with
    // the tolerance off, and the list window gets its entry and a maximum of 3.
    TfrmBatchFlt batch;
    batch.show();
    QCOMPARE(Entries(batch), QStringList{"/p/a.flt"});
    QVERIFY(!batch.chkCanErr->isChecked());
    TfrmBatBatFlt lists;
    lists.show();
    QCOMPARE(Entries(lists), QStringList{"/p/l.zcb"});
    QCOMPARE(lists.Range().Max, 3);
    QVERIFY(QFileInfo::exists(AppSession().WorkFiles[wfLastBB]));
    batch.close();
    lists.close();
}

void BatchFltWindowTest::validationOpensTheMatchingReportWindow()
{
    WriteCurrentBets();
    const QString plan = WritePlan(QStringLiteral("方案.flt"), QStringLiteral("01 02 03 04 05 06 07"));
    TfrmBatchFlt batch;
    TfrmBatBatFlt lists;
    TBatchList list;
    // The plan is stored checked, and the Plans comparison below expects the same flag back.
    list.Plans = {{plan, true}};
    const QString zcb = m_folders->ProgramFile(QStringLiteral("l.zcb"));
    SaveBatchList(zcb, list);
    struct Case {
        TfrmBaseBatchFlt *form;
        QString entry;
        QString window;
    } cases[] = {{&batch, plan, "frmBatchFltValidate"}, {&lists, zcb, "frmBatBatFltValidate"}};
    for (const Case &c : cases) {
        c.form->AddFiles({c.entry});
        c.form->lstFileList->item(0)->setCheckState(Qt::Checked);
        QString opened;
        // The zero-delay timer runs inside the modal window's event loop; it records the window's
        // object name and closes it, so the click returns.
        QTimer::singleShot(0, [&] {
            QWidget *modal = QApplication::activeModalWidget();
            QVERIFY(modal);
            opened = modal->objectName();
            modal->close();
        });
        Click(c.form, "btnFltValidate");
        QCOMPARE(opened, c.window);
        QCOMPARE(c.form->Plans, (TArrFltProject{{c.entry, true}}));
    }
    // An entry that is gone: the warning, and no window.
    QFile::remove(plan);
    // No timer is queued here: the missing plan must produce only the warning and no modal window.
    Click(&batch, "btnFltValidate");
    QCOMPARE(m_boxes->LastText(), MissingPlanMessage(plan));
    m_boxes->Clear();
}

void BatchFltWindowTest::aRunReplacesTheCurrentBets()
{
    WriteCurrentBets();
    // This plan rejects "01 02 03 04 05 06 08", so the three current bets become two kept bets and
    // one filtered bet.
    const QString plan = WritePlan(QStringLiteral("方案.flt"), QStringLiteral("01 02 03 04 05 06 08"));
    TfrmBatchFlt form;
    form.AddFiles({plan});
    int replaced = 0;
    // The signal is emitted before the current bets are overwritten, so the handler must still see
    // three records there.
    connect(&form, &TfrmBaseBatchFlt::ReplacingCurrent, this, [&] {
        ++replaced;
        QCOMPARE(Records(AppSession().WorkFiles[wfCurTZ]), 3); // the undo copy sees the old bets
    });
    QSignalSpy ended(&form, &TfrmBaseBatchFlt::RunEnded);
    Click(&form, "btnOK");
    QCOMPARE(replaced, 1);
    QCOMPARE(ended.count(), 1);
    QVERIFY(m_boxes->LastText().startsWith(QStringLiteral("过滤前为：3 注。\r\n过滤后为：2 注。")));
    QCOMPARE(Records(AppSession().WorkFiles[wfCurTZ]), 2);
    // The filtered-out bet goes to the filtered-bets work file.
    QCOMPARE(Records(AppSession().WorkFiles[wfFltTZ]), 1);
    m_boxes->Clear();
}

void BatchFltWindowTest::aRunStopsWithItsMessage()
{
    TfrmBatchFlt batch;
    TfrmBatBatFlt lists;
    QSignalSpy ended(&batch, &TfrmBaseBatchFlt::RunEnded);
    QString message;
    // No current bets, then an empty list.
    batch.RunBatch(message);
    QCOMPARE(message, QStringLiteral("对不起，投注结果为空，请先进行投注操作！"));
    lists.RunBatch(message);
    QCOMPARE(message, QStringLiteral("对不起，投注结果为空，请先进行投注操作！"));
    WriteCurrentBets();
    batch.RunBatch(message);
    QCOMPARE(message, QStringLiteral("对不起，请选择添加过滤方案文件后再进行批量过滤！"));
    // A plan deleted after it was added.
    const QString plan = WritePlan(QStringLiteral("方案.flt"), QStringLiteral("01 02 03 04 05 06 08"));
    batch.AddFiles({plan});
    QFile::remove(plan);
    batch.RunBatch(message);
    QCOMPARE(message, MissingPlanMessage(plan));
    // None of the three stops emits RunEnded for the batch window.
    QCOMPARE(ended.count(), 0);
}

// The class is declared in this source file, so the moc output included below supplies its Qt
// meta-object code.
QTEST_MAIN(BatchFltWindowTest)
#include "BatchFltWindowTest.moc"
