#include "ConditionFilters.h"

#include "FilterFactory.h"
#include "Filter_Comm.h"
#include "Filter_CommFz.h"
#include "Filter_HotCode.h"
#include "Filter_KjRecord.h"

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
    TFilterFactory::RegisterClass(QStringLiteral("开奖记录过滤"), Make<TKjRecFilter>);
    TFilterFactory::RegisterClass(QStringLiteral("冷温热号过滤"), Make<THotCodeFilter>);
}
