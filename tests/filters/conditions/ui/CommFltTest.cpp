/*
 * Checks the common-filter frame TfrmCommFlt across its sixteen numbered items: default ticks and
 * range lists, the "name:min-max;" condition text written and read back, the '|'-joined tolerant
 * names, the select-all and tolerance buttons with the session's plan-changed flag, and the range
 * and batch assistants. Each test builds a frame and calls InitControls before it touches any
 * child. Children are found by object names built from the item number. The assistants are lambdas
 * assigned to FltWindowServices(), and their messages are read back from the fixture's m_boxes.
 * The batch button is enabled or not when InitControls runs, so its hook must be set before the
 * frame is built.
 */
#include "ConditionWindowTest.h"
#include "FltWindowServices.h"
#include "TestSupport.h"
#include "frmCommFlt.h"
#include "AppGlobals.h"
#include "Session.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

// Each slot below runs as its own QtTest case on a fresh frame. The condition filters and windows
// are registered through the ConditionWindowTest fixture.
class CommFltTest : public ConditionWindowTest
{
    Q_OBJECT
private Q_SLOTS:
    void defaultsAndLists();
    void conditionTextRoundTrip();
    void tolerantNames();
    void buttonsAndChanges();
    void assistantRange();
    void batchAssistant();

private:
    // Wraps the fixture's ChildOf so the per-item helpers below can stay one line each.
    template <class T>
    static T *Child(QWidget *w, const QString &name)
    {
        return ChildOf<T>(w, name);
    }
    // The four helpers map item i (1 to 16) to its object names: chkCommN ticks the item,
    // chkCanErrN marks it tolerant, and cbxMinN and cbxMaxN hold its bounds.
    static QCheckBox *Chk(QWidget *w, int i) { return Child<QCheckBox>(w, QStringLiteral("chkComm%1").arg(i)); }
    static QCheckBox *CanErr(QWidget *w, int i) { return Child<QCheckBox>(w, QStringLiteral("chkCanErr%1").arg(i)); }
    static QComboBox *Min(QWidget *w, int i) { return Child<QComboBox>(w, QStringLiteral("cbxMin%1").arg(i)); }
    static QComboBox *Max(QWidget *w, int i) { return Child<QComboBox>(w, QStringLiteral("cbxMax%1").arg(i)); }
};

// For each item, checks the tooltip, the unticked state, the disabled min and tolerance controls,
// and the default selection within each bound list.
void CommFltTest::defaultsAndLists()
{
    TfrmCommFlt frame;
    frame.InitControls();
    const struct {
        int item;
        const char *name;
        int first, last;
        const char *min, *max;
    } expected[] = {
        {1, "奇号个数", 0, 10, "2", "5"},      {2, "大号个数", 0, 10, "2", "5"},
        {3, "号码和值", 6, 380, "60", "180"},  {4, "最大号码", 1, 60, "28", "36"},
        {5, "最小号码", 1, 60, "1", "8"},      {6, "最大奇号连续", 0, 9, "0", "3"},
        {7, "最大偶号连续", 0, 9, "0", "3"},   {8, "尾数和值", 0, 63, "18", "48"},
        {9, "极号间距", 1, 60, "22", "36"},    {10, "最大邻号间距", 1, 60, "8", "18"},
        {11, "AC值", 0, 28, "6", "16"},        {12, "连号个数", 0, 9, "0", "3"},
        {13, "质号个数", 0, 10, "2", "4"},     {14, "尾数组数", 1, 10, "3", "6"},
        {15, "连号组数", 0, 6, "0", "2"},      {16, "最大升序连号", 0, 9, "0", "3"},
    };
    // Each row gives an item number, its name, the first and last entries of both lists, and the
    // default min and max texts.
    for (const auto &e : expected) {
        QCOMPARE(Chk(&frame, e.item)->toolTip(), QString::fromUtf8(e.name));
        QVERIFY(!Chk(&frame, e.item)->isChecked());
        QVERIFY(!Min(&frame, e.item)->isEnabled());
        QVERIFY(!CanErr(&frame, e.item)->isEnabled());
        for (QComboBox *c : {Min(&frame, e.item), Max(&frame, e.item)}) {
            QCOMPARE(c->itemText(0).toInt(), e.first);
            QCOMPARE(c->itemText(c->count() - 1).toInt(), e.last);
            // Together with the two ends, the count checks the list's length. For item 3, 380 - 6
            // + 1 = 375 entries.
            QCOMPARE(c->count(), e.last - e.first + 1);
        }
        QCOMPARE(Min(&frame, e.item)->currentText(), QString::fromLatin1(e.min));
        QCOMPARE(Max(&frame, e.item)->currentText(), QString::fromLatin1(e.max));
    }
    // With nothing ticked the condition text is empty, but CreateFilter still returns a filter.
    QCOMPARE(frame.GetConditionText(), QString());
    QVERIFY(frame.CreateFilter() != nullptr);
}

// Items are written as "name:min-max;" in item order. Unchanged items use their defaults: item 1
// writes 2-5 and item 16 writes 0-3.
void CommFltTest::conditionTextRoundTrip()
{
    TfrmCommFlt frame;
    frame.InitControls();
    Chk(&frame, 1)->setChecked(true);
    Chk(&frame, 3)->setChecked(true);
    Chk(&frame, 16)->setChecked(true);
    Min(&frame, 3)->setCurrentText(QStringLiteral("72"));
    Max(&frame, 3)->setCurrentText(QStringLiteral("151"));
    // Ticking an item enables its min list, so the typed bounds above are taken.
    QVERIFY(Min(&frame, 3)->isEnabled());
    const QString text = frame.GetConditionText();
    QCOMPARE(text, QStringLiteral("奇号个数:2-5;号码和值:72-151;最大升序连号:0-3;"));

    TfrmCommFlt other;
    other.InitControls();
    Chk(&other, 2)->setChecked(true); // not in the text: unticked
    // SetConditionText sets the tick of every item, so item 2, which the text does not name, ends
    // unticked.
    other.SetConditionText(text);
    QCOMPARE(other.GetConditionText(), text);
    QVERIFY(!Chk(&other, 2)->isChecked());
    QCOMPARE(Max(&other, 3)->currentText(), QStringLiteral("151"));
    // The plan's form, with CR for each ";", reads the same.
    TfrmCommFlt third;
    third.InitControls();
    // Both ';' and CR are read as separators.
    third.SetConditionText(QString(text).replace(QLatin1Char(';'), QLatin1Char('\r')));
    QCOMPARE(third.GetConditionText(), text);
    // A bound the list does not offer selects nothing.
    third.SetConditionText(QStringLiteral("号码和值:2-151;"));
    // The value 2 is below item 3's first entry of 6, so no entry matches and the index falls to
    // -1.
    QCOMPARE(Min(&third, 3)->currentIndex(), -1);
    // UncheckAll clears every tick, which leaves the condition text empty.
    third.UncheckAll();
    QCOMPARE(third.GetConditionText(), QString());
}

// Tolerant names are item names, each followed by '|'.
void CommFltTest::tolerantNames()
{
    TfrmCommFlt frame;
    frame.InitControls();
    frame.SetConditionText(QStringLiteral("奇号个数:2-5;号码和值:60-180;AC值:6-16;"));
    // The names tick the tolerance boxes of items 3 and 11 only. Item 1 is in the condition but
    // not in the names, so its box stays unticked.
    frame.SetTolerantNames(QStringLiteral("号码和值|AC值|"));
    QVERIFY(CanErr(&frame, 3)->isChecked());
    QVERIFY(CanErr(&frame, 11)->isChecked());
    QVERIFY(!CanErr(&frame, 1)->isChecked());
    // Tolerance mode off: the boxes are ticked but disabled, so no item is tolerant.
    QCOMPARE(frame.GetTolerantNames(), QString());
    // Tolerance mode enables the tolerance boxes of ticked items only.
    frame.SetToleranceMode(true);
    QVERIFY(CanErr(&frame, 3)->isEnabled());
    QVERIFY(!CanErr(&frame, 4)->isEnabled()); // unticked item
    QCOMPARE(frame.GetTolerantNames(), QStringLiteral("号码和值|AC值|"));
    // Item 4 is unticked, so ticking its disabled box adds nothing to the names.
    CanErr(&frame, 4)->setChecked(true);
    QCOMPARE(frame.GetTolerantNames(), QStringLiteral("号码和值|AC值|"));
}

// The flag is reset before each change so that each check sees only that one change.
void CommFltTest::buttonsAndChanges()
{
    TfrmCommFlt frame;
    frame.InitControls();
    // ChipModified is session-wide state that the frame's controls set when they change.
    AppSession().ChipModified = false;
    Chk(&frame, 12)->setChecked(true);
    QVERIFY(AppSession().ChipModified);
    AppSession().ChipModified = false;
    // Item 14's list runs 1 to 10 with "3" selected by default, so index 0 is a real change. The
    // item is unticked and its list disabled, yet the change still sets the flag.
    Min(&frame, 14)->setCurrentIndex(0); // every item's lists mark the plan changed
    QVERIFY(AppSession().ChipModified);

    auto *select = Child<QPushButton>(&frame, QStringLiteral("btnSelectFltA"));
    // btnSelectFltA toggles the items: the first click ticks all sixteen and the second unticks
    // them.
    select->click();
    for (int i = 1; i <= 16; ++i)
        QVERIFY(Chk(&frame, i)->isChecked());
    select->click();
    for (int i = 1; i <= 16; ++i)
        QVERIFY(!Chk(&frame, i)->isChecked());
    auto *canErr = Child<QPushButton>(&frame, QStringLiteral("btnCanErrA"));
    // btnCanErrA ticks all sixteen tolerance boxes, even though every item is unticked by then.
    canErr->click();
    for (int i = 1; i <= 16; ++i)
        QVERIFY(CanErr(&frame, i)->isChecked());
}

// Stubs the range picker to record its arguments and answer "70-160". The frame splits that answer
// into its min and max lists.
void CommFltTest::assistantRange()
{
    QString askedName, askedText;
    int askedHelp = 0;
    // The hook is set before the frame exists, and the click on the label reaches it.
    FltWindowServices().pickRange = [&](const QString &name, const QString &text, int help) {
        askedName = name;
        askedText = text;
        askedHelp = help;
        return QStringLiteral("70-160");
    };
    TfrmCommFlt frame;
    frame.InitControls();
    frame.show();
    // A click on item 3's label asks the picker for item 3's range.
    QTest::mouseClick(Child<QLabel>(&frame, QStringLiteral("lblCommFlt3")), Qt::LeftButton);
    // The picker gets the frame's caption, the item's name and a help context.
    QCOMPARE(askedName, QStringLiteral("常用过滤"));
    QCOMPARE(askedText, QStringLiteral("号码和值"));
    QCOMPARE(askedHelp, 412);
    QCOMPARE(Min(&frame, 3)->currentText(), QStringLiteral("70"));
    QCOMPARE(Max(&frame, 3)->currentText(), QStringLiteral("160"));
}

// The batch assistant fits the ranges of the ticked items to sample bets given by the sampleDialog
// hook.
void CommFltTest::batchAssistant()
{
    TfrmCommFlt frame;
    frame.InitControls();
    auto *button = Child<QPushButton>(&frame, QStringLiteral("btnBatFltAide"));
    // The first frame was built with no hook set, so its button shows but stays disabled.
    QVERIFY(!button->isHidden());
    QVERIFY(!button->isEnabled()); // no sample dialog in this program yet

    // The hook fills four seven-number samples, sizes Bets to match, sets the overlay rate and
    // returns true to accept.
    FltWindowServices().sampleDialog = [](TBatFltSet &sample) {
        sample.Samples = {QStringLiteral("01 02 03 05 08 13 21"), QStringLiteral("04 09 15 16 22 27 30"),
                          QStringLiteral("24 25 26 27 28 29 30"), QStringLiteral("02 06 11 12 19 23 28")};
        sample.Bets.resize(4);
        sample.OverlayRate = 1.0;
        return true;
    };
    TfrmCommFlt fitted;
    fitted.InitControls();
    auto *fit = Child<QPushButton>(&fitted, QStringLiteral("btnBatFltAide"));
    QVERIFY(fit->isEnabled());
    // With no item ticked, the assistant only warns.
    fit->click();
    QCOMPARE(m_boxes->LastText(), QStringLiteral("对不起，请选择要处理的常用过滤项目！"));
    // Ticks items 3 and 1. The text is rewritten in item order afterwards.
    fitted.SetConditionText(QStringLiteral("号码和值:60-180;奇号个数:2-5;"));
    fit->click();
    QCOMPARE(m_boxes->LastText(), QStringLiteral("批量过滤助手完成，本次成功更新 2 条过滤条件的参数值！"));
    // Worked from the samples: the sums are 53, 123, 189 and 101, giving 53-189, and the odd
    // counts are 5, 3, 3 and 3, giving 3-5.
    QCOMPARE(fitted.GetConditionText(), QStringLiteral("奇号个数:3-5;号码和值:53-189;"));

    // A sample that fits nothing (no line is a bet) says so and leaves the ranges.
    FltWindowServices().sampleDialog = [](TBatFltSet &sample) {
        sample.Samples = {QStringLiteral("abc")};
        sample.Bets.resize(1);
        sample.OverlayRate = 1.0;
        return true;
    };
    // The frame keeps the replaced hook, so this click uses the "abc" sample. It reports 0 updates
    // and leaves both ranges as they were.
    fit->click();
    QCOMPARE(m_boxes->LastText(), QStringLiteral("批量过滤助手完成，本次成功更新 0 条过滤条件的参数值！"));
    QCOMPARE(fitted.GetConditionText(), QStringLiteral("奇号个数:3-5;号码和值:53-189;"));
    // Empties the recorded messages once the checks are done.
    m_boxes->Clear();
}

QTEST_MAIN(CommFltTest)
#include "CommFltTest.moc"
