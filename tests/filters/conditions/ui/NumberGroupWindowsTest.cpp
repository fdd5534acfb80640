// The windows of 冷号过滤, 号码匹配过滤, 号码搭配过滤 and 号码等级和过滤: the numbers they offer,
// lines built and loaded, imports, the assistants' ranges and the edit of a filter in its window.

#include "BetTextFile.h"
#include "ChipCodeFrame.h"
#include "ConditionWindowTest.h"
#include "FltCoolForm.h"
#include "FltWindowServices.h"
#include "Filter_CodeGrade.h"
#include "Filter_Cool.h"
#include "Filter_HMDP.h"
#include "ModalDialogs.h"
#include "QlcLottery.h"
#include "SelectBallForm.h"
#include "ShotCountFram.h"
#include "TestSupport.h"
#include "VqmResult.h"
#include "frmFltCodeGrade.h"
#include "frmFltHMDP.h"
#include "AppGlobals.h"
#include "Session.h"
#include "dmLottery.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

class NumberGroupWindowsTest : public ConditionWindowTest
{
    Q_OBJECT
private Q_SLOTS:
    void coolWindowOffersOnlyTheBetCode();
    void groupLinesBuildAndLoad();
    void importsGroups();
    void importedTextGroupsAreCheckedWhenRead();
    void groupAssistantChecksTheCountsOnly();
    void pairingWindow();
    void gradeWindow();
    void editOpensEachWindowOnItsLines();
};

// With ChipCode set, the cold-number window offers only those numbers. The number-match window
// offers 01 to 30 whatever ChipCode holds. Once ChipCode is empty, the cold-number window offers
// nothing at all.
void NumberGroupWindowsTest::coolWindowOffersOnlyTheBetCode()
{
    // Every number the frame lets the user pick: all picked, then read back.
    const auto offered = [](TfraChipCode *frame) {
        frame->SelectAll(true);
        return frame->GetCodeText();
    };
    // The inner block builds and destroys both windows while this value holds, so the later window
    // is constructed after ChipCode is cleared and sees the empty value.
    AppSession().ChipCode = QStringLiteral("01 03 05 17");
    {
        TfrmFltCool cool;
        QCOMPARE(offered(cool.fraChipCode1), QStringLiteral("01 03 05 17"));
        TfrmFltShotNum shot;
        // The number-match frame ignores ChipCode and offers the full range from RangeCodes(1,
        // 30).
        QCOMPARE(offered(shot.fraChipCode1), TVqmResult::RangeCodes(1, 30));
    }
    AppSession().ChipCode.clear();
    // A fresh window is needed because the frame reads ChipCode when it is built: with ChipCode
    // empty, selecting all gives an empty code text.
    TfrmFltCool cool;
    QCOMPARE(offered(cool.fraChipCode1), QString());
}

// Each line has the form prefix, '|', numbers, ':' and the checked counts. The counts may be
// empty, as in "K|01 02:". Loading a line and building it again must give the same text in both
// windows.
void NumberGroupWindowsTest::groupLinesBuildAndLoad()
{
    AppSession().ChipCode = TVqmResult::RangeCodes(1, 30);
    TfrmFltCool cool;
    TfrmFltShotNum shot;
    // Both windows derive from TfrmFltGroupCount, so one loop drives LoadLine and BuildLine on
    // each through the base pointer.
    for (TfrmFltGroupCount *form : std::initializer_list<TfrmFltGroupCount *>{&cool, &shot}) {
        for (const QString &line : {QStringLiteral("D|03 08 21:0,1"), QStringLiteral("K|05:2,7"), QStringLiteral("K|01 02:")}) {
            form->LoadLine(line);
            QCOMPARE(form->BuildLine(), line);
        }
    }
    // The last line loaded was "K|01 02:", so a K prefix leaves the keep radio checked.
    QVERIFY(cool.radKeep->isChecked());
    // The number-match window leaves lines of four characters or fewer alone.
    shot.LoadLine(QStringLiteral("D|01"));
    // BuildLine still gives the previous line because "D|01" was skipped by the number-match
    // window.
    QCOMPARE(shot.BuildLine(), QStringLiteral("K|01 02:"));
    cool.LoadLine(QStringLiteral("D|01"));
    // On the same four-character line, the cold-number window does take the D prefix and switches
    // to the delete radio.
    QVERIFY(cool.radDelete->isChecked());
}

void NumberGroupWindowsTest::importsGroups()
{
    QTemporaryDir dir;
    const QString bets = dir.filePath(QStringLiteral("bets.vqm"));
    // Two bets are written through the text rule of QlcLottery; the import is expected to turn
    // each into one line.
    QVERIFY(WriteBetTexts(bets, {QStringLiteral("01 02 03 04 05 06 07"), QStringLiteral("03 08 12 17 22 25 30")}, TBetTextRule::Of(QlcLottery())));
    const QString text = dir.filePath(QStringLiteral("groups.txt"));
    {
        QFile f(text);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Each group sits on its own CRLF-ended line, as the statistics import reads it.
        f.write("03 05 07\r\n11 12\r\n");
    }
    QString chosen;
    QString filter;
    // The stub records the filter string the window passes and returns whatever `chosen` holds.
    // Each step therefore sets `chosen` before triggering its command.
    TfrmFileBase::SetFileChooser([&](bool, const QString &f, const QString &, const QString &, int &) {
        filter = f;
        return chosen;
    });

    // A binary bet file: one line per bet with the checked counts.
    TfrmFltShotNum shot;
    // The delete radio and the checked counts "0,1" give every imported line its "D|" prefix and
    // its ":0,1" suffix.
    shot.rdbDelete->setChecked(true);
    shot.fraShotCount1->SetCheckedText(QStringLiteral("0,1"));
    chosen = bets;
    shot.mnubtnFilter->menu()->findChild<QAction *>(QStringLiteral("mniImportBets"))->trigger();
    // The bet import offers both .txt and .vqm result files.
    QCOMPARE(filter, QStringLiteral("投注结果文件(*.txt)|*.txt|投注结果文件(*.vqm)|*.vqm|所有文件(*.*)|*.*"));
    QCOMPARE(shot.Lines, (QStringList{"D|01 02 03 04 05 06 07:0,1", "D|03 08 12 17 22 25 30:0,1"}));
    // Statistics results: the text lines as they stand.
    shot.rdbKeep->setChecked(true);
    // Switching to keep before this import makes the statistics lines start with "K|"; the checked
    // counts stay "0,1".
    chosen = text;
    shot.mnubtnFilter->menu()->findChild<QAction *>(QStringLiteral("mniImportStat"))->trigger();
    // mid(2) skips the two bet lines added above, so only the appended statistics lines are
    // compared.
    QCOMPARE(shot.Lines.mid(2), (QStringList{"K|03 05 07:0,1", "K|11 12:0,1"}));
    // A file that does not read as a bet file adds nothing.
    chosen = dir.filePath(QStringLiteral("broken.vqm"));
    {
        QFile f(chosen);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("not a bet file");
    }
    // The call with true takes the bet-file path, which fails on these bytes. It shows the
    // open-failure message and adds no line, so the count stays at 4.
    shot.ImportGroups(true);
    QCOMPARE(shot.Lines.size(), 4);
    QVERIFY(m_boxes->LastText().startsWith(QStringLiteral("对不起，打开文件失败！")));
    m_boxes->Clear();
    // No file chosen, or one that is not there: nothing.
    chosen = dir.filePath(QStringLiteral("missing.txt"));
    // A chosen path that does not exist adds nothing; neither does an empty `chosen`, which stands
    // for a cancelled chooser.
    shot.ImportGroups(false);
    chosen.clear();
    shot.ImportGroups(false);
    QCOMPARE(shot.Lines.size(), 4);

    // The cold-number window: each text line with the count 0.
    TfrmFltCool cool;
    cool.radDelete->setChecked(true);
    chosen = text;
    cool.RzButton2->click();
    // The cold-number window's import accepts only text files.
    QCOMPARE(filter, QStringLiteral("文本文件(*.Txt)|*.Txt"));
    // The delete radio gives the "D|" prefix, and each group is written with count 0.
    QCOMPARE(cool.Lines, (QStringList{"D|03 05 07:0", "D|11 12:0"}));
}

void NumberGroupWindowsTest::importedTextGroupsAreCheckedWhenRead()
{
    QTemporaryDir dir;
    const auto write = [&](const char *name, const QByteArray &bytes) {
        const QString file = dir.filePath(QString::fromLatin1(name));
        QFile f(file);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return file;
    };
    // The first, second and fourth lines spell the same group three ways. The blank third line
    // yields no entry, so three lines result.
    const QString forms = write("forms.txt", "1 2 3\r\n01 02 03\r\n\r\n1,2,3\r\n");
    // Only the second line is malformed, yet the whole file must be refused, including the valid
    // "04 05" and "06".
    const QString odd = write("odd.txt", "04 05\r\n1 2 x\r\n06\r\n");
    QString chosen;
    TfrmFileBase::SetFileChooser([&](bool, const QString &, const QString &, const QString &, int &) { return chosen; });

    TfrmFltCool cool;
    TfrmFltShotNum shot;
    // Checking count 3 makes the number-match lines end in ":3"; the cold-number window writes 0
    // whatever is checked.
    shot.fraShotCount1->SetCheckedText(QStringLiteral("3"));
    const std::function<void()> importCool = [&] { cool.RzButton2->click(); };
    const std::function<void()> importShot = [&] {
        shot.mnubtnFilter->menu()->findChild<QAction *>(QStringLiteral("mniImportStat"))->trigger();
    };
    // Each row pairs a window with its import command, the line every spelling must become, and
    // the scores of two test bets.
    const struct {
        TfrmFltGroupCount *form;
        std::function<void()> import;
        QString line;  // what each of the three forms becomes
        int scoreAll;  // the score of a bet holding 01, 02 and 03 ...
        int scoreNone; // ... and of one holding none of them
    } windows[] = {{&cool, importCool, QStringLiteral("K|01 02 03:0"), 1, 0},
                   {&shot, importShot, QStringLiteral("K|01 02 03:3"), 0, 1}};
    for (const auto &w : windows) {
        // With or without leading zeros, blanks or commas: the same group, counted in full.
        chosen = forms;
        w.import();
        QCOMPARE(w.form->Lines, QStringList(3, w.line));
        // The imported lines are joined with CRLF into a fresh filter's condition. PrepareFresh is
        // given an empty context.
        std::unique_ptr<TFilter> filter = w.form->CreateFilter();
        filter->Condition = w.form->Lines.join(QStringLiteral("\r\n"));
        QVERIFY(filter->PrepareFresh({}));
        // The first bet holds 01, 02 and 03 and the second holds none of them. The cold window
        // scores them 1 and 0, the number-match window 0 and 1.
        QCOMPARE(filter->Calc(QStringLiteral("01 02 03 10 11 12 13")), w.scoreAll);
        QCOMPARE(filter->Calc(QStringLiteral("10 11 12 13 14 15 16")), w.scoreNone);
        // A clean import must raise no message box at all.
        QVERIFY(m_boxes->Messages().isEmpty());

        // A line that is no group is named, and nothing of the file is taken.
        chosen = odd;
        w.import();
        // Lines stays at 3, so not even the valid first line of the rejected file was appended.
        QCOMPARE(w.form->Lines.size(), 3);
        QCOMPARE(m_boxes->Messages().size(), 1);
        QCOMPARE(m_boxes->Messages().first().kind, TMsgKind::Warning);
        // The single warning names the failing row, numbered from 1, and quotes its text "1 2 x".
        QVERIFY2(m_boxes->LastText().contains(QStringLiteral("第2行")), qPrintable(m_boxes->LastText()));
        QVERIFY2(m_boxes->LastText().contains(QStringLiteral("1 2 x")), qPrintable(m_boxes->LastText()));
        // Clearing here keeps the next window's empty-messages check independent of this one.
        m_boxes->Clear();
    }
}

void NumberGroupWindowsTest::groupAssistantChecksTheCountsOnly()
{
    std::shared_ptr<IHelp> help;
    QString name;
    QString text;
    // The hook captures the IHelp object and the name and line handed to the assistant, and
    // returns an empty string in place of a result.
    FltWindowServices().helpAssistant = [&](std::shared_ptr<IHelp> h, const QString &n, const QString &t) {
        help = std::move(h);
        name = n;
        text = t;
        return QString();
    };
    AppSession().ChipCode = TVqmResult::RangeCodes(1, 30);
    TfrmFltCool cool;
    // The title is the name the assistant receives and the one SendRangeToWindow is given below.
    cool.setWindowTitle(QStringLiteral("冷号过滤"));
    QVERIFY(cool.btnHisFlt->isEnabled());
    // No line selected: the line in the editor.
    cool.LoadLine(QStringLiteral("K|05 03 09:1"));
    cool.btnHisFlt->click();
    QCOMPARE(name, QStringLiteral("冷号过滤"));
    // The numbers of the line in the editor come back sorted: "05 03 09" becomes "03 05 09".
    QCOMPARE(text, QStringLiteral("K|03 05 09:1"));
    QVERIFY(help);
    // The bet holds 03 and 05 but not 09, so the value is 2; the all-even bet holds none, giving
    // 0.
    QCOMPARE(help->GetValue(TByteArrayChip{1, 3, 5, 7, 11, 13, 15}), 2);
    QCOMPARE(help->GetValue(TByteArrayChip{2, 4, 6, 8, 10, 12, 14}), 0);

    // The range it hands back checks exactly those counts and leaves the own tolerance.
    auto *own1 = cool.findChild<QSpinBox *>(QStringLiteral("edtCanErr1"));
    auto *own2 = cool.findChild<QSpinBox *>(QStringLiteral("edtCanErr2"));
    // The tolerance boxes are set to 1 and 2 so the test can show that a plain range leaves them
    // untouched.
    own1->setValue(1);
    own2->setValue(2);
    cool.show();
    // "2-4" is expanded into the checked counts 2, 3 and 4.
    QVERIFY(SendRangeToWindow(QStringLiteral("冷号过滤"), QStringLiteral("2-4")));
    QCOMPARE(cool.fraShotCount1->GetCheckedText(), QStringLiteral("2,3,4"));
    QCOMPARE(own1->value(), 1);
    QCOMPARE(own2->value(), 2);
    // From the tolerance assistant the range is the own tolerance's.
    QVERIFY(SendRangeToWindow(QStringLiteral("冷号过滤"), QStringLiteral("0-3"), TRangeSender::ToleranceAssistant));
    // The tolerance assistant's "0-3" puts its upper end, 3, into the second tolerance box, and
    // the checked counts stay "2,3,4".
    QCOMPARE(own2->value(), 3);
    QCOMPARE(cool.fraShotCount1->GetCheckedText(), QStringLiteral("2,3,4"));
    cool.hide();

    // The number-match window works only on a selected line.
    TfrmFltShotNum shot;
    text.clear();
    shot.btnHisFlt->click();
    QCOMPARE(text, QString());
    // With no row selected, the number-match window calls no assistant and shows this prompt
    // instead.
    QCOMPARE(m_boxes->LastText(), QStringLiteral("请在右侧过滤条件中选择一项进行助手过滤！"));
    m_boxes->Clear();
    shot.SetWholeCondition(QStringLiteral("D|01 02:0\r\nK|07 08:1\r\n"));
    shot.SelectRows({1});
    shot.btnHisFlt->click();
    // Selecting row 1 of a two-line condition sends only that row, "K|07 08:1".
    QCOMPARE(text, QStringLiteral("K|07 08:1"));
    // The bet also holds 01 and 02, which belong to the unselected line, so only 07 and 08 count
    // and the value is 2.
    QCOMPARE(help->GetValue(TByteArrayChip{1, 2, 7, 8, 9, 10, 11}), 2);
}

void NumberGroupWindowsTest::pairingWindow()
{
    int statTag = 0;
    // Both hooks are replaced: one records the tag the statistics button passes, the other records
    // the assistant text and returns `range`.
    FltWindowServices().showDrawStat = [&](int tag) { statTag = tag; };
    QString assistantText;
    QString range = QStringLiteral("1-2");
    FltWindowServices().pickRange = [&](const QString &, const QString &t, int) {
        assistantText = t;
        return range;
    };
    TfrmFltHMDP form;
    // Number A offers thirty numbers, with 01 chosen at start.
    QCOMPARE(form.cbxCodeA->count(), 30);
    QCOMPARE(form.cbxCodeA->currentText(), QStringLiteral("01"));
    // No B number: a warning and no line.
    QCOMPARE(form.BuildLine(), QString());
    // With no B number selected, BuildLine returns empty and shows this warning.
    QCOMPARE(m_boxes->LastText(), QStringLiteral("对不起，请选择号码 B ！"));
    m_boxes->Clear();

    // A is 05 and the B list "03 05 12 23" includes A itself.
    form.LoadLine(QStringLiteral("05|03 05 12 23:1,3"));
    QCOMPARE(form.cbxCodeA->currentText(), QStringLiteral("05"));
    // A is no B number: it is not offered.
    QCOMPARE(form.BuildLine(), QStringLiteral("05|03 12 23:1,3"));
    // Selecting all reveals what the B frame offers: with A at 05 it lacks 05, and after A moves
    // back to 01 it offers 05 and lacks 01.
    form.fraChipCode1->SelectAll(true);
    QVERIFY(!form.fraChipCode1->GetCodeText().contains(QStringLiteral("05")));
    form.cbxCodeA->setCurrentIndex(0);
    form.fraChipCode1->SelectAll(true);
    QVERIFY(form.fraChipCode1->GetCodeText().contains(QStringLiteral("05")));
    QVERIFY(!form.fraChipCode1->GetCodeText().contains(QStringLiteral("01")));
    // Not a pairing line: nothing changes.
    form.LoadLine(QStringLiteral("K|05:1"));
    // "K|05:1" does not match the pairing form, so A keeps 01.
    QCOMPARE(form.cbxCodeA->currentText(), QStringLiteral("01"));

    form.fraChipCode1->ClearSelection();
    form.fraChipCode1->SetCodeText(QStringLiteral("08 09"));
    form.btnHisFlt->click();
    // The assistant gets "A|B numbers" without the counts. The hook's "1-2" then becomes the
    // checked counts 1 and 2.
    QCOMPARE(assistantText, QStringLiteral("01|08 09"));
    QCOMPARE(form.fraShotCount1->GetCheckedText(), QStringLiteral("1,2"));
    form.btnHisStat->click();
    // The statistics button passes the hook the tag 13.
    QCOMPARE(statTag, 13);
}

void NumberGroupWindowsTest::gradeWindow()
{
    QString assistantText;
    // The stub answers every assistant call with "6-20"; the test later reads it back from the min
    // and max boxes.
    FltWindowServices().pickRange = [&](const QString &, const QString &t, int) {
        assistantText = t;
        return QStringLiteral("6-20");
    };
    TfrmFltCodeGrade form;
    form.show();
    // At start grade 0 holds all thirty numbers, the bounds are 2 and 48, and the tolerance check
    // box is hidden.
    QCOMPARE(form.edtCode[0]->text(), TVqmResult::RangeCodes(1, 30));
    QCOMPARE(form.cbxMin->currentText(), QStringLiteral("2"));
    QCOMPARE(form.cbxMax->currentText(), QStringLiteral("48"));
    QVERIFY(!form.findChild<QWidget *>(QStringLiteral("chkCanErr"))->isVisible());

    // Grade 2 takes 03 and 29 from the numbers of grade 0.
    WhenModal<TfrmSelectBall>([](TfrmSelectBall *picker) {
        picker->SetCodeText(QStringLiteral("03 29"));
        picker->accept();
    });
    form.btnCode[2]->click();
    QCOMPARE(form.edtCode[2]->text(), QStringLiteral("03 29"));
    QVERIFY(!form.edtCode[0]->text().contains(QStringLiteral("03")));
    // Moving 03 and 29 to grade 2 takes them out of grade 0: 30 - 2 = 28.
    QCOMPARE(TVqmResult::CodeCount(form.edtCode[0]->text()), 28);
    // Grade 5 is offered only the numbers left; choosing none gives them back.
    WhenModal<TfrmSelectBall>([](TfrmSelectBall *picker) {
        picker->Frame()->SelectAll(true);
        // The picker for grade 5 lists only numbers still in grade 0, so 03 is absent. Accepting
        // with nothing selected leaves grade 0 at 28.
        QVERIFY(!picker->GetCodeText().contains(QStringLiteral("03")));
        picker->Frame()->SelectAll(false);
        picker->accept();
    });
    form.btnCode[5]->click();
    QCOMPARE(TVqmResult::CodeCount(form.edtCode[0]->text()), 28);

    form.btnHisFlt->click();
    // The assistant text lists all ten grades as "g=numbers" joined by commas, with the empty
    // grades written as "g=".
    QCOMPARE(assistantText, QStringLiteral("0=") + form.edtCode[0]->text() + QStringLiteral(",1=,2=03 29,3=,4=,5=,6=,7=,8=,9="));
    QCOMPARE(form.cbxMin->currentText(), QStringLiteral("6"));
    QCOMPARE(form.cbxMax->currentText(), QStringLiteral("20"));

    // A whole condition is "min-max|" followed by the ten grades. It must round-trip, and
    // GetCondition must be accepted by TCodeGradeFilter.
    const QString condition = QStringLiteral("2-15|0=01 02,1=03 04 05,2=06,3=,4=,5=,6=,7=,8=,9=");
    form.SetWholeCondition(condition);
    QCOMPARE(form.GetWholeCondition(), condition);
    TCodeGradeFilter filter;
    filter.Condition = form.GetCondition();
    QVERIFY(filter.PrepareFresh(CurrentFilterContext(AppSession(), dmLottery)));
    form.hide();
}

void NumberGroupWindowsTest::editOpensEachWindowOnItsLines()
{
    AppSession().ChipCode = TVqmResult::RangeCodes(1, 30);
    TCoolFilter cool;
    // The tolerance line "E|0-1" is kept apart from the window's list, so the window opens holding
    // only the K line.
    cool.Condition = QStringLiteral("E|0-1\r\nK|03 05:0,1");
    WhenModal<TfrmFltCool>([](TfrmFltCool *form) {
        QCOMPARE(form->Lines, QStringList{QStringLiteral("K|03 05:0,1")});
        form->LoadLine(QStringLiteral("D|07 09:2"));
        form->btnAdd->click();
        ChildOf<QPushButton>(form, QStringLiteral("btnOK"))->click();
    });
    QVERIFY(cool.Edit());
    // After confirming, the condition starts with the tolerance line, followed by the old and
    // added lines, each ending in CRLF.
    QCOMPARE(cool.Condition, QStringLiteral("E|0-1\r\nK|03 05:0,1\r\nD|07 09:2\r\n"));

    for (const char *name : {"号码匹配过滤", "号码搭配过滤", "号码等级和过滤"}) {
        const QString n = QString::fromUtf8(name);
        // Each of the three other filters must have an editor window registered under its name.
        QVERIFY(FilterEditorFor(n));
        std::unique_ptr<TFilter> f = n == QStringLiteral("号码匹配过滤") ? std::unique_ptr<TFilter>(new TShotNumFilter)
                                     : n == QStringLiteral("号码搭配过滤") ? std::unique_ptr<TFilter>(new THMDPFilter)
                                                                           : std::unique_ptr<TFilter>(new TCodeGradeFilter);
        f->Condition = n == QStringLiteral("号码匹配过滤")   ? QStringLiteral("K|01 02:1\r\n")
                       : n == QStringLiteral("号码搭配过滤") ? QStringLiteral("03|08 15:1,2\r\n")
                                                             : QStringLiteral("2-15|0=01 02,1=03,2=,3=,4=,5=,6=,7=,8=,9=");
        // Confirming without changes must leave the condition byte for byte the same. That
        // includes the trailing CRLF, and its absence in the grade condition.
        const QString before = f->Condition;
        WhenModal<TfrmFltBase>([n](TfrmFltBase *form) {
            // The window opened for each filter carries that filter's name as its title.
            QCOMPARE(form->windowTitle(), n);
            ChildOf<QPushButton>(form, QStringLiteral("btnOK"))->click();
        });
        QVERIFY2(f->Edit(), name);
        QCOMPARE(f->Condition, before);
    }
}

QTEST_MAIN(NumberGroupWindowsTest)
#include "NumberGroupWindowsTest.moc"
