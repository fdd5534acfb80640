// The windows of 单值排除过滤 and 和值奇偶过滤 (and the edit of 尾数类型过滤 through its window): their lists and boxes, lines built and loaded with
// their warnings, "全加" in list order, the assistants' ranges, lines from a past draw and the edit
// of a filter through its window, confirmed and cancelled.

#include "ConditionWindowTest.h"
#include "EditThroughWindow.h"
#include "FilterFactory.h"
#include "Filter_HzJo.h"
#include "Filter_OneValDel.h"
#include "FltHzJoForm.h"
#include "FltOneValDelForm.h"
#include "FltWindowServices.h"
#include "ModalDialogs.h"
#include "TestSupport.h"
#include "frmHisCond.h"
#include "AppGlobals.h"
#include "unt_ShareFunc.h"
#include "dmLottery.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

class OneValParityWindowsTest : public ConditionWindowTest
{
    Q_OBJECT
private Q_SLOTS:
    void oneValDelOffersTheMetricsAndValues();
    void oneValDelLinesBuildAndLoad();
    void oneValDelAddAllInListOrder();
    void oneValDelAssistantLeavesTheLines();
    void oneValDelGeneratesByTypeOnly();
    void oneValDelHistoryStartsAtTheTypePage();
    void hzJoLinesBuildAndLoad();
    void hzJoAddAllInListOrder();
    void hzJoAssistantPicksTheParity();
    void editConfirmedAndCancelled_data();
    void editConfirmedAndCancelled();
};

namespace {

// Reads the "helpContext" property of the window's btnHelp child. QVariant::toInt gives 0 when the
// property is not set.
int HelpContext(const QWidget *form)
{
    return ChildOf<QPushButton>(form, QStringLiteral("btnHelp"))->property("helpContext").toInt();
}

// Checks position i only when mask has a 'Y' at i, so positions past the mask's end are unchecked.
// An empty mask therefore clears every position.
void Tick(TfrmStdFzFltBase &form, const QString &mask)
{
    for (int i = 0; i < TfrmStdFzFltBase::kTeams; ++i)
        form.chkTeam[size_t(i)]->setChecked(i < mask.size() && mask[i] == QLatin1Char('Y'));
}

// Returns the combo box texts in list order, so they can be compared with a filter's metric names.
QStringList Items(const QComboBox *box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

} // namespace

void OneValParityWindowsTest::oneValDelOffersTheMetricsAndValues()
{
    TfrmOneValDel form;
    QCOMPARE(form.windowTitle(), QStringLiteral("单值排除过滤"));
    QCOMPARE(HelpContext(&form), 474);
    QCOMPARE(form.Label3->text(), QStringLiteral("排除符合以下条件的单值"));
    // The metric list matches TOneValDelFilter::MetricNames in the same order, with the first
    // metric chosen.
    QCOMPARE(Items(form.cbxItem), TOneValDelFilter::MetricNames());
    QCOMPARE(form.cbxItem->currentIndex(), 0);
    // The value list has 501 entries, the last being "500". It starts at "2" and is editable, so
    // values outside the list can be typed.
    QCOMPARE(form.cbxVal->count(), 501);
    QCOMPARE(form.cbxVal->itemText(500), QStringLiteral("500"));
    QCOMPARE(form.cbxVal->currentText(), QStringLiteral("2"));
    QVERIFY(form.cbxVal->isEditable());
    // The range boxes, keep/delete radios and batch assistant are hidden in this window; the
    // assistant, command buttons and tolerance help stay visible.
    for (QWidget *w : std::initializer_list<QWidget *>{form.cbxMin, form.cbxMax, form.lblRange, form.radKeep,
                                                      form.radDelete, form.btnBatFltAide})
        QVERIFY(w->isHidden());
    for (QWidget *w : std::initializer_list<QWidget *>{form.btnHisFlt, form.RzButton1, form.RzButton2, form.RzButton3,
                                                      form.ErrHelpBtn})
        QVERIFY(!w->isHidden());
}

void OneValParityWindowsTest::oneValDelLinesBuildAndLoad()
{
    TfrmOneValDel form;
    // A line is "mask:metric:value", where the mask marks each of the seven positions with Y or n.
    for (const QString &line : {QStringLiteral("YYYYYYY:号码和值:105"), QStringLiteral("nnnnYYn:最大号码:33"),
                                QStringLiteral("YnnnnnY:尾数组数:0")}) {
        form.LoadLine(line);
        QCOMPARE(form.BuildLine(), line);
    }
    // The assistant text reorders the line to "metric:mask" and drops the value.
    QCOMPARE(form.GetAssistantCondition(), QStringLiteral("尾数组数:YnnnnnY"));
    // A typed value outside the list is written as typed.
    form.cbxVal->setCurrentText(QStringLiteral("777"));
    // The typed "777" is written as typed, though the list holds only 0 to 500.
    QCOMPARE(form.BuildLine(), QStringLiteral("YnnnnnY:尾数组数:777"));
    // A name or value the lists lack selects nothing.
    form.LoadLine(QStringLiteral("YYnnnnn:没有的指标:x"));
    // An unknown metric and a non-numeric value still load the mask; both combo boxes end with no
    // current item.
    QCOMPARE(form.GetTeamMask(), QStringLiteral("YYnnnnn"));
    QCOMPARE(form.cbxItem->currentIndex(), -1);
    QCOMPARE(form.cbxVal->currentIndex(), -1);
    // A line the window writes is one the filter reads.
    form.LoadLine(QStringLiteral("nnnnYYn:最大号码:33"));
    TOneValDelFilter filter;
    filter.Condition = form.BuildLine();
    // The built line must pass the filter's PrepareFresh in the current session context.
    QVERIFY(filter.PrepareFresh(CurrentFilterContext(AppSession(), dmLottery)));
    // No position: a warning and no line.
    Tick(form, QString());
    QCOMPARE(form.BuildLine(), QString());
    // With no position ticked, BuildLine returns empty and shows this one warning.
    QCOMPARE(m_boxes->Texts(), QStringLiteral("对不起，请正确设置条件参数！"));
    m_boxes->Clear();
}

void OneValParityWindowsTest::oneValDelAddAllInListOrder()
{
    TfrmOneValDel form;
    // The one existing line stays first, so the added lines start at index 1.
    form.SetCondition(QStringLiteral("YYYYYYY:号码和值:105"));
    Tick(form, QStringLiteral("YYYYYYY"));
    form.cbxVal->setCurrentText(QStringLiteral("0"));
    // The add-all button appends one line per metric with the current mask and the typed value: 35
    // metrics plus the existing line give 36.
    form.RzButton2->click();
    QCOMPARE(form.Lines.size(), 36);
    for (qsizetype i = 0; i < 35; ++i)
        QCOMPARE(form.Lines[i + 1], QStringLiteral("YYYYYYY:") + TOneValDelFilter::MetricNames()[i] + QStringLiteral(":0"));
    // The selection moves to the last added line, index 35.
    QCOMPARE(form.SelectedIndex(), 35);
    // No position: the warning, nothing added.
    Tick(form, QString());
    form.RzButton2->click();
    // With no position ticked the add-all button adds nothing and warns once.
    QCOMPARE(form.Lines.size(), 36);
    QCOMPARE(m_boxes->Texts(), QStringLiteral("对不起，请正确设置条件参数！"));
    m_boxes->Clear();
}

void OneValParityWindowsTest::oneValDelAssistantLeavesTheLines()
{
    QString name;
    QString text;
    int help = 0;
    FltWindowServices().pickRange = [&](const QString &n, const QString &t, int h) {
        name = n;
        text = t;
        help = h;
        return QStringLiteral("3-6");
    };
    TfrmOneValDel form;
    // The condition carries a tolerance line "E|1-2", which must survive the assistant.
    form.SetCondition(QStringLiteral("E|1-2\r\nYYYYYYY:号码和值:105"));
    form.LoadLine(QStringLiteral("YYnnnnn:奇号个数:1"));
    form.btnHisFlt->click();
    QCOMPARE(name, QStringLiteral("单值排除过滤"));
    QCOMPARE(text, QStringLiteral("奇号个数:YYnnnnn"));
    // The assistant is handed the window's name, "metric:mask" and help context 474.
    QCOMPARE(help, 474);
    // The range lands in the hidden range boxes only.
    QCOMPARE(form.cbxMin->currentText(), QStringLiteral("3"));
    QCOMPARE(form.cbxMax->currentText(), QStringLiteral("6"));
    // GetCondition ends its last line with CRLF even though SetCondition was given none.
    QCOMPARE(form.GetCondition(), QStringLiteral("E|1-2\r\nYYYYYYY:号码和值:105\r\n"));
    QCOMPARE(form.BuildLine(), QStringLiteral("YYnnnnn:奇号个数:1"));
}

void OneValParityWindowsTest::oneValDelGeneratesByTypeOnly()
{
    TfrmOneValDel form;
    const QString draw = QStringLiteral("03 08 15 21 27 29 30");
    QString lines;
    Tick(form, QStringLiteral("YYYYYYY"));
    // For the draw 03 08 15 21 27 29 30 the sum is 133, the largest number 30 and the odd numbers
    // five. The unknown metric gets 0, and the lines are joined with CRLF without a trailing one.
    form.GenByType(draw, QStringLiteral("号码和值,最大号码,奇号个数,没有的指标"), QStringLiteral("Y"), lines);
    QCOMPARE(lines, QStringLiteral("YYYYYYY:号码和值:133\r\nYYYYYYY:最大号码:30\r\nYYYYYYY:奇号个数:5\r\n"
                                   "YYYYYYY:没有的指标:0"));
    Tick(form, QStringLiteral("YYnnnnn"));
    // With mask YYnnnnn only the first two positions count: 03 + 08 = 11.
    form.GenByType(draw, QStringLiteral("号码和值"), QString(), lines);
    QCOMPARE(lines, QStringLiteral("YYnnnnn:号码和值:11"));
    // The lines exclude the draw they came from.
    TOneValDelFilter filter;
    filter.Condition = QStringLiteral("E|0-9\r\n") + lines;
    QVERIFY(filter.PrepareFresh(CurrentFilterContext(AppSession(), dmLottery)));
    // The draw the line came from scores 1 under a filter with tolerance "E|0-9".
    QCOMPARE(filter.Calc(draw), 1);

    // Positions and runs: the warning and a silent abort.
    bool aborted = false;
    try {
        // GenByHitCount shows the warning and throws EAbort, which the test catches to prove it.
        form.GenByHitCount(draw, QStringLiteral("YYnnnnn"), lines);
    } catch (const EAbort &) {
        aborted = true;
    }
    QVERIFY(aborted);
    aborted = false;
    try {
        form.GenByGroupCount(draw, 2, 7, lines);
    } catch (const EAbort &) {
        aborted = true;
    }
    QVERIFY(aborted);
    // Texts() joins the two warnings with '|', one from each unsupported generator.
    QCOMPARE(m_boxes->Texts(), QStringLiteral("该过滤条件不支持该生成方式!|该过滤条件不支持该生成方式!"));
    m_boxes->Clear();
}

void OneValParityWindowsTest::oneValDelHistoryStartsAtTheTypePage()
{
    TfrmOneValDel form;
    form.SetCondition(QStringLiteral("E|0-1\r\nYYYYYYY:号码和值:105"));
    WhenModal<TfrmHisCondFace>([](TfrmHisCondFace *generator) {
        // The past-draw generator opens on page 2 with every metric offered as a type and no value
        // list.
        QCOMPARE(generator->StartPage, 2);
        QCOMPARE(generator->TypeList, TOneValDelFilter::MetricNames().join(QLatin1Char(',')));
        QCOMPARE(generator->ValueList, QString());
        generator->reject();
    });
    form.RzButton3->click();
    // Rejecting the generator leaves the condition as it was, apart from the CRLF GetCondition
    // appends.
    QCOMPARE(form.GetCondition(), QStringLiteral("E|0-1\r\nYYYYYYY:号码和值:105\r\n"));
}

void OneValParityWindowsTest::hzJoLinesBuildAndLoad()
{
    TfrmFltHzJo form;
    QCOMPARE(form.windowTitle(), QStringLiteral("和值奇偶过滤"));
    // The parity window has help context 482 and starts on the first metric with the odd radio
    // checked.
    QCOMPARE(HelpContext(&form), 482);
    QCOMPARE(Items(form.cbxFzType), THzJoFilter::MetricNames());
    QCOMPARE(form.cbxFzType->currentIndex(), 0);
    QVERIFY(form.RzRadioButton1->isChecked());
    for (QWidget *w : std::initializer_list<QWidget *>{form.lblInfo, form.btnBatFltAide})
        QVERIFY(w->isHidden());
    for (QWidget *w : std::initializer_list<QWidget *>{form.btnHisFlt, form.ErrHelpBtn, form.radKeep, form.cbxMin})
        QVERIFY(!w->isHidden());

    // A parity line is "D|" or "K|", then the mask, metric and parity word joined by ':'.
    for (const QString &line : {QStringLiteral("D|YYYYYYY:号码和值:偶数"), QStringLiteral("K|YYnnnnn:质尾和值:奇数")}) {
        form.LoadLine(line);
        QCOMPARE(form.BuildLine(), line);
    }
    // Any word but "奇数" is read as even.
    form.LoadLine(QStringLiteral("D|YYYYYYY:尾数和值:单数"));
    // "单数" is not "奇数", so it is read as even: the even radio is checked and the range text says
    // "偶数".
    QVERIFY(form.RzRadioButton2->isChecked());
    QCOMPARE(form.GetRangeText(), QStringLiteral("尾数和值:偶数"));
    TFilterContext context = CurrentFilterContext(AppSession(), dmLottery);
    THzJoFilter filter;
    filter.Condition = form.BuildLine();
    // The line built from that fallback must still pass the filter's PrepareFresh.
    QVERIFY(filter.PrepareFresh(context));
    // No position: the base window's warning.
    Tick(form, QString());
    QCOMPARE(form.BuildLine(), QString());
    // With no position ticked, BuildLine returns empty and shows the base window's warning.
    QCOMPARE(m_boxes->Texts(), QStringLiteral("对不起，请正确设置条件参数！"));
    m_boxes->Clear();
}

void OneValParityWindowsTest::hzJoAddAllInListOrder()
{
    TfrmFltHzJo form;
    // LoadLine fills the editor only; Lines stays empty, so the added lines start at index 0.
    form.LoadLine(QStringLiteral("K|YYYYYYY:尾数和值:奇数"));
    form.RzRadioButton2->setChecked(true);
    // Add-all writes one line per metric, twelve in all. Each keeps the loaded prefix and mask and
    // takes the even parity chosen after loading.
    form.RzButton2->click();
    QCOMPARE(form.Lines.size(), 12);
    for (qsizetype i = 0; i < 12; ++i)
        QCOMPARE(form.Lines[i], QStringLiteral("K|YYYYYYY:") + THzJoFilter::MetricNames()[i] + QStringLiteral(":偶数"));
    QCOMPARE(form.SelectedIndex(), 11);
}

void OneValParityWindowsTest::hzJoAssistantPicksTheParity()
{
    std::shared_ptr<IHelp> help;
    QString name;
    QString text;
    FltWindowServices().helpAssistant = [&](std::shared_ptr<IHelp> h, const QString &n, const QString &t) {
        help = std::move(h);
        name = n;
        text = t;
        return QString();
    };
    TfrmFltHzJo form;
    form.SetCondition(QStringLiteral("E|1-2\r\nD|YYnnnnn:号码和值:奇数"));
    // Row 0 is the D line, since the tolerance line "E|1-2" is not held in Lines.
    form.SelectRows({0});
    form.btnHisFlt->click();
    QCOMPARE(name, QStringLiteral("和值奇偶过滤"));
    QCOMPARE(text, QStringLiteral("D|YYnnnnn:号码和值:奇数"));
    QVERIFY(help);
    // The parity of the line's metric over its positions: 03 + 08 odd, 03 + 04 odd, 02 + 04 even.
    QCOMPARE(help->GetValue(TByteArrayChip{3, 8, 15, 21, 27, 29, 30}), 1);
    QCOMPARE(help->GetValue(TByteArrayChip{2, 4, 15, 21, 27, 29, 30}), 0);

    // A range of one value picks that parity; a wider one changes nothing; the own tolerance stays.
    const struct {
        const char *range;
        bool odd;
    } cases[] = {{"0-0", false}, {"0-1", false}, {"1-1", true}, {"0-1", true}, {"2-2", true}, {"", true}};
    for (const auto &c : cases) {
        form.ReceiveRange(QString::fromLatin1(c.range));
        QCOMPARE(form.RzRadioButton1->isChecked(), c.odd);
        // LastRange stays empty after every range, so the own tolerance is untouched.
        QCOMPARE(form.LastRange, QString());
    }
    // The tolerance line "E|1-2" is still first after all the ranges.
    QVERIFY(form.GetCondition().startsWith(QStringLiteral("E|1-2\r\n")));

    // Without a line the assistant does not run.
    text.clear();
    form.Lines.clear();
    form.RefreshList();
    Tick(form, QString());
    form.btnHisFlt->click();
    QCOMPARE(text, QString());
    // With no line and no position, the click shows the parameter warning and then the selection
    // prompt, and the assistant is never called.
    QCOMPARE(m_boxes->Texts(), QStringLiteral("对不起，请正确设置条件参数！|请先设置一个过滤条件并在右侧过滤条件窗体进行选择!"));
    m_boxes->Clear();
}

void OneValParityWindowsTest::editConfirmedAndCancelled_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("condition");
    QTest::addColumn<QString>("added");
    // Each row gives a filter name, its starting condition and one line to add in its window.
    QTest::newRow("单值排除过滤") << QStringLiteral("单值排除过滤") << QStringLiteral("E|0-1\r\nYYYYYYY:号码和值:105")
                                  << QStringLiteral("nnnnYYn:最大号码:33");
    QTest::newRow("和值奇偶过滤") << QStringLiteral("和值奇偶过滤") << QStringLiteral("D|YYYYYYY:号码和值:奇数")
                                  << QStringLiteral("K|YYnnnnn:尾数和值:偶数");
    // The tail-type filter uses its own line form, "metric|mask:pattern=counts", and runs through
    // the same helper.
    QTest::newRow("尾数类型过滤") << QStringLiteral("尾数类型过滤") << QStringLiteral("号码和值|YYYYYYY:0**1**=2")
                                  << QStringLiteral("尾数和值|YYNNNNN:1*****=0,1");
}

void OneValParityWindowsTest::editConfirmedAndCancelled()
{
    QFETCH(QString, name);
    QFETCH(QString, condition);
    QFETCH(QString, added);
    // The shared helper receives the row's filter name, starting condition and added line, and
    // drives the edit through the filter's window, once confirmed and once cancelled.
    CheckListEditConfirmedAndCancelled(name, condition, added);
}

QTEST_MAIN(OneValParityWindowsTest)
#include "OneValParityWindowsTest.moc"
