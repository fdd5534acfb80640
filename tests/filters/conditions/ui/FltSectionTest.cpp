// The windows of 号码区间过滤 and 遗漏区间过滤: their lists for the current lottery, the range text
// both ways, the filter assistant's condition and a filter edited through its window.

#include "ConditionWindowTest.h"
#include "DrawHistory.h"
#include "FilterContext.h"
#include "Filter_Section.h"
#include "FltWindowServices.h"
#include "ModalDialogs.h"
#include "TestSupport.h"
#include "frmFltSection.h"
#include "dmLottery.h"
#include "AppGlobals.h"
#include "Session.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QtTest>

// Runs the number-interval and missing-value-interval windows through their shared base
// TfrmFltIntervalBase. It relies on the base fixture's m_boxes, which records every message box.
// Each test compares those texts and then clears them so the next check starts empty.
class FltSectionTest : public ConditionWindowTest
{
    Q_OBJECT
private Q_SLOTS:
    void windowsFillTheirListsForTheCurrentLottery_data();
    void windowsFillTheirListsForTheCurrentLottery();
    void rangeTextBothWays_data();
    void rangeTextBothWays();
    void filterAssistantAfterTheCountCheck();
    void editThroughTheWindow_data();
    void editThroughTheWindow();
};

namespace {

// Collects every item text of a combo box in list order, so a whole list can be compared in one
// QCOMPARE.
QStringList Entries(const QComboBox *box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

// Returns the missing-value window when miss is true and the number window otherwise. Both are
// returned as the shared base, so each data-driven test runs the same steps on either window.
std::unique_ptr<TfrmFltIntervalBase> NewWindow(bool miss)
{
    if (miss)
        return std::make_unique<TfrmFltMissSection>();
    return std::make_unique<TfrmFltSection>();
}

} // namespace

void FltSectionTest::windowsFillTheirListsForTheCurrentLottery_data()
{
    QTest::addColumn<bool>("miss");
    QTest::addColumn<int>("codeMax");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::addColumn<QString>("min");
    QTest::addColumn<QString>("max");
    QTest::newRow("号码区间 01..30") << false << 30 << "01" << "30" << "01" << "11"; // index 30 div 3
    // The same rule traced for the other lotteries: 35 div 3 is 11, which picks the item 12, and 9
    // div 3 is 3, which picks 04.
    QTest::newRow("号码区间 01..35") << false << 35 << "01" << "35" << "01" << "12";
    QTest::newRow("号码区间 01..09") << false << 9 << "01" << "09" << "01" << "04";
    QTest::newRow("遗漏区间") << true << 30 << "0" << "300" << "0" << "8";
}

void FltSectionTest::windowsFillTheirListsForTheCurrentLottery()
{
    QFETCH(bool, miss);
    QFETCH(int, codeMax);
    QFETCH(QString, first);
    QFETCH(QString, last);
    QFETCH(QString, min);
    QFETCH(QString, max);
    const auto form = NewWindow(miss);
    // The lottery of the moment the window is shown counts.
    AppSession().Lottery.RuleA.CodeMax = codeMax;
    // The window is built before CodeMax changes, so showing it is what reads the lottery and
    // fills the number lists with 01 up to codeMax.
    form->show();
    for (QComboBox *box : {form->cbxSecMin, form->cbxSecMax}) {
        QCOMPARE(box->itemText(0), first);
        QCOMPARE(box->itemText(box->count() - 1), last);
    }
    // The number list runs from 01 to codeMax, so it holds codeMax items. The missing-value list
    // holds 0 through 300, which is 301 items.
    QCOMPARE(form->cbxSecMin->count(), miss ? 301 : codeMax);
    QCOMPARE(form->cbxSecMin->currentText(), min);
    QCOMPARE(form->cbxSecMax->currentText(), max);
    const QStringList counts{"0", "1", "2", "3", "4", "5", "6", "7"};
    QCOMPARE(Entries(form->cbxMin), counts);
    QCOMPARE(Entries(form->cbxMax), counts);
    QVERIFY(form->radDelete->isChecked());
    QVERIFY(!form->lblInfo->isVisible());
    QCOMPARE(form->lblSection->text(), miss ? QStringLiteral("[遗漏值范围]") : QStringLiteral("[号码区间选择]"));
    QCOMPARE(form->lblCount->text(), QStringLiteral("[号码出现个数]"));
    QCOMPARE(form->windowTitle(), miss ? QStringLiteral("号码遗漏区间过滤") : QStringLiteral("号码区间过滤"));
    QCOMPARE(ChildOf<QPushButton>(form.get(), QStringLiteral("btnHelp"))->property("helpContext").toInt(), miss ? 905 : 453);
    // Only the number window shows the batch assistant; the history assistant shows on both.
    QCOMPARE(form->btnBatFltAide->isVisible(), !miss);
    QVERIFY(form->btnHisFlt->isVisible());
    if (miss)
        QCOMPARE(static_cast<TfrmFltMissSection *>(form.get())->Label5->text(), QStringLiteral("说明：号码遗漏值统计不包含特别码"));
    // The filter's name is checked apart from the title because, for the missing-value window, the
    // two differ ("遗漏区间过滤" against "号码遗漏区间过滤").
    const std::unique_ptr<TFilter> filter = form->CreateFilter();
    QVERIFY(filter);
    QCOMPARE(filter->Name, miss ? QStringLiteral("遗漏区间过滤") : QStringLiteral("号码区间过滤"));

    // Shown again, the lists and a selection made stay.
    form->cbxSecMax->setCurrentIndex(3);
    form->hide();
    form->show();
    // Index 3 surviving a hide and show proves that showing again neither refills the lists nor
    // resets the selection.
    QCOMPARE(form->cbxSecMax->currentIndex(), 3);
}

void FltSectionTest::rangeTextBothWays_data()
{
    QTest::addColumn<bool>("miss");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("after"); // GetRangeText afterwards
    QTest::newRow("号码区间") << false << "03-17:2-5" << "03-17:2-5";
    QTest::newRow("号码区间 ends") << false << "01-30:0-7" << "01-30:0-7";
    // Values the lists do not hold leave their box without a selection.
    QTest::newRow("号码区间 beyond the numbers") << false << "05-40:0-9" << "05-:0-";
    // A value that is no number changes nothing (the defaults stay).
    QTest::newRow("号码区间 one digit") << false << "3-17:2-5" << "01-11:0-4";
    QTest::newRow("遗漏区间") << true << "12-150:1-3" << "12-150:1-3";
    QTest::newRow("遗漏区间 ends") << true << "0-300:0-7" << "0-300:0-7";
    // Here 301 is past the last list item (300) and 8 is past the counts 0..7. Only those two
    // boxes lose their selection; 7 and 3 are still taken.
    QTest::newRow("遗漏区间 beyond the list") << true << "7-301:3-8" << "7-:3-";
    QTest::newRow("遗漏区间 no number") << true << "a-9:1-2" << "0-8:0-4";
    // A missing ":" piece rejects the whole text rather than part of it, so every box keeps its
    // default.
    QTest::newRow("遗漏区间 a separator missing") << true << "2-9:1" << "0-8:0-4";
}

void FltSectionTest::rangeTextBothWays()
{
    QFETCH(bool, miss);
    QFETCH(QString, text);
    QFETCH(QString, after);
    const auto form = NewWindow(miss);
    form->show();
    form->SetRangeText(text);
    // The text goes in through SetRangeText and comes back through GetRangeText, so a row's
    // expected value shows exactly what the boxes accepted.
    QCOMPARE(form->GetRangeText(), after);

    // A whole line loads into the editor and builds back as it was.
    if (after != text)
        return;
    // A line is the keep or delete letter, "|", the seven-character team mask, ":" and the range
    // text. Here K must select radKeep.
    const QString line = QStringLiteral("K|nYYnnnY:") + text;
    form->LoadLine(line);
    QVERIFY(form->radKeep->isChecked());
    QCOMPARE(form->GetTeamMask(), QStringLiteral("nYYnnnY"));
    QCOMPARE(form->BuildLine(), line);
    // And the filter reads the window's line.
    const std::unique_ptr<TFilter> filter = form->CreateFilter();
    auto *f = dynamic_cast<TIntervalCountFilter *>(filter.get());
    QVERIFY(f);
    f->Condition = line;
    TFilterContext context = CurrentFilterContext(AppSession(), dmLottery);
    context.Issue = QStringLiteral("2024002");
    // The context gets its own one-draw history for the issue before 2024002, so PrepareFresh has
    // a known draw to work from rather than the session's.
    context.Draws = std::make_shared<TDrawHistory>(
        1, AppSession().Lottery,
        std::vector<TDrawnIssue>{TDrawnIssue::Make(QStringLiteral("2024001"), QStringLiteral("01 02 03 04 05 06 07"), QString())});
    QVERIFY(f->PrepareFresh(context));
    QCOMPARE(f->Sets.size(), size_t(1));
    // Splitting on "-" and ":" turns "03-17:2-5" into 03, 17, 2 and 5. toInt drops the leading
    // zero, so Lo 3, Hi 17, MinHits 2 and MaxHits 5 are expected.
    const QStringList values = text.split(QRegularExpression(QStringLiteral("[-:]")));
    QCOMPARE(f->Sets[0].Mask, QStringLiteral("nYYnnnY"));
    QCOMPARE(QList<int>({f->Sets[0].Lo, f->Sets[0].Hi, f->Sets[0].MinHits, f->Sets[0].MaxHits}),
             QList<int>({values[0].toInt(), values[1].toInt(), values[2].toInt(), values[3].toInt()}));
}

void FltSectionTest::filterAssistantAfterTheCountCheck()
{
    QString askedName;
    QString askedText;
    int askedHelp = 0;
    // The range picker service is replaced so the assistant records the name, text and help it was
    // given and always answers "2-3".
    FltWindowServices().pickRange = [&](const QString &name, const QString &text, int help) {
        askedName = name;
        askedText = text;
        askedHelp = help;
        return QStringLiteral("2-3");
    };
    for (bool miss : {false, true}) {
        const auto form = NewWindow(miss);
        form->show();
        form->setWindowTitle(form->CreateFilter()->Name); // as the filter opens it
        // The count range 5-1 is reversed on purpose, with the lower value above the upper one.
        form->SetRangeText(miss ? QStringLiteral("4-20:5-1") : QStringLiteral("05-12:5-1"));
        form->SetTeamMask(QStringLiteral("YYnnYYn"));
        // The count range is checked first: reversed, a message and no condition.
        QCOMPARE(form->GetAssistantCondition(), QString());
        QCOMPARE(m_boxes->Texts(), QStringLiteral("对不起，最小范围值不能最大范围值，请重新设置！"));
        m_boxes->Clear();
        askedText.clear();
        // The button runs the same check: the service is never reached, which leaves askedText
        // empty, and exactly one message appears.
        form->btnHisFlt->click();
        QCOMPARE(askedText, QString());
        QCOMPARE(m_boxes->Messages().size(), 1);
        m_boxes->Clear();

        form->cbxMax->setCurrentText(QStringLiteral("6"));
        // With 5-6 the counts are valid. The assistant's condition is the mask and the section
        // only: no keep or delete letter and no counts.
        const QString condition = miss ? QStringLiteral("YYnnYYn:4-20") : QStringLiteral("YYnnYYn:05-12");
        QCOMPARE(form->GetAssistantCondition(), condition);
        form->btnHisFlt->click();
        QCOMPARE(askedName, form->windowTitle());
        QCOMPARE(askedText, condition);
        QCOMPARE(askedHelp, miss ? 905 : 453);
        // The picker's answer "2-3" is written into the count boxes.
        QCOMPARE(form->cbxMin->currentText(), QStringLiteral("2"));
        QCOMPARE(form->cbxMax->currentText(), QStringLiteral("3"));
    }
}

void FltSectionTest::editThroughTheWindow_data()
{
    QTest::addColumn<bool>("miss");
    QTest::addColumn<QString>("added");
    QTest::newRow("号码区间过滤") << false << "D|YYnnnnn:01-11:0-4";
    QTest::newRow("遗漏区间过滤") << true << "D|YYnnnnn:0-8:0-4";
}

void FltSectionTest::editThroughTheWindow()
{
    QFETCH(bool, miss);
    QFETCH(QString, added);
    std::unique_ptr<TIntervalCountFilter> filter;
    if (miss)
        filter = std::make_unique<TMissSectionFilter>();
    else
        filter = std::make_unique<TSectionFilter>();
    // The window lists only this line. The leading "E|0-1" line is not shown as a line, yet Edit
    // must keep it first in the saved condition.
    const QString first = miss ? QStringLiteral("K|YYYYYYY:0-9:3-5") : QStringLiteral("K|YYYYYYY:01-11:1-3");
    filter->Condition = QStringLiteral("E|0-1\r\n") + first;
    const QString name = filter->Name;
    // Edit opens the window modally. WhenModal works it from inside that modal loop and presses
    // OK, which ends the loop.
    WhenModal<TfrmFltIntervalBase>([name, first](TfrmFltIntervalBase *form) {
        QCOMPARE(form->windowTitle(), name);
        QCOMPARE(form->Lines, QStringList{first});
        form->chkTeam[0]->setChecked(true);
        form->chkTeam[1]->setChecked(true);
        form->btnAdd->click(); // the window's defaults, delete
        ChildOf<QPushButton>(form, QStringLiteral("btnOK"))->click();
    });
    // Edit returns true because the window was confirmed. The new condition keeps the "E" line,
    // then the first line, then the added line, each ended with CRLF.
    QVERIFY(filter->Edit());
    QCOMPARE(filter->Condition, QStringLiteral("E|0-1\r\n") + first + QStringLiteral("\r\n") + added + QStringLiteral("\r\n"));
}

QTEST_MAIN(FltSectionTest)
#include "FltSectionTest.moc"
