// The filter catalogue is the one list of this edition's filters: every registered filter has one
// descriptor, and the factory's names and order, the main window's filter rows, the condition
// windows and the filter charts all agree with it.
#include "CommFilterBase.h"
#include "ConditionFilters.h"
#include "ConditionWindows.h"
#include "FilterCatalog.h"
#include "FilterFactory.h"
#include "FilterRun.h"
#include "VqmFunc.h"

#include <gtest/gtest.h>

#include <QSet>

#include <algorithm>

namespace {

class FilterCatalogTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        RegisterConditionFilters();
        RegisterConditionWindows();
    }
};

TEST_F(FilterCatalogTest, EveryFilterHasOneDescriptorThatMakesIt)
{
    const auto all = FilterCatalog::All();
    ASSERT_FALSE(all.empty());
    QSet<int> orders;
    for (const TFilterDescriptor *d : all) {
        SCOPED_TRACE(d->Name.toStdString());
        EXPECT_EQ(FilterCatalog::CountOf(d->Name), 1);
        EXPECT_EQ(FilterCatalog::Find(d->Name), d);
        EXPECT_GE(d->Order, 1);
        EXPECT_LE(d->Order, int(all.size()));
        orders.insert(d->Order);
        ASSERT_NE(d->Create, nullptr);
        // The filter takes its name from its descriptor, and the factory makes it under that name.
        EXPECT_EQ(d->Create()->Name, d->Name);
        EXPECT_TRUE(TFilterFactory::IsRegistered(d->Name));
        TFilterFactory set;
        EXPECT_EQ(set.CreateByName(d->Name)->Name, d->Name);
    }
    EXPECT_EQ(orders.size(), qsizetype(all.size())) << "two filters share a place in the test order";
}

TEST_F(FilterCatalogTest, TheFactoryTestsInCatalogueOrder)
{
    QStringList names;
    for (const TFilterDescriptor *d : FilterCatalog::All())
        names << d->Name;
    EXPECT_EQ(TFilterFactory::DisplayNames(), names);
}

TEST_F(FilterCatalogTest, ThePanelRowsAreTheDescriptorsRows)
{
    const std::vector<TAdvancedRow> &rows = AdvancedRows();
    int panelled = 0;
    for (const TFilterDescriptor *d : FilterCatalog::All())
        panelled += d->Panel.Row > 0 ? 1 : 0;
    ASSERT_EQ(int(rows.size()), panelled);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const TAdvancedRow &row = rows[i];
        SCOPED_TRACE(row.FilterName.toStdString());
        EXPECT_EQ(row.Row, int(i) + 1) << "the rows are numbered 1, 2, ... without a gap";
        const TFilterDescriptor *d = FilterCatalog::Find(row.FilterName);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->Panel.Row, row.Row);
        EXPECT_EQ(d->Panel.Tab, row.Tab);
        EXPECT_EQ(d->Panel.Caption, row.Caption);
        EXPECT_TRUE(row.Tab == 0 || row.Tab == 1);
    }
}

TEST_F(FilterCatalogTest, EveryFilterButTheCommonOneHasAWindow)
{
    for (const TFilterDescriptor *d : FilterCatalog::All()) {
        // The common filter is edited in its frame on the main window.
        EXPECT_EQ(bool(FilterEditorFor(d->Name)), !d->Common) << d->Name.toStdString();
    }
}

TEST_F(FilterCatalogTest, OneDescriptorIsTheCommonFilterAndNamesIt)
{
    std::vector<const TFilterDescriptor *> common;
    for (const TFilterDescriptor *d : FilterCatalog::All())
        if (d->Common)
            common.push_back(d);
    ASSERT_EQ(common.size(), 1u);
    EXPECT_EQ(FilterCatalog::Common(), common.front());
    EXPECT_EQ(CommFilterName(), common.front()->Name);
    // The framework's handling of the common filter (its tolerant items) rests on its class.
    const std::unique_ptr<TFilter> filter = common.front()->Create();
    EXPECT_NE(dynamic_cast<TCommFilterBase *>(filter.get()), nullptr);
}

TEST_F(FilterCatalogTest, TheFilterChartsAreTheDescriptorsCharts)
{
    for (const TFilterDescriptor *d : FilterCatalog::All()) {
        if (d->ChartId != 0) {
            SCOPED_TRACE(d->Name.toStdString());
            EXPECT_EQ(TVqmFunc::MetricIdByName(d->Name), d->ChartId);
            // The chart computation asks the filter's own chart for its values.
            EXPECT_NE(d->Chart, nullptr);
            EXPECT_NE(FilterCatalog::ChartOf(d->ChartId), nullptr);
        }
    }
    // The metric charts and the charts of no filter are computed by the statistics themselves.
    for (const int id : {21, 501, 601, 802})
        EXPECT_EQ(FilterCatalog::ChartOf(id), nullptr) << id;
    // A chart named after a filter belongs to that filter's descriptor.
    for (const TMetricName &m : TVqmFunc::MetricNames()) {
        if (const TFilterDescriptor *d = FilterCatalog::Find(m.name)) {
            EXPECT_EQ(d->ChartId, m.id) << m.name.toStdString();
        }
    }
}

// The charts' ids are stored (plans of the filter assistant name them), typed here independently of
// the program; with them the table holds every name once, in id order.
TEST_F(FilterCatalogTest, TheFilterChartsKeepTheirIdsInTheTable)
{
    struct Entry { int id; const char *name; };
    const Entry charts[] = {
        {502, "遗漏区间过滤"}, {551, "冷温热号过滤"}, {552, "遗传号码过滤"}, {561, "余数过滤"},
        {562, "号码区间过滤"}, {571, "行列组合过滤"}, {572, "江恩螺旋过滤"}, {573, "号码等级和过滤"},
        {581, "号码搭配过滤"}, {602, "遗漏尾数过滤"}, {603, "差值组合过滤"}, {604, "和值组合过滤"},
        {605, "定位余数过滤"}, {606, "间距个数过滤"},
    };
    for (const Entry &e : charts)
        EXPECT_EQ(TVqmFunc::MetricIdByName(QString::fromUtf8(e.name)), e.id) << e.name;

    const QList<TMetricName> &names = TVqmFunc::MetricNames();
    QSet<QString> distinct;
    for (const TMetricName &m : names) {
        EXPECT_FALSE(distinct.contains(m.name)) << m.name.toStdString() << " is in the table twice";
        distinct.insert(m.name);
    }
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end(),
                               [](const TMetricName &a, const TMetricName &b) { return a.id < b.id; }));
    const auto spiral = std::find_if(names.begin(), names.end(),
                                     [](const TMetricName &m) { return m.name == QStringLiteral("江恩螺旋过滤"); });
    ASSERT_NE(spiral, names.end());
    ASSERT_NE(spiral + 1, names.end());
    EXPECT_EQ((spiral + 1)->name, QStringLiteral("江恩螺旋热码选号"));
}

} // namespace
