// The omission statistics window offscreen over the fixture draws of 七乐彩: the item tree, the
// default range, a group node filling its first item, the range reaching back to the first issue,
// the warning of a reversed range and of a range without draws.
#include "AppGlobals.h"
#include "DataStatForm.h"
#include "StatWindowFixture.h"
#include "ScopedExceptionDialog.h"
#include "TestSupport.h"
#include "ZuvListView.h"
#include "dmLottery.h"
#include "AppGlobals.h"
#include "Session.h"

#include <QComboBox>
#include <QHeaderView>
#include <QPointer>
#include <QPushButton>
#include <QTreeWidget>
#include "StrConv.h"

#include <QtTest>

#include <memory>

namespace {

// 七乐彩's drawn issues in the fixture: 2003149 (01 02 03 04 05 06 07), 2003150 (01 05 09 12 18 27 30),
// 2004001 (03 07 12 19 25 28 29).
const double kTheory = 100.0 / 30 + 100.0 / 29 + 100.0 / 28 + 100.0 / 27 + 100.0 / 26 + 100.0 / 25 + 100.0 / 24;

QString Share(double share)
{
    return FormatFixed(share, 2);
}

} // namespace

class DataStatFormTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void opensAsItsOwnWindowWithTheItemTreeAndTheDefaultRange();
    void aGroupNodeFillsItsFirstItem();
    void aLeafFillsItsItem();
    void withFewerIssuesThanTheDefaultTheRangeStartsAtTheFirstIssue();
    void aReversedRangeIsNamedAndTheListStays();
    void aRangeWithoutDrawsIsWarnedAndLeavesNoRow();

private:
    QTreeWidget *Tree(QWidget *w) { return ChildOf<QTreeWidget>(w, QStringLiteral("tvwStat")); }
    TZuvListView *List(QWidget *w) { return ChildOf<TZuvListView>(w, QStringLiteral("ZuvListView1")); }
    QComboBox *Box(QWidget *w, const char *name) { return ChildOf<QComboBox>(w, QString::fromLatin1(name)); }
    void Query(QWidget *w) { ChildOf<QPushButton>(w, QStringLiteral("btnQuery"))->click(); }
    // Every cell of the list, row by row.
    QStringList Cells(QWidget *w)
    {
        TZuvListView *list = List(w);
        QStringList cells;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            for (int c = 0; c < list->columnCount(); ++c)
                cells << list->topLevelItem(i)->text(c);
        return cells;
    }
    // The row of Value in the list.
    QStringList Row(QWidget *w, const QString &value)
    {
        TZuvListView *list = List(w);
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            QTreeWidgetItem *row = list->topLevelItem(i);
            if (row->text(1) == value) {
                QStringList cells;
                for (int c = 0; c < list->columnCount(); ++c)
                    cells << row->text(c);
                return cells;
            }
        }
        return {};
    }
    std::unique_ptr<TfrmDataStat> NewWindow()
    {
        auto w = std::make_unique<TfrmDataStat>();
        w->show();
        return w;
    }

    StatWindowFixture m_env;
    ScopedMessageBoxes m_boxes;
};

void DataStatFormTest::init()
{
    const QString error = m_env.SetUp();
    QVERIFY2(error.isEmpty(), qPrintable(error));
    m_boxes.Clear();
}

void DataStatFormTest::cleanup()
{
    m_env.TearDown();
    QCOMPARE(m_boxes.Messages().size(), 0);
}

void DataStatFormTest::opensAsItsOwnWindowWithTheItemTreeAndTheDefaultRange()
{
    QPointer<TfrmDataStat> w = TfrmDataStat::ShowNew();
    QVERIFY(w);
    QVERIFY(w->isWindow());
    QVERIFY(!w->parentWidget());
    QVERIFY(w->isVisible());
    QCOMPARE(w->windowTitle(), QStringLiteral("数据统计"));
    // Each opening is a window of its own.
    QPointer<TfrmDataStat> second = TfrmDataStat::ShowNew();
    QVERIFY(second != w);

    QStringList tree;
    QTreeWidget *tvw = Tree(w);
    for (int g = 0; g < tvw->topLevelItemCount(); ++g) {
        QTreeWidgetItem *group = tvw->topLevelItem(g);
        QStringList items;
        for (int i = 0; i < group->childCount(); ++i)
            items << group->child(i)->text(0);
        tree << group->text(0) + u':' + items.join(u',');
    }
    QCOMPARE(tree.join(u'|'), QStringLiteral("常规号码遗漏:单号遗漏,尾号遗漏|号码和值遗漏:号码和值,平均值,和值尾|"
                                             "号码特征遗漏:奇号个数,偶号个数,大号个数,小号个数,质号个数,尾号断点,尾号重号"));
    ChildOf<QPushButton>(w, QStringLiteral("RzButton1"))->click();
    QVERIFY(tvw->topLevelItem(2)->isExpanded());
    ChildOf<QPushButton>(w, QStringLiteral("RzButton2"))->click();
    QVERIFY(!tvw->topLevelItem(0)->isExpanded());

    // The issue before the current one back over two issues; nothing is counted before a click.
    QCOMPARE(Box(w, "cbxTo")->currentText(), QStringLiteral("2004001"));
    QCOMPARE(Box(w, "cbxFrom")->currentText(), QStringLiteral("2003150"));
    QCOMPARE(Box(w, "cbxTo")->count(), 6);
    QCOMPARE(List(w)->topLevelItemCount(), 0);
    // No statistic chosen, no columns: not even a bare header shows.
    QVERIFY(List(w)->header()->isHidden());

    // "统计" without a selected node does nothing.
    Query(w);
    QCOMPARE(List(w)->topLevelItemCount(), 0);

    // Closing frees it.
    ChildOf<QPushButton>(w, QStringLiteral("btnClose"))->click();
    second->close();
    QTRY_VERIFY(!w);
    QTRY_VERIFY(!second);
}

void DataStatFormTest::aGroupNodeFillsItsFirstItem()
{
    auto w = NewWindow();
    QTreeWidget *tvw = Tree(w.get());
    tvw->setCurrentItem(tvw->topLevelItem(0));
    Query(w.get());

    QCOMPARE(tvw->currentItem()->text(0), QStringLiteral("单号遗漏"));
    QVERIFY(tvw->topLevelItem(0)->isExpanded());
    TZuvListView *list = List(w.get());
    QVERIFY(!list->header()->isHidden());
    QStringList headers;
    for (int c = 0; c < list->columnCount(); ++c)
        headers << list->headerItem()->text(c);
    QCOMPARE(headers.join(u','), QStringLiteral("序号,单号遗漏,出现次数,出现概率,理论概率,概率偏差,全期次数,全期概率,"
                                                "统计范围遗漏,全期遗漏"));
    QCOMPARE(list->columnWidth(0), 50);
    QCOMPARE(list->columnWidth(8), 100);
    QCOMPARE(list->topLevelItemCount(), 30);
    QCOMPARE(list->topLevelItem(0)->text(0), QStringLiteral("1"));
    QCOMPARE(list->topLevelItem(29)->text(1), QStringLiteral("30"));

    // 01: once in the range (2003150, not the newest), twice in all three draws.
    QCOMPARE(Row(w.get(), QStringLiteral("01")),
             (QStringList{"1", "01", "1", Share(50), Share(kTheory), Share(50 - kTheory), "2", Share(2.0 / 3 * 100), "1",
                          "1"}));
    // 12: in both draws of the range, the newest among them.
    QCOMPARE(Row(w.get(), QStringLiteral("12")),
             (QStringList{"12", "12", "2", Share(100), Share(kTheory), Share(100 - kTheory), "2", Share(2.0 / 3 * 100), "0",
                          "0"}));
    // 20: never drawn.
    QCOMPARE(Row(w.get(), QStringLiteral("20")),
             (QStringList{"20", "20", "0", Share(0), Share(kTheory), Share(-kTheory), "0", Share(0), "2", "3"}));
}

void DataStatFormTest::aLeafFillsItsItem()
{
    auto w = NewWindow();
    QTreeWidget *tvw = Tree(w.get());
    QTreeWidgetItem *sum = tvw->topLevelItem(1)->child(0);
    tvw->setCurrentItem(sum);
    Q_EMIT tvw->itemClicked(sum, 0);

    TZuvListView *list = List(w.get());
    QCOMPARE(list->headerItem()->text(1), QStringLiteral("号码和值"));
    // 七乐彩: 1 + ... + 7 = 28 to 30 + ... + 24 = 189.
    QCOMPARE(list->topLevelItemCount(), 162);
    QCOMPARE(list->topLevelItem(0)->text(1), QStringLiteral("28"));
    // 2003150 sums to 102, 2004001 to 123, 2003149 to 28.
    QCOMPARE(Row(w.get(), QStringLiteral("102")).mid(2, 1), QStringList{"1"});
    QCOMPARE(Row(w.get(), QStringLiteral("123")).at(8), QStringLiteral("0"));
    QCOMPARE(Row(w.get(), QStringLiteral("28")).mid(6), (QStringList{"1", Share(100.0 / 3), "2", "2"}));

    // A click on a title sorts by value, not as text: 100 after 99, 189 the largest.
    const auto column = [&](int c) {
        QStringList cells;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            cells << list->topLevelItem(i)->text(c);
        return cells;
    };
    list->ColClick(1);
    QCOMPARE(column(1).mid(71, 3), (QStringList{"99", "100", "101"}));
    list->ColClick(1);
    QCOMPARE(column(1).first(), QStringLiteral("189"));
    QCOMPARE(column(1).last(), QStringLiteral("28"));
    // The omissions: 0 (123, the newest draw of the range), then 1 (102), then 2 for the rest.
    list->ColClick(8);
    QCOMPARE(column(8).mid(0, 3), (QStringList{"0", "1", "2"}));
    QCOMPARE(column(1).mid(0, 2), (QStringList{"123", "102"}));
}

void DataStatFormTest::withFewerIssuesThanTheDefaultTheRangeStartsAtTheFirstIssue()
{
    SysDefaultIssues = 30;
    auto w = NewWindow();
    QCOMPARE(Box(w.get(), "cbxFrom")->currentIndex(), -1);
    QCOMPARE(Box(w.get(), "cbxFrom")->currentText(), QString());
    QTreeWidget *tvw = Tree(w.get());
    tvw->setCurrentItem(tvw->topLevelItem(0)->child(0));
    Query(w.get());
    // All three draws are in the range.
    const QStringList one = Row(w.get(), QStringLiteral("01"));
    QCOMPARE(one.at(2), QStringLiteral("2"));
    QCOMPARE(one.at(3), Share(2.0 / 3 * 100));
}

void DataStatFormTest::aReversedRangeIsNamedAndTheListStays()
{
    ScopedExceptionDialog faults;
    auto w = NewWindow();
    QTreeWidget *tvw = Tree(w.get());
    tvw->setCurrentItem(tvw->topLevelItem(2)->child(0));
    Query(w.get());
    const QStringList shown = Cells(w.get());
    QCOMPARE(List(w.get())->topLevelItemCount(), 8);

    // The lower issue above the upper one, asked for by "统计" and by a click on another item.
    Box(w.get(), "cbxFrom")->setCurrentText(QStringLiteral("2004001"));
    Box(w.get(), "cbxTo")->setCurrentText(QStringLiteral("2003150"));
    Query(w.get());
    tvw->setCurrentItem(tvw->topLevelItem(0)->child(0));
    Query(w.get());
    const QString told = QStringLiteral("开奖期号范围颠倒：从 2004001 期 到 2003150 期。\r\n"
                                        "请在“从”选较早的期号，在“到”选较晚的期号。");
    QCOMPARE(m_boxes.Texts(), told + u'|' + told);
    QCOMPARE(m_boxes.Messages().front().kind, TMsgKind::Warning);
    QCOMPARE(faults.Messages(), QStringList());
    QCOMPARE(Cells(w.get()), shown);
    m_boxes.Clear();
}

void DataStatFormTest::aRangeWithoutDrawsIsWarnedAndLeavesNoRow()
{
    auto w = NewWindow();
    QTreeWidget *tvw = Tree(w.get());
    tvw->setCurrentItem(tvw->topLevelItem(2)->child(0));
    Query(w.get());
    QCOMPARE(List(w.get())->topLevelItemCount(), 8);

    // Issues in order, but none of them drawn.
    Box(w.get(), "cbxFrom")->setCurrentText(QStringLiteral("2004002"));
    Box(w.get(), "cbxTo")->setCurrentText(QStringLiteral("2099002"));
    Query(w.get());
    QCOMPARE(m_boxes.Messages().size(), 1);
    QCOMPARE(m_boxes.LastText(), QStringLiteral("统计出错，可能存在错误历史数据或历史数据不存在!"));
    QCOMPARE(List(w.get())->columnCount(), 10);
    QCOMPARE(List(w.get())->topLevelItemCount(), 0);
    m_boxes.Clear();
}

QTEST_MAIN(DataStatFormTest)
#include "DataStatFormTest.moc"
