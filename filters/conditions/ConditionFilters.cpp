#include "ConditionFilters.h"

#include "FilterFactory.h"
#include "Filter_Comm.h"
#include "Filter_CommFz.h"
#include "Filter_HitFB.h"
#include "Filter_SupMT.h"

namespace {

template <class T>
std::unique_ptr<TFilter> Make()
{
    return std::make_unique<T>();
}

} // namespace

void RegisterConditionFilters()
{
    TFilterFactory::RegisterClass(CommFilterName(), Make<TCommFilter>);
    TFilterFactory::RegisterClass(TCodeCountFilter::KindName(0), Make<TCodeCountFilter>);
    TFilterFactory::RegisterClass(TCodeCountFilter::KindName(1), Make<TCodeSumFilter>);
    TFilterFactory::RegisterClass(TCodeCountFilter::KindName(2), Make<TSeqCodeCountFilter>);
    TFilterFactory::RegisterClass(TCodeCountFilter::KindName(3), Make<TCodeMissFilter>);
    TFilterFactory::RegisterClass(TCodeCountFilter::KindName(4), Make<TDisperseFilter>);
    TFilterFactory::RegisterClass(TSupMTFilter::FilterName(), Make<TSupMTFilter>);
    TFilterFactory::RegisterClass(THitFBFilter::FilterName(), Make<THitFBFilter>);
}
