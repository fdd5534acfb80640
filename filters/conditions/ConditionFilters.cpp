#include "ConditionFilters.h"

#include "FilterFactory.h"
#include "Filter_Comm.h"

void RegisterConditionFilters()
{
    TFilterFactory::RegisterClass(CommFilterName(), [] { return std::unique_ptr<TFilter>(std::make_unique<TCommFilter>()); });
}
