// The windows of 余数过滤 and 定位余数过滤: the divisor and its remainders, lines built and loaded
// with their warnings, the filter assistant's ranges, lines from past draws (the fixture draws of
// lottery 1) and the edit of a filter through its window, confirmed and cancelled.

#include "AppGlobals.h"
#include "ConditionWindowTest.h"
#include "EditThroughWindow.h"
#include "FilterFactory.h"
#include "Filter_ModCount.h"
#include "Filter_PosMod.h"
#include "FltWindowServices.h"
#include "ModalDialogs.h"
#include "PosModFltForm.h"
#include "ShotCountFram.h"
#include "TestSupport.h"
#include "dmLottery.h"
#include "frmFltModCount.h"
#include "frmHisCond.h"
#include "AppGlobals.h"
#include "Session.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QtTest>

// Tests the remainder window (TfrmFltModCount) and the positional remainder window
// (TfrmPosModFlt). The divisor buttons refill the remainder boxes, and the ticked remainders fill
// the read-only list of matching numbers. Lines are built from and loaded into the controls, and
// invalid lines leave the controls unchanged. The tests also cover the warnings, the range
// assistant reached through the FltWindowServices hook, lines generated from draws, and editing
// through the window with OK and Cancel.
class RemainderWindowsTest : public ConditionWindowTest
{
    Q_OBJECT
private Q_SLOTS:
    void divisorRefillsTheRemaindersAndCodes();
    void modCountLinesBuildAndLoad();
    void modCountAssistantChecksTheCounts();
    void posModWindowShowsThePositionsOfTheGame();
    void posModLinesBuildAndLoad();
    void posModAssistantChecksTheCounts();
    void posModGeneratesLinesFromDraws();
    void posModHistoryAppendsLines();
    void editConfirmedAndCancelled_data();
    void editConfirmedAndCancelled();
};

namespace {

// Reads the "helpContext" property of the form's btnHelp child as an int.
int HelpContext(const QWidget *form)
{
    return ChildOf<QPushButton>(form, QStringLiteral("btnHelp"))->property("helpContext").toInt();
}

// Keeps box order; checkedOnly false returns every box's text.
QStringList Texts(const std::vector<QCheckBox *> &boxes, bool checkedOnly)
{
    QStringList texts;
    for (QCheckBox *box : boxes)
        if (!checkedOnly || box->isChecked())
            texts << box->text();
    return texts;
}

// Ticks the boxes at the given indexes; each index must be in range.
void Check(const std::vector<QCheckBox *> &boxes, std::initializer_list<int> indexes)
{
    for (int i : indexes)
        boxes[size_t(i)]->setChecked(true);
}

} // namespace

void RemainderWindowsTest::divisorRefillsTheRemaindersAndCodes()
{
    TfrmFltModCount form;
    QCOMPARE(form.windowTitle(), QStringLiteral("余数过滤"));
    QCOMPARE(HelpContext(&form), 452);
    QCOMPARE(form.lblInfo->text(), QStringLiteral("注：不符合以上条件的投注将被滤除"));
    QCOMPARE(form.DivItems.size(), size_t(8));
    QCOMPARE(form.DivItems.front()->text(), QStringLiteral("3 "));
    // Index 6 is the default divisor 9, which gives the nine remainders 0 to 8.
    QVERIFY(form.DivItems[6]->isChecked()); // "9 "
    QCOMPARE(Texts(form.ModItems, false), (QStringList{"0 ", "1 ", "2 ", "3 ", "4 ", "5 ", "6 ", "7 ", "8 "}));
    QCOMPARE(form.edtCodes->text(), QString());
    QVERIFY(form.edtCodes->isReadOnly());

    // Checked remainders show the numbers of 01..30 that leave them.
    Check(form.ModItems, {0, 3});
    // With divisor 9, remainder 0 gives 09 18 27 and remainder 3 gives 03 12 21 30. Their union is
    // listed in ascending order.
    QCOMPARE(form.edtCodes->text(), QStringLiteral("03 09 12 18 21 27 30"));
    form.ModItems[0]->setChecked(false);
    QCOMPARE(form.edtCodes->text(), QStringLiteral("03 12 21 30"));

    // Another divisor: its remainders, none checked, and no number.
    form.DivItems[0]->click();
    QCOMPARE(Texts(form.ModItems, false), (QStringList{"0 ", "1 ", "2 "}));
    QCOMPARE(Texts(form.ModItems, true), QStringList());
    QCOMPARE(form.edtCodes->text(), QString());
    Check(form.ModItems, {2});
    QCOMPARE(form.edtCodes->text(), QStringLiteral("02 05 08 11 14 17 20 23 26 29"));
    // Clicking the chosen divisor again starts its remainders afresh.
    form.DivItems[0]->click();
    QCOMPARE(Texts(form.ModItems, true), QStringList());
    QCOMPARE(form.edtCodes->text(), QString());
}

void RemainderWindowsTest::modCountLinesBuildAndLoad()
{
    TfrmFltModCount form;
    // Format "divisor/remainders:counts"; the counts may be empty, as in "5/4:".
    for (const QString &line : {QStringLiteral("3/0,1:2,3,4"), QStringLiteral("10/9:0"), QStringLiteral("9/0,3,8:1,7"),
                                QStringLiteral("5/4:")}) {
        form.LoadLine(line);
        QCOMPARE(form.BuildLine(), line);
        // The assistant gets the line up to, but not including, the ':'.
        QCOMPARE(form.GetAssistantCondition(), line.left(line.indexOf(u':')));
    }
    // The last line loaded, 5/4, lists every number that leaves 4 when divided by 5.
    QCOMPARE(form.edtCodes->text(), QStringLiteral("04 09 14 19 24 29"));

    // Lines the editor cannot show leave it as it was.
    for (const QString &line : {QStringLiteral("/0:1"), QStringLiteral("301"), QStringLiteral("a/0:1"),
                                QStringLiteral("2/1:1"), QStringLiteral("11/1:1")}) {
        form.LoadLine(line);
        QCOMPARE(form.BuildLine(), QStringLiteral("5/4:"));
    }
    // A line the window wrote is one the filter reads.
    form.LoadLine(QStringLiteral("9/0,3,8:1,7"));
    TModCountFilter filter;
    filter.Condition = form.BuildLine();
    QVERIFY(filter.PrepareFresh(CurrentFilterContext(AppSession(), dmLottery)));

    // No remainder checked: a warning and no line, for the assistant too.
    form.DivItems[1]->click();
    QCOMPARE(form.BuildLine(), QString());
    QCOMPARE(m_boxes->Texts(), QStringLiteral("对不起，请先选择要统计的余数！"));
    QCOMPARE(form.GetAssistantCondition(), QString());
    QCOMPARE(m_boxes->Messages().size(), 2);
    m_boxes->Clear();
    // The add button adds nothing when no line can be built.
    form.btnAdd->click();
    QCOMPARE(form.Lines, QStringList());
    m_boxes->Clear();
}

void RemainderWindowsTest::modCountAssistantChecksTheCounts()
{
    QString name;
    QString text;
    int help = 0;
    // The hook returns this variable, so clearing it later plays a cancelled assistant.
    QString range = QStringLiteral("2-4");
    FltWindowServices().pickRange = [&](const QString &n, const QString &t, int h) {
        name = n;
        text = t;
        help = h;
        return range;
    };
    TfrmFltModCount form;
    QVERIFY(form.btnHisFlt->isEnabled());
    form.LoadLine(QStringLiteral("9/0,3:0,6,7"));
    form.btnHisFlt->click();
    QCOMPARE(name, QStringLiteral("余数过滤"));
    QCOMPARE(text, QStringLiteral("9/0,3"));
    QCOMPARE(help, 452);
    // Range 2-4 ticks the counts 2, 3 and 4.
    QCOMPARE(form.fraShotCount1->GetCheckedText(), QStringLiteral("2,3,4"));
    // Cancelled: the counts stay.
    range.clear();
    form.btnHisFlt->click();
    QCOMPARE(form.fraShotCount1->GetCheckedText(), QStringLiteral("2,3,4"));
    // No remainder: the warning, and the assistant does not run.
    text.clear();
    // The divisor click clears the remainders.
    form.DivItems[0]->click();
    form.btnHisFlt->click();
    QCOMPARE(text, QString());
    QCOMPARE(m_boxes->Texts(), QStringLiteral("对不起，请先选择要统计的余数！"));
    m_boxes->Clear();
}

void RemainderWindowsTest::posModWindowShowsThePositionsOfTheGame()
{
    {
        TfrmPosModFlt form;
        QCOMPARE(form.windowTitle(), QStringLiteral("定位余数过滤"));
        QCOMPARE(HelpContext(&form), 479);
        QCOMPARE(form.cbxDiv->currentText(), QStringLiteral("9"));
        QCOMPARE(form.cbxDiv->count(), 8);
        QVERIFY(form.radKeep->isChecked());
        QVERIFY(form.lblInfo->isHidden());
        for (QWidget *w : std::initializer_list<QWidget *>{form.btnHisFlt, form.SzcErrHelpBtn, form.RzButton2})
            QVERIFY(!w->isHidden());
        for (size_t p = 0; p < 7; ++p) {
            QVERIFY(!form.lstMod[p]->isHidden());
            // Each position label begins with its one-based number.
            QCOMPARE(form.lblMatch[p]->text().left(1), QString::number(p + 1));
        }
        QCOMPARE(form.lblMatch[6]->text(), QStringLiteral("7 号码七"));
        QCOMPARE(Texts(form.ValItems, false), (QStringList{"0", "1", "2", "3", "4", "5", "6", "7"}));
    }
    // A game of five numbers: five positions and the counts 0..5.
    AppSession().Lottery.CodeCountA = 5;
    TfrmPosModFlt form;
    QVERIFY(!form.lstMod[4]->isHidden());
    QVERIFY(form.lstMod[5]->isHidden());
    QVERIFY(form.lblMatch[6]->isHidden());
    QCOMPARE(form.ValItems.size(), size_t(6));
    form.ModItems[0][1]->setChecked(true);
    form.ModItems[6][2]->setChecked(true); // a hidden position is not written
    // Five groups are written, one per visible position, and only the first has a remainder.
    QCOMPARE(form.GetAssistantCondition(), QStringLiteral("9/1,,,,"));
}

void RemainderWindowsTest::posModLinesBuildAndLoad()
{
    TfrmPosModFlt form;
    // Format "polarity|divisor/groups:counts": one comma-separated group per position, with its
    // remainders written together as digits.
    for (const QString &line : {QStringLiteral("D|9/013,2,,45,678,1,0:0,1"), QStringLiteral("K|10/0,0,0,0,0,0,0:1,2"),
                                QStringLiteral("K|3/,,,,,,12:7")}) {
        form.LoadLine(line);
        QCOMPARE(form.BuildLine(), line);
    }
    // Fewer groups than positions: the positions without one are cleared.
    form.LoadLine(QStringLiteral("D|4/0,1,2,3,3:5"));
    QCOMPARE(form.BuildLine(), QStringLiteral("D|4/0,1,2,3,3,,:5"));
    // Without "|" the whole line is read, and neither polarity button changes.
    form.LoadLine(QStringLiteral("8/7,7,7,7,7,7,7:0,7"));
    QCOMPARE(form.BuildLine(), QStringLiteral("D|8/7,7,7,7,7,7,7:0,7"));
    // Counts are whole numbers between commas; a divisor the list lacks leaves none chosen.
    form.LoadLine(QStringLiteral("K|9/1,,,,,,:17,3"));
    // 17 is no count box, so it is dropped, and 3 is kept.
    QCOMPARE(form.BuildLine(), QStringLiteral("K|9/1,,,,,,:3"));
    form.LoadLine(QStringLiteral("K|11/1,,,,,,:3"));
    QCOMPARE(form.cbxDiv->currentIndex(), -1);
    // "/" as the fourth character (or first): nothing is loaded.
    form.LoadLine(QStringLiteral("K|9/1,,,,,,:3"));
    for (const QString &line : {QStringLiteral("D|123/0,,,,,,:0"), QStringLiteral("D|/0,,,,,,:0")}) {
        form.LoadLine(line);
        QCOMPARE(form.BuildLine(), QStringLiteral("K|9/1,,,,,,:3"));
    }

    // The lines a window writes are lines the filter reads.
    form.LoadLine(QStringLiteral("D|9/013,2,,45,678,1,0:0,1"));
    TPosModFilter filter;
    filter.Condition = form.BuildLine();
    QVERIFY(filter.PrepareFresh(CurrentFilterContext(AppSession(), dmLottery)));

    // No count, then no remainder: a warning each and no line.
    for (QCheckBox *count : form.ValItems)
        count->setChecked(false);
    QCOMPARE(form.BuildLine(), QString());
    QCOMPARE(m_boxes->Texts(), QStringLiteral("对不起，请至少选择一个以上保留值！"));
    m_boxes->Clear();
    form.ValItems[2]->setChecked(true);
    // With a count ticked again, clearing every remainder brings the remainder warning.
    for (auto &position : form.ModItems)
        for (QCheckBox *remainder : position)
            remainder->setChecked(false);
    QCOMPARE(form.BuildLine(), QString());
    QCOMPARE(m_boxes->Texts(), QStringLiteral("对不起，请至少选择一个余数值！"));
    m_boxes->Clear();
}

void RemainderWindowsTest::posModAssistantChecksTheCounts()
{
    QString name;
    QString text;
    int help = 0;
    FltWindowServices().pickRange = [&](const QString &n, const QString &t, int h) {
        name = n;
        text = t;
        help = h;
        return QStringLiteral("1-3");
    };
    TfrmPosModFlt form;
    form.LoadLine(QStringLiteral("K|10/0,,5,,,,:0,7"));
    form.btnHisFlt->click();
    QCOMPARE(name, QStringLiteral("定位余数过滤"));
    // The assistant receives divisor and groups, without polarity and counts.
    QCOMPARE(text, QStringLiteral("10/0,,5,,,,"));
    QCOMPARE(help, 479);
    // The answered range 1-3 becomes the ticked counts.
    QCOMPARE(Texts(form.ValItems, true), (QStringList{"1", "2", "3"}));
    // No remainder: the warning, and the assistant does not run.
    text.clear();
    form.LoadLine(QStringLiteral("K|10/,,,,,,:0"));
    form.btnHisFlt->click();
    QCOMPARE(text, QString());
    QCOMPARE(m_boxes->Texts(), QStringLiteral("对不起，请至少选择一个余数值！"));
    m_boxes->Clear();
}

void RemainderWindowsTest::posModGeneratesLinesFromDraws()
{
    TfrmPosModFlt form;
    form.radDelete->setChecked(true);
    QString line;
    form.GenByHitCount(QStringLiteral("03 08 15 21 27 30"), QStringLiteral("YnYnnn"), line);
    // Mod 9 of position 1 (03) is 3 and of position 3 (15) is 6. The six-number draw gives six
    // groups.
    QCOMPARE(line, QStringLiteral("D|9/3,,6,,,:0"));
    // A mask shorter than the draw leaves the positions beyond it out.
    form.radKeep->setChecked(true);
    form.cbxDiv->setCurrentText(QStringLiteral("10"));
    form.GenByHitCount(QStringLiteral("03 08 15 21 27 29 30"), QStringLiteral("nnnnY"), line);
    // Position 5 of the seven-number draw is 27, and 27 mod 10 is 7.
    QCOMPARE(line, QStringLiteral("K|10/,,,,7,,:0"));

    form.radDelete->setChecked(true);
    form.cbxDiv->setCurrentText(QStringLiteral("9"));
    form.GenByGroupCount(QStringLiteral("03 08 15 21 27 30"), 2, 6, line);
    // Neighbouring pairs mod 9: 03→3, 08→8, 15→6, 21→3, 27→0, 30→3, one line per pair.
    QCOMPARE(line, QStringLiteral("D|9/3,8,,,,:0\r\nD|9/,8,6,,,:0\r\nD|9/,,6,3,,:0\r\nD|9/,,,3,0,:0\r\nD|9/,,,,0,3:0"));
    form.GenByGroupCount(QStringLiteral("03 08 15 21 27 30"), 6, 6, line);
    // A group as long as the draw gives a single line with every position.
    QCOMPARE(line, QStringLiteral("D|9/3,8,6,3,0,3:0"));

    // By type: a warning each time, nothing generated.
    line = QStringLiteral("left over");
    form.GenByType(QStringLiteral("03 08 15 21 27 30"), QStringLiteral("号码和值"), QStringLiteral("Y"), line);
    QCOMPARE(line, QString());
    QCOMPARE(m_boxes->Texts(), QStringLiteral("该过滤条件不支持该生成方式!"));
    m_boxes->Clear();
}

void RemainderWindowsTest::posModHistoryAppendsLines()
{
    UseFixtureLottery();
    // The generator lists the last two draws of the fixture lottery.
    SysDefaultIssues = 2;

    TfrmPosModFlt form;
    // The "E" line is kept apart from Lines and comes back first in GetCondition.
    form.SetCondition(QStringLiteral("E|0-1\r\nK|9/1,,,,,,:0"));
    form.cbxDiv->setCurrentText(QStringLiteral("10"));
    // Every position of both draws: their last digits.
    WhenModal<TfrmHisCondFace>([](TfrmHisCondFace *generator) {
        QVERIFY(generator->HisCond);
        QCOMPARE(generator->Param, QString());
        auto *draws = ChildOf<QTreeWidget>(generator, QStringLiteral("lvwRec"));
        QCOMPARE(draws->topLevelItemCount(), 2);
        for (int row = 0; row < 2; ++row)
            draws->topLevelItem(row)->setCheckState(0, Qt::Checked);
        // Selects every position, generates one line per ticked draw and confirms, which appends
        // those lines with the window's divisor 10 and K polarity.
        ChildOf<QPushButton>(ChildOf<QWidget>(generator, QStringLiteral("ShotCount21")), QStringLiteral("lblAllSel"))->click();
        ChildOf<QPushButton>(generator, QStringLiteral("btnCreateFlt"))->click();
        ChildOf<QPushButton>(generator, QStringLiteral("btnOK"))->click();
    });
    form.RzButton2->click();
    QCOMPARE(form.Lines, (QStringList{QStringLiteral("K|9/1,,,,,,:0"), QStringLiteral("K|10/3,7,2,9,5,8,9:0"),
                                      QStringLiteral("K|10/1,5,9,2,8,7,0:0")}));
    QVERIFY(form.GetCondition().startsWith(QStringLiteral("E|0-1\r\n")));

    // Cancelled: the condition stays as it was.
    WhenModal<TfrmHisCondFace>([](TfrmHisCondFace *generator) { generator->reject(); });
    form.RzButton2->click();
    QCOMPARE(form.Lines.size(), 3);
}

void RemainderWindowsTest::editConfirmedAndCancelled_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("condition");
    QTest::addColumn<QString>("added");
    // Each row gives the window name, its starting condition and a line to add during the edit.
    QTest::newRow("余数过滤") << QStringLiteral("余数过滤") << QStringLiteral("E|0-1\r\n3/0,1:2,3") << QStringLiteral("10/0:1");
    QTest::newRow("定位余数过滤") << QStringLiteral("定位余数过滤") << QStringLiteral("D|9/3,,6,,,,:0")
                                  << QStringLiteral("K|3/0,0,0,0,0,0,0:0");
}

void RemainderWindowsTest::editConfirmedAndCancelled()
{
    QFETCH(QString, name);
    QFETCH(QString, condition);
    QFETCH(QString, added);
    // The shared helper edits the condition through the window, once confirmed and once cancelled.
    CheckListEditConfirmedAndCancelled(name, condition, added);
}

QTEST_MAIN(RemainderWindowsTest)
#include "RemainderWindowsTest.moc"
