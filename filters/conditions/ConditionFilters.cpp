/*
 * Registers each catalog descriptor's create function with the filter factory under its name.
 */
#include "ConditionFilters.h"

#include "FilterCatalog.h"
#include "FilterFactory.h"

void RegisterConditionFilters()
{
    for (const TFilterDescriptor *d : FilterCatalog::All())
        TFilterFactory::RegisterClass(d->Name, d->Create);
}
