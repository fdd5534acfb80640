#include "BetEntryServices.h"

TBetEntryServices &BetEntryServices()
{
    static TBetEntryServices services;
    return services;
}
