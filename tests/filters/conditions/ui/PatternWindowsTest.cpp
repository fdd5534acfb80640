// The windows of 数字特征过滤 (with its history generator), 号码生克过滤 and 差值组合过滤/和值组合过滤:
// lines built and loaded, the explanation of each feature kind, the assistants and the generators'
// answers, and each filter edited in its window.

#include "ChipCodeFrame.h"
#include "ConditionWindowTest.h"
#include "FltSubFrom.h"
#include "FltWindowServices.h"
#include "Filter_CodeEigen.h"
#include "Filter_SubComb.h"
#include "Filter_Xsxk.h"
#include "ModalDialogs.h"
#include "TestSupport.h"
#include "frmFltCodeEigen.h"
#include "frmFltXSXK.h"
#include "frmHisCond.h"
#include "AppGlobals.h"
#include "Session.h"
#include "unt_ShareFunc.h"
#include "dmLottery.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QtTest>

// Tests the windows for digit-feature, number-relation and difference/sum combination conditions.
// Each window builds a line from its controls, and LoadLine must give the same line back when it
// is built again. Assistant and history-generator hooks are replaced through FltWindowServices or
// intercepted with WhenModal, so the tests can capture what a window sends and feed back lines to
// be appended to its list. TfrmFltSub serves both the difference and the sum conditions, chosen by
// SetFilterKind, and its generator calls either return a line or end with an EAbort after a
// warning. The last test opens each window through its filter's Edit and confirms that the
// condition comes back unchanged.
class PatternWindowsTest : public ConditionWindowTest
{
    Q_OBJECT
private Q_SLOTS:
    void eigenLinesAndMemo();
    void eigenAssistantAndGeneration();
    void eigenGeneratorPages();
    void xsxkWindow();
    void subLinesBuildAndLoad();
    void subHistoryAnswers();
    void subAssistantAndGeneration();
    void editOpensEachWindowOnItsLines();
};

void PatternWindowsTest::eigenLinesAndMemo()
{
    TfrmFltCodeEigen form;
    QCOMPARE(form.windowTitle(), QStringLiteral("数字特征过滤"));
    // Seven feature kinds; index 6 is the last one.
    QCOMPARE(form.cbxFltType->count(), 7);
    QCOMPARE(form.cbxFltType->itemText(6), QStringLiteral("尾数质合"));
    QVERIFY(form.rdbKeep->isChecked());
    // Seven positions for 七乐彩, all "任意" at first.
    QCOMPARE(form.BuildLine(), QStringLiteral("K|数字奇偶特征:*******"));
    QVERIFY(form.btnBatFltAide->isHidden());

    // The frame's items and the explanation follow the kind.
    const struct {
        int kind;
        QStringList items;
        const char *memo;
    } kinds[] = {
        {0, {"任意", "偶号", "奇号"}, "奇号：01 03 05 07 09 11 ...\n偶号：02 04 06 08 10 12 ..."},
        {1, {"任意", "小号", "大号"}, "小号：01 - 15\n大号：16 - 30"},
        {2, {"任意", "合号", "质号(包括01)"}, "质号：01 02 03 05 07 11 ...\n合号：04 06 08 09 10 12 ..."},
        {3, {"任意", "0路", "1路", "2路"}, "0路：(0,3,6,9...)\n1路：(1,4,7...)\n2路：(2,5,8...)"},
        {4, {"任意", "小数", "大数"}, "小数：0 - 4\n大数：5 - 9"},
        {5, {"任意", "0路", "1路", "2路"}, "0路：(0,3,6,9)\n1路：(1,4,7)\n2路：(2,5,8)"},
        {6, {"任意", "合数", "质数"}, "质数：(1,2,3,5,7)\n合数：(0,4,6,8,9)"},
    };
    for (const auto &k : kinds) {
        form.cbxFltType->setCurrentIndex(k.kind);
        QCOMPARE(form.lblMemo->text(), QString::fromUtf8(k.memo));
        QStringList items;
        // Position combos are numbered from 1. Positions 1 and 7 must both carry the kind's items,
        // and combo 8 stays hidden because the game has seven positions.
        for (int i = 0; i < form.fraChipEigen1->Combo(1)->count(); ++i)
            items << form.fraChipEigen1->Combo(1)->itemText(i);
        QCOMPARE(items, k.items);
        QCOMPARE(form.fraChipEigen1->Combo(7)->count(), k.items.size());
        QVERIFY(form.fraChipEigen1->Combo(8)->isHidden());
    }

    // Round trips: each line loaded and built again must come back identical, kind and polarity
    // included.
    for (const QString &line : {QStringLiteral("D|数字012路特征:2*01***"), QStringLiteral("K|尾数质合:1*0*1*0"),
                                QStringLiteral("K|数字奇偶特征:*******")}) {
        form.LoadLine(line);
        QCOMPARE(form.BuildLine(), line);
    }
    QVERIFY(form.rdbKeep->isChecked());
    // Loading applies the kind afresh; a character the kind has no item for, or none at all,
    // leaves its box on "任意", and so does a position past a short pattern.
    form.LoadLine(QStringLiteral("D|数字奇偶特征:12x1"));
    // For odd/even, '1' is a valid item and '2' is not. 'x' is no item, and positions 5 to 7 are
    // missing, so "12x1" becomes "1**1***".
    QCOMPARE(form.BuildLine(), QStringLiteral("D|数字奇偶特征:1**1***"));
    form.LoadLine(QStringLiteral("K|数字奇偶特征:0"));
    QCOMPARE(form.BuildLine(), QStringLiteral("K|数字奇偶特征:0******"));
    // Without ":" only the polarity is read.
    form.LoadLine(QStringLiteral("D|尾数大小特征"));
    // The kind and pattern stay from the previous load, and only the polarity D is taken.
    QCOMPARE(form.BuildLine(), QStringLiteral("D|数字奇偶特征:0******"));

    // Another lottery's big numbers in the explanation.
    QCOMPARE(TfrmFltCodeEigen::KindMemo(1, 18, 35), QStringLiteral("小号：01 - 17\n大号：18 - 35"));
}

void PatternWindowsTest::eigenAssistantAndGeneration()
{
    std::shared_ptr<IHtml> html;
    QString name;
    QString text;
    // Replaces the assistant hook so the test captures the feature object, window name and line it
    // receives; the empty return gives the window nothing back.
    FltWindowServices().htmlAssistant = [&](std::shared_ptr<IHtml> h, const QString &n, const QString &t) {
        html = std::move(h);
        name = n;
        text = t;
        return QString();
    };
    TfrmFltCodeEigen form;
    QVERIFY(form.btnHisFlt->isEnabled() && !form.btnHisFlt->isHidden());
    form.SetWholeCondition(QStringLiteral("K|数字奇偶特征:1******\r\nD|数字大小特征:0*1****\r\n"));
    // The selected row decides which line the assistant receives.
    form.SelectRows({1});
    form.btnHisFlt->click();
    QCOMPARE(name, QStringLiteral("数字特征过滤"));
    QCOMPARE(text, QStringLiteral("D|数字大小特征:0*1****"));
    QVERIFY(html);
    QString feature;
    // GetMatch fills in the draw's feature string and reports whether it fits the line. Under
    // big/small with 16 and up as big, 3 8 16 21 27 29 30 gives "0011111", which fits "0*1****".
    // Swapping in 18 and 15 gives "0101111", whose third position is 0, so there is no match.
    QVERIFY(html->GetMatch(TByteArrayChip{3, 8, 16, 21, 27, 29, 30}, feature));
    QCOMPARE(feature, QStringLiteral("0011111"));
    QVERIFY(!html->GetMatch(TByteArrayChip{3, 18, 15, 21, 27, 29, 30}, feature));
    QCOMPARE(feature, QStringLiteral("0101111"));

    // "历史生成": the prefix and kind go to the generator; its lines are appended.
    form.rdbDelete->setChecked(true);
    // Delete together with kind 6 makes the generator parameter "D|尾数质合", as the handler below
    // checks.
    form.cbxFltType->setCurrentIndex(6);
    // The handler runs when the generator window opens modally; it adds one line and confirms.
    WhenModal<TFmHisCondEigen>([](TFmHisCondEigen *generator) {
        QCOMPARE(generator->windowTitle(), QStringLiteral("数字特征过滤条件生成"));
        QCOMPARE(generator->Param, QStringLiteral("D|尾数质合"));
        Child<QListWidget>(generator, "lstFilter")->addItem(QStringLiteral("D|尾数质合:1*0****"));
        Child<QPushButton>(generator, "btnOK")->click();
    });
    form.RzButton1->click();
    // The generated line is appended after the two existing lines.
    QCOMPARE(form.Lines, (QStringList{"K|数字奇偶特征:1******", "D|数字大小特征:0*1****", "D|尾数质合:1*0****"}));
}

void PatternWindowsTest::eigenGeneratorPages()
{
    TFmHisCondEigen generator;
    generator.Param = QStringLiteral("K|数字奇偶特征");
    // Odd/even of the draws: 1011110 and 0100011.
    generator.Selection = QStringList{QStringLiteral(" 03 08 15 21 27 29 30 "), QStringLiteral("02 05 08 10 12 19 23")};
    // Page 0 takes the ticked positions of each draw. Page 1 takes every run of consecutive
    // positions whose length comes from cbxRedCount.
    auto *pages = Child<QTabWidget>(&generator, "cxPageControl1");
    auto *positions = Child<QListWidget>(Child<QWidget>(&generator, "ShotCount21"), "chkValue");
    QCOMPARE(positions->count(), 7);
    // Splits the CRLF-joined generator output into single lines.
    const auto generate = [&] {
        QString text;
        generator.GenerateLines(text);
        return text.split(QStringLiteral("\r\n"));
    };

    pages->setCurrentIndex(0);
    positions->item(0)->setCheckState(Qt::Checked);
    positions->item(2)->setCheckState(Qt::Checked);
    // Positions 1 and 3 of "1011110" and of "0100011" give one line per draw, in draw order.
    QCOMPARE(generate(), (QStringList{"K|数字奇偶特征:1*1****", "K|数字奇偶特征:0*0****"}));

    pages->setCurrentIndex(1);
    auto *run = Child<QComboBox>(&generator, "cbxRedCount");
    run->setCurrentIndex(1); // runs of two
    const QStringList runs = generate();
    // Seven positions give six runs of two per draw, so two draws make twelve lines. The first six
    // cover draw one left to right, and runs[6] starts draw two.
    QCOMPARE(runs.size(), 12);
    QCOMPARE(runs.mid(0, 6), (QStringList{"K|数字奇偶特征:10*****", "K|数字奇偶特征:*01****", "K|数字奇偶特征:**11***",
                                         "K|数字奇偶特征:***11**", "K|数字奇偶特征:****11*", "K|数字奇偶特征:*****10"}));
    QCOMPARE(runs[6], QStringLiteral("K|数字奇偶特征:01*****"));
    // A run over every position: the whole feature string.
    run->setCurrentIndex(6);
    QCOMPARE(generate(), (QStringList{"K|数字奇偶特征:1011110", "K|数字奇偶特征:0100011"}));

    // Another kind by the parameter; an empty draw gives no line.
    generator.Param = QStringLiteral("D|尾数012路特征");
    generator.Selection = QStringList{QString(), QStringLiteral("02 05 08 10 12 19 23")};
    // Tail-digit 012 road of 02 05 08 10 12 19 23 takes each last digit modulo 3: 2, 2, 2, 0, 2,
    // 0, 0. The empty first draw adds no line.
    QCOMPARE(generate(), (QStringList{"D|尾数012路特征:2220200"}));
}

void PatternWindowsTest::xsxkWindow()
{
    int statTag = 0;
    // Captures the tag the statistics button passes, instead of opening a real statistics view.
    FltWindowServices().showDrawStat = [&](int tag) { statTag = tag; };
    TfrmFltXSXK form;
    QCOMPARE(form.windowTitle(), QStringLiteral("号码生克过滤"));
    // One entry for each of the numbers 01 to 30, starting on "01".
    QCOMPARE(form.cbxCodeA->count(), 30);
    QCOMPARE(form.cbxCodeA->currentText(), QStringLiteral("01"));
    QVERIFY(form.rdbXS->isChecked() && form.radKeep->isChecked());
    QVERIFY(form.lblInfo->isHidden() && form.btnBatFltAide->isHidden());
    // No B number: a warning and no line.
    QCOMPARE(form.BuildLine(), QString());
    QCOMPARE(m_boxes->LastText(), QStringLiteral("对不起，至少需要选择一个号码B！"));
    m_boxes->Clear();

    // The line is polarity, number A, the relation character, then the B numbers separated by
    // spaces; each must round-trip.
    for (const QString &line : {QStringLiteral("D|05克03 12 23"), QStringLiteral("K|30生01"), QStringLiteral("K|12克02 30")}) {
        form.LoadLine(line);
        QCOMPARE(form.BuildLine(), line);
    }
    // The last line loaded uses the 克 relation, which selects its radio button.
    QVERIFY(form.rdbXK->isChecked());
    // An empty line changes nothing.
    form.LoadLine(QString());
    QCOMPARE(form.BuildLine(), QStringLiteral("K|12克02 30"));

    // The lines the window writes are the filter's.
    form.SetWholeCondition(QStringLiteral("D|05克03 12 23\r\nK|30生01\r\n"));
    TXsxkFilter filter;
    filter.Condition = form.GetCondition();
    QVERIFY(filter.PrepareFresh(CurrentFilterContext(AppSession(), dmLottery)));
    // The filter parses the window's CRLF text into one set per line.
    QCOMPARE(filter.XsxkFltSets.size(), size_t(2));

    QCOMPARE(form.btnHisFlt->text(), QStringLiteral("历史统计"));
    QVERIFY(form.btnHisFlt->isEnabled());
    form.btnHisFlt->click();
    QCOMPARE(statTag, 12);
}

void PatternWindowsTest::subLinesBuildAndLoad()
{
    TfrmFltSub difference;
    difference.SetFilterKind(0);
    // Twenty-nine difference values are offered, and the help button carries this window's context
    // number.
    QCOMPARE(difference.chkGrpSub->count(), 29);
    QCOMPARE(difference.lblCaption->text(), QStringLiteral("以上被选号码中任意两个号码之差\n(绝对值)必须出现以下差值之一"));
    for (int i = 0; i < 8; ++i)
        QCOMPARE(difference.chkSum[size_t(i)]->isHidden(), i == 7);
    QVERIFY(difference.radDel->isChecked());
    QCOMPARE(ChildOf<QPushButton>(&difference, QStringLiteral("btnHelp"))->property("helpContext").toInt(), 475);

    // Fewer than two positions, then no value: a message and no line.
    difference.chkSum[0]->setChecked(true);
    QCOMPARE(difference.BuildLine(), QString());
    QCOMPARE(m_boxes->LastText(), QStringLiteral("对不起，请选择2个以上号码！"));
    difference.chkSum[2]->setChecked(true);
    QCOMPARE(difference.BuildLine(), QString());
    QCOMPARE(m_boxes->LastText(), QStringLiteral("对不起，请至少选择一个数值！"));
    m_boxes->Clear();

    // Format "polarity|mask:VAL=values": one Y/n per position and two-digit values joined by
    // commas.
    for (const QString &line : {QStringLiteral("D|YnYnnnn:VAL=02,04"), QStringLiteral("K|nnnnnYY:VAL=01,09,10,29"),
                                QStringLiteral("D|YYYYYYY:VAL=05")}) {
        difference.LoadLine(line);
        QCOMPARE(difference.BuildLine(), line);
    }
    // Values are read as numbers: "5" checks the item 5, what is no number or no item nothing.
    difference.LoadLine(QStringLiteral("K|YY:VAL=5,xx,30,012"));
    // "YY" is padded with n to seven positions. "5" becomes 05 and "012" becomes 12, while "xx"
    // and 30 are dropped because they match no item.
    QCOMPARE(difference.BuildLine(), QStringLiteral("K|YYnnnnn:VAL=05,12"));

    // The value buttons.
    difference.btnSelAll->click();
    // All 29 values give 28 commas.
    QCOMPARE(difference.BuildLine().count(QLatin1Char(',')), 28);
    difference.CheckValues(3, 5);
    difference.btnUnSel->click();
    // After CheckValues and the inversion 26 values remain, three fewer than all 29.
    QCOMPARE(difference.BuildLine().count(QLatin1Char(',')), 25);
    difference.btnClearAll->click();
    difference.chkGrpSub->item(0)->setCheckState(Qt::Checked);
    // Clearing keeps the mask from the last load; only item 0, value 01, is ticked.
    QCOMPARE(difference.BuildLine(), QStringLiteral("K|YYnnnnn:VAL=01"));

    // The sum window offers sums up to 59; a sum of 100 or more is written as it is.
    TfrmFltSub sum;
    sum.SetFilterKind(1);
    QCOMPARE(sum.chkGrpSub->count(), 59);
    QCOMPARE(sum.lblCaption->text(), QStringLiteral("以上被选号码中任意两个号码之和\n必须出现以下和值之一"));
    QCOMPARE(ChildOf<QPushButton>(&sum, QStringLiteral("btnHelp"))->property("helpContext").toInt(), 476);
    sum.LoadLine(QStringLiteral("D|nnnnnYY:VAL=01,59"));
    QCOMPARE(sum.BuildLine(), QStringLiteral("D|nnnnnYY:VAL=01,59"));
    // The kind decides the filter class: the sum kind creates a TSumCombFilter and the difference
    // kind does not.
    QVERIFY(dynamic_cast<TSumCombFilter *>(sum.CreateFilter().get()));
    QVERIFY(!dynamic_cast<TSumCombFilter *>(difference.CreateFilter().get()));
    // A larger maximum number in the session lets a sum window created afterwards take three-digit
    // values.
    AppSession().Lottery.RuleA.CodeMax = 60;
    TfrmFltSub wide;
    wide.SetFilterKind(1);
    wide.LoadLine(QStringLiteral("K|YnY:VAL=100,119"));
    QCOMPARE(wide.BuildLine(), QStringLiteral("K|YnYnnnn:VAL=100,119"));
}

void PatternWindowsTest::subHistoryAnswers()
{
    TfrmFltSub form;
    form.SetFilterKind(0);
    // A six-number draw in pairs of neighbouring positions: one line per pair, with the difference
    // of its two numbers.
    QString line;
    // Neighbouring pairs of the draw give the differences 8-3=5, 15-8=7, 21-15=6, 27-21=6 and
    // 30-27=3. The mask is as long as the draw, and D comes from the default delete button.
    form.GenByGroupCount(QStringLiteral("03 08 15 21 27 30"), 2, 6, line);
    QCOMPARE(line, QStringLiteral("D|YYnnnn:VAL=05\r\nD|nYYnnn:VAL=07\r\nD|nnYYnn:VAL=06\r\nD|nnnYYn:VAL=06\r\n"
                                  "D|nnnnYY:VAL=03"));
    form.radKeep->setChecked(true);
    form.GenByHitCount(QStringLiteral("03 08 15 21 27 30"), QStringLiteral("YnnnnY"), line);
    // Mask YnnnnY picks positions 1 and 6: 30-3=27, written with K because keep is now checked.
    QCOMPARE(line, QStringLiteral("K|YnnnnY:VAL=27"));
    TfrmFltSub sum;
    sum.SetFilterKind(1);
    sum.GenByHitCount(QStringLiteral("03 08 15 21 27 30"), QStringLiteral("nnnnYY"), line);
    // The sum window adds positions 5 and 6: 27+30=57.
    QCOMPARE(line, QStringLiteral("D|nnnnYY:VAL=57"));

    // Refusals: a warning, then the silent abort that ends the generation.
    const auto refused = [&](const std::function<void()> &call, const QString &message) {
        bool aborted = false;
        try {
            call();
        } catch (const EAbort &) {
            aborted = true;
        }
        QVERIFY(aborted);
        QCOMPARE(m_boxes->LastText(), message);
        m_boxes->Clear();
    };
    const QString twoPositions = QStringLiteral("只能对两个号码位进行统计，请重新选择号码位！");
    // Three positions, no position and groups of three are all refused with the same warning.
    refused([&] { form.GenByHitCount(QStringLiteral("03 08 15 21 27 30"), QStringLiteral("YYYnnn"), line); }, twoPositions);
    refused([&] { form.GenByHitCount(QStringLiteral("03 08 15 21 27 30"), QStringLiteral("nnnnnn"), line); }, twoPositions);
    refused([&] { form.GenByGroupCount(QStringLiteral("03 08 15 21 27 30"), 3, 6, line); }, twoPositions);
    refused([&] { form.GenByType(QStringLiteral("03 08 15 21 27 30"), QString(), QString(), line); },
            QStringLiteral("该过滤条件不支持该生成方式!"));

    // Through the generator: a draw without the chosen positions is reported as malformed data,
    // and a refusal ends the generation without that warning.
    const auto runFace = [&](int page, const QStringList &draws, std::function<void(QWidget *)> setup) {
        QString result;
        WhenModal<TfrmHisCondFace>([&](TfrmHisCondFace *face) {
            setup(face);
            Child<QTabWidget>(face, "cxPageControl1")->setCurrentIndex(page);
            face->Selection = draws;
            QString text;
            try {
                face->GenerateLines(text);
            } catch (const EAbort &) {
                text = QStringLiteral("aborted");
            }
            result = text;
            Child<QPushButton>(face, "btnCancel")->click();
        });
        form.RzButton2->click();
        return result;
    };
    // The draw has three numbers, but positions 4 and 5 are ticked, so nothing is produced and the
    // malformed-data warning appears.
    const QString lines = runFace(0, {QStringLiteral("03 08 15")}, [](QWidget *face) {
        auto *positions = Child<QListWidget>(Child<QWidget>(face, "ShotCount21"), "chkValue");
        positions->item(3)->setCheckState(Qt::Checked);
        positions->item(4)->setCheckState(Qt::Checked);
    });
    QCOMPARE(lines, QString());
    QCOMPARE(m_boxes->LastText(), QStringLiteral("可能存在不符合格式的开奖数据,请检查!"));
    m_boxes->Clear();
    // Index 2 asks for runs of three positions, which the difference window refuses, and its own
    // warning is the last one shown.
    QCOMPARE(runFace(1, {QStringLiteral("03 08 15 21 27 29 30")}, [](QWidget *face) {
                 Child<QComboBox>(face, "cbxRedCount")->setCurrentIndex(2);
             }),
             QStringLiteral("aborted"));
    QCOMPARE(m_boxes->LastText(), twoPositions);
    m_boxes->Clear();
}

void PatternWindowsTest::subAssistantAndGeneration()
{
    QString assistantName;
    QString assistantText;
    int assistantHelp = -1;
    // Captures what the window sends to the range assistant and always answers "3-5".
    FltWindowServices().pickRange = [&](const QString &n, const QString &t, int help) {
        assistantName = n;
        assistantText = t;
        assistantHelp = help;
        return QStringLiteral("3-5");
    };
    TfrmFltSub form;
    form.SetFilterKind(1);
    form.setWindowTitle(QStringLiteral("和值组合过滤"));
    form.chkSum[0]->setChecked(true);
    // With one position ticked, the window warns and never calls the assistant.
    form.btnHisFlt->click();
    QCOMPARE(m_boxes->LastText(), QStringLiteral("只能对两个号码位进行统计，请重新选择号码位！"));
    m_boxes->Clear();
    QVERIFY(assistantText.isEmpty());
    form.chkSum[2]->setChecked(true);
    form.chkGrpSub->item(40)->setCheckState(Qt::Checked);
    form.btnHisFlt->click();
    QCOMPARE(assistantName, QStringLiteral("和值组合过滤"));
    // The assistant receives the chosen mask, with help context 0.
    QCOMPARE(assistantText, QStringLiteral("选择位:YnYnnnn"));
    QCOMPARE(assistantHelp, 0);
    // The answered range replaces the ticked values, item 40 included, with 03, 04 and 05.
    QCOMPARE(form.BuildLine(), QStringLiteral("D|YnYnnnn:VAL=03,04,05"));

    // "历史生成": the window answers the generator; its lines are appended.
    form.SetWholeCondition(QStringLiteral("K|YYnnnnn:VAL=01\r\n"));
    WhenModal<TfrmHisCondFace>([&](TfrmHisCondFace *face) {
        // The generator is handed the window itself as the object that answers its generation
        // calls.
        QCOMPARE(face->HisCond, static_cast<IHisCond *>(&form));
        Child<QListWidget>(face, "lstFilter")->addItem(QStringLiteral("D|YYnnnnn:VAL=05"));
        Child<QPushButton>(face, "btnOK")->click();
    });
    form.RzButton2->click();
    QCOMPARE(form.Lines, (QStringList{"K|YYnnnnn:VAL=01", "D|YYnnnnn:VAL=05"}));
}

void PatternWindowsTest::editOpensEachWindowOnItsLines()
{
    const struct {
        const char *name;
        const char *condition;
        // Zero where the window has no value list, which is not checked.
        int values; // the window's value list, where it has one
    } cases[] = {
        {"数字特征过滤", "E|0-1\r\nK|数字奇偶特征:1******\r\n", 0},
        {"号码生克过滤", "K|03生05 12\r\n", 0},
        {"差值组合过滤", "D|YYnnnnn:VAL=01\r\n", 29},
        {"和值组合过滤", "K|nnnnnYY:VAL=40,59\r\n", 59},
    };
    for (const auto &c : cases) {
        const QString name = QString::fromUtf8(c.name);
        QVERIFY(FilterEditorFor(name));
        // Picks the filter class that matches the window name, so that Edit opens the right
        // window.
        std::unique_ptr<TFilter> f = name == QStringLiteral("数字特征过滤") ? std::unique_ptr<TFilter>(new TCodeEigenFilter)
                                     : name == QStringLiteral("号码生克过滤") ? std::unique_ptr<TFilter>(new TXsxkFilter)
                                     : name == QStringLiteral("差值组合过滤") ? std::unique_ptr<TFilter>(new TSubCombFilter)
                                                                                : std::unique_ptr<TFilter>(new TSumCombFilter);
        f->Condition = QString::fromUtf8(c.condition);
        const int values = c.values;
        // Captured by value, since the handler runs inside Edit.
        WhenModal<TfrmSupFltBase>([name, values](TfrmSupFltBase *form) {
            QCOMPARE(form->windowTitle(), name);
            // Only the pattern line is listed; the leading "E|0-1" line in the first case is not
            // among Lines.
            QCOMPARE(form->Lines.size(), 1);
            if (auto *sub = qobject_cast<TfrmFltSub *>(form))
                QCOMPARE(sub->chkGrpSub->count(), values);
            form->SelectRows({0});
            form->lstFilterClick();
            QCOMPARE(form->BuildLine(), form->Lines[0]); // the editor writes the line back as it was
            ChildOf<QPushButton>(form, QStringLiteral("btnOK"))->click();
        });
        // Edit must report the OK, and the whole condition, "E" line included, must return
        // unchanged.
        QVERIFY2(f->Edit(), c.name);
        QCOMPARE(f->Condition, QString::fromUtf8(c.condition));
    }
}

QTEST_MAIN(PatternWindowsTest)
#include "PatternWindowsTest.moc"
