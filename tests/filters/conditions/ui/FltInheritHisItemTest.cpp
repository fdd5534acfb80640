// The windows of 遗传号码过滤 and 历史排除过滤 over the fixture draw database (current issue 2004002;
// before it 2004001, 2003150 and 2003149): the range text with its fifth-character rule, the
// earlier draw shown for the chosen distance, the past issues and their draws, "全部 =>", the
// assistants and the edit of each filter through its window.

#include "ChipSingleFrame.h"
#include "ConditionWindowTest.h"
#include "Filter_HisItem.h"
#include "Filter_Inherit.h"
#include "FltWindowServices.h"
#include "ModalDialogs.h"
#include "TestSupport.h"
#include "dmLottery.h"
#include "frmFltHisItem.h"
#include "frmFltInherit.h"
#include "AppGlobals.h"
#include "Session.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QtTest>

// Tests two condition windows, TfrmFltInherit and TfrmFltHisItem, against the fixture draw
// database passed to ConditionWindowTest. For each window the tests check the combo contents, the
// line text exchanged through LoadLine and BuildLine, the message shown when no line can be built,
// and whether a condition the window writes prepares in the matching filter. m_boxes collects
// message-box texts and is cleared after each check. Some tests change AppSession().Issue, which
// the inherit window reads again when shown. hisItemAssistants replaces the range picker and the
// error assistant in FltWindowServices with lambdas that record their arguments, and
// editOpensEachWindow drives each filter's Edit through WhenModal.
class FltInheritHisItemTest : public ConditionWindowTest
{
    Q_OBJECT
public:
    // Draws::Fixture supplies the issues and draw texts that the expected values below rely on.
    FltInheritHisItemTest() : ConditionWindowTest(Draws::Fixture) {}

private Q_SLOTS:
    void inheritWindowOffersItsKinds();
    void inheritRangeTextRoundTrips_data();
    void inheritRangeTextRoundTrips();
    void inheritRangeTextNeedsTheFifthColon();
    void inheritChipFollowsTheDistance();
    void inheritLinesBuildAndLoad();
    void hisItemWindowListsTheIssuesBefore();
    void hisItemLinesBuildAndLoad();
    void hisItemAddAllAddsEachFeatureOnce();
    void hisItemAssistants();
    void editOpensEachWindow();
};

namespace {

// Returns the combo's item texts in order.
QStringList Entries(const QComboBox *box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

// Ticks box i only when mask[i] is 'Y'. Positions past the end of the mask are unticked, so an
// empty mask clears all kTeams boxes.
void Tick(TfrmStdFzFltBase &form, const QString &mask)
{
    for (int i = 0; i < TfrmStdFzFltBase::kTeams; ++i)
        form.chkTeam[size_t(i)]->setChecked(i < mask.size() && mask[i] == QLatin1Char('Y'));
}

} // namespace

// ---- 遗传号码过滤 --------------------------------------------------------------------------------

void FltInheritHisItemTest::inheritWindowOffersItsKinds()
{
    TfrmFltInherit form;
    QCOMPARE(form.windowTitle(), QStringLiteral("遗传号码过滤"));
    QCOMPARE(ChildOf<QPushButton>(&form, QStringLiteral("btnHelp"))->property("helpContext").toInt(), 904);
    QCOMPARE(Entries(form.cbxInherit), (QStringList{QStringLiteral("连续遗传"), QStringLiteral("隔代遗传"), QStringLiteral("三代遗传")}));
    QCOMPARE(Entries(form.cbxFzType), (QStringList{QStringLiteral("遗传号码个数"), QStringLiteral("同位奇偶遗传"),
                                                   QStringLiteral("同位质合遗传"), QStringLiteral("同位号码遗传")}));
    QCOMPARE(form.cbxInherit->currentIndex(), 0);
    QCOMPARE(form.cbxFzType->currentIndex(), 0);
    // Both limit combos hold the values 0..10, which makes 11 items.
    for (QComboBox *box : {form.cbxMin, form.cbxMax}) {
        QCOMPARE(box->count(), 11);
        QCOMPARE(box->itemText(10), QStringLiteral("10"));
    }
    // edtChip shows the earlier draw for the chosen distance and cannot be edited.
    QVERIFY(form.edtChip->isReadOnly());
    QVERIFY(!form.Label3->isVisibleTo(&form));
    QVERIFY(!form.RzButton2->isVisibleTo(&form));
    QVERIFY(!form.HisConBtn->isVisibleTo(&form));
    QVERIFY(form.btnHisFlt->isVisibleTo(&form));
    // CreateFilter hands over ownership of a new filter, and that filter must be an inherit-code
    // filter.
    const std::unique_ptr<TFilter> filter = form.CreateFilter();
    QVERIFY(dynamic_cast<TInheritCodeFilter *>(filter.get()));
}

void FltInheritHisItemTest::inheritRangeTextRoundTrips_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("inherit");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("built");
    // A range text is "G", the distance 1..3 (cbxInherit index + 1), a two-letter kind, ":" at
    // index 4 and then "min-max". Unknown letters select kind index 3 and are written back as TW.
    // A maximum of 20 is not among 0..10, so nothing is selected in the maximum combo and the
    // written text ends in "2-".
    QTest::newRow("YC") << "G1YC:2-7" << 0 << 0 << "G1YC:2-7";
    QTest::newRow("JO") << "G2JO:0-3" << 1 << 1 << "G2JO:0-3";
    QTest::newRow("ZH") << "G3ZH:1-10" << 2 << 2 << "G3ZH:1-10";
    QTest::newRow("TW") << "G1TW:0-0" << 0 << 3 << "G1TW:0-0";
    QTest::newRow("other letters") << "G2XX:4-5" << 1 << 3 << "G2TW:4-5";
    QTest::newRow("max not listed") << "G3YC:2-20" << 2 << 0 << "G3YC:2-";
}

void FltInheritHisItemTest::inheritRangeTextRoundTrips()
{
    QFETCH(QString, text);
    QFETCH(int, inherit);
    QFETCH(int, kind);
    QFETCH(QString, built);
    TfrmFltInherit form;
    form.SetRangeText(text);
    QCOMPARE(form.cbxInherit->currentIndex(), inherit);
    QCOMPARE(form.cbxFzType->currentIndex(), kind);
    QCOMPARE(form.GetRangeText(), built);
}

void FltInheritHisItemTest::inheritRangeTextNeedsTheFifthColon()
{
    TfrmFltInherit form;
    // A valid text is loaded first, so each invalid text below can be seen to leave it untouched.
    form.SetRangeText(QStringLiteral("G2ZH:1-3"));
    // None of these has ":" as the fifth character: one has no colon, one has it at index 5, one
    // at index 3, one is only four characters long, and one is empty.
    for (const QString &text : {QStringLiteral("G1YC2-7"), QStringLiteral("G12YC:2-7"), QStringLiteral("G1Y:2-7"),
                                QStringLiteral("G1YC"), QString()}) {
        form.SetRangeText(text);
        QCOMPARE(form.GetRangeText(), QStringLiteral("G2ZH:1-3"));
        // The chip stays the draw two issues back, 2003150, which belongs to G2.
        QCOMPARE(form.edtChip->text(), QStringLiteral("01 05 09 12 18 27 30"));
    }
}

void FltInheritHisItemTest::inheritChipFollowsTheDistance()
{
    TfrmFltInherit form;
    // The default distance is 1, which shows the draw of 2004001, the issue before the current
    // 2004002.
    QCOMPARE(form.edtChip->text(), QStringLiteral("03 07 12 19 25 28 29"));
    form.cbxInherit->setCurrentIndex(1);
    QCOMPARE(form.edtChip->text(), QStringLiteral("01 05 09 12 18 27 30"));
    form.cbxInherit->setCurrentIndex(2);
    QCOMPARE(form.edtChip->text(), QStringLiteral("01 02 03 04 05 06 07"));
    form.SetRangeText(QStringLiteral("G1JO:0-2"));
    QCOMPARE(form.edtChip->text(), QStringLiteral("03 07 12 19 25 28 29"));
    // Shown again at another current issue: the draw before that one.
    AppSession().Issue = QStringLiteral("2003150");
    form.show();
    QCOMPARE(form.edtChip->text(), QStringLiteral("01 02 03 04 05 06 07"));
    form.cbxInherit->setCurrentIndex(1);
    // Distance 2 from 2003150 would go before 2003149, which is the oldest fixture draw.
    QCOMPARE(form.edtChip->text(), QString()); // nothing that far back
    form.hide();
}

void FltInheritHisItemTest::inheritLinesBuildAndLoad()
{
    TfrmFltInherit form;
    // A line is "D|" or "K|", seven Y/n team flags, ":" and a range text. Each of these lines
    // loads and builds back unchanged.
    for (const QString &line : {QStringLiteral("D|YYYYYYY:G1YC:2-7"), QStringLiteral("K|nnnnnnY:G3TW:0-1"),
                                QStringLiteral("K|YnYnYnY:G2JO:3-4")}) {
        form.LoadLine(line);
        QCOMPARE(form.BuildLine(), line);
    }
    // The assistant condition takes the flags and the "G"+distance+kind part of the line last
    // loaded, without the prefix and without the limits.
    QCOMPARE(form.GetAssistantCondition(), QStringLiteral("YnYnYnY:G2JO"));
    // With no team ticked, BuildLine returns an empty string and shows the parameter message.
    Tick(form, QString());
    QCOMPARE(form.BuildLine(), QString());
    QCOMPARE(m_boxes->Texts(), QStringLiteral("对不起，请正确设置条件参数！"));
    m_boxes->Clear();
    // A line built in the window prepares, and keeps the draw it describes.
    Tick(form, QStringLiteral("YYYYYYY"));
    // Loading the line ticks the teams again. The range 7-7 asks that all seven numbers of 2004001
    // be inherited.
    form.LoadLine(QStringLiteral("K|YYYYYYY:G1YC:7-7"));
    form.btnAdd->click();
    TInheritCodeFilter filter;
    filter.Condition = form.GetCondition();
    QVERIFY(filter.PrepareFresh(CurrentFilterContext(AppSession(), dmLottery)));
    // The test expects 0 for the 2004001 draw itself and 1 for a bet that shares only six of its
    // numbers.
    QCOMPARE(filter.Calc(QStringLiteral("03 07 12 19 25 28 29")), 0);
    QCOMPARE(filter.Calc(QStringLiteral("03 07 12 19 25 28 30")), 1);
}

// ---- 历史排除过滤 --------------------------------------------------------------------------------

void FltInheritHisItemTest::hisItemWindowListsTheIssuesBefore()
{
    TfrmFltHisItem form;
    QCOMPARE(form.windowTitle(), QStringLiteral("历史指标排除过滤"));
    QCOMPARE(ChildOf<QPushButton>(&form, QStringLiteral("btnHelp"))->property("helpContext").toInt(), 474);
    // The issues before the current 2004002 are listed newest first, and the default index 0 is
    // 2004001.
    QCOMPARE(Entries(form.cbxHisIssue),
             (QStringList{QStringLiteral("2004001"), QStringLiteral("2003150"), QStringLiteral("2003149")}));
    QCOMPARE(form.cbxHisIssue->currentIndex(), 0);
    // The frame shows the draw of the chosen issue and follows changes of the selection.
    QCOMPARE(form.fraChipSingle1->GetBetText(), QStringLiteral("03 07 12 19 25 28 29"));
    form.cbxHisIssue->setCurrentIndex(2);
    QCOMPARE(form.fraChipSingle1->GetBetText(), QStringLiteral("01 02 03 04 05 06 07"));
    // The feature combo lists FeatureMetricNames in that order.
    QCOMPARE(Entries(form.cbxFzType), TVqmFunc::FeatureMetricNames());
    QCOMPARE(form.cbxFzType->currentIndex(), 0);
    QVERIFY(!form.btnBatFltAide->isVisibleTo(&form));
    QVERIFY(!form.SzcErrHelpBtn->isVisibleTo(&form));
    QVERIFY(form.RzButton1->isVisibleTo(&form));
    QCOMPARE(form.btnHisFlt->text(), QStringLiteral("历史走势"));
    QCOMPARE(form.btnAddAllItem->text(), QStringLiteral("全部 =>"));
}

void FltInheritHisItemTest::hisItemLinesBuildAndLoad()
{
    TfrmFltHisItem form;
    // A line is "G", the index in the issue combo, ":" and a feature name. The defaults, index 0
    // and the first feature, give "G0:号码和值".
    QCOMPARE(form.BuildLine(), QStringLiteral("G0:号码和值"));
    // Index 2 selects the third issue, 2003149, and the frame shows that draw.
    form.LoadLine(QStringLiteral("G2:AC值"));
    QCOMPARE(form.cbxHisIssue->currentText(), QStringLiteral("2003149"));
    QCOMPARE(form.fraChipSingle1->GetBetText(), QStringLiteral("01 02 03 04 05 06 07"));
    QCOMPARE(form.BuildLine(), QStringLiteral("G2:AC值"));
    // Nothing without ":" after the first character; an unknown feature selects none.
    for (const QString &line : {QStringLiteral(":奇号个数"), QStringLiteral("G1奇号个数")}) {
        form.LoadLine(line);
        QCOMPARE(form.BuildLine(), QStringLiteral("G2:AC值"));
    }
    // The issue part is applied even though the feature name matches nothing.
    form.LoadLine(QStringLiteral("G1:未知"));
    QCOMPARE(form.cbxHisIssue->currentIndex(), 1);
    QCOMPARE(form.cbxFzType->currentIndex(), -1);
    // An issue beyond the list selects none, and no line can be built.
    form.LoadLine(QStringLiteral("G3:号码和值"));
    QCOMPARE(form.cbxHisIssue->currentIndex(), -1);
    QCOMPARE(form.BuildLine(), QString());
    QCOMPARE(m_boxes->Texts(), QStringLiteral("对不起，请正确设置条件参数！"));
    m_boxes->Clear();
}

void FltInheritHisItemTest::hisItemAddAllAddsEachFeatureOnce()
{
    TfrmFltHisItem form;
    // Index 1 makes the lines added by "全部 =>" start with "G1:".
    form.cbxHisIssue->setCurrentIndex(1);
    // "G1:奇号个数" already exists for this issue. "G0:号码和值" names the same feature at another issue,
    // so it does not block "G1:号码和值".
    form.Lines << QStringLiteral("G1:奇号个数") << QStringLiteral("G0:号码和值");
    form.RefreshList();
    form.cbxFzType->setCurrentIndex(3);
    // One "G1:" line is appended for each feature not yet present at G1. The total of 36 is the 2
    // existing lines plus 34 added, which means FeatureMetricNames holds 35 names.
    form.btnAddAllItem->click();
    QCOMPARE(form.Lines.size(), 36);
    QCOMPARE(form.Lines.mid(0, 3), (QStringList{QStringLiteral("G1:奇号个数"), QStringLiteral("G0:号码和值"),
                                                QStringLiteral("G1:号码和值")}));
    QStringList expected{QStringLiteral("G1:奇号个数"), QStringLiteral("G0:号码和值")};
    for (const QString &name : TVqmFunc::FeatureMetricNames())
        if (name != QStringLiteral("奇号个数"))
            expected << QStringLiteral("G1:") + name;
    QCOMPARE(form.Lines, expected);
    // The last appended line becomes selected and Replace is enabled, while the feature combo
    // keeps index 3.
    QCOMPARE(form.SelectedIndex(), 35);
    QVERIFY(form.btnReplace->isEnabled());
    QCOMPARE(form.cbxFzType->currentIndex(), 3);
    // A second click adds nothing, because every feature already has a G1 line.
    form.btnAddAllItem->click();
    QCOMPARE(form.Lines, expected);
    // The window's lines prepare and judge against 2003150 (sum 102, 4 odd).
    THisItemFilter filter;
    // "E|0-99" is put in front of the window's lines. For a bet equal to the 2003150 draw, the
    // test expects Calc to return 35.
    filter.Condition = QStringLiteral("E|0-99\r\n") + form.GetWholeCondition();
    QVERIFY(filter.PrepareFresh(CurrentFilterContext(AppSession(), dmLottery)));
    QCOMPARE(filter.Calc(QStringLiteral("01 05 09 12 18 27 30")), 35);
}

void FltInheritHisItemTest::hisItemAssistants()
{
    QStringList picked;
    // The picker records the window title, the text and the help id it is given, and answers
    // "1-2".
    FltWindowServices().pickRange = [&](const QString &name, const QString &text, int help) {
        picked << name << text << QString::number(help);
        return QStringLiteral("1-2");
    };
    QString assisted;
    // The assistant records the filter's name and condition, and answers "0-1".
    FltWindowServices().errAssistant = [&](TFilter &filter, const QString &, int) {
        assisted = filter.Name + QLatin1Char('|') + filter.Condition;
        return QStringLiteral("0-1");
    };
    TfrmFltHisItem form;
    form.Lines << QStringLiteral("G0:号码和值");
    form.RefreshList();
    form.cbxFzType->setCurrentIndex(form.cbxFzType->findText(QStringLiteral("AC值")));
    QVERIFY(form.btnHisFlt->isEnabled());
    form.btnHisFlt->click();
    // The history button passes the window title, the chosen feature followed by team flags, and
    // help id 474. The returned range does not add a line (next check).
    QCOMPARE(picked, (QStringList{QStringLiteral("历史指标排除过滤"), QStringLiteral("AC值:YYYYYYYYYYYYYY"), QStringLiteral("474")}));
    QCOMPARE(form.Lines, QStringList{QStringLiteral("G0:号码和值")});
    QVERIFY(form.RzButton1->isEnabled());
    form.RzButton1->click();
    // The assistant is given a filter named 历史排除过滤 whose condition is the window's lines, each
    // ended by CRLF. The upper value 1 of its answer "0-1" lands in edtCanErr2.
    QCOMPARE(assisted, QStringLiteral("历史排除过滤|G0:号码和值\r\n"));
    QCOMPARE(ChildOf<QSpinBox>(&form, QStringLiteral("edtCanErr2"))->value(), 1);
}

void FltInheritHisItemTest::editOpensEachWindow()
{
    TInheritCodeFilter inherit;
    // The stored condition has an E line and one K line, and the window is expected to list only
    // the K line.
    inherit.Condition = QStringLiteral("E|0-1\r\nK|YYYYYYY:G1YC:1-3");
    WhenModal<TfrmFltInherit>([](TfrmFltInherit *form) {
        QCOMPARE(form->windowTitle(), QStringLiteral("遗传号码过滤"));
        QCOMPARE(form->Lines, QStringList{QStringLiteral("K|YYYYYYY:G1YC:1-3")});
        // Distance 3, kind TW and only the last team ticked. The limits stay 0 and 4, so the new
        // line is written as "D|nnnnnnY:G3TW:0-4".
        form->cbxInherit->setCurrentIndex(2);
        form->cbxFzType->setCurrentIndex(3);
        Tick(*form, QStringLiteral("nnnnnnY"));
        form->btnAdd->click();
        ChildOf<QPushButton>(form, QStringLiteral("btnOK"))->click();
    });
    QVERIFY(inherit.Edit());
    // The E line is kept in front, and every line is ended by CRLF.
    QCOMPARE(inherit.Condition, QStringLiteral("E|0-1\r\nK|YYYYYYY:G1YC:1-3\r\nD|nnnnnnY:G3TW:0-4\r\n"));

    THisItemFilter history;
    // Opened through Edit, the window's caption is 历史排除过滤, not the 历史指标排除过滤 of a window built
    // directly.
    history.Condition = QStringLiteral("G0:号码和值");
    WhenModal<TfrmFltHisItem>([](TfrmFltHisItem *form) {
        QCOMPARE(form->windowTitle(), QStringLiteral("历史排除过滤"));
        QCOMPARE(form->Lines, QStringList{QStringLiteral("G0:号码和值")});
        form->cbxHisIssue->setCurrentIndex(1);
        form->cbxFzType->setCurrentIndex(form->cbxFzType->findText(QStringLiteral("尾数组数")));
        form->btnAdd->click();
        ChildOf<QPushButton>(form, QStringLiteral("btnOK"))->click();
    });
    QVERIFY(history.Edit());
    // The new line uses index 1 and the chosen feature, and follows the loaded line.
    QCOMPARE(history.Condition, QStringLiteral("G0:号码和值\r\nG1:尾数组数\r\n"));
}

QTEST_MAIN(FltInheritHisItemTest)
#include "FltInheritHisItemTest.moc"
