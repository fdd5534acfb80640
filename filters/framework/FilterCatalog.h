#pragma once
// The filters of this edition, one descriptor each: the display name, the place in the test order,
// the row on the main window's filter panel, the creator, the chart that charts its condition and
// whether it is the common filter.
// Each filter class registers its descriptor in its own source file (TFilterRegistration); the
// factory's names and order, the panel rows, the condition windows and the filter charts (their
// names and values) are read from here, so a filter's name is written once.

#include "Filter.h"
#include "FilterChart.h"

#include <QString>

#include <memory>
#include <vector>

// The filter's row on the main window's filter panel; Row 0: the filter has none.
struct TFilterPanelRow
{
    int Row = 0;
    int Tab = 0; // 0: the first page of the panel, 1: the second
    QString Caption;
};

struct TFilterDescriptor
{
    using TCreator = std::unique_ptr<TFilter> (*)();

    QString Name;
    // The place in the order filters are tested, from 1.
    int Order = 0;
    TFilterPanelRow Panel;
    TCreator Create = nullptr;
    // The statistic chart of the filter's condition (the filter assistant charts it) and what
    // computes its values; 0 and nullptr: none.
    int ChartId = 0;
    std::unique_ptr<TFilterChart> (*Chart)() = nullptr;
    // The common filter: the filter set saves its tolerant items, the main window edits it in its
    // own frame. One descriptor at most carries it.
    bool Common = false;
};

template <class T>
std::unique_ptr<TFilter> MakeFilter()
{
    return std::make_unique<T>();
}

// The descriptor of a filter class, made on first use (so registration does not depend on the
// order files are initialised in).
using TFilterDescriptorOf = const TFilterDescriptor &(*)();

namespace FilterCatalog {

// Every registered descriptor in test order.
std::vector<const TFilterDescriptor *> All();
// The descriptor of a display name (exact), nullptr when none.
const TFilterDescriptor *Find(const QString &name);
// How many descriptors carry the name (a test checks it is never more than one).
int CountOf(const QString &name);
// The chart of a chart id, new for each computation; nullptr when no filter has that chart.
std::unique_ptr<TFilterChart> ChartOf(int chartId);
// The common filter's descriptor, nullptr when none is linked (the framework's own tests).
const TFilterDescriptor *Common();

} // namespace FilterCatalog

// A filter class registers its descriptor with a file-scope object of this type. Registration
// objects live in the filter library, which every program links whole so none is dropped.
struct TFilterRegistration
{
    explicit TFilterRegistration(TFilterDescriptorOf descriptor);
};
