// The window of 尾数类型过滤: the count boxes following the checked features, lines built and loaded,
// the two assistant modes and their ranges, lines of a past draw by type and "全加 >>".

#include "ConditionWindowTest.h"
#include "Filter_GwType.h"
#include "Filter_OneValDel.h"
#include "FltGwTypeForm.h"
#include "FltWindowServices.h"
#include "ModalDialogs.h"
#include "TestSupport.h"
#include "frmHisCond.h"
#include "AppGlobals.h"
#include "Session.h"
#include "unt_ShareFunc.h"
#include "dmLottery.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QtTest>

class GwTypeWindowTest : public ConditionWindowTest
{
    Q_OBJECT
private Q_SLOTS:
    void countBoxesFollowTheFeatures();
    void linesBuildAndLoad();
    void assistantsChartHitsAndFeatures();
    void generatesByTypeOnly();
    void addAllInListOrder();
};

namespace {

QStringList Shown(const std::array<QCheckBox *, TfrmGwType::kCounts> &boxes)
{
    QStringList shown;
    for (QCheckBox *box : boxes)
        if (!box->isHidden())
            shown << box->text();
    return shown;
}

QRadioButton *Radio(const QWidget *form, const char *name)
{
    return ChildOf<QRadioButton>(form, QString::fromLatin1(name));
}

} // namespace

void GwTypeWindowTest::countBoxesFollowTheFeatures()
{
    TfrmGwType form;
    QCOMPARE(form.windowTitle(), QStringLiteral("尾数类型过滤"));
    QCOMPARE(ChildOf<QPushButton>(&form, QStringLiteral("btnHelp"))->property("helpContext").toInt(), 481);
    QCOMPARE(form.cbxItem->count(), int(TOneValDelFilter::MetricNames().size()));
    QCOMPARE(form.cbxItem->currentIndex(), 0);
    QCOMPARE(form.lblInfo->text(), QStringLiteral("注：不符合以上条件的投注将被滤除"));
    QVERIFY(form.rdbKeep->isHidden());
    QVERIFY(form.rdbDel->isChecked());
    for (const char *name : {"rdb11", "rdb21", "rdb31", "rdb41", "rdb50", "rdb62"})
        QVERIFY2(Radio(&form, name)->isChecked(), name);
    QCOMPARE(form.btnStat[4]->toolTip(), QStringLiteral("012路"));

    // No feature: only the count 0; each checked feature one count more, its panel enabled.
    QCOMPARE(Shown(form.chkCount), QStringList{QStringLiteral("0")});
    QVERIFY(!form.pnl[0]->isEnabled());
    form.chk[0]->setChecked(true);
    form.chk[3]->setChecked(true);
    QCOMPARE(Shown(form.chkCount), (QStringList{"0", "1", "2"}));
    QVERIFY(form.pnl[0]->isEnabled());
    QVERIFY(!form.pnl[1]->isEnabled());
    // "选择" sets every feature to the opposite of the first.
    form.btnAllSelectType->click();
    QCOMPARE(Shown(form.chkCount), QStringList{QStringLiteral("0")});
    form.btnAllSelectType->click();
    QCOMPARE(Shown(form.chkCount).size(), 7);
    form.btnAllSelectCount->click();
    QCOMPARE(form.CountList(), QStringLiteral("0,1,2,3,4,5,6"));
    form.btnAllSelectCount->click();
    QCOMPARE(form.CountList(), QString());

    // Positions: the game's seven; "全选" and "反选".
    QCOMPARE(form.PositionMask(), QStringLiteral("NNNNNNN"));
    form.SpeedButton1->click();
    QCOMPARE(form.PositionMask(), QStringLiteral("YYYYYYY"));
    form.NumLoc[0]->setChecked(false);
    form.SpeedButton2->click();
    QCOMPARE(form.PositionMask(), QStringLiteral("YNNNNNN"));
    AppSession().Lottery.CodeCountA = 5;
    TfrmGwType five;
    QCOMPARE(five.PositionMask(), QStringLiteral("NNNNN"));
}

void GwTypeWindowTest::linesBuildAndLoad()
{
    TfrmGwType form;
    for (const QString &line : {QStringLiteral("号码和值|YYYYYYN:0**1**=2"), QStringLiteral("尾数和值|NNNNNYY:1*1*2*=0,1,3"),
                                QStringLiteral("AC值|YNYNYNY:010020=0,6"), QStringLiteral("最大号码|YYYYYYY:******=0")}) {
        form.LoadLine(line);
        QCOMPARE(form.BuildLine(), line);
    }
    QCOMPARE(Shown(form.chkCount), QStringList{QStringLiteral("0")});
    // Counts beyond the checked features are not written; an empty count list is.
    form.LoadLine(QStringLiteral("号码和值|YYYYYYY:1*****=0,1,2,6"));
    QCOMPARE(form.BuildLine(), QStringLiteral("号码和值|YYYYYYY:1*****=0,1"));
    form.LoadLine(QStringLiteral("号码和值|YYYYYYY:0*****="));
    QCOMPARE(form.BuildLine(), QStringLiteral("号码和值|YYYYYYY:0*****="));
    // "2" where a feature has no such button checks the feature and keeps its button.
    form.LoadLine(QStringLiteral("号码和值|YYYYYYY:2*****=1"));
    QCOMPARE(form.BuildLine(), QStringLiteral("号码和值|YYYYYYY:0*****=1"));
    // A name the list lacks selects nothing.
    form.LoadLine(QStringLiteral("没有的指标|YYYYYYY:1*****=1"));
    QCOMPARE(form.cbxItem->currentIndex(), -1);

    form.LoadLine(QStringLiteral("尾数和值|NNNNNYY:1*1*2*=0,1,3"));
    TGwTypeFilter filter;
    filter.Condition = form.BuildLine();
    QVERIFY(filter.PrepareFresh(CurrentFilterContext(AppSession(), dmLottery)));
}

void GwTypeWindowTest::assistantsChartHitsAndFeatures()
{
    TfrmGwType *target = nullptr;
    std::shared_ptr<IHelp> help;
    QString name;
    QString text;
    QString range = QStringLiteral("1-2");
    FltWindowServices().helpAssistant = [&](std::shared_ptr<IHelp> h, const QString &n, const QString &t) {
        help = std::move(h);
        name = n;
        text = t;
        target->ReceiveRange(range);
        return QString();
    };
    TfrmGwType form;
    target = &form;
    form.SetCondition(QStringLiteral("E|1-2\r\n号码和值|YYYYYYN:0**1*2=0"));
    form.SelectRows({0});
    form.lstFilterClick();
    form.btnHisFlt->click();
    QCOMPARE(name, QStringLiteral("尾数类型过滤"));
    QCOMPARE(text, QStringLiteral("号码和值|YYYYYYN:0**1*2=0"));
    // 03 08 15 21 27 30: sum 104, tail type 000111 — even and 阴码 hit, 大号 does not.
    const TByteArrayChip bet{3, 8, 15, 21, 27, 30, 33};
    QCOMPARE(help->GetValue(bet), 2);
    // The range checks the counts it spans; the own tolerance is left alone.
    QCOMPARE(form.CountList(), QStringLiteral("1,2"));
    QCOMPARE(form.LastRange, QString());
    QVERIFY(form.GetCondition().startsWith(QStringLiteral("E|1-2\r\n")));

    // "图": one feature of the line's digit, charted under the metric's name; its range changes
    // nothing.
    range = QStringLiteral("0-0");
    form.btnStat[3]->click();
    QCOMPARE(name, QStringLiteral("号码和值"));
    QCOMPARE(text, QStringLiteral("[1,0表示：阴,阳]"));
    QCOMPARE(help->GetValue(bet), 1);
    form.btnStat[5]->click();
    QCOMPARE(text, QStringLiteral("[2,1,0表示：大,中,小]"));
    QCOMPARE(help->GetValue(bet), 1);
    QCOMPARE(form.CountList(), QStringLiteral("1,2"));

    // With no line selected the editor's line is charted: it is never empty, so the warning of an
    // empty line does not come.
    text.clear();
    form.Lines.clear();
    form.RefreshList();
    form.cbxItem->setCurrentIndex(-1);
    form.btnHisFlt->click();
    QCOMPARE(text, QStringLiteral("|YYYYYYN:0**1*2=1,2"));
    QVERIFY(m_boxes->Messages().isEmpty());
}

void GwTypeWindowTest::generatesByTypeOnly()
{
    TfrmGwType form;
    form.SpeedButton1->click();
    form.chk[0]->setChecked(true);
    form.chkCount[1]->setChecked(true);
    const QString draw = QStringLiteral("03 08 15 21 27 29 30"); // sum 133: 101101
    QString lines;
    form.GenByType(draw, QStringLiteral("号码和值,奇号个数"), QStringLiteral("YnYnYn"), lines);
    // 奇号个数 5: 111021.
    QCOMPARE(lines, QStringLiteral("号码和值|YYYYYYY:1*1*0*=1\r\n奇号个数|YYYYYYY:1*1*2*=1"));
    form.GenByType(draw, QStringLiteral("号码和值"), QStringLiteral("YY"), lines);
    QCOMPARE(lines, QStringLiteral("号码和值|YYYYYYY:101101=1"));
    TGwTypeFilter filter;
    filter.Condition = QStringLiteral("号码和值|YYYYYYY:101101=6");
    QVERIFY(filter.PrepareFresh(CurrentFilterContext(AppSession(), dmLottery)));
    QCOMPARE(filter.Calc(draw), 0);

    bool aborted = false;
    try {
        form.GenByHitCount(draw, QStringLiteral("YYnnnnn"), lines);
    } catch (const EAbort &) {
        aborted = true;
    }
    QVERIFY(aborted);
    QCOMPARE(m_boxes->Texts(), QStringLiteral("该过滤条件不支持该生成方式!"));
    m_boxes->Clear();

    // "历史生成" opens the generator at generation by type with the metrics and features.
    WhenModal<TfrmHisCondFace>([](TfrmHisCondFace *generator) {
        QCOMPARE(generator->StartPage, 2);
        QCOMPARE(generator->TypeList, TOneValDelFilter::MetricNames().join(QLatin1Char(',')));
        QCOMPARE(generator->ValueList, QStringLiteral("奇偶,大小,质合,阴阳,012路,大中小号"));
        generator->reject();
    });
    form.RzButton3->click();
    QCOMPARE(form.Lines, QStringList());
}

void GwTypeWindowTest::addAllInListOrder()
{
    TfrmGwType form;
    form.LoadLine(QStringLiteral("号码和值|YYNNNNN:0**1**=2"));
    form.RzButton2->click();
    const QStringList names = TOneValDelFilter::MetricNames();
    QCOMPARE(form.Lines.size(), names.size());
    for (qsizetype i = 0; i < names.size(); ++i)
        QCOMPARE(form.Lines[i], names[i] + QStringLiteral("|YYNNNNN:0**1**=2"));
    QCOMPARE(form.SelectedIndex(), int(names.size()) - 1);
}

QTEST_MAIN(GwTypeWindowTest)
#include "GwTypeWindowTest.moc"
