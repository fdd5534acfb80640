// The windows of 间距个数过滤, 遗漏尾数过滤 and 尾数匹配过滤: the gap list of the game, lines built
// and loaded with their warnings, the digits of a chosen draw (the fixture draws of lottery 1),
// the filter assistants' values and ranges (which go to the counts, never to the own tolerance),
// lines from past draws and files, and the edit of each filter through its window.

#include "ConditionWindowTest.h"
#include "EditThroughWindow.h"
#include "DisCountFltForm.h"
#include "FilterFactory.h"
#include "FltMantissaForm.h"
#include "FltMissGWForm.h"
#include "FltWindowServices.h"
#include "LotFunc.h"
#include "ModalDialogs.h"
#include "SelMantissaNumberFrame.h"
#include "ShotCountFram.h"
#include "TestSupport.h"
#include "VqmFunc.h"
#include "VqmResult.h"
#include "AppGlobals.h"
#include "Session.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QtTest>

// QTest runs each private slot as a test; a slot ending in _data fills the table of rows that
// QFETCH reads in the slot of the same name, and that slot runs once per row.
class TailGapWindowsTest : public ConditionWindowTest
{
    Q_OBJECT
private Q_SLOTS:
    void gapListFollowsTheGame_data();
    void gapListFollowsTheGame();
    void gapLinesBuildAndLoad();
    void gapAssistantChartsTheLineAndChecksTheCounts();
    void missingTailDigitsFollowTheChosenDraw();
    void missingTailAssistantChecksTheCounts();
    void tailMatchLinesBuildAndLoad();
    void tailMatchGeneratesLinesFromDraws();
    void tailMatchImportsPatterns();
    void tailMatchAssistantChecksTheCounts();
    void editConfirmedAndCancelled_data();
    void editConfirmedAndCancelled();
};

namespace {

// Reads the helpContext dynamic property of the child button btnHelp; QVariant::toInt gives 0 when
// the property is not set, so a missing context compares as 0.
int HelpContext(const QWidget *form)
{
    return ChildOf<QPushButton>(form, QStringLiteral("btnHelp"))->property("helpContext").toInt();
}

// Texts of the checked boxes in the order the vector holds them, so a comparison with a
// QStringList depends on that order as well as on which boxes are checked.
QStringList Checked(const std::vector<QCheckBox *> &boxes)
{
    QStringList texts;
    for (QCheckBox *box : boxes)
        if (box->isChecked())
            texts << box->text();
    return texts;
}

} // namespace

void TailGapWindowsTest::gapListFollowsTheGame_data()
{
    // Each row gives the game's highest number, how many numbers a bet holds, and the mask the
    // all-positions button must produce, one Y per position.
    QTest::addColumn<int>("codeMax");
    QTest::addColumn<int>("perBet");
    QTest::addColumn<QString>("mask");
    QTest::newRow("7 of 30") << 30 << 7 << QStringLiteral("YYYYYYY");
    QTest::newRow("6 of 33") << 33 << 6 << QStringLiteral("YYYYYY");
}

void TailGapWindowsTest::gapListFollowsTheGame()
{
    QFETCH(int, codeMax);
    QFETCH(int, perBet);
    QFETCH(QString, mask);
    // The game is set before the form is built, because the gap list and the visible position
    // boxes checked below follow these values.
    AppSession().Lottery.RuleA.CodeMax = codeMax;
    AppSession().Lottery.RuleA.CodeCount = perBet;
    AppSession().Lottery.CodeCountA = perBet;
    TfrmDisCountFlt form;
    QCOMPARE(form.windowTitle(), QStringLiteral("间距个数过滤"));
    QCOMPARE(HelpContext(&form), 478);
    // The list runs from gap 0 to codeMax - perBet: for 30 and 7 that is 24 items, 0 to 23.
    QCOMPARE(form.lstSum->count(), codeMax - perBet + 1);
    QCOMPARE(form.lstSum->item(0)->text(), QStringLiteral("0"));
    QCOMPARE(form.lstSum->item(form.lstSum->count() - 1)->text(), QString::number(codeMax - perBet));
    // Eight count boxes whatever the game, unlike the gap list.
    QCOMPARE(form.ValItems.size(), size_t(8));
    QCOMPARE(form.NumLocSelect1->Label4->text(), QStringLiteral("[分组选择]"));
    QVERIFY(form.btnBatFltAide->isHidden());
    QCOMPARE(form.lblInfo->text(), QStringLiteral("注：不符合以上条件的投注将被滤除"));
    // The position boxes of the game show with the window.
    form.show();
    // All seven boxes are checked, and only the first perBet are visible, so with 6 of 33 box 6
    // stays hidden; isVisible needs a shown window, hence show() first.
    for (int i = 0; i < 7; ++i)
        QCOMPARE(form.NumLocSelect1->NumLoc[size_t(i)]->isVisible(), i < perBet);
    // SpeedButton1 checks every visible position, giving the row's mask.
    form.NumLocSelect1->SpeedButton1->click();
    QCOMPARE(form.NumLocSelect1->GetMask(), mask);
    form.NumLocSelect1->NumLoc[1]->setChecked(false);
    // SpeedButton2 inverts the choice: with every position checked and position 1 then cleared,
    // inverting leaves only position 1, so for 7 positions the mask is nYnnnnn, which is what
    // leftJustified pads nY to.
    form.NumLocSelect1->SpeedButton2->click();
    QCOMPARE(form.NumLocSelect1->GetMask(), QStringLiteral("nY").leftJustified(perBet, QLatin1Char('n')));
    form.close();
}

void TailGapWindowsTest::gapLinesBuildAndLoad()
{
    TfrmDisCountFlt form;
    // Each line is D0|, then mask, gaps and counts separated by colons, and must come back
    // unchanged from LoadLine followed by BuildLine.
    for (const QString &line : {QStringLiteral("D0|YYYYYYY:0:1,2"), QStringLiteral("D0|YnnnnnY:0,3,23:0,7"),
                                QStringLiteral("D0|nnnnnnn:5:0")}) {
        form.LoadLine(line);
        QCOMPARE(form.BuildLine(), line);
    }
    // Blank gap items are passed over; a count is read whole ("12" is not 1 and 2).
    form.LoadLine(QStringLiteral("D3|YY:1,,2:12,3"));
    // The short mask YY is padded with n to seven positions and the digit after D is written back
    // as 0, so this line does not round-trip.
    QCOMPARE(form.BuildLine(), QStringLiteral("D0|YYnnnnn:1,2:3"));
    // Lines the editor cannot show change nothing.
    for (const QString &line : {QStringLiteral("K0|YYYYYYY:0:1"), QStringLiteral("D0:YYYYYYY:0:1"), QStringLiteral("D0|")})
        form.LoadLine(line);
    QCOMPARE(form.BuildLine(), QStringLiteral("D0|YYnnnnn:1,2:3"));

    // Clearing every gap makes BuildLine return an empty string and raise the gap warning instead
    // of building a line.
    form.btnClearAll->click();
    QCOMPARE(form.BuildLine(), QString());
    QCOMPARE(m_boxes->Texts(), QStringLiteral("对不起，请至少选择一个间距值！"));
    m_boxes->Clear();
    // Inverting the cleared gap list selects every gap, so the next failure comes from the counts
    // alone: with every count box unchecked the second warning appears.
    form.btnRevSelect->click();
    for (QCheckBox *item : form.ValItems)
        item->setChecked(false);
    QCOMPARE(form.BuildLine(), QString());
    QCOMPARE(m_boxes->Texts(), QStringLiteral("对不起，请至少选择一个以上保留值！"));
    m_boxes->Clear();
    // One count box is enough: the line then carries all 24 gaps, 0 to 23, of the current game and
    // the count 0.
    form.ValItems[0]->setChecked(true);
    QVERIFY(form.BuildLine().contains(QStringLiteral(":0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23:0")));
}

void TailGapWindowsTest::gapAssistantChartsTheLineAndChecksTheCounts()
{
    std::shared_ptr<IHelp> help;
    QString name;
    QString text;
    // The assistant service is replaced by a lambda that records the help object, window name and
    // line text it is given and returns an empty string.
    FltWindowServices().helpAssistant = [&](std::shared_ptr<IHelp> h, const QString &n, const QString &t) {
        help = h;
        name = n;
        text = t;
        return QString();
    };
    TfrmDisCountFlt form;
    QVERIFY(form.btnHisFlt->isEnabled());
    // The E| line is the own tolerance and the next line becomes the condition list;
    // RefreshList(0) selects that line, so only it, without the tolerance, is passed as text.
    form.SetCondition(QStringLiteral("E|0-1\r\nD0|YnnnnnY:0,4:1"));
    form.RefreshList(0);
    form.btnHisFlt->click();
    QVERIFY(help);
    QCOMPARE(name, QStringLiteral("间距个数过滤"));
    QCOMPARE(text, QStringLiteral("D0|YnnnnnY:0,4:1"));
    // Gaps of 01 05 06 12 20 25 30 on 30: 0 (across), 3, 0, 5, 7, 4, 4: the wrap and the last gap.
    const TByteArrayChip bet{1, 5, 6, 12, 20, 25, 30};
    QCOMPARE(help->GetValue(bet), 2);
    // The assistant's value must equal TVqmFunc::GapCountMasked with the line's gap set (bits 0
    // and 4 for gaps 0,4), the same mask and the game rule.
    QCOMPARE(help->GetValue(bet),
             TVqmFunc::GapCountMasked(bet, (1u << 0) | (1u << 4), u"YnnnnnY", AppSession().Lottery.RuleA));

    // The range checks the counts; the own tolerance stays.
    const QString before = form.GetCondition();
    // A range with no sender fills only the editor's count boxes; the stored condition, tolerance
    // line included, compares equal to before.
    form.ReceiveRange(QStringLiteral("2-4"));
    QCOMPARE(Checked(form.ValItems), (QStringList{"2", "3", "4"}));
    QCOMPARE(form.GetCondition(), before);
    // A tolerance-assistant range is the own tolerance's.
    form.ReceiveRange(QStringLiteral("0-3"), TRangeSender::ToleranceAssistant);
    QVERIFY(form.GetCondition().startsWith(QStringLiteral("E|0-3")));
    // The counts set by the previous range are left as they were by the tolerance range.
    QCOMPARE(Checked(form.ValItems), (QStringList{"2", "3", "4"}));

    // A line the filter cannot read charts 0; no line at all warns.
    help.reset();
    form.Lines.clear();
    form.RefreshList(-1);
    form.btnClearAll->click();
    // With no lines, no selection and the editor cleared, the button first raises the gap warning
    // from building a line and then the selection warning; the recorded texts are joined by |, and
    // no assistant is opened.
    form.btnHisFlt->click();
    QVERIFY(!help);
    QCOMPARE(m_boxes->Texts(), QStringLiteral("对不起，请至少选择一个间距值！|请先设置一个过滤条件并在右侧过滤条件窗体进行选择!"));
    m_boxes->Clear();
}

void TailGapWindowsTest::missingTailDigitsFollowTheChosenDraw()
{
    // The fixture draws and the current issue decide which draws the combo box lists.
    UseFixtureDraws();
    AppSession().Issue = QStringLiteral("2004002");

    TfrmFltMissGW form;
    QCOMPARE(HelpContext(&form), 477);
    QVERIFY(form.radMissGW->isChecked());
    QVERIFY(form.rdbInc->isChecked());
    QVERIFY(form.radDelete->isChecked());
    QVERIFY(form.btnBatFltAide->isHidden());
    QCOMPARE(form.fraShotCount1->RzLabel1->text(), QStringLiteral("[出尾个数]"));
    // The draws before the current issue, newest first; the first is chosen.
    QCOMPARE(form.cbxHisIssue->count(), 3);
    QCOMPARE(form.cbxHisIssue->currentText(), QStringLiteral("2004001"));
    QCOMPARE(form.lblKjNum->text(), QStringLiteral("03 07 12 19 25 28 29"));
    // Tail digits of the chosen draw in draw order, each once: 03 07 12 19 25 28 29 give
    // 3,7,2,9,5,8 with the second 9 dropped; the missing box gets the remaining digits ascending,
    // 0146.
    QCOMPARE(form.edtHisGW->text(), QStringLiteral("372958"));
    QCOMPARE(form.edtMissGW->text(), QStringLiteral("0146"));

    form.cbxHisIssue->setCurrentIndex(1);
    // cbxHisIssueChange is called directly after the index is set and recomputes the label and
    // both digit boxes: 01 05 09 12 18 27 30 gives 1592870, leaving 3, 4 and 6 missing.
    form.cbxHisIssueChange();
    QCOMPARE(form.lblKjNum->text(), QStringLiteral("01 05 09 12 18 27 30"));
    QCOMPARE(form.edtHisGW->text(), QStringLiteral("1592870"));
    QCOMPARE(form.edtMissGW->text(), QStringLiteral("346"));
    form.fraShotCount1->SetCheckedText(QStringLiteral("0,1"));
    // Line shape: D or K, a dash, M or H for the mode, the draw index, a backslash for include or
    // / for not-include, the digits of that mode, then a colon and the counts.
    QCOMPARE(form.BuildLine(), QStringLiteral("D-M1\\346:0,1"));
    form.radHisGW->setChecked(true);
    form.rdbUnInc->setChecked(true);
    QCOMPARE(form.BuildLine(), QStringLiteral("D-H1/1592870:0,1"));

    // A loaded line names its draw again, and its typed digits replace the recomputed ones.
    form.LoadLine(QStringLiteral("K-M0/12:2,3"));
    QCOMPARE(form.cbxHisIssue->currentIndex(), 0);
    QCOMPARE(form.edtHisGW->text(), QStringLiteral("372958"));
    QCOMPARE(form.edtMissGW->text(), QStringLiteral("12"));
    QVERIFY(form.radMissGW->isChecked());
    QVERIFY(form.rdbUnInc->isChecked());
    QVERIFY(form.radKeep->isChecked());
    QCOMPARE(form.BuildLine(), QStringLiteral("K-M0/12:2,3"));
    form.LoadLine(QStringLiteral("D-H2\\0347:6"));
    // Draw 2 is 01 to 07: its tails 1 to 7 leave 0, 8 and 9 as the missing digits, while the H box
    // keeps the line's 0347.
    QCOMPARE(form.lblKjNum->text(), QStringLiteral("01 02 03 04 05 06 07"));
    QCOMPARE(form.edtHisGW->text(), QStringLiteral("0347"));
    QCOMPARE(form.edtMissGW->text(), QStringLiteral("089"));
    QVERIFY(form.rdbInc->isChecked());
    // An index beyond the list: no draw, the line's digits kept.
    form.LoadLine(QStringLiteral("D-M9\\0347:6"));
    QCOMPARE(form.cbxHisIssue->currentIndex(), -1);
    QCOMPARE(form.lblKjNum->text(), QString());
    QCOMPARE(form.edtMissGW->text(), QStringLiteral("0347"));
    // With no draw the index is written back as -1.
    QCOMPARE(form.BuildLine(), QStringLiteral("D-M-1\\0347:6"));

    // The digit boxes take digits only, ten at most.
    form.edtMissGW->clear();
    // Letters, the dash and spaces are dropped and input stops at ten digits, so 1 to 9 and 0 are
    // kept and the trailing 1234 is lost.
    QTest::keyClicks(form.edtMissGW, QStringLiteral("1a2-3 45678901234"));
    QCOMPARE(form.edtMissGW->text(), QStringLiteral("1234567890"));
}

void TailGapWindowsTest::missingTailAssistantChecksTheCounts()
{
    QString name;
    QString text;
    int help = 0;
    QString range = QStringLiteral("1-3");
    // The returned range is read through the captured reference on each call, so clearing it below
    // makes the next pick act as a cancel.
    FltWindowServices().pickRange = [&](const QString &n, const QString &t, int h) {
        name = n;
        text = t;
        help = h;
        return range;
    };
    TfrmFltMissGW form;
    // The pick gets the window name, a label ending in the include mark of the current mode, and
    // help context 477; the returned 1-3 checks counts 1, 2 and 3.
    form.btnHisFlt->click();
    QCOMPARE(name, QStringLiteral("遗漏尾数过滤"));
    QCOMPARE(text, QStringLiteral("遗漏尾数个数\\"));
    QCOMPARE(help, 477);
    QCOMPARE(form.fraShotCount1->GetCheckedText(), QStringLiteral("1,2,3"));
    form.radHisGW->setChecked(true);
    form.rdbUnInc->setChecked(true);
    range.clear(); // cancelled: the counts stay
    form.btnHisFlt->click();
    // History mode with not-include changes the label and its mark to /.
    QCOMPARE(text, QStringLiteral("开奖尾数个数/"));
    QCOMPARE(form.fraShotCount1->GetCheckedText(), QStringLiteral("1,2,3"));
}

void TailGapWindowsTest::tailMatchLinesBuildAndLoad()
{
    TfrmFltMantissa form;
    QCOMPARE(HelpContext(&form), 480);
    QVERIFY(form.radKeep->isChecked());
    // Seven positions by default, each empty, so the first line has seven # and no counts.
    QCOMPARE(form.fraSelMantissa1->Number(), 7);
    QCOMPARE(form.fraShotCount1->RzLabel1->text(), QStringLiteral("[匹配个数]"));
    QCOMPARE(form.BuildLine(), QStringLiteral("K|#,#,#,#,#,#,#:"));
    // After K| or D| each position holds the tail digits allowed there, # for none, with the
    // counts after the colon.
    for (const QString &line : {QStringLiteral("K|13,2,#,0,579,0,4:4,5,6"), QStringLiteral("D|#,#,#,#,#,#,9:0")}) {
        form.LoadLine(line);
        QCOMPARE(form.BuildLine(), line);
    }
    // Four characters or fewer load nothing; without a pattern before ":" only keep or delete.
    for (const QString &line : {QStringLiteral("K|1:"), QStringLiteral("D|:1,2")})
        form.LoadLine(line);
    QCOMPARE(form.BuildLine(), QStringLiteral("D|#,#,#,#,#,#,9:0"));
    // RzButton2 fills every position with all ten digits; the polarity stays D from the last line
    // loaded.
    form.RzButton2->click();
    QCOMPARE(form.BuildLine(), QStringLiteral("D|") + QStringList(7, QStringLiteral("0123456789")).join(QLatin1Char(','))
                                   + QStringLiteral(":0"));
}

void TailGapWindowsTest::tailMatchGeneratesLinesFromDraws()
{
    TfrmFltMantissa form;
    form.radDelete->setChecked(true);
    QString line;
    // Chosen positions 0, 2 and 5 take the tails of 03, 15 and 30, the rest are #, with D from
    // radDelete and count 0.
    form.GenByHitCount(QStringLiteral("03 08 15 21 27 30"), QStringLiteral("YnYnnY"), line);
    QCOMPARE(line, QStringLiteral("D|3,#,5,#,#,0:0"));
    form.radKeep->setChecked(true);
    // Pairs of consecutive positions out of 6 give five lines joined by CR LF, each holding the
    // tails of its pair: 3,8 then 8,5 then 5,1 then 1,7 then 7,0.
    form.GenByGroupCount(QStringLiteral("03 08 15 21 27 30"), 2, 6, line);
    QCOMPARE(line, QStringLiteral("K|3,8,#,#,#,#:0\r\nK|#,8,5,#,#,#:0\r\nK|#,#,5,1,#,#:0\r\nK|#,#,#,1,7,#:0\r\n"
                                  "K|#,#,#,#,7,0:0"));
    form.GenByHitCount(QString(), QStringLiteral("YYYYYY"), line);
    // No draw gives an empty pattern rather than six #.
    QCOMPARE(line, QStringLiteral("K|:0"));

    // By type: the warning, then the silent abort.
    bool aborted = false;
    // GenByType shows the warning and then throws EAbort, which is caught here to prove the abort.
    try {
        form.GenByType(QStringLiteral("03 08 15 21 27 30"), QStringLiteral("号码和值"), QStringLiteral("Y"), line);
    } catch (const EAbort &) {
        aborted = true;
    }
    QVERIFY(aborted);
    QCOMPARE(m_boxes->Texts(), QStringLiteral("该过滤条件不支持该生成方式!"));
    m_boxes->Clear();
}

void TailGapWindowsTest::tailMatchImportsPatterns()
{
    // One digit per position, padded with # up to the count and cut off beyond it.
    QCOMPARE(TfrmFltMantissa::PatternOfLine(QStringLiteral("1357"), 6), QStringLiteral("1,3,5,7,#,#"));
    QCOMPARE(TfrmFltMantissa::PatternOfLine(QStringLiteral("12345678"), 6), QStringLiteral("1,2,3,4,5,6"));
    QCOMPARE(TfrmFltMantissa::PatternOfLine(QString(), 2), QStringLiteral("#,#"));

    TfrmFltMantissa form;
    form.radDelete->setChecked(true);
    form.fraShotCount1->SetCheckedText(QStringLiteral("0,1"));
    // Each text becomes a line with the polarity of the radio buttons and the checked counts; the
    // form's seven positions pad 1357 with three #.
    form.ImportPatternLines({QStringLiteral("1357"), QStringLiteral("0123456")});
    QCOMPARE(form.Lines, (QStringList{QStringLiteral("D|1,3,5,7,#,#,#:0,1"), QStringLiteral("D|0,1,2,3,4,5,6:0,1")}));
}

void TailGapWindowsTest::tailMatchAssistantChecksTheCounts()
{
    std::shared_ptr<IHelp> help;
    QString text;
    FltWindowServices().helpAssistant = [&](std::shared_ptr<IHelp> h, const QString &, const QString &t) {
        help = h;
        text = t;
        return QString();
    };
    TfrmFltMantissa form;
    QVERIFY(form.btnHisFlt->isEnabled());
    // Two condition lines follow the tolerance; none is selected yet.
    form.SetCondition(QStringLiteral("E|0-2\r\nK|1,2,#,*,#,#,#:2\r\nD|*:1"));
    // No line selected: the warning.
    form.btnHisFlt->click();
    QVERIFY(!help);
    QCOMPARE(m_boxes->Texts(), QStringLiteral("请在右侧过滤条件中选择一项进行助手过滤！"));
    m_boxes->Clear();

    form.RefreshList(0);
    form.btnHisFlt->click();
    QVERIFY(help);
    QCOMPARE(text, QStringLiteral("K|1,2,#,*,#,#,#:2"));
    const TByteArrayChip draw{1, 12, 25, 33, 40, 48, 50};
    // The selected pattern scores 3 on this draw, whose tails are 1,2,5,3,0,8,0.
    QCOMPARE(help->GetValue(draw), 3);
    const QString before = form.GetCondition();
    // As in the gap window, the range fills the count frame and leaves the stored condition
    // unchanged.
    form.ReceiveRange(QStringLiteral("4-6"));
    QCOMPARE(form.fraShotCount1->GetCheckedText(), QStringLiteral("4,5,6"));
    QCOMPARE(form.GetCondition(), before);
}

void TailGapWindowsTest::editConfirmedAndCancelled_data()
{
    // Rows: window name, starting condition, and a line to add.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("condition");
    QTest::addColumn<QString>("added");
    QTest::newRow("间距个数过滤") << QStringLiteral("间距个数过滤") << QStringLiteral("E|0-1\r\nD0|YYYYYYY:0:1,2")
                                  << QStringLiteral("D0|YnnnnnY:0,3:0");
    QTest::newRow("遗漏尾数过滤") << QStringLiteral("遗漏尾数过滤") << QStringLiteral("D-M0/1256:0")
                                  << QStringLiteral("K-M-1\\0347:6");
    QTest::newRow("尾数匹配过滤") << QStringLiteral("尾数匹配过滤") << QStringLiteral("K|1,2,#,#,#,#,#:2")
                                  << QStringLiteral("D|#,#,#,#,#,#,9:0");
}

void TailGapWindowsTest::editConfirmedAndCancelled()
{
    QFETCH(QString, name);
    QFETCH(QString, condition);
    QFETCH(QString, added);
    // Each row is handed to the shared edit check of the base test.
    CheckListEditConfirmedAndCancelled(name, condition, added);
}

// QTEST_MAIN supplies main; the moc include is needed because the Q_OBJECT class is declared in
// this .cpp.
QTEST_MAIN(TailGapWindowsTest)
#include "TailGapWindowsTest.moc"
