#include "FltWindowServices.h"

#include "unt_HelpControl.h"

TFilterServices &FltWindowServices()
{
    // Help pages are part of the support library, so that service is always there.
    static TFilterServices services = [] {
        TFilterServices s;
        s.showHelp = [](int helpContext) { THelpFun::ShowTopic(helpContext); };
        return s;
    }();
    return services;
}
