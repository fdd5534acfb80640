#include "ConditionWindows.h"

#include "frmFltBase.h"
#include "frmFltCommFz.h"
#include "FltCoolForm.h"
#include "frmFltHMDP.h"
#include "frmFltCodeGrade.h"
#include "frmFltFree.h"
#include "frmFltIntersection.h"
#include "frmFltHitFB.h"
#include "FltHotCodeForm.h"
#include "FltKjResultForm.h"
#include "frmFltModCount.h"
#include "PosModFltForm.h"
#include "frmFltSection.h"
#include "frmFltCodeEigen.h"
#include "frmFltXSXK.h"
#include "FltSubFrom.h"
#include "frmFltInherit.h"
#include "frmFltHisItem.h"
#include "FltSupMtForm.h"
#include "FltOneValDelForm.h"
#include "FltHzJoForm.h"
#include "FltGwTypeForm.h"
#include "DisCountFltForm.h"
#include "FltMissGWForm.h"
#include "FltMantissaForm.h"
#include "frmFltRange.h"

void RegisterConditionWindows()
{
    // The common filter has no window of its own: the frame on the main window is its editor.
    // Each advanced filter's window goes here, one line each:
    //   RegisterFilterWindow(display name, [](const TFilter &) { return std::make_unique<window class>(); });
    RegisterCommFzWindows();
    RegisterCoolWindows();
    RegisterHMDPWindow();
    RegisterCodeGradeWindow();
    RegisterFltFreeWindow();
    RegisterFltIntersectionWindows();
    RegisterHitFBWindow();
    RegisterSupMtWindow();
    RegisterFilterWindow(QStringLiteral("开奖记录过滤"), [](const TFilter &) { return std::make_unique<TfrmFltKjRecord>(); });
    RegisterFilterWindow(QStringLiteral("冷温热号过滤"), [](const TFilter &) { return std::make_unique<TfrmFltHotCode>(); });
    RegisterModCountWindow();
    RegisterPosModWindow();
    RegisterSectionWindows();
    RegisterCodeEigenWindow();
    RegisterXSXKWindow();
    RegisterFltSubWindows();
    RegisterInheritWindow();
    RegisterHisItemWindow();
    RegisterOneValDelWindow();
    RegisterHzJoWindow();
    RegisterGwTypeWindow();
    RegisterDisCountWindow();
    RegisterMissGWWindow();
    RegisterMantissaWindow();
    RegisterRangeWindows();
}
