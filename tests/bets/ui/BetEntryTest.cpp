/*
 * Drives the lottery program's bet-entry widgets through Qt Test: the number grid frame, the bet
 * editor and number picker, the positional frame, the single-bet combo frames, the cold-number
 * form, the merge form, the random selection form and the media recommendation editor. Qt Test
 * runs init before each slot and cleanup after it, so every test starts with the lottery chosen,
 * settings loaded, no current bet file and no captured message boxes. Modal dialogs are driven by
 * WhenModal handlers, which must be registered before the click that opens the dialog. Message
 * boxes are captured by m_boxes and checked by text and kind.
 */
#include "AllInOneForm.h"
#include "AppGlobals.h"
#include "BetFile.h"
#include "BetTextFile.h"
#include "BitChipFrame.h"
#include "ChipCodeFrame.h"
#include "ChipEditForm.h"
#include "MediaChipEditForm.h"

#include <QCheckBox>
#include <QComboBox>
#include "ChipSingleFrame.h"
#include "CoolImmitForm.h"
#include "FileIO.h"
#include "CurrentBets.h"
#include "ModalDialogs.h"
#include "QlcLottery.h"
#include "WindowSession.h"
#include "RandSelectForm.h"
#include "SelectBallForm.h"
#include "TestSupport.h"
#include "VqmChip.h"
#include "VqmResult.h"
#include "unt_IniFile.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>

namespace {

// Finds the child label named "lblCode" plus the decimal number, e.g. 7 gives "lblCode7". The name
// is converted to Latin-1 bytes because Child takes a C string.
QLabel *CodeLabel(const TfraChipCode &frame, int n)
{
    return Child<QLabel>(&frame, QStringLiteral("lblCode%1").arg(n).toLatin1().constData());
}

// Returns the item texts in index order, so first() and last() are the top and bottom entries of
// the drop-down.
QStringList ComboItems(const QComboBox *box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

// Builds the rule the single-bet frames are set up from. The two Kj counts default to zero, which
// the plain TfraChipSingle and TfraChipSingleGw cases rely on; the draw frame passes them, e.g.
// Rule(1, 30, 7, 7, 1).
TLotBaseRule Rule(int codeMin, int codeMax, int count, int kjBase = 0, int kjSpec = 0)
{
    TLotBaseRule rule;
    rule.CodeMin = codeMin;
    rule.CodeMax = codeMax;
    rule.CodeCount = count;
    rule.KjBaseCodeCount = kjBase;
    rule.KjSpecCodeCount = kjSpec;
    return rule;
}

} // namespace

// Each slot builds its own widgets on the stack. Data-driven slots are paired with a _data slot
// that adds one row per case.
class BetEntryTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void numberFrameShowsTheZoneAndReadsCodeTexts();
    void numberFrameRespectsDisabledNumbersAndTheLimit();
    void numberFrameTypedNumbers_data();
    void numberFrameTypedNumbers();
    void numberFrameRandomPick_data();
    void numberFrameRandomPick();
    void numberFrameListEntry();
    void numberFrameListEntryNamesWhatIsNotANumber_data();
    void numberFrameListEntryNamesWhatIsNotANumber();
    void betEditorAndPicker();
    void mediaBetEditor();
    void positionalFrameTexts();
    void positionalFramePicksAPosition();
    void singleBetFrames();
    void coldNumberSettings();
    void mergeCountsAndReturnsTheChosenBets();
    void mergeRefusesFewerThanTwoBets();
    void mergeRefusesAnEditedTextThatIsNoBet_data();
    void mergeRefusesAnEditedTextThatIsNoBet();
    void randomSelection_data();
    void randomSelection();
    void randomSelectionKeepsItsChoices();
    void aDamagedCurrentFileIsNamedNotEmpty_data();
    void aDamagedCurrentFileIsNamedNotEmpty();

private:
    // Gives every test a directory for the files it writes; init makes it the user directory and
    // the home of the current bet file.
    ScopedProgramDir m_dir;
    // Records every message box shown. init clears it, so checks such as Messages().size() == 0
    // count only the current test's boxes.
    ScopedMessageBoxes m_boxes;
};

void BetEntryTest::init()
{
    // All expectations below assume the 01–30 zone this setup produces, e.g. lblCode30 visible and
    // lblCode31 hidden.
    UseQlcLottery();
    LoadProgramSettings();
    // The current bet file is placed in the test directory and removed, so a test has no current
    // bets until it writes some with WriteBetTexts.
    AppSession().WorkFiles[wfCurTZ] = m_dir.File(QStringLiteral("~CurTZ.vqm"));
    AppSession().WorkFiles[wfUserDir] = m_dir.Path();
    QFile::remove(AppSession().WorkFiles[wfCurTZ]);
    m_boxes.Clear();
}

void BetEntryTest::cleanup()
{
    // Removing the ini file stops choices saved by one test, such as the random selection form's
    // radio buttons, from reaching the next test.
    FreeProgramSettings();
    QFile::remove(m_dir.IniFile());
    ResetAppSession();
}

void BetEntryTest::numberFrameShowsTheZoneAndReadsCodeTexts()
{
    TfraChipCode frame;
    // InitLabels shows only the zone's numbers. The grid holds more labels than that, up to at
    // least 60, and the rest stay hidden.
    frame.InitLabels();
    QVERIFY(!CodeLabel(frame, 30)->isHidden());
    QVERIFY(CodeLabel(frame, 31)->isHidden());
    QVERIFY(CodeLabel(frame, 60)->isHidden());

    // 31 is coloured but hidden, so it is not part of the code.
    QVERIFY(frame.SetCodeText(QStringLiteral("29 30 31")));
    // 31 counts as picked in IsPicked, yet GetCodeText and SelectedCount agree on the two visible
    // numbers.
    QVERIFY(frame.IsPicked(31));
    QCOMPARE(frame.GetCodeText(), QStringLiteral("29 30"));
    QCOMPARE(frame.SelectedCount(), 2);

    // Blank-separated, run-together pairs, comma and underscore forms all read as the same three
    // numbers. In the last form the trailing lone digit "3" is dropped, not taken as 03.
    for (const QString &form : {QStringLiteral("01 05 12"), QStringLiteral("010512"), QStringLiteral("01,05,12"),
                                QStringLiteral("01_05_12_3")}) {
        frame.SetCodeText(form);
        QCOMPARE(frame.GetCodeText(), QStringLiteral("01 05 12"));
    }
    // SelectAll picks only the 30 visible numbers, not the hidden labels.
    frame.SelectAll(true);
    QCOMPARE(frame.SelectedCount(), 30);
    frame.findChild<QPushButton *>(QStringLiteral("btnClearBall"))->click();
    QCOMPARE(frame.GetCodeText(), QString());

    // A click picks a number, a second click drops it.
    frame.show();
    // lblCode7 stands for number 7, which the code text writes with a leading zero as "07".
    QTest::mouseClick(CodeLabel(frame, 7), Qt::LeftButton);
    QCOMPARE(frame.GetCodeText(), QStringLiteral("07"));
    QTest::mouseClick(CodeLabel(frame, 7), Qt::LeftButton);
    QCOMPARE(frame.GetCodeText(), QString());
}

void BetEntryTest::numberFrameRespectsDisabledNumbersAndTheLimit()
{
    TfraChipCode frame;
    frame.show();
    // Disabled numbers are dropped silently by SetCodeText: "01 04" gives "04". SelectAll then
    // picks 30 − 3 = 27.
    frame.EnableCodes(QStringLiteral("01 02 03"), false);
    frame.SetCodeText(QStringLiteral("01 04"));
    QCOMPARE(frame.GetCodeText(), QStringLiteral("04"));
    frame.SelectAll(true);
    QCOMPARE(frame.SelectedCount(), 27);

    // With true, the listed numbers become the only enabled ones: 04, allowed a moment ago, is now
    // dropped from "04 05 06". The blanks around the list are accepted.
    frame.EnableCodes(QStringLiteral(" 05 06 "), true);
    frame.SetCodeText(QStringLiteral("04 05 06"));
    QCOMPARE(frame.GetCodeText(), QStringLiteral("05 06"));

    // With the cap at 2 and two numbers already picked, a click on 03 is refused with one
    // Information box naming the limit, and the code stays "01 02".
    frame.SetAllEnabled(true);
    frame.MaxPick = 2;
    frame.SetCodeText(QStringLiteral("01 02"));
    QTest::mouseClick(CodeLabel(frame, 3), Qt::LeftButton);
    QCOMPARE(frame.GetCodeText(), QStringLiteral("01 02"));
    QCOMPARE(m_boxes.Messages().size(), 1);
    QCOMPARE(m_boxes.Messages().first().kind, TMsgKind::Information);
    QCOMPARE(m_boxes.LastText(), QStringLiteral("对不起，您最多只能选择 2 个号码！"));
}

void BetEntryTest::numberFrameTypedNumbers_data()
{
    // typed holds the keystrokes, code the resulting code text and left what stays in the input
    // field.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("left");
    // One digit waits for a second; a valid pair picks the number and empties the field. A pair
    // with a letter, one beyond the grid (61) or one hidden by the zone (31) empties the field
    // without picking.
    QTest::newRow("one digit waits") << "5" << "" << "5";
    QTest::newRow("two digits pick") << "05" << "05" << "";
    QTest::newRow("not a number") << "x5" << "" << "";
    QTest::newRow("outside the grid") << "61" << "" << "";
    QTest::newRow("hidden number") << "31" << "" << "";
}

void BetEntryTest::numberFrameTypedNumbers()
{
    QFETCH(QString, typed);
    QFETCH(QString, code);
    QFETCH(QString, left);
    TfraChipCode frame;
    frame.show();
    // keyClicks sends one key at a time, so "05" is picked only when the second key arrives.
    QTest::keyClicks(frame.edtBallInput, typed);
    QCOMPARE(frame.GetCodeText(), code);
    QCOMPARE(frame.edtBallInput->text(), left);
}

// Each row gives what is typed into the count field, how many numbers end up picked and the last
// message expected; a null message means none.
void BetEntryTest::numberFrameRandomPick_data()
{
    // Typed into the emptied count field, then Enter; null: the start value kept.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("picked");
    QTest::addColumn<QString>("message");
    QTest::newRow("the start value") << QString() << 16 << QString();
    QTest::newRow("eight") << "8" << 8 << QString();
    QTest::newRow("the whole zone") << "30" << 30 << QString();
    // The field refuses what would pass the zone, a sign and letters, as every number field does.
    QTest::newRow("more than the zone") << "40" << 4 << QString();
    // The minus key is refused and the 5 is kept, so five numbers are picked.
    QTest::newRow("a minus sign") << "-5" << 5 << QString();
    // A count below 1 is raised to 1 when the field is left.
    QTest::newRow("zero") << "0" << 1 << QString();
    // "00" is a count of zero as well and is raised to 1.
    QTest::newRow("zeros") << "00" << 1 << QString();
    // No letter enters the field, so Enter meets an empty field: the integer message appears and
    // nothing is picked.
    QTest::newRow("nothing but letters") << "abc" << 0 << QStringLiteral("对不起，请输入一个整数！");
}

void BetEntryTest::numberFrameRandomPick()
{
    QFETCH(QString, typed);
    QFETCH(int, picked);
    QFETCH(QString, message);
    TfraChipCode frame;
    frame.show();
    bool closedByEnter = false;
    // The handler runs once the query dialog opens from btnRandomBall below; it checks the
    // prefilled count 16 on every row.
    WhenModal<QDialog>([&](QDialog *box) {
        auto *edit = Child<QLineEdit>(box, "edtQuery");
        QCOMPARE(edit->text(), QStringLiteral("16"));
        if (!typed.isNull()) {
            edit->clear();
            QTest::keyClicks(edit, typed);
        }
        // Enter is expected to close the dialog. If it stays open the handler rejects it so the
        // test ends with a failed check instead of waiting forever.
        QTest::keyClick(edit, Qt::Key_Return);
        closedByEnter = !box->isVisible();
        if (!closedByEnter)
            box->reject();
    });
    frame.btnRandomBall->click();
    QVERIFY(closedByEnter);
    QCOMPARE(frame.SelectedCount(), picked);
    // On rows without a message nothing was shown, so LastText must be empty.
    QCOMPARE(m_boxes.LastText(), message);
}

void BetEntryTest::numberFrameListEntry()
{
    TfraChipCode frame;
    frame.show();
    // The list entry dialog takes run-together pairs, commas and blanks in one text; "010306,11
    // 15" gives five numbers.
    WhenModal<QDialog>([](QDialog *box) {
        QCOMPARE(box->windowTitle(), QStringLiteral("输入投注"));
        Child<QLineEdit>(box, "edtVal")->setText(QStringLiteral("010306,11 15"));
        Child<QPushButton>(box, "btnOK")->click();
    });
    frame.btnInput310->click();
    QCOMPARE(frame.GetCodeText(), QStringLiteral("01 03 06 11 15"));

    // Closing the dialog with btnClose leaves the code picked before untouched.
    WhenModal<QDialog>([](QDialog *box) { Child<QPushButton>(box, "btnClose")->click(); });
    frame.btnInput310->click();
    QCOMPARE(frame.GetCodeText(), QStringLiteral("01 03 06 11 15"));
}

void BetEntryTest::numberFrameListEntryNamesWhatIsNotANumber_data()
{
    // ignored lists the rejected tokens in input order, joined by blanks, as the warning names
    // them.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("picked");
    QTest::addColumn<QString>("ignored"); // empty: no message
    // A token with a letter inside is rejected whole ("1a2"), a trailing single digit after pairs
    // is rejected ("0102031" keeps 01 02 03), 00 lies outside 01–30, and "-", "_" and "+" separate
    // numbers. Picked numbers come back sorted: "30 01+02" gives "01 02 30".
    QTest::newRow("letters and numbers above 30") << "01,03,ab,99,45" << "01 03" << "ab 99 45";
    QTest::newRow("a letter inside a number") << "1a2 05" << "05" << "1a2";
    QTest::newRow("a last single digit") << "0102031" << "01 02 03" << "1";
    QTest::newRow("00") << "00 07-09_10" << "07 09 10" << "00";
    QTest::newRow("all good") << "30 01+02" << "01 02 30" << "";
}

void BetEntryTest::numberFrameListEntryNamesWhatIsNotANumber()
{
    QFETCH(QString, typed);
    QFETCH(QString, picked);
    QFETCH(QString, ignored);
    TfraChipCode frame;
    frame.show();
    WhenModal<QDialog>([typed](QDialog *box) {
        Child<QLineEdit>(box, "edtVal")->setText(typed);
        Child<QPushButton>(box, "btnOK")->click();
    });
    frame.btnInput310->click();
    QCOMPARE(frame.GetCodeText(), picked);
    // With nothing ignored no box of any kind is shown; otherwise a Warning whose text lists the
    // ignored tokens after a CRLF.
    if (ignored.isEmpty()) {
        QCOMPARE(m_boxes.Messages().size(), 0);
        return;
    }
    QCOMPARE(m_boxes.LastText(), QStringLiteral("对不起，以下输入不是本彩票的号码（01–30），已忽略：\r\n") + ignored);
    QCOMPARE(m_boxes.Messages().last().kind, TMsgKind::Warning);
}

void BetEntryTest::betEditorAndPicker()
{
    // An empty bet is a valid edit; "#" is not while CheckHash holds.
    TfrmChipEdit editor;
    // The editor's frame hides lblCode31 just as a bare TfraChipCode does.
    QCOMPARE(editor.windowTitle(), QStringLiteral("投注编辑"));
    QVERIFY(editor.Frame()->findChild<QLabel *>(QStringLiteral("lblCode31"))->isHidden());
    // OK with nothing picked closes the editor and leaves Cancelled false.
    WhenModal<TfrmChipEdit>([](TfrmChipEdit *e) { Child<QPushButton>(e, "btnOK")->click(); });
    editor.exec();
    QVERIFY(!editor.Cancelled);
    QCOMPARE(editor.GetCodeText(), QString());

    // This editor is never shown; its buttons act on the frame directly, btnCodeAll picking all 30
    // and btnCodeClear emptying the code.
    TfrmChipEdit other;
    other.SetCodeText(QStringLiteral("02 04"));
    Child<QPushButton>(&other, "btnCodeAll")->click();
    QCOMPARE(other.Frame()->SelectedCount(), 30);
    Child<QPushButton>(&other, "btnCodeClear")->click();
    QCOMPARE(other.GetCodeText(), QString());

    // The override hands OK a text containing "#" without typing it. OK refuses it and keeps the
    // dialog open, so only btnClose ends exec, which sets Cancelled.
    struct THashEdit : TfrmChipEdit {
        QString EditedText() const override { return QStringLiteral("01 # 03"); }
    } hashed;
    WhenModal<TfrmChipEdit>([](TfrmChipEdit *e) {
        Child<QPushButton>(e, "btnOK")->click(); // refused, stays open
        Child<QPushButton>(e, "btnClose")->click();
    });
    hashed.exec();
    QVERIFY(hashed.Cancelled);
    QCOMPARE(m_boxes.LastText(), QStringLiteral("对不起，请正确设置投注结果！"));
    m_boxes.Clear();

    // EnableCodes with true limits the picker to 03, 07 and 12, so 01 is dropped from "01 03 12".
    TfrmSelectBall picker;
    QCOMPARE(picker.windowTitle(), QStringLiteral("选择号码"));
    picker.EnableCodes(QStringLiteral("03 07 12"), true);
    picker.SetCodeText(QStringLiteral("01 03 12"));
    QCOMPARE(picker.GetCodeText(), QStringLiteral("03 12"));
}

void BetEntryTest::positionalFrameTexts()
{
    TfraBitChip frame;
    // Edit is numbered from 1 and there are seven positions. GetText trims each edit and joins all
    // seven with commas, empty positions giving empty fields: "01 02,,05 09,,,,".
    frame.Edit(1)->setText(QStringLiteral(" 01 02 "));
    frame.Edit(3)->setText(QStringLiteral("05 09"));
    QCOMPARE(frame.GetText(), QStringLiteral("01 02,,05 09,,,,"));

    // SetText fills positions in order from the comma-separated fields and clears every position
    // it has no field for.
    frame.SetText(QStringLiteral("01 02,05"));
    QCOMPARE(frame.Edit(1)->text(), QStringLiteral("01 02"));
    QCOMPARE(frame.Edit(2)->text(), QStringLiteral("05"));
    for (int i = 3; i <= 7; ++i)
        QCOMPARE(frame.Edit(i)->text(), QString());

    // ShowPositions sets Count and hides the edits and buttons beyond it.
    frame.ShowPositions(5);
    QCOMPARE(frame.Count, 5);
    QVERIFY(!frame.Edit(5)->isHidden());
    QVERIFY(frame.Edit(6)->isHidden());
    QVERIFY(Child<QPushButton>(&frame, "btnCode6")->isHidden());
    // Hidden positions still count in the text.
    frame.Edit(7)->setText(QStringLiteral("30"));
    QCOMPARE(frame.GetText(), QStringLiteral("01 02,05,,,,,30"));
}

void BetEntryTest::positionalFramePicksAPosition()
{
    TfraBitChip frame;
    frame.ShowPositions(7);
    frame.show();
    QLineEdit bound;
    int changes = 0;
    // After an accepted pick the bound edit receives the joined text of all seven positions, here
    // ",04 08 15,,,,," since position 1 is blank.
    frame.BoundControl = &bound;
    frame.SetOnChange([&] { ++changes; });
    frame.Edit(2)->setText(QStringLiteral("04"));
    // btnCode2 opens the picker prefilled with position 2's text; accepting writes the picker's
    // code back into that position.
    WhenModal<TfrmSelectBall>([](TfrmSelectBall *picker) {
        QCOMPARE(picker->windowTitle(), QStringLiteral("选择投注号码"));
        QCOMPARE(picker->GetCodeText(), QStringLiteral("04"));
        picker->SetCodeText(QStringLiteral("04 08 15"));
        picker->accept();
    });
    Child<QPushButton>(&frame, "btnCode2")->click();
    QCOMPARE(frame.Edit(2)->text(), QStringLiteral("04 08 15"));
    QCOMPARE(bound.text(), QStringLiteral(",04 08 15,,,,,"));
    // OnChange runs once per accepted pick.
    QCOMPARE(changes, 1);

    // Cancelled: nothing changes, nothing is signalled.
    WhenModal<TfrmSelectBall>([](TfrmSelectBall *picker) { picker->reject(); });
    Child<QPushButton>(&frame, "btnCode2")->click();
    QCOMPARE(frame.Edit(2)->text(), QStringLiteral("04 08 15"));
    QCOMPARE(changes, 1);

    // Binding an empty name clears both the bound control and the change handler.
    frame.Bind(QString());
    QVERIFY(!frame.BoundControl && !frame.OnChange);
}

void BetEntryTest::singleBetFrames()
{
    TfraChipSingle single;
    // With three numbers to a bet, three combos are shown and the fourth hidden. Each combo lists
    // "**" first and then the zone's numbers up to "30".
    single.SetRules(Rule(1, 30, 3));
    QVERIFY(!single.Combo(3)->isHidden());
    QVERIFY(single.Combo(4)->isHidden());
    QCOMPARE(ComboItems(single.Combo(1)).first(), QStringLiteral("**"));
    QCOMPARE(ComboItems(single.Combo(1)).last(), QStringLiteral("30"));
    // The "+" is dropped and the numbers stay in the order given: "01 05 + 03" gives "01 05 03".
    single.SetBetText(QStringLiteral("01 05 + 03"));
    QCOMPARE(single.GetBetText(), QStringLiteral("01 05 03"));
    // 99 is not in the list and the third position is missing, so both read back as "**".
    single.SetBetText(QStringLiteral("01 99"));
    QCOMPARE(single.GetBetText(), QStringLiteral("01 ** **"));

    TfraKjSingle draw;
    // With seven base numbers and one special, the eighth combo is shown and labelled as the
    // special code, and the text writes " + " before it.
    draw.SetRules(Rule(1, 30, 7, 7, 1));
    QVERIFY(!draw.Combo(8)->isHidden());
    QCOMPARE(draw.Label(8)->text(), QStringLiteral("特别码"));
    QCOMPARE(draw.Label(7)->text(), QStringLiteral("号码 7"));
    draw.SetBetText(QStringLiteral("01 02 03 04 05 06 07 + 08"));
    QCOMPARE(draw.GetBetText(), QStringLiteral("01 02 03 04 05 06 07 + 08"));
    // A box for every number of a longer draw; a shorter one after it reads only its own boxes.
    draw.SetRules(Rule(1, 60, 10, 10, 1));
    // With ten base numbers the special box moves to position 11.
    QCOMPARE(draw.Label(11)->text(), QStringLiteral("特别码"));
    draw.SetBetText(QStringLiteral("01 02 03 04 05 06 07 08 09 10 + 60"));
    QCOMPARE(draw.GetBetText(), QStringLiteral("01 02 03 04 05 06 07 08 09 10 + 60"));
    draw.SetRules(Rule(1, 30, 7, 7, 1));
    // Back to seven, box 9 is hidden again and the text is built from the first eight boxes only.
    QVERIFY(draw.Combo(9)->isHidden());
    draw.SetBetText(QStringLiteral("01 02 03 04 05 06 07 + 08"));
    QCOMPARE(draw.GetBetText(), QStringLiteral("01 02 03 04 05 06 07 + 08"));

    TfraChipSingleGw digits;
    digits.SetRules(Rule(1, 30, 3));
    // The digit combos keep their 11 items whatever the rule's range, unlike TfraChipSingle whose
    // list follows 01–30.
    QCOMPARE(ComboItems(digits.Combo(1)).size(), 11); // the digit lists stay
    QVERIFY(digits.GwCombo(4)->isHidden());
    // Untouched, each of the three positions reads "**".
    QCOMPARE(digits.GetBetText(), QStringLiteral("** ** **"));
    // Each number is two characters, and either one may be "*".
    digits.SetBetText(QStringLiteral("0* 12 *5"));
    QCOMPARE(digits.GetBetText(), QStringLiteral("0* 12 *5"));
    // The walk stops at the one-character item; later positions keep what they had.
    digits.SetBetText(QStringLiteral("1* 2"));
    QCOMPARE(digits.GetBetText(), QStringLiteral("1* 12 *5"));
    // "x7" sets the first position to "07"; positions 2 and 3 keep "12" and "*5".
    digits.SetBetText(QStringLiteral("x7"));
    QCOMPARE(digits.GetBetText(), QStringLiteral("07 12 *5"));
}

void BetEntryTest::coldNumberSettings()
{
    TfrmCoolImmit form;
    QCOMPARE(form.windowTitle(), QStringLiteral("冷号注水"));
    // A setting is the cold numbers, a colon and a range; the default has no numbers and the range
    // 0-2.
    QCOMPARE(form.GetSetting(), QStringLiteral(":0-2"));
    // Outer blanks are trimmed before the setting is read.
    form.SetSetting(QStringLiteral(" 03 07 12:1-3 "));
    QCOMPARE(form.GetSetting(), QStringLiteral("03 07 12:1-3"));
    // A text without a colon is not taken, and the previous setting stays.
    form.SetSetting(QStringLiteral("05 06"));
    QCOMPARE(form.GetSetting(), QStringLiteral("03 07 12:1-3"));
    // The bet code's numbers cannot be cold numbers.
    form.Frame()->EnableCodes(QStringLiteral("07"), false);
    // The disabled 07 is dropped, and of the range "2-9" only "2-" is kept.
    form.SetSetting(QStringLiteral("03 07 12:2-9"));
    QCOMPARE(form.GetSetting(), QStringLiteral("03 12:2-"));
    Child<QPushButton>(&form, "btnSelectAll")->click();
    // All but the disabled 07 are picked: 30 − 1 = 29.
    QCOMPARE(form.Frame()->SelectedCount(), 29);
    Child<QPushButton>(&form, "btnClearAll")->click();
    QCOMPARE(form.Frame()->SelectedCount(), 0);
}

void BetEntryTest::mergeCountsAndReturnsTheChosenBets()
{
    // The first file is written through the lottery's bet file rule, the second is a GBK text with
    // CRLF lines, and the current bet file gets one bet for btnAddResult further down.
    const QString first = m_dir.File(QStringLiteral("a.vqm"));
    const QString second = m_dir.File(QStringLiteral("b.txt"));
    QVERIFY(WriteBetTexts(first, {"01 02 03 04 05 06 07", "02 03 04 05 06 07 08", "03 04 05 06 07 08 09"}, TBetTextRule::Of(AppSession().Lottery)));
    FileIO::WriteTextGbk(second, QStringLiteral("01 02 03 04 05 06 07\r\n10 11 12 13 14 15 16\r\n05 06 07 08 09 10 11\r\n"));
    QVERIFY(WriteBetTexts(AppSession().WorkFiles[wfCurTZ], {"21 22 23 24 25 26 27"}, TBetTextRule::Of(AppSession().Lottery)));

    TfrmAllInOne form;
    QCOMPARE(form.windowTitle(), QStringLiteral("合并投注"));
    int replacing = 0;
    connect(&form, &TfrmBaseAllInOne::ReplacingCurrent, this, [&] { ++replacing; });
    // Each file adds its bets as rows, 3 + 3 = 6, and numbering starts again at 1 for every file,
    // so row index 3 is the text file's first bet.
    QVERIFY(form.AddResultFile(first));
    QVERIFY(form.AddResultFile(second));
    auto *list = Child<QTableWidget>(&form, "lstResult");
    QCOMPARE(list->rowCount(), 6);
    QCOMPARE(list->item(3, 0)->text(), QStringLiteral("1")); // each file numbered from 1
    QCOMPARE(list->item(3, 1)->text(), QStringLiteral("01 02 03 04 05 06 07"));

    // Merging counts repeats: "01 … 07" is in both files, so row 0 has count 2 and the six bets
    // give 5 rows, numbered 1 to 5, the last with count 1.
    Child<QPushButton>(&form, "btnDo")->click();
    auto *grid = Child<QTableWidget>(&form, "sgrdResult");
    QCOMPARE(grid->rowCount(), 5);
    QCOMPARE(grid->horizontalHeaderItem(0)->text(), QStringLiteral(" 序号"));
    QCOMPARE(grid->item(0, 1)->text(), QStringLiteral("01 02 03 04 05 06 07"));
    QCOMPARE(grid->item(0, 2)->text(), QStringLiteral("2"));
    QCOMPARE(grid->item(4, 0)->text(), QStringLiteral("5"));
    QCOMPARE(grid->item(4, 2)->text(), QStringLiteral("1"));

    // The saved sheet: three cells each followed by two blanks.
    const QString sheet = m_dir.File(QStringLiteral("merged"));
    // The chooser is replaced by one that returns the sheet path, then reset so later tests get
    // the normal chooser. The file is written with ".txt" added.
    TfrmFileBase::SetFileChooser([&](bool, const QString &, const QString &, const QString &, int &) { return sheet; });
    Child<QPushButton>(&form, "btnSave")->click();
    TfrmFileBase::SetFileChooser({});
    const QStringList lines = FileIO::ReadText(sheet + QStringLiteral(".txt")).split(QStringLiteral("\r\n"));
    QCOMPARE(lines.first(), QStringLiteral("1  01 02 03 04 05 06 07  2  "));
    // Five rows, each ending in CRLF, split into six pieces, the last one empty.
    QCOMPARE(lines.size(), 6);

    // A count edited into a word takes no bet.
    grid->item(1, 2)->setText(QStringLiteral("x"));
    // With a minimum count of 2, row 0 (count 2) is returned, while row 1, whose count is now "x",
    // is not. ReplacingCurrent fires once as the current bets are replaced.
    Child<QSpinBox>(&form, "edtMin")->setValue(2);
    Child<QPushButton>(&form, "btnReturnResult")->click();
    QVERIFY(!form.Cancelled);
    QCOMPARE(replacing, 1);
    QCOMPARE(CurrentBets(), QStringList{"01 02 03 04 05 06 07"});

    // "投注结果" adds the current bets; cleared lists start again.
    TfrmAllInOne again;
    // btnAddResult adds the current bets, which now hold the one bet returned above; btnClear
    // empties the list.
    Child<QPushButton>(&again, "btnAddResult")->click();
    QCOMPARE(Child<QTableWidget>(&again, "lstResult")->rowCount(), 1);
    Child<QPushButton>(&again, "btnClear")->click();
    QCOMPARE(Child<QTableWidget>(&again, "lstResult")->rowCount(), 0);
    QCOMPARE(m_boxes.Messages().size(), 0);
}

void BetEntryTest::mergeRefusesFewerThanTwoBets()
{
    const QString one = m_dir.File(QStringLiteral("one.vqm"));
    QVERIFY(WriteBetTexts(one, {"01 02 03 04 05 06 07"}, TBetTextRule::Of(AppSession().Lottery)));
    TfrmAllInOne form;
    QVERIFY(form.AddResultFile(one));
    // One bet in all is refused with a message and the result grid stays empty.
    Child<QPushButton>(&form, "btnDo")->click();
    QCOMPARE(m_boxes.LastText(), QStringLiteral("当前投注结果小于2注，无法进行合并处理！"));
    QCOMPARE(Child<QTableWidget>(&form, "sgrdResult")->rowCount(), 0);

    // No current bets: a warning, nothing added.
    Child<QPushButton>(&form, "btnAddResult")->click();
    // init removed the current bet file, so there are no current bets; the list keeps its one row.
    QCOMPARE(m_boxes.LastText(), QStringLiteral("对不起，当前投注结果为空！"));
    QCOMPARE(Child<QTableWidget>(&form, "lstResult")->rowCount(), 1);

    // A bet file whose records no bet can fill is named, and nothing of it is added.
    const QString damaged = m_dir.File(QStringLiteral("damaged.vqm"));
    // The header claims two records of 500 bytes, and exactly 1000 bytes follow, all '1'.
    // AddResultFile returns false, the message names the path, and the list still has one row.
    TBetFileHeader header;
    header.TotalCount = header.RecordCount = 2;
    header.RecordLength = 500;
    FileIO::WriteBytesAtomic(damaged, header.Encode() + QByteArray(1000, '1'));
    QVERIFY(!form.AddResultFile(damaged));
    QVERIFY(m_boxes.LastText().startsWith(QStringLiteral("对不起，打开文件失败！")));
    QVERIFY(m_boxes.LastText().contains(damaged));
    QCOMPARE(Child<QTableWidget>(&form, "lstResult")->rowCount(), 1);
    m_boxes.Clear();
}

void BetEntryTest::mergeRefusesAnEditedTextThatIsNoBet_data()
{
    // Each row is an edited bet text and the reason expected in the refusal: numbers of two
    // digits, one blank between them, within 01–30, ascending without repeats, and at least seven
    // of them.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("reason");
    QTest::newRow("one-digit numbers") << "1 2 3 4 5 6 7" << "“1”不是两位数的号码";
    QTest::newRow("no blanks") << "01020304050607" << "“01020304050607”不是两位数的号码";
    QTest::newRow("two blanks") << "01 02  03 04 05 06 07" << "号码之间只能有一个空格";
    QTest::newRow("out of range") << "01 02 03 04 05 06 31" << "号码 31 不在 01–30 之间";
    QTest::newRow("repeated") << "01 02 03 04 05 06 06" << "号码未按从小到大排列或有重复";
    QTest::newRow("too few") << "01 02 03 04 05 06" << "只有 6 个号码，一注需要 7 个";
}

// The bet cells of the merge grid are editable: "返回投注" checks what they hold, names the first
// row that is no bet of the lottery by its number on screen, and leaves the current bet file (and
// the undo history) as they were, with the window open to put it right.
void BetEntryTest::mergeRefusesAnEditedTextThatIsNoBet()
{
    QFETCH(QString, text);
    QFETCH(QString, reason);
    const QString first = m_dir.File(QStringLiteral("a.vqm"));
    // Four bets, added twice below, so each merged row has count 2 and the grid has four rows.
    QVERIFY(WriteBetTexts(first, {"01 02 03 04 05 06 07", "02 03 04 05 06 07 08", "03 04 05 06 07 08 09", "04 05 06 07 08 09 10"},
                          TBetTextRule::Of(AppSession().Lottery)));
    QVERIFY(WriteBetTexts(AppSession().WorkFiles[wfCurTZ], {"21 22 23 24 25 26 27"}, TBetTextRule::Of(AppSession().Lottery)));
    // The bytes of the current file and the directory listing, hidden files included, are kept so
    // the refusal can be shown to write nothing at all.
    const QByteArray before = FileIO::ReadBytes(AppSession().WorkFiles[wfCurTZ]);
    const QStringList files = QDir(m_dir.Path()).entryList(QDir::Files | QDir::Hidden);

    TfrmAllInOne form;
    int replacing = 0;
    connect(&form, &TfrmBaseAllInOne::ReplacingCurrent, this, [&] { ++replacing; });
    QVERIFY(form.AddResultFile(first));
    QVERIFY(form.AddResultFile(first));
    Child<QPushButton>(&form, "btnDo")->click();
    auto *grid = Child<QTableWidget>(&form, "sgrdResult");
    QCOMPARE(grid->rowCount(), 4);
    // Row 1 takes no bet, so the edited row 3 is the second bet returned; row 4 is no bet either.
    grid->item(0, 2)->setText(QStringLiteral("1"));
    Child<QSpinBox>(&form, "edtMin")->setValue(2);
    // The two trailing blanks are trimmed: the message quotes the text without them.
    grid->item(2, 1)->setText(text + QStringLiteral("  "));
    grid->item(3, 1)->setText(QStringLiteral("1 2"));
    Child<QPushButton>(&form, "btnReturnResult")->click();
    QCOMPARE(m_boxes.LastText(), QStringLiteral("第 3 行“%1”：%2").arg(text, reason));
    QVERIFY(form.Cancelled);
    QCOMPARE(replacing, 0);
    QCOMPARE(FileIO::ReadBytes(AppSession().WorkFiles[wfCurTZ]), before);
    QCOMPARE(QDir(m_dir.Path()).entryList(QDir::Files | QDir::Hidden), files);

    // Put right, the bets are returned.
    grid->item(2, 1)->setText(QStringLiteral("03 04 05 06 07 08 09 10"));
    grid->item(3, 1)->setText(QStringLiteral(" 04 05 06 07 08 09 10"));
    Child<QPushButton>(&form, "btnReturnResult")->click();
    QVERIFY(!form.Cancelled);
    QCOMPARE(replacing, 1);
    QCOMPARE(CurrentBets(), (QStringList{"02 03 04 05 06 07 08", "03 04 05 06 07 08 09 10", "04 05 06 07 08 09 10"}));
    m_boxes.Clear();
}

void BetEntryTest::randomSelection_data()
{
    // bets is how many bets the current file gets, range the radio button checked, money the
    // amount typed, kept the bets left afterwards and message the last box.
    QTest::addColumn<int>("bets");
    QTest::addColumn<QString>("range");
    QTest::addColumn<QString>("money");
    QTest::addColumn<int>("kept");
    QTest::addColumn<QString>("message");
    const QString done = QStringLiteral("随机选注完成！\r\n经随机选注后注数为：%1 注\r\n\r\n随机选注后的投注结果将无法保证中奖，请谨慎使用！");
    // 2000 keeps 1000 of 5000 bets, 2 per bet. With 800 bets all are kept. With 101 and
    // rdbEquality, 50 are kept, 101 / 2 rounded down. rdbJiShu keeps 5 of 9.
    QTest::newRow("money limit") << 5000 << "rdbAll" << "2000" << 1000 << done.arg(1000);
    QTest::newRow("fewer bets than money") << 800 << "rdbAll" << "2000" << 800 << done.arg(800);
    QTest::newRow("odd money") << 5000 << "rdbEquality" << "101" << 50 << done.arg(50);
    QTest::newRow("odd sequence numbers") << 9 << "rdbJiShu" << "2000" << 5 << done.arg(5);
    // Neither "abc" nor 1 is enough for a bet, so the money is refused and the file keeps its
    // bets.
    QTest::newRow("not money") << 10 << "rdbAll" << "abc" << 10 << QStringLiteral("对不起，请正确设置投注金额！");
    QTest::newRow("less than a bet") << 10 << "rdbAll" << "1" << 10 << QStringLiteral("对不起，请正确设置投注金额！");
    QTest::newRow("no bets") << 0 << "rdbAll" << "2000" << 0 << QStringLiteral("对不起，投注结果为空，请先进行投注操作！");
}

void BetEntryTest::randomSelection()
{
    QFETCH(int, bets);
    QFETCH(QString, range);
    QFETCH(QString, money);
    QFETCH(int, kept);
    QFETCH(QString, message);
    QStringList all;
    // The 15 numbers expand into 7-number single bets, C(15, 7) = 6435 of them, enough for the
    // 5000 of the largest row; mid keeps the first `bets`.
    TVqmChip::ExpandToSingles({QStringLiteral("01 02 03 04 05 06 07 08 09 10 11 12 13 14 15")}, all, 7);
    all = all.mid(0, bets);
    QVERIFY(WriteBetTexts(AppSession().WorkFiles[wfCurTZ], all, TBetTextRule::Of(AppSession().Lottery)));
    // A fixed seed makes the picks the same on every run.
    QRandomGenerator random(99);
    TfrmRandSelect form;
    form.SetRandomGenerator(&random);
    int replacing = 0, replaced = 0;
    connect(&form, &TfrmRandSelect::ReplacingCurrent, this, [&] { ++replacing; });
    connect(&form, &TfrmRandSelect::CurrentReplaced, this, [&] { ++replaced; });
    Child<QRadioButton>(&form, range.toLatin1().constData())->setChecked(true);
    Child<QLineEdit>(&form, "edtMoney1")->setText(money);
    Child<QPushButton>(&form, "btnSrart")->click();

    QCOMPARE(m_boxes.LastText(), message);
    const QStringList now = CurrentBets();
    QCOMPARE(now.size(), kept);
    const bool changed = message.startsWith(QStringLiteral("随机选注完成"));
    // Both signals fire once on success and never when the form refuses.
    QCOMPARE(replacing, changed ? 1 : 0);
    QCOMPARE(replaced, changed ? 1 : 0);
    // rdbJiShu keeps the bets at indexes 0, 2, 4, 6 and 8, sequence numbers 1, 3, 5, 7 and 9, in
    // order.
    if (range == u"rdbJiShu")
        QCOMPARE(now, (QStringList{all[0], all[2], all[4], all[6], all[8]}));
    m_boxes.Clear();
}

void BetEntryTest::randomSelectionKeepsItsChoices()
{
    {
        // The block ends the form's life after btnClose, so the checks below read what it stored
        // under its object name.
        TfrmRandSelect form;
        QCOMPARE(form.objectName(), QStringLiteral("frmRandSelect"));
        QVERIFY(Child<QRadioButton>(&form, "rdbAll")->isChecked());
        QVERIFY(Child<QRadioButton>(&form, "rdbMoneyLimit")->isChecked());
        QCOMPARE(Child<QLineEdit>(&form, "edtMoney1")->text(), QStringLiteral("2000"));
        Child<QRadioButton>(&form, "rdbOuShu")->setChecked(true);
        // Only whole yuan can be typed.
        auto *money = Child<QLineEdit>(&form, "edtMoney1");
        money->clear();
        // Letters, "." and "-" are refused key by key, leaving "60".
        QTest::keyClicks(money, QStringLiteral("abc6.-0"));
        QCOMPARE(money->text(), QStringLiteral("60"));
        // Choosing no limit disables the amount field.
        Child<QRadioButton>(&form, "rdbMoneyNoLimit")->click();
        QVERIFY(!Child<QLineEdit>(&form, "edtMoney1")->isEnabled());
        Child<QPushButton>(&form, "btnClose")->click();
    }
    const QString s = QStringLiteral("frmRandSelect");
    // Each radio button is stored under its object name as "1" or "0", and the amount as its text.
    QCOMPARE(AppIni->ReadString(s, QStringLiteral("rdbOuShu"), QString()), QStringLiteral("1"));
    QCOMPARE(AppIni->ReadString(s, QStringLiteral("rdbAll"), QString()), QStringLiteral("0"));
    QCOMPARE(AppIni->ReadString(s, QStringLiteral("rdbMoneyLimit"), QString()), QStringLiteral("0"));
    QCOMPARE(AppIni->ReadString(s, QStringLiteral("edtMoney1"), QString()), QStringLiteral("60"));

    // A new form restores every choice, the disabled amount field included.
    TfrmRandSelect again;
    QVERIFY(Child<QRadioButton>(&again, "rdbOuShu")->isChecked());
    QVERIFY(Child<QRadioButton>(&again, "rdbMoneyNoLimit")->isChecked());
    QVERIFY(!Child<QLineEdit>(&again, "edtMoney1")->isEnabled());
    QCOMPARE(Child<QLineEdit>(&again, "edtMoney1")->text(), QStringLiteral("60"));

    // An amount kept by an earlier version that is no amount gives way to the default.
    for (const char *kept : {"abc", "0", ""}) {
        // Each kept value is replaced by the default 2000; the value is passed as the failure
        // text.
        AppIni->WriteString(s, QStringLiteral("edtMoney1"), QString::fromLatin1(kept));
        TfrmRandSelect form;
        QVERIFY2(Child<QLineEdit>(&form, "edtMoney1")->text() == QStringLiteral("2000"), kept);
    }
}

void BetEntryTest::aDamagedCurrentFileIsNamedNotEmpty_data()
{
    // The good header describes two records of 20 bytes, and the bet text is exactly 20
    // characters, so header + bet + bet is a well-formed file.
    const QByteArray header = TBetFileHeader{2, 2, 20}.Encode();
    const QByteArray bet = "01 02 03 04 05 06 07";
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("fault"); // after "投注文件 <file> 已损坏："
    // Each cut is shorter than the encoded header.
    QTest::newRow("a header of one byte") << header.left(1) << "文件头不完整";
    QTest::newRow("a header of seven bytes") << header.left(7) << "文件头不完整";
    QTest::newRow("a header of 31 bytes") << header.left(31) << "文件头不完整";
    // This header differs from the good one only in its first value, which the fault reports as a
    // total of 1 against 2 records.
    QTest::newRow("a total of 1 for 2 records") << TBetFileHeader{1, 2, 20}.Encode() + bet + bet
                                                 << "文件头记载的注数 1 与 2 条记录不符";
    // The second record is all blanks, so the fault names bet 2 as having no numbers.
    QTest::newRow("a blank record") << header + bet + QByteArray(20, ' ') << "第 2 注：没有号码";
}

// 随机选注 and 合并投注's "投注结果" read the current bet file: a damaged one is named with its
// fault, never called empty, and stays as it was.
void BetEntryTest::aDamagedCurrentFileIsNamedNotEmpty()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, fault);
    const QString current = AppSession().WorkFiles[wfCurTZ];
    FileIO::WriteBytesAtomic(current, bytes);
    // The expected message names the file by its full path, followed by the row's fault.
    const QString expected = QStringLiteral("投注文件 %1 已损坏：").arg(current) + fault;

    TfrmRandSelect random;
    Child<QPushButton>(&random, "btnSrart")->click();
    QCOMPARE(m_boxes.LastText(), expected);
    QCOMPARE(m_boxes.Messages().last().kind, TMsgKind::Warning);
    QCOMPARE(FileIO::ReadBytes(current), bytes);
    m_boxes.Clear();

    TfrmAllInOne merge;
    Child<QPushButton>(&merge, "btnAddResult")->click();
    // The merge form may put text before the fault message, so only its end is checked; the list
    // stays empty and the file unchanged.
    QVERIFY2(m_boxes.LastText().endsWith(expected), qPrintable(m_boxes.LastText()));
    QCOMPARE(m_boxes.Messages().last().kind, TMsgKind::Warning);
    QCOMPARE(Child<QTableWidget>(&merge, "lstResult")->rowCount(), 0);
    QCOMPARE(FileIO::ReadBytes(current), bytes);
    m_boxes.Clear();
}

void BetEntryTest::mediaBetEditor()
{
    // A new recommendation: the typed name and the picked numbers come back.
    WhenModal<TfrmMediaChipEdit>([](TfrmMediaChipEdit *e) {
        QCOMPARE(e->windowTitle(), QStringLiteral("媒体推荐投注编辑"));
        // Auto count starts checked for a new recommendation.
        QVERIFY(e->chkAutoCount->isChecked());
        e->cbxMTName->setEditText(QStringLiteral("晚报"));
        e->SetCodeText(QStringLiteral("01 02 03 04 05 06 07 08"));
        Child<QPushButton>(e, "btnOK")->click();
    });
    QString name;
    QString code;
    bool autoCount = true;
    // The last argument false opens the editor for a new entry. It returns true on OK and writes
    // name, code and auto count back through its references.
    QVERIFY(TfrmMediaChipEdit::Edit(nullptr, name, code, autoCount, false));
    QCOMPARE(name, QStringLiteral("晚报"));
    QCOMPARE(code, QStringLiteral("01 02 03 04 05 06 07 08"));
    QVERIFY(autoCount);

    // Editing keeps the name fixed; Cancel leaves everything as it was.
    WhenModal<TfrmMediaChipEdit>([](TfrmMediaChipEdit *e) {
        QVERIFY(!e->cbxMTName->isEnabled());
        QCOMPARE(e->GetCodeText(), QStringLiteral("01 02 03 04 05 06 07 08"));
        Child<QPushButton>(e, "btnClose")->click();
    });
    // With true the name box is disabled and the code prefilled. Closing returns false and the
    // name is left as it was.
    QVERIFY(!TfrmMediaChipEdit::Edit(nullptr, name, code, autoCount, true));
    QCOMPARE(name, QStringLiteral("晚报"));
}

// The test class is declared in this file, so the moc output is included here for its Q_OBJECT.
QTEST_MAIN(BetEntryTest)
#include "BetEntryTest.moc"
