#pragma once
// Base of the condition-list filters whose lines value a metric of the numbers at the line's masked
// positions: the number kinds of the context's smallest big number, the cache of the masks'
// selections of the bet judged, and each line as the filter read it. Prepare starts all three
// afresh and leaves no line read from a condition that does not prepare.

#include "Filter.h"
#include "VqmFunc.h"

#include <vector>

template <class TSet>
class TMaskedLineFilter : public TSupFilter
{
public:
    std::vector<TSet> Sets; // one per condition line, in line order

    bool Prepare(const TFilterContext &context) override
    {
        m_kinds = TVqmFunc::KindMasksFor(context.BigCodeMin);
        m_masked.Clear();
        Sets.clear();
        if (TSupFilter::Prepare(context))
            return true;
        Sets.clear();
        return false;
    }

protected:
    TKindMasks m_kinds;
    TMaskedMetrics m_masked; // the masks' selections of the bet judged
};
