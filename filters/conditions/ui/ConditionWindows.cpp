#include "ConditionWindows.h"

#include "frmFltBase.h"

void RegisterConditionWindows()
{
    // Each condition window registers itself in its own file (TFilterWindowRegistration); the
    // common filter has no window of its own: the frame on the main window is its editor.
    RegisterFilterWindows();
}
