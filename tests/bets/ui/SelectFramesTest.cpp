/*
 * Exercises four selection frames through their widgets. TFramSelNum keeps the chosen digits in
 * its edit and recolours ten digit panels on every change; presets, panel clicks, typing and a
 * seeded random preset are all checked against both. TLocSelect builds a check box for each
 * position of the current lottery's bet and reports them as a Y/n mask. TfraShotCount reads and
 * writes its checked items as comma-separated text. TfraSelMantissa stacks one TFramSelNum per
 * position and joins their digits into a comma pattern. init selects the seven-number lottery
 * before each slot and cleanup resets the session after it.
 */
#include "AppGlobals.h"
#include "ClickLabel.h"
#include "DigitSelect.h"
#include "FramSelNum.h"
#include "LocSelect.h"
#include "LotFunc.h"
#include "ModalDialogs.h"
#include "QlcLottery.h"
#include "WindowSession.h"
#include "SelMantissaNumberFrame.h"
#include "ShotCountFram.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTest>
#include <QToolButton>

#include <algorithm>

namespace {

// The digits whose panels show the highlight colour, ascending.
QString Highlighted(const TFramSelNum &frame)
{
    // Digits are scanned from 0 to 9, so the result is ascending whatever order the edit holds; an
    // edit of "274" gives "247".
    QString digits;
    for (int d = 0; d < 10; ++d)
        if (frame.IsHighlighted(d))
            digits += QChar(u'0' + d);
    return digits;
}

void ChoosePreset(TFramSelNum &frame, int index)
{
    frame.lstNumSel->setCurrentIndex(index);
    // setCurrentIndex alone does not emit activated, which Qt emits only on user interaction, so
    // the signal the frame reacts to is emitted by hand.
    Q_EMIT frame.lstNumSel->activated(index);
}

void ClickPanel(TFramSelNum &frame, int digit)
{
    // Sends a real left click to the panel of that digit, so the frame's own mouse handling is
    // exercised.
    QTest::mouseClick(frame.Panels[size_t(digit)], Qt::LeftButton);
}

QString CheckedItems(const TfraShotCount &frame)
{
    QString checked;
    for (int i = 0; i < frame.chkValue->count(); ++i)
        if (frame.chkValue->item(i)->checkState() == Qt::Checked)
            checked += frame.chkValue->item(i)->text();
    return checked;
}

QStringList PositionDigits(const TfraSelMantissa &frame)
{
    QStringList digits;
    for (const TFramSelNum *position : frame.Positions)
        digits << position->GetDigits();
    return digits;
}

} // namespace

class SelectFramesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { UseQlcLottery(); }
    void cleanup() { ResetAppSession(); }

    void digitSelectorLayout();
    void presetsFromTheList_data();
    void presetsFromTheList();
    void panelClicksAddAndRemove_data();
    void panelClicksAddAndRemove();
    void typedDigits();
    void randomPresetUsesTheGivenGenerator();
    void positionSelector_data();
    void positionSelector();
    void hitCountFrame();
    void tailDigitFrame();
    void tailDigitPatterns_data();
    void tailDigitPatterns();
};

void SelectFramesTest::digitSelectorLayout()
{
    TFramSelNum frame;
    QVERIFY(frame.btnStat->isHidden());
    // Seventeen presets, the last of them "反选", with "选号" selected at first.
    QCOMPARE(frame.lstNumSel->count(), 17);
    QCOMPARE(frame.lstNumSel->currentIndex(), 0);
    QCOMPARE(frame.lstNumSel->itemText(16), QStringLiteral("反选"));
    for (int d = 0; d < 10; ++d) {
        auto *panel = frame.findChild<TCodeLabel *>(QStringLiteral("Num%1").arg(d));
        QVERIFY(panel);
        QCOMPARE(panel->text(), QString::number(d));
    }
    QCOMPARE(frame.edt_SelectNum->objectName(), QStringLiteral("edt_SelectNum"));
    QVERIFY(!frame.SortNumber);
    frame.SetCaption(QStringLiteral("第3位"));
    QCOMPARE(frame.labCaption->text(), QStringLiteral("第3位"));

    // The edit is the choice; the panels follow every change of it.
    frame.SetDigits(QStringLiteral("274"));
    QCOMPARE(frame.GetDigits(), QStringLiteral("274"));
    QCOMPARE(Highlighted(frame), QStringLiteral("247"));
    QCOMPARE(frame.Panels[2]->Color(), TFramSelNum::HighlightColor());
    QCOMPARE(frame.Panels[3]->Color(), frame.palette().color(QPalette::Button));
    frame.edt_SelectNum->setText(QStringLiteral("9"));
    QCOMPARE(Highlighted(frame), QStringLiteral("9"));
    // Recolour takes the panels' name prefix and a digit string; here it highlights 0 and 5.
    frame.Recolour(QStringLiteral("Num"), u"05");
    QCOMPARE(Highlighted(frame), QStringLiteral("05"));
}

void SelectFramesTest::presetsFromTheList_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("preset");
    QTest::addColumn<QString>("after");
    // Each row sets "before" in the edit, picks the list entry at "preset", and expects the edit
    // and the highlighted panels to equal "after".
    QTest::newRow("选号 clears") << "135" << 0 << "";
    QTest::newRow("全选") << "135" << 1 << "0123456789";
    QTest::newRow("全清") << "135" << 2 << "";
    QTest::newRow("合数") << "135" << 8 << "04689";
    QTest::newRow("中号") << "" << 13 << "3456";
    QTest::newRow("反选 of the odd digits") << "13579" << 16 << "02468";
    QTest::newRow("反选 of nothing") << "" << 16 << "0123456789";
    // Inverting a typed "931" still gives the remaining digits in ascending order.
    QTest::newRow("反选 of typed order") << "931" << 16 << "0245678";
}

void SelectFramesTest::presetsFromTheList()
{
    QFETCH(QString, before);
    QFETCH(int, preset);
    QFETCH(QString, after);
    TFramSelNum frame;
    frame.SetDigits(before);
    ChoosePreset(frame, preset);
    QCOMPARE(frame.GetDigits(), after);
    QCOMPARE(Highlighted(frame), after);
}

void SelectFramesTest::panelClicksAddAndRemove_data()
{
    QTest::addColumn<int>("preset");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("sort");
    QTest::addColumn<int>("panel");
    QTest::addColumn<QString>("after");
    // Preset 8 gives "04689". A click on panel 1 appends it, or sorts it in when SortNumber is
    // set. In the third row, typed "931" loses its 3 and comes out as "19". Preset 3 has 9 as its
    // last digit, and clicking panel 9 removes it.
    QTest::newRow("appended") << 8 << "" << false << 1 << "046891";
    QTest::newRow("sorted in") << 8 << "" << true << 1 << "014689";
    QTest::newRow("removed, then sorted") << 0 << "931" << false << 3 << "19";
    QTest::newRow("first digit") << 0 << "" << false << 0 << "0";
    QTest::newRow("last digit removed") << 3 << "" << false << 9 << "1357";
}

void SelectFramesTest::panelClicksAddAndRemove()
{
    QFETCH(int, preset);
    QFETCH(QString, typed);
    QFETCH(bool, sort);
    QFETCH(int, panel);
    QFETCH(QString, after);
    TFramSelNum frame;
    frame.show();
    frame.SortNumber = sort;
    ChoosePreset(frame, preset);
    QTest::keyClicks(frame.edt_SelectNum, typed);
    ClickPanel(frame, panel);
    QCOMPARE(frame.GetDigits(), after);
    // The panels are read in ascending order, so they are compared with the sorted, de-duplicated
    // form of the edit.
    QCOMPARE(Highlighted(frame), TLotFunc::UniqueSortedChars(after));
    // The list shows "选号" again without clearing the choice.
    QCOMPARE(frame.lstNumSel->currentIndex(), 0);
}

void SelectFramesTest::typedDigits()
{
    TFramSelNum frame;
    frame.show();
    QTest::keyClicks(frame.edt_SelectNum, QStringLiteral("5a5 7"));
    // The letter, the space and the repeated 5 are rejected while typing, leaving "57".
    QCOMPARE(frame.GetDigits(), QStringLiteral("57"));
    QTest::keyClick(frame.edt_SelectNum, Qt::Key_Backspace);
    QCOMPARE(frame.GetDigits(), QStringLiteral("5"));
    QTest::keyClicks(frame.edt_SelectNum, QStringLiteral("931"));
    // Typed order is kept in the edit while the panels show the digits ascending.
    QCOMPARE(frame.GetDigits(), QStringLiteral("5931"));
    QCOMPARE(Highlighted(frame), QStringLiteral("1359"));

    // Leaving the edit sorts it without repeats.
    frame.edt_SelectNum->setText(QStringLiteral("9313"));
    QFocusEvent leave(QEvent::FocusOut);
    QApplication::sendEvent(frame.edt_SelectNum, &leave);
    QCOMPARE(frame.GetDigits(), QStringLiteral("139"));

    // Enter still reaches the window's default button.
    QDialog window;
    auto *inWindow = new TFramSelNum(&window);
    auto *ok = new QPushButton(QStringLiteral("OK"), &window);
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, &window, &QDialog::accept);
    window.show();
    // The frame must not consume Return, so the dialog's default button still accepts.
    QTest::keyClick(inWindow->edt_SelectNum, Qt::Key_Return);
    QCOMPARE(window.result(), int(QDialog::Accepted));

    // FilterKey answers whether a key may enter the edit, which now holds "139". Backspace may, a
    // digit already chosen ('3') may not, and a new digit ('4') may.
    QVERIFY(frame.FilterKey(u'\b'));
    QVERIFY(!frame.FilterKey(u'3'));
    QVERIFY(frame.FilterKey(u'4'));
}

void SelectFramesTest::randomPresetUsesTheGivenGenerator()
{
    TFramSelNum frame;
    // Two generators with the same seed give the same sequence. Each of 20 random presets must
    // equal what PresetDigits draws from the twin with an empty current choice, so the frame draws
    // only from the generator it was given.
    QRandomGenerator random(99);
    frame.SetRandomGenerator(&random);
    QRandomGenerator same(99);
    for (int i = 0; i < 20; ++i) {
        ChoosePreset(frame, TDigitSelect::kPresetRandom);
        const QString expected = TDigitSelect::PresetDigits(TDigitSelect::kPresetRandom, u"", same);
        QCOMPARE(frame.GetDigits(), expected);
        QCOMPARE(Highlighted(frame), expected);
    }
}

void SelectFramesTest::positionSelector_data()
{
    QTest::addColumn<int>("countA");
    QTest::addColumn<int>("countB");
    QTest::addColumn<QList<int>>("unchecked");
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("inverted");
    // Unchecking positions 2 and 5 of a seven-position bet gives "YnYYnYY"; the inverse swaps
    // every letter.
    QTest::newRow("七乐彩") << 7 << 0 << QList<int>{2, 5} << "YnYYnYY" << "nYnnYnn";
    QTest::newRow("two zones") << 6 << 1 << QList<int>{7} << "YYYYYYn" << "nnnnnnY";
    QTest::newRow("five numbers") << 5 << 0 << QList<int>{1} << "nYYYY" << "Ynnnn";
    // More positions than the boxes there are at first: a box each all the same.
    QTest::newRow("8 a bet") << 8 << 0 << QList<int>{8} << "YYYYYYYn" << "nnnnnnnY";
    QTest::newRow("two zones, 9 a bet") << 7 << 2 << QList<int>{3, 9} << "YYnYYYYYn" << "nnYnnnnnY";
}

void SelectFramesTest::positionSelector()
{
    QFETCH(int, countA);
    QFETCH(int, countB);
    QFETCH(QList<int>, unchecked);
    QFETCH(QString, mask);
    QFETCH(QString, inverted);
    AppSession().Lottery.CodeCountA = countA;
    AppSession().Lottery.CodeCountB = countB;

    TLocSelect frame;
    for (QCheckBox *box : frame.NumBall)
        QVERIFY(box->isHidden());
    frame.show();
    // A click on the frame sets it up for the current lottery: a box for each position of its bet.
    QTest::mouseClick(&frame, Qt::LeftButton, {}, QPoint(1, 1));
    QCOMPARE(frame.First, 1);
    QCOMPARE(frame.Last, countA + countB);
    // The frame keeps at least kBoxes boxes and grows to the bet's size when that is larger; boxes
    // past the bet are hidden and left out of the mask.
    QCOMPARE(frame.NumBall.size(), size_t(std::max(countA + countB, int(TLocSelect::kBoxes))));
    for (int i = 1; i <= int(frame.NumBall.size()); ++i) {
        auto *box = frame.findChild<QCheckBox *>(QStringLiteral("NumBall%1").arg(i));
        QCOMPARE(box->text(), QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')));
        QCOMPARE(box->isHidden(), i > countA + countB);
        QCOMPARE(frame.LocName[size_t(i - 1)]->isHidden(), i > countA + countB);
        QCOMPARE(frame.LocName[size_t(i - 1)]->text(), QStringLiteral("第%1位").arg(i));
    }
    for (int i : unchecked)
        frame.NumBall[size_t(i - 1)]->setChecked(false);
    QCOMPARE(frame.GetMask(), mask);
    // SpeedButton2 inverts every visible box and SpeedButton1 checks them all.
    frame.SpeedButton2->click();
    QCOMPARE(frame.GetMask(), inverted);
    frame.SpeedButton1->click();
    QCOMPARE(frame.GetMask(), QString(mask.size(), u'Y'));
}

void SelectFramesTest::hitCountFrame()
{
    TfraShotCount frame;
    // Eight items, none checked at first, reading back as empty text.
    QCOMPARE(frame.chkValue->count(), 8);
    QCOMPARE(CheckedItems(frame), QString());
    QCOMPARE(frame.GetCheckedText(), QString());

    const struct {
        const char *text;
        const char *checked;
        const char *read;
    } cases[] = {{"0,2,7", "027", "0,2,7"}, {"1,3", "13", "1,3"},  {"13", "13", "1,3"},
                 {"", "", ""},              {"9,10", "01", "0,1"}, {"7,6,5", "567", "5,6,7"}};
    for (const auto &c : cases) {
        frame.SetCheckedText(QString::fromLatin1(c.text));
        QCOMPARE(CheckedItems(frame), QString::fromLatin1(c.checked));
        QCOMPARE(frame.GetCheckedText(), QString::fromLatin1(c.read));
    }

    frame.CheckBetween(2, 4);
    QCOMPARE(CheckedItems(frame), QStringLiteral("234"));
    // Bounds given high to low check nothing and clear the earlier range.
    frame.CheckBetween(5, 1);
    QCOMPARE(CheckedItems(frame), QString());

    frame.show();
    frame.SetCheckedText(QStringLiteral("1,6"));
    // lblUnSel inverts the checks, turning 1 and 6 into 0, 2, 3, 4, 5 and 7.
    QTest::mouseClick(frame.lblUnSel, Qt::LeftButton);
    QCOMPARE(CheckedItems(frame), QStringLiteral("023457"));
    QTest::mouseClick(frame.lblAllSel, Qt::LeftButton);
    QCOMPARE(frame.GetCheckedText(), QStringLiteral("0,1,2,3,4,5,6,7"));
}

void SelectFramesTest::tailDigitFrame()
{
    TfraSelMantissa frame;
    // Setting the Number property through Qt's property system builds the position frames, as
    // SetNumber does.
    frame.setProperty("Number", 5);
    QCOMPARE(frame.Number(), 5);
    QCOMPARE(frame.Positions.size(), 5);
    frame.show();
    for (int n = 1; n <= 5; ++n) {
        TFramSelNum *position = frame.Positions[n - 1];
        QCOMPARE(position->objectName(), QStringLiteral("TFramSelNum%1").arg(n));
        QCOMPARE(position->parentWidget(), &frame);
        QCOMPARE(position->labCaption->text(), QStringLiteral("第%1位").arg(n));
        // Position 1 at the top, each next one below.
        if (n > 1)
            QVERIFY(position->y() > frame.Positions[n - 2]->y());
    }
    // An empty position is written as "#".
    QCOMPARE(frame.GetPattern(), QStringLiteral("#,#,#,#,#"));
    frame.Positions[0]->SetDigits(QStringLiteral("13"));
    frame.Positions[2]->SetDigits(QStringLiteral("579"));
    QCOMPARE(frame.GetPattern(), QStringLiteral("13,#,579,#,#"));
    // Padding typed into an edit is not part of the pattern.
    frame.Positions[3]->SetDigits(QStringLiteral(" 2 "));
    QCOMPARE(frame.GetPattern(), QStringLiteral("13,#,579,2,#"));
    // A hidden position is left out.
    frame.Positions[1]->hide();
    QCOMPARE(frame.GetPattern(), QStringLiteral("13,579,2,#"));
    frame.Positions[1]->show();

    frame.SetPattern(QStringLiteral("13579,#,#,#,#"));
    frame.SelectAllPositions(false);
    // SelectAllPositions(false) inverts each position, so "13579" becomes "02468" and an empty
    // position becomes all ten digits; true fills every position.
    QCOMPARE(PositionDigits(frame), QStringList({"02468", "0123456789", "0123456789", "0123456789", "0123456789"}));
    frame.SelectAllPositions(true);
    QCOMPARE(frame.GetPattern(), QStringLiteral("0123456789,0123456789,0123456789,0123456789,0123456789"));
    QCOMPARE(Highlighted(*frame.Positions[4]), QStringLiteral("0123456789"));

    // A new number of positions replaces them all; their digits go with them.
    const QPointer<TFramSelNum> old = frame.Positions[0];
    frame.SetNumber(3);
    // The QPointer turning null shows the old position frames are deleted, not just hidden.
    QVERIFY(old.isNull());
    QCOMPARE(frame.Positions.size(), 3);
    QCOMPARE(frame.GetPattern(), QStringLiteral("#,#,#"));
    QCOMPARE(frame.findChildren<TFramSelNum *>().size(), 3);
    frame.SetNumber(0);
    // With no positions, the pattern is empty rather than "#".
    QCOMPARE(frame.GetPattern(), QString());
}

void SelectFramesTest::tailDigitPatterns_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QStringList>("digits");
    // Text without commas gives one character per position. Pieces are trimmed, and a piece
    // containing '#' leaves its position empty. Positions past the end of the text keep their
    // digits, and pieces or characters beyond the positions are dropped.
    QTest::newRow("one character per position") << "1#3" << QStringList{"1", "", "3"};
    QTest::newRow("fewer pieces than positions") << "1,#" << QStringList{"1", "", "9"};
    QTest::newRow("pieces with blanks and #") << " 13 , 5#7 ,024" << QStringList{"13", "", "024"};
    QTest::newRow("more pieces than positions") << "1,2,3,4,5" << QStringList{"1", "2", "3"};
    QTest::newRow("more characters than positions") << "12345" << QStringList{"1", "2", "3"};
    QTest::newRow("empty text") << "" << QStringList{"7", "8", "9"};
}

void SelectFramesTest::tailDigitPatterns()
{
    QFETCH(QString, pattern);
    QFETCH(QStringList, digits);
    TfraSelMantissa frame;
    frame.SetNumber(3);
    // The pattern "7,8,9" is set first, so a position the new pattern does not reach still shows
    // its earlier digit, as in "1,#" and the empty text.
    frame.SetPattern(QStringLiteral("7,8,9"));
    frame.SetPattern(pattern);
    QCOMPARE(PositionDigits(frame), digits);
    for (int k = 0; k < 3; ++k)
        QCOMPARE(Highlighted(*frame.Positions[k]), TLotFunc::UniqueSortedChars(digits[k]));
}

QTEST_MAIN(SelectFramesTest)
#include "SelectFramesTest.moc"
