// "批量方案过滤校验" and "批量批量方案过滤校验" offscreen over the fixture draw database (lottery 1:
// 2003149, 2003150 and 2004001 drawn): each window's page, the batch reports shown for the draws
// and for the current bets, a failing entry reported, and the report kept when the window closes.

#include "BatchFlt.h"
#include "BetFile.h"
#include "ChipResult.h"
#include "ConditionWindowTest.h"
#include "FileIO.h"
#include "FilterFactory.h"
#include "TestSupport.h"
#include "TextCodec.h"
#include "frmBatchFltValidate.h"
#include "AppGlobals.h"
#include "Session.h"

#include <QComboBox>
#include <QFileInfo>
#include <QTabWidget>
#include "PageView.h"
#include <QtTest>

class BatchFltValidateWindowTest : public ConditionWindowTest
{
    Q_OBJECT
public:
    BatchFltValidateWindowTest() : ConditionWindowTest(Draws::Fixture) {}

private Q_SLOTS:
    void planListWindowOnTheDraws();
    void listOfListsWindowOnTheCurrentBets();

private:
    // A plan of one filter, 交集滤除, rejecting "01 02 03 04 05 06 07".
    QString WritePlan();
    static QString Report() { return TextCodec::DecodeGbk(FileIO::ReadBytes(AppSession().WorkFiles[wfFltCheck])); }
};

QString BatchFltValidateWindowTest::WritePlan()
{
    TFilterFactory set;
    set.CreateByName(QStringLiteral("交集滤除"))->Condition = QStringLiteral("01 02 03 04 05 06 07");
    const QString path = m_folders->ProgramFile(QStringLiteral("方案.flt"));
    if (!set.SaveToFile(path))
        qFatal("%s", qPrintable(set.LastError()));
    return path;
}

void BatchFltValidateWindowTest::planListWindowOnTheDraws()
{
    TfrmBatchFltValidate window;
    QCOMPARE(window.windowTitle(), QStringLiteral("批量方案过滤校验"));
    QCOMPARE(ChildOf<QTabWidget>(&window, QStringLiteral("pageValidate"))->currentIndex(), 3);
    window.SetPlans({{WritePlan(), false}});
    window.SetTolerance(false, 0, 0);
    window.show();
    window.RunValidation(3);

    // The three draws up to the issue before the current one; the plan rejects the first.
    const QString html = Report();
    QCOMPARE(html.count(QStringLiteral("<td width=\"160\">")), 3);
    QVERIFY(html.contains(QStringLiteral("<td width=\"160\">01 02 03 04 05 06 07</td>"
                                         "<td width=\"50\"><font color=red>×</font></td>"
                                         "<td width=\"50\"><font color=red>滤除</font></td>")));
    QCOMPARE(html.count(QStringLiteral("保留")), 2);
    QVERIFY(ChildOf<TPageView>(&window, QStringLiteral("web1"))->PlainText().contains(QStringLiteral("方案1")));

    // Crossed issue boxes: the range is named as reversed, whatever bets there are.
    QVERIFY(TChipResult::WriteBinaryList(AppSession().WorkFiles[wfCurTZ], {QStringLiteral("01 02 03 04 05 06 07")},
                                          AppSession().Lottery));
    ChildOf<QComboBox>(&window, QStringLiteral("cbxFrom"))->setCurrentText(QStringLiteral("2004001"));
    ChildOf<QComboBox>(&window, QStringLiteral("cbxTo"))->setCurrentText(QStringLiteral("2003150"));
    window.RunValidation(3);
    QCOMPARE(m_boxes->Messages().size(), 1);
    QCOMPARE(m_boxes->LastText(), QStringLiteral("对不起，过滤校验失败！\r\n开奖期号范围颠倒：从 2004001 期 到 2003150 期。\r\n"
                                                 "请在“从”选较早的期号，在“到”选较晚的期号。"));
    m_boxes->Clear();

    // Closing keeps the report.
    window.close();
    QVERIFY(QFileInfo::exists(AppSession().WorkFiles[wfFltCheck]));
}

void BatchFltValidateWindowTest::listOfListsWindowOnTheCurrentBets()
{
    {
        TBetFileWriter writer(AppSession().WorkFiles[wfCurTZ], 20);
        QVERIFY(writer.Open());
        QVERIFY(writer.AppendText(u"01 02 03 04 05 06 07"));
        QVERIFY(writer.AppendText(u"01 02 03 04 05 06 08"));
        QVERIFY(writer.Commit());
    }
    TBatchList list;
    list.Plans = {{WritePlan(), false}};
    const QString zcb = m_folders->ProgramFile(QStringLiteral("批量.zcb"));
    SaveBatchList(zcb, list);

    TfrmBatBatFltValidate window;
    QCOMPARE(window.windowTitle(), QStringLiteral("批量批量方案过滤校验"));
    QCOMPARE(ChildOf<QTabWidget>(&window, QStringLiteral("pageValidate"))->currentIndex(), 1);
    window.SetPlans({{zcb, false}});
    window.SetTolerance(false, 1, 2); // off: the boxes' range plays no part
    window.show();
    window.RunValidation(1);
    const QString html = Report();
    QVERIFY(html.contains(QStringLiteral("<td nowrap>01 02 03 04 05 06 08</td><td><font color=blue>√</font></td>"
                                         "<td>0</td><td><font color=blue>保留</font></td></tr>")));
    QVERIFY(html.endsWith(QStringLiteral("<tr align=\"center\"><td>过滤注数</td><td>1</td><td colspan=2>过滤注数</td></tr>"
                                         "<tr align=\"center\"><td>保留注数</td><td>1</td><td colspan=2>保留注数</td></tr>"
                                         "</table></body></html>")));

    // A list that is gone: the validation fails with the reason, the report shown stays.
    QFile::remove(zcb);
    window.RunValidation(1);
    QCOMPARE(m_boxes->Texts(), QStringLiteral("对不起，过滤校验失败！\r\n过滤方案文件不存在，请检查或删除后重试！\r\n") + zcb);
    m_boxes->Clear();
    QCOMPARE(Report(), html);
}

QTEST_MAIN(BatchFltValidateWindowTest)
#include "BatchFltValidateWindowTest.moc"
