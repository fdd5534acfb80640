#include "FltWindowServices.h"

#include "unt_HelpControl.h"

TFltWindowServices &FltWindowServices()
{
    // Help pages are part of the support library, so that service is always there.
    static TFltWindowServices services{[](int helpContext) { THelpFun::ShowTopic(helpContext); }, {}, {}, {}, {}, {}, {}, {}, {}};
    return services;
}
