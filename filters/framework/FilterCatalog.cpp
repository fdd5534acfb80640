/*
 * Keeps the descriptor accessors that filter files register during static initialisation, and
 * answers each query by calling them. The list is in registration order: All sorts by Order, while
 * Find, ChartOf and Common return the first match in that order. Each accessor is called again on
 * every query.
 */
#include "FilterCatalog.h"

#include "VqmFunc.h"

#include <algorithm>

namespace {

// A function-local static exists before any registration object pushes into it, whatever order the
// files are initialised in.
std::vector<TFilterDescriptorOf> &Registered()
{
    static std::vector<TFilterDescriptorOf> list;
    return list;
}

} // namespace

TFilterRegistration::TFilterRegistration(TFilterDescriptorOf descriptor)
{
    Registered().push_back(descriptor);
    // A descriptor with a chart id also registers that chart with TVqmFunc under the filter's
    // display name.
    if (const TFilterDescriptor &d = descriptor(); d.ChartId != 0)
        TVqmFunc::RegisterFilterChart(d.ChartId, d.Name);
}

std::vector<const TFilterDescriptor *> FilterCatalog::All()
{
    std::vector<const TFilterDescriptor *> out;
    out.reserve(Registered().size());
    for (TFilterDescriptorOf of : Registered())
        out.push_back(&of());
    // stable_sort keeps registration order among descriptors that share an Order value.
    std::stable_sort(out.begin(), out.end(),
                     [](const TFilterDescriptor *a, const TFilterDescriptor *b) { return a->Order < b->Order; });
    return out;
}

const TFilterDescriptor *FilterCatalog::Find(const QString &name)
{
    for (TFilterDescriptorOf of : Registered())
        if (of().Name == name)
            return &of();
    return nullptr;
}

int FilterCatalog::CountOf(const QString &name)
{
    return int(std::count_if(Registered().begin(), Registered().end(),
                             [&](TFilterDescriptorOf of) { return of().Name == name; }));
}

std::unique_ptr<TFilterChart> FilterCatalog::ChartOf(int chartId)
{
    for (TFilterDescriptorOf of : Registered())
        if (const TFilterDescriptor &d = of(); d.ChartId == chartId && d.Chart)
            return d.Chart();
    return nullptr;
}

const TFilterDescriptor *FilterCatalog::Common()
{
    for (TFilterDescriptorOf of : Registered())
        if (const TFilterDescriptor &d = of(); d.Common)
            return &d;
    return nullptr;
}
