// The windows of 行列组合过滤 and 江恩螺旋过滤: the grid with the draw before the current issue
// marked and the issue navigation (the fixture draws of lottery 1), the colour rule, lines built and
// loaded, the box operations and "条件修改", the R0/C0 lines, "江恩热线", the assistants, the grid of
// zones that do not start at 1 against the filters' counts, and the edit of a filter.

#include "ConditionWindowTest.h"
#include "EditThroughWindow.h"
#include "FilterFactory.h"
#include "Filter_Range.h"
#include "FltWindowServices.h"
#include "ModalDialogs.h"
#include "TestSupport.h"
#include "dmLottery.h"
#include "frmFltRange.h"
#include "AppGlobals.h"
#include "Session.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>

class FltRangeWindowsTest : public ConditionWindowTest
{
    Q_OBJECT
private Q_SLOTS:
    void showMarksTheDrawBeforeCurIssueAndMovesBetweenIssues();
    void boxesColourTheirNumbers();
    void linesBuildAndLoad();
    void boxOperationsAndInvertedLines();
    void emptyLineBoxesTakeTrailingLines();
    void hotLinesOfTheSpiral();
    void assistantsFillTheirRanges();
    void gridOfZonesNotStartingAt1MatchesTheFilter_data();
    void gridOfZonesNotStartingAt1MatchesTheFilter();
    void editConfirmedAndCancelled_data();
    void editConfirmedAndCancelled();
};

namespace {

int HelpContext(const QWidget *form)
{
    return ChildOf<QPushButton>(form, QStringLiteral("btnHelp"))->property("helpContext").toInt();
}

// The numbers whose labels are bold and red, ascending.
QList<int> Marked(const TfrmFltRangeBase &form)
{
    QList<int> marked;
    for (int n = 0; n <= 64; ++n) {
        const QLabel *label = form.BallLabel(n);
        if (!label)
            continue;
        const bool red = label->palette().color(QPalette::WindowText) == QColor(Qt::red);
        if (label->font().bold() != red)
            return {-1}; // half marked
        if (red)
            marked << n;
        else if (label->palette().color(QPalette::WindowText) != QColor(0x80, 0x80, 0x80))
            return {-2};
    }
    return marked;
}

QList<int> Highlighted(const TfrmFltRangeBase &form)
{
    QList<int> on;
    for (int n = 0; n <= 64; ++n)
        if (const QLabel *label = form.BallLabel(n)) {
            const QColor c = label->palette().color(QPalette::Window);
            if (c == TfrmFltRangeBase::CheckedColour())
                on << n;
            else if (c != TfrmFltRangeBase::CreamColour())
                return {-1};
        }
    return on;
}

// The 1-based grid row and column the window draws a number's label in.
bool LabelPlace(const TfrmFltRangeBase &form, int number, int &row, int &col)
{
    QLabel *label = form.BallLabel(number);
    if (!label)
        return false;
    auto *grid = static_cast<QGridLayout *>(form.pnlCode->layout());
    int rowSpan = 0;
    int colSpan = 0;
    grid->getItemPosition(grid->indexOf(label), &row, &col, &rowSpan, &colSpan);
    return true;
}

QString Checked(const TfrmFltRangeBase &form)
{
    QString out;
    for (int i = 0; i < TfrmFltRangeBase::kLines; ++i)
        if (form.cbxRow[size_t(i)]->isChecked())
            out += QStringLiteral("R%1").arg(i + 1);
    for (int i = 0; i < TfrmFltRangeBase::kLines; ++i)
        if (form.cbxCol[size_t(i)]->isChecked())
            out += QStringLiteral("C%1").arg(i + 1);
    return out;
}

} // namespace

void FltRangeWindowsTest::showMarksTheDrawBeforeCurIssueAndMovesBetweenIssues()
{
    UseFixtureDraws();
    AppSession().Issue = QStringLiteral("2004001");

    TfrmFltRange form;
    QCOMPARE(form.windowTitle(), QStringLiteral("号码行列组合过滤"));
    QCOMPARE(HelpContext(&form), 906);
    QCOMPARE(form.lblInfo->text(), QStringLiteral("注：不符合以上条件的投注将被滤除"));
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // Six rows and columns for 30 numbers; the seventh and eighth are hidden.
    QCOMPARE(form.Side(), 6);
    QVERIFY(!form.cbxRow[5]->isHidden() && form.cbxRow[6]->isHidden() && form.cbxCol[7]->isHidden());
    QVERIFY(!form.lblRow[5]->isHidden() && form.lblCol[6]->isHidden());
    QCOMPARE(form.cbxRow[0]->text(), QStringLiteral("一"));
    QVERIFY(form.BallLabel(30) && !form.BallLabel(31) && !form.BallLabel(0));
    QCOMPARE(form.BallLabel(8)->text(), QStringLiteral("08"));

    // The draw before 2004001.
    QCOMPARE(form.edtIssue->text(), QStringLiteral("2003150"));
    QCOMPARE(Marked(form), (QList<int>{1, 5, 9, 12, 18, 27, 30}));
    form.btnPreIssue->click();
    QCOMPARE(form.edtIssue->text(), QStringLiteral("2003149"));
    QCOMPARE(Marked(form), (QList<int>{1, 2, 3, 4, 5, 6, 7}));
    // Nothing before the first issue: a warning, the issue and its marks stay.
    form.btnPreIssue->click();
    QCOMPARE(m_boxes->Texts(), QStringLiteral("对不起，已经移动到第一条或最后一条记录！"));
    m_boxes->Clear();
    QCOMPARE(form.edtIssue->text(), QStringLiteral("2003149"));
    QCOMPARE(Marked(form), (QList<int>{1, 2, 3, 4, 5, 6, 7}));

    form.btnNextIssue->click();
    form.btnNextIssue->click();
    QCOMPARE(form.edtIssue->text(), QStringLiteral("2004001"));
    QCOMPARE(Marked(form), (QList<int>{3, 7, 12, 19, 25, 28, 29}));
    // An issue not drawn yet clears the marks.
    form.btnNextIssue->click();
    QCOMPARE(form.edtIssue->text(), QStringLiteral("2004002"));
    QCOMPARE(Marked(form), QList<int>());
    form.btnNextIssue->click();
    form.btnNextIssue->click();
    QCOMPARE(form.edtIssue->text(), QStringLiteral("2099002"));
    form.btnNextIssue->click();
    QCOMPARE(m_boxes->Texts(), QStringLiteral("对不起，已经移动到第一条或最后一条记录！"));
    m_boxes->Clear();
    QCOMPARE(form.edtIssue->text(), QStringLiteral("2099002"));
    form.close();
}

void FltRangeWindowsTest::boxesColourTheirNumbers()
{
    TfrmFltRange form;
    QCOMPARE(Highlighted(form), QList<int>());
    form.cbxRow[0]->setChecked(true);
    QCOMPARE(Highlighted(form), (QList<int>{1, 2, 3, 4, 5, 6}));
    form.cbxCol[1]->setChecked(true);
    QCOMPARE(Highlighted(form), (QList<int>{1, 2, 3, 4, 5, 6, 8, 14, 20, 26}));
    form.cbxRow[0]->setChecked(false);
    QCOMPARE(Highlighted(form), (QList<int>{2, 8, 14, 20, 26}));
    // Marks change the text, not the background.
    form.MarkDraw(QStringLiteral("02 03"));
    QCOMPARE(Highlighted(form), (QList<int>{2, 8, 14, 20, 26}));
    QCOMPARE(Marked(form), (QList<int>{2, 3}));

    // On the spiral row 2 holds 30 13 14 15 16 17.
    TfrmFltScrew screw;
    QCOMPARE(HelpContext(&screw), 907);
    screw.cbxRow[1]->setChecked(true);
    QCOMPARE(Highlighted(screw), (QList<int>{13, 14, 15, 16, 17, 30}));
    int row = 0;
    int col = 0;
    QVERIFY(LabelPlace(screw, 1, row, col));
    QCOMPARE(row, 4);
    QCOMPARE(col, 4);
}

void FltRangeWindowsTest::linesBuildAndLoad()
{
    TfrmFltRange form;
    for (const QString &line : {QStringLiteral("R1R3C2:1-3"), QStringLiteral("C6:0-10"), QStringLiteral("R1R2R3R4R5R6:4-4")}) {
        form.LoadLine(line);
        QCOMPARE(form.BuildLine(), line);
    }
    QCOMPARE(form.GetAssistantCondition(), QStringLiteral("R1R2R3R4R5R6"));
    // Tokens in any order come back in the order rows, then columns; the range stays without "-".
    form.LoadLine(QStringLiteral("C2R5C1:7"));
    QCOMPARE(form.BuildLine(), QStringLiteral("R5C1C2:4-4"));
    // Nothing unless ":" stands second or later.
    form.LoadLine(QStringLiteral(":1-2"));
    form.LoadLine(QStringLiteral("R1R2"));
    QCOMPARE(form.BuildLine(), QStringLiteral("R5C1C2:4-4"));
    // A line the window wrote is one the filter reads.
    TRangeFilter filter;
    filter.Condition = form.BuildLine();
    QVERIFY(filter.PrepareFresh(CurrentFilterContext(AppSession(), dmLottery)));

    // Rows the grid does not have are never checked: no token, a warning and no line.
    form.LoadLine(QStringLiteral("R7C8:1-2"));
    QCOMPARE(Checked(form), QString());
    QCOMPARE(form.BuildLine(), QString());
    QCOMPARE(m_boxes->Texts(), QStringLiteral("对不起，请选择需要统计过滤的行列号！"));
    m_boxes->Clear();
    form.btnAdd->click();
    QCOMPARE(form.Lines, QStringList());
    m_boxes->Clear();
    QCOMPARE(form.GetAssistantCondition(), QString());
    QCOMPARE(m_boxes->Messages().size(), 1);
    m_boxes->Clear();
    // The range is checked first.
    form.LoadLine(QStringLiteral("R1:5-2"));
    QCOMPARE(form.BuildLine(), QString());
    QCOMPARE(m_boxes->Texts(), QStringLiteral("对不起，最小范围值不能最大范围值，请重新设置！"));
    m_boxes->Clear();
}

void FltRangeWindowsTest::boxOperationsAndInvertedLines()
{
    TfrmFltRange form;
    form.btnSelectAll->click();
    QCOMPARE(Checked(form), QStringLiteral("R1R2R3R4R5R6C1C2C3C4C5C6"));
    form.btnClearAll->click();
    QCOMPARE(Checked(form), QString());
    form.LoadLine(QStringLiteral("R1R3C2:1-3"));
    form.ABSelect->click();
    QCOMPARE(Checked(form), QStringLiteral("R2R4R5R6C1C3C4C5C6"));

    // "条件修改": every token line inverted with its range; an empty-line count stays, and so does
    // a line whose inverse names nothing (with the warning).
    form.SetWholeCondition(QStringLiteral("R1R3C2:1-3\r\nR0:1-2\r\nC1C2C3C4C5C6:0-2\r\n"
                                          "R1R2R3R4R5R6C1C2C3C4C5C6:7-7\r\nR2:0-1"));
    QCOMPARE(form.Lines.size(), 5);
    form.FilterChange->click();
    QCOMPARE(m_boxes->Texts(), QStringLiteral("对不起，请选择需要统计过滤的行列号！"));
    m_boxes->Clear();
    QCOMPARE(form.Lines, (QStringList{"R2R4R5R6C1C3C4C5C6:1-3", "R0:1-2", "R1R2R3R4R5R6:0-2",
                                      "R1R2R3R4R5R6C1C2C3C4C5C6:7-7", "R1R3R4R5R6C1C2C3C4C5C6:0-1"}));
}

void FltRangeWindowsTest::emptyLineBoxesTakeTrailingLines()
{
    TfrmFltScrew form;
    QVERIFY(!form.chkRow0->isChecked() && !form.cbxMinRow0->isEnabled());
    QCOMPARE(form.cbxMinRow0->currentText(), QStringLiteral("1"));
    QCOMPARE(form.cbxMaxRow0->currentText(), QStringLiteral("3"));
    QCOMPARE(form.cbxMin->currentText(), QStringLiteral("0"));
    QCOMPARE(form.cbxMax->currentText(), QStringLiteral("4"));
    QCOMPARE(form.cbxMaxCol0->count(), 9);
    QCOMPARE(form.cbxMax->count(), 11);

    // From the end: C0 and R0 go into their boxes, R2:0-1 stays; the scan ends at the first line
    // without ":" as its third character.
    form.SetCondition(QStringLiteral("E|0-2\r\nC0:0-1\r\nR1R2:1-2\r\nR0:1-2\r\nR2:0-1\r\nC0:2-4\r\n"));
    QCOMPARE(form.Lines, (QStringList{"C0:0-1", "R1R2:1-2", "R2:0-1"}));
    QVERIFY(form.chkRow0->isChecked() && form.chkCol0->isChecked() && form.cbxMinRow0->isEnabled());
    QCOMPARE(form.cbxMinRow0->currentText() + form.cbxMaxRow0->currentText(), QStringLiteral("12"));
    QCOMPARE(form.cbxMinCol0->currentText() + form.cbxMaxCol0->currentText(), QStringLiteral("24"));
    QCOMPARE(form.GetCondition(),
             QStringLiteral("E|0-2\r\nC0:0-1\r\nR1R2:1-2\r\nR2:0-1\r\nR0:1-2\r\nC0:2-4\r\n"));

    // A range the boxes cannot show stays in the list; a condition without a line leaves the boxes.
    form.SetWholeCondition(QStringLiteral("R1:1-1\r\nR0:1-12"));
    QCOMPARE(form.Lines, (QStringList{"R1:1-1", "R0:1-12"}));
    QVERIFY(!form.chkRow0->isChecked() && !form.chkCol0->isChecked());
    form.chkCol0->setChecked(true);
    form.SetWholeCondition(QString());
    QVERIFY(form.chkCol0->isChecked());
    QCOMPARE(form.GetWholeCondition(), QStringLiteral("C0:2-4\r\n"));
}

void FltRangeWindowsTest::hotLinesOfTheSpiral()
{
    UseFixtureDraws();
    AppSession().Issue = QStringLiteral("2003150");

    TfrmFltScrew form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.edtIssue->text(), QStringLiteral("2003149"));
    form.cbxMin->setCurrentText(QStringLiteral("2"));
    form.cbxMax->setCurrentText(QStringLiteral("5"));
    form.cbxCol[0]->setChecked(true);
    // 01..07: rows 3 and 4 hold three each, columns 3 and 4 two, column 5 three.
    form.btnScrewHotLine->click();
    QCOMPARE(Checked(form), QStringLiteral("R3R4C3C4C5"));
    QCOMPARE(form.BuildLine(), QStringLiteral("R3R4C3C4C5:2-5"));
    // 01 05 09 12 18 27 30 on the spiral: row 3 holds 12 05 18, row 5 09 27, column 1 27 30; every
    // other row and column at most one.
    form.btnNextIssue->click();
    form.btnScrewHotLine->click();
    QCOMPARE(Checked(form), QStringLiteral("R3R5C1"));
    form.close();
}

void FltRangeWindowsTest::assistantsFillTheirRanges()
{
    QStringList asked;
    QString range = QStringLiteral("2-3");
    FltWindowServices().pickRange = [&](const QString &n, const QString &t, int h) {
        asked << n + QLatin1Char('|') + t + QLatin1Char('|') + QString::number(h);
        return range;
    };
    TfrmFltScrew form;
    form.setWindowTitle(QStringLiteral("江恩螺旋过滤"));
    QVERIFY(form.His1->isEnabled() && form.His2->isEnabled() && form.RzButton4->isEnabled());
    QCOMPARE(form.RzButton4->text(), QStringLiteral("热码命中"));
    form.His1->click();
    QCOMPARE(form.cbxMinRow0->currentText() + form.cbxMaxRow0->currentText(), QStringLiteral("23"));
    range = QStringLiteral("0-1");
    form.His2->click();
    QCOMPARE(form.cbxMinCol0->currentText() + form.cbxMaxCol0->currentText(), QStringLiteral("01"));
    range = QStringLiteral("1-6");
    form.RzButton4->click();
    QCOMPARE(form.cbxMin->currentText() + form.cbxMax->currentText(), QStringLiteral("16"));
    range = QStringLiteral("2-5");
    form.LoadLine(QStringLiteral("R2C6:0-1"));
    form.btnHisFlt->click();
    QCOMPARE(form.cbxMin->currentText() + form.cbxMax->currentText(), QStringLiteral("25"));
    QCOMPARE(asked, (QStringList{"江恩螺旋过滤|R0|907", "江恩螺旋过滤|C0|907", "江恩螺旋过滤|热线码命中(不含特码)|907",
                                 "江恩螺旋过滤|R2C6|907"}));
    // Cancelled: the range stays. No box checked: the warning, and the assistant does not run.
    range.clear();
    form.btnHisFlt->click();
    QCOMPARE(form.cbxMin->currentText() + form.cbxMax->currentText(), QStringLiteral("25"));
    form.btnClearAll->click();
    form.btnHisFlt->click();
    QCOMPARE(asked.size(), 5);
    QCOMPARE(m_boxes->Texts(), QStringLiteral("对不起，请选择需要统计过滤的行列号！"));
    m_boxes->Clear();

    // "容错助手": a filter of the window's class on the whole condition, the empty-line boxes included.
    QString judged;
    FltWindowServices().errAssistant = [&](TFilter &filter, const QString &, int) {
        judged = filter.Name + QLatin1Char('|') + filter.Condition;
        return QStringLiteral("1-2");
    };
    TfrmFltScrew tolerant;
    tolerant.SetWholeCondition(QStringLiteral("R2:0-1\r\nC0:1-3"));
    tolerant.RzButton3->click();
    QCOMPARE(judged, QStringLiteral("江恩螺旋过滤|R2:0-1\r\nC0:1-3\r\n"));
    QCOMPARE(ChildOf<QSpinBox>(&tolerant, QStringLiteral("edtCanErr2"))->value(), 2);

    // Without the service the assistant buttons are disabled.
    FltWindowServices().pickRange = nullptr;
    TfrmFltRange plain;
    QVERIFY(!plain.His1->isEnabled() && !plain.His2->isEnabled() && !plain.btnHisFlt->isEnabled());
}

void FltRangeWindowsTest::gridOfZonesNotStartingAt1MatchesTheFilter_data()
{
    QTest::addColumn<bool>("spiral");
    QTest::addColumn<int>("codeMin");
    QTest::addColumn<int>("codeMax");
    QTest::newRow("square from 0") << false << 0 << 29;
    QTest::newRow("square from 2") << false << 2 << 31;
    QTest::newRow("spiral from 0") << true << 0 << 29;
    QTest::newRow("spiral from 2") << true << 2 << 31;
    QTest::newRow("square from 1, 60 numbers") << false << 1 << 60;
    QTest::newRow("spiral from 1, 60 numbers") << true << 1 << 60;
}

void FltRangeWindowsTest::gridOfZonesNotStartingAt1MatchesTheFilter()
{
    QFETCH(bool, spiral);
    QFETCH(int, codeMin);
    QFETCH(int, codeMax);
    AppSession().Lottery.RuleA.CodeMin = codeMin;
    AppSession().Lottery.RuleA.CodeMax = codeMax;
    std::unique_ptr<TfrmFltRangeBase> form;
    if (spiral)
        form = std::make_unique<TfrmFltScrew>();
    else
        form = std::make_unique<TfrmFltRange>();
    const int side = codeMax - codeMin + 1 > 36 ? 8 : 6;
    QCOMPARE(form->Side(), side);
    QVERIFY(!form->cbxRow[size_t(side - 1)]->isHidden() && !form->lblCol[size_t(side - 1)]->isHidden());

    // Every number of the zone has a label, and the filter counts it on the label's row and column
    // and on no other.
    std::unique_ptr<TFilter> filter = form->CreateFilter();
    for (int n = codeMin; n <= codeMax; ++n) {
        int row = 0;
        int col = 0;
        QVERIFY2(LabelPlace(*form, n, row, col), qPrintable(QString::number(n)));
        QCOMPARE(form->BallLabel(n)->text(), QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')));
        const TByteArrayChip one{uint8_t(n)};
        const TBetView bet{TBetSpan::Of(one)};
        for (int line = 1; line <= side; ++line)
            for (QChar kind : {QLatin1Char('R'), QLatin1Char('C')}) {
                filter->Condition = kind + QString::number(line) + QStringLiteral(":1-1");
                QVERIFY(filter->PrepareFresh(CurrentFilterContext(AppSession(), dmLottery)));
                const bool on = line == (kind == QLatin1Char('R') ? row : col);
                QVERIFY2(filter->CalcBet(bet) == (on ? 0 : 1),
                         qPrintable(QStringLiteral("%1 %2%3").arg(n).arg(kind).arg(line)));
            }
    }
    // No label for a number outside the zone.
    QVERIFY(!form->BallLabel(codeMin - 1) || codeMin == 0);
    QVERIFY(!form->BallLabel(codeMax + 1));
}

void FltRangeWindowsTest::editConfirmedAndCancelled_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("condition");
    QTest::addColumn<QString>("added");
    QTest::addColumn<QString>("edited");
    QTest::newRow("square") << QStringLiteral("行列组合过滤") << QStringLiteral("R1:1-3\r\nR0:1-2")
                            << QStringLiteral("R2C2:0-2") << QStringLiteral("R1:1-3\r\nR2C2:0-2\r\nR0:1-2\r\n");
    QTest::newRow("spiral") << QStringLiteral("江恩螺旋过滤") << QStringLiteral("E|0-1\r\nC0:0-3")
                            << QStringLiteral("R3R4:1-4") << QStringLiteral("E|0-1\r\nR3R4:1-4\r\nC0:0-3\r\n");
}

void FltRangeWindowsTest::editConfirmedAndCancelled()
{
    QFETCH(QString, name);
    QFETCH(QString, condition);
    QFETCH(QString, added);
    QFETCH(QString, edited);
    CheckEditConfirmedAndCancelled<TfrmFltRangeBase>(name, condition, added, edited);
}

QTEST_MAIN(FltRangeWindowsTest)
#include "FltRangeWindowsTest.moc"
