#include "BetWindowServices.h"

TBetWindowServices &BetWindowServices()
{
    static TBetWindowServices services;
    return services;
}
