// The window of the count filters: what each kind offers, "全加 =>", the range text with its
// metric, lines generated from a past draw, and the edit of a filter through its window.

#include "ConditionWindowTest.h"
#include "Filter_CommFz.h"
#include "ModalDialogs.h"
#include "TestSupport.h"
#include "frmFltCommFz.h"
#include "dmLottery.h"
#include "AppGlobals.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

// Each slot builds its own TfrmFltCommFz and sets a kind by number (0 to 4) before it checks
// anything.
class FltCommFzTest : public ConditionWindowTest
{
    Q_OBJECT
private Q_SLOTS:
    void eachKindFillsTheWindow_data();
    void eachKindFillsTheWindow();
    void addAllAppendsOneLinePerMetric();
    void addAllNeedsAPosition();
    void rangeTextCarriesTheMetric();
    void generatedLinesRoundTrip();
    void editOpensTheWindowOfTheFiltersKind();
};

namespace {

// Returns a combo's entries in order, for comparison with TCodeCountFilter::KindMetrics.
QStringList Entries(const QComboBox *box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

// Ticks position i only where mask[i] is 'Y'. Positions past the mask's end are unticked, so an
// empty mask clears all kTeams boxes.
void Tick(TfrmFltCommFz &form, const QString &mask)
{
    for (int i = 0; i < TfrmStdFzFltBase::kTeams; ++i)
        form.chkTeam[size_t(i)]->setChecked(i < mask.size() && mask[i] == QLatin1Char('Y'));
}

} // namespace

// One row per kind: the top entry of both bound lists (which start at 0), the default min and max,
// whether RzButton2 is shown, and the help context.
void FltCommFzTest::eachKindFillsTheWindow_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("last");
    QTest::addColumn<QString>("min");
    QTest::addColumn<QString>("max");
    QTest::addColumn<bool>("addAll");
    QTest::addColumn<int>("help");
    QTest::newRow("号码个数") << 0 << 10 << "0" << "4" << true << 442;
    QTest::newRow("号码和值") << 1 << 380 << "18" << "180" << true << 444;
    QTest::newRow("连续号码") << 2 << 10 << "0" << "4" << true << 443;
    QTest::newRow("遗漏总值") << 3 << 500 << "30" << "80" << false << 903;
    QTest::newRow("散度偏度") << 4 << 30 << "2" << "18" << false << 909; // 七乐彩: 01..30
}

void FltCommFzTest::eachKindFillsTheWindow()
{
    QFETCH(int, kind);
    QFETCH(int, last);
    QFETCH(QString, min);
    QFETCH(QString, max);
    QFETCH(bool, addAll);
    QFETCH(int, help);
    TfrmFltCommFz form;
    form.SetKind(kind);
    // The metric list is exactly the kind's metrics, with the first one selected.
    QCOMPARE(Entries(form.cbxFzType), TCodeCountFilter::KindMetrics(kind));
    QCOMPARE(form.cbxFzType->currentIndex(), 0);
    for (QComboBox *box : {form.cbxMin, form.cbxMax}) {
        QCOMPARE(box->count(), last + 1);
        QCOMPARE(box->itemText(0), QStringLiteral("0"));
        QCOMPARE(box->itemText(last), QString::number(last));
    }
    QCOMPARE(form.cbxMin->currentText(), min);
    QCOMPARE(form.cbxMax->currentText(), max);
    // isVisibleTo is used because the form is never shown. Only kinds 0 to 2 offer RzButton2.
    QCOMPARE(form.RzButton2->isVisibleTo(&form), addAll);
    QVERIFY(form.HisConBtn->isVisibleTo(&form));
    QCOMPARE(ChildOf<QPushButton>(&form, QStringLiteral("btnHelp"))->property("helpContext").toInt(), help);
    // The filter that CreateFilter returns carries the kind's name.
    const std::unique_ptr<TFilter> filter = form.CreateFilter();
    QVERIFY(filter);
    QCOMPARE(filter->Name, TCodeCountFilter::KindName(kind));
    // Seven position boxes for 七乐彩.
    QVERIFY(form.chkTeam[6]->isVisibleTo(&form));
}

// Lines take the form "K|mask:metric:min-max". K comes from radKeep and the mask from the ticked
// positions.
void FltCommFzTest::addAllAppendsOneLinePerMetric()
{
    TfrmFltCommFz form;
    form.SetKind(1);
    form.Lines << QStringLiteral("K|YYYYYYY:号码和值:50-150");
    Tick(form, QStringLiteral("YYYnnnn"));
    form.radKeep->setChecked(true);
    form.RzButton2->click();
    // The one existing line plus one line per metric: 1 + 12 = 13, so kind 1 offers twelve
    // metrics.
    QCOMPARE(form.Lines.size(), 13);
    const QStringList metrics = TCodeCountFilter::KindMetrics(1);
    for (int i = 0; i < 12; ++i)
        QCOMPARE(form.Lines[i + 1], QStringLiteral("K|YYYnnnn:") + metrics[i] + QStringLiteral(":18-180"));
    // The selection moves to the last appended line, at index 12.
    QCOMPARE(form.SelectedIndex(), 12);
    // A range the base refuses adds nothing.
    form.cbxMin->setCurrentText(QStringLiteral("200"));
    form.RzButton2->click();
    QCOMPARE(form.Lines.size(), 13);
    // The refused range gives a single message for the whole click, not one per metric.
    QCOMPARE(m_boxes->Messages().size(), 1);
    m_boxes->Clear();
}

// With no position ticked, RzButton2 warns and adds nothing.
void FltCommFzTest::addAllNeedsAPosition()
{
    TfrmFltCommFz form;
    form.SetKind(0);
    Tick(form, QString());
    form.RzButton2->click();
    QVERIFY(form.Lines.isEmpty());
    QCOMPARE(m_boxes->Texts(), QStringLiteral("对不起，请正确设置条件参数！"));
    m_boxes->Clear();
}

void FltCommFzTest::rangeTextCarriesTheMetric()
{
    TfrmFltCommFz form;
    form.SetKind(1);
    // SetRangeText reads "metric:min-max" and selects the metric and both bounds.
    form.SetRangeText(QStringLiteral("尾数和值:20-40"));
    QCOMPARE(form.cbxFzType->currentText(), QStringLiteral("尾数和值"));
    QCOMPARE(form.GetRangeText(), QStringLiteral("尾数和值:20-40"));
    // A metric the kind does not offer: no metric selected, the range still set.
    form.SetRangeText(QStringLiteral("奇号个数:3-5"));
    QCOMPARE(form.cbxFzType->currentIndex(), -1);
    QCOMPARE(form.cbxMin->currentText(), QStringLiteral("3"));
    QCOMPARE(form.cbxMax->currentText(), QStringLiteral("5"));

    form.SetKind(0);
    // LoadLine reads the D| prefix into radDelete and the mask into the position boxes. BuildLine
    // puts the line back together unchanged.
    form.LoadLine(QStringLiteral("D|nYYnnnn:大号个数:1-2"));
    QVERIFY(form.radDelete->isChecked());
    QCOMPARE(form.GetTeamMask(), QStringLiteral("nYYnnnn"));
    QCOMPARE(form.BuildLine(), QStringLiteral("D|nYYnnnn:大号个数:1-2"));
    // The assistant's condition is the metric and the mask, without the range.
    QCOMPARE(form.GetAssistantCondition(), QStringLiteral("大号个数:nYYnnnn"));
}

void FltCommFzTest::generatedLinesRoundTrip()
{
    TfrmFltCommFz form;
    form.SetKind(0);
    const QString draw = QStringLiteral("03 08 15 21 22 27 30");
    form.radKeep->setChecked(true);
    QString lines;
    // Each listed metric gets a line whose min and max both equal the draw's value. For example,
    // the odd numbers among the first five (03 08 15 21 22) are 03, 15 and 21, so the line reads
    // 3-3.
    form.GenByPosition(draw, QStringLiteral("奇号个数,大号个数"), QStringLiteral("YYYYYnn"), lines);
    QCOMPARE(lines, QStringLiteral("K|YYYYYnn:奇号个数:3-3\r\nK|YYYYYnn:大号个数:2-2\r\n"));
    Tick(form, QStringLiteral("nnnnnYY"));
    // The output string is overwritten by each call. An empty mask gives a line with no "K|mask:"
    // prefix.
    form.GenByType(draw, QStringLiteral("小号个数"), QString(), lines);
    QCOMPARE(lines, QStringLiteral("小号个数:0-0\r\n"));

    // Each generated line loads into the editor and builds back unchanged, and a filter on the
    // lines keeps the draw they came from.
    form.GenByPosition(draw, TCodeCountFilter::KindMetrics(0).join(QLatin1Char(',')), QStringLiteral("YnYnYnY"), lines);
    const QStringList generated = lines.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // Kind 0 offers twelve metrics, so twelve lines are generated.
    QCOMPARE(generated.size(), 12);
    for (const QString &line : generated) {
        form.LoadLine(line);
        QCOMPARE(form.BuildLine(), line);
    }
    TCodeCountFilter filter;
    filter.Condition = lines;
    QVERIFY(filter.PrepareFresh(CurrentFilterContext(AppSession(), dmLottery)));
    // Every line was fitted to this draw, and Calc gives 0 for it.
    QCOMPARE(filter.Calc(draw), 0);
}

void FltCommFzTest::editOpensTheWindowOfTheFiltersKind()
{
    TCodeSumFilter filter;
    // The leading "E|" line stays out of the window's list and is kept at the head of the
    // condition when the edit is confirmed.
    filter.Condition = QStringLiteral("E|0-1\r\nK|YYYYYYY:号码和值:60-150");
    WhenModal<TfrmFltCommFz>([](TfrmFltCommFz *form) {
        QCOMPARE(form->windowTitle(), QStringLiteral("号码和值过滤"));
        // The window's kind follows the filter's class: TCodeSumFilter opens kind 1.
        QCOMPARE(form->Kind(), 1);
        QCOMPARE(form->Lines, QStringList{QStringLiteral("K|YYYYYYY:号码和值:60-150")});
        form->chkTeam[0]->setChecked(true);
        form->chkTeam[1]->setChecked(true);
        form->btnAdd->click(); // 号码和值 18-180, delete: the window's defaults
        ChildOf<QPushButton>(form, QStringLiteral("btnOK"))->click();
    });
    QVERIFY(filter.Edit());
    // Confirming appends the new line, and every line of the list ends in CRLF.
    QCOMPARE(filter.Condition, QStringLiteral("E|0-1\r\nK|YYYYYYY:号码和值:60-150\r\nD|YYnnnnn:号码和值:18-180\r\n"));
}

QTEST_MAIN(FltCommFzTest)
#include "FltCommFzTest.moc"
