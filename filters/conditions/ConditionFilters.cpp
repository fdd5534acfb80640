#include "ConditionFilters.h"

#include "FilterFactory.h"
#include "Filter_Comm.h"
#include "Filter_CommFz.h"
#include "Filter_Cool.h"
#include "Filter_HMDP.h"
#include "Filter_CodeGrade.h"
#include "Filter_Free.h"
#include "Filter_Intersection.h"
#include "Filter_HitFB.h"
#include "Filter_SupMT.h"
#include "Filter_HotCode.h"
#include "Filter_KjRecord.h"
#include "Filter_ModCount.h"
#include "Filter_PosMod.h"
#include "Filter_Section.h"
#include "Filter_CodeEigen.h"
#include "Filter_Xsxk.h"
#include "Filter_SubComb.h"
#include "Filter_Inherit.h"
#include "Filter_HisItem.h"
#include "Filter_OneValDel.h"
#include "Filter_HzJo.h"
#include "Filter_GwType.h"
#include "Filter_DisCount.h"
#include "Filter_MissGW.h"
#include "Filter_Mantissa.h"
#include "Filter_Range.h"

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
    TFilterFactory::RegisterClass(QStringLiteral("冷号过滤"), Make<TCoolFilter>);
    TFilterFactory::RegisterClass(QStringLiteral("号码匹配过滤"), Make<TShotNumFilter>);
    TFilterFactory::RegisterClass(QStringLiteral("号码搭配过滤"), Make<THMDPFilter>);
    TFilterFactory::RegisterClass(QStringLiteral("号码等级和过滤"), Make<TCodeGradeFilter>);
    TFilterFactory::RegisterClass(QStringLiteral("定位过滤"), Make<TFreeFilter>);
    TFilterFactory::RegisterClass(QStringLiteral("交集滤除"), Make<TIntersectDeleteFilter>);
    TFilterFactory::RegisterClass(QStringLiteral("交集保留"), Make<TIntersectKeepFilter>);
    TFilterFactory::RegisterClass(TSupMTFilter::FilterName(), Make<TSupMTFilter>);
    TFilterFactory::RegisterClass(THitFBFilter::FilterName(), Make<THitFBFilter>);
    TFilterFactory::RegisterClass(QStringLiteral("开奖记录过滤"), Make<TKjRecFilter>);
    TFilterFactory::RegisterClass(QStringLiteral("冷温热号过滤"), Make<THotCodeFilter>);
    TFilterFactory::RegisterClass(QStringLiteral("余数过滤"), Make<TModCountFilter>);
    TFilterFactory::RegisterClass(QStringLiteral("定位余数过滤"), Make<TPosModFilter>);
    TFilterFactory::RegisterClass(QStringLiteral("号码区间过滤"), Make<TSectionFilter>);
    TFilterFactory::RegisterClass(QStringLiteral("遗漏区间过滤"), Make<TMissSectionFilter>);
    TFilterFactory::RegisterClass(QStringLiteral("数字特征过滤"), Make<TCodeEigenFilter>);
    TFilterFactory::RegisterClass(QStringLiteral("号码生克过滤"), Make<TXsxkFilter>);
    TFilterFactory::RegisterClass(QStringLiteral("差值组合过滤"), Make<TSubCombFilter>);
    TFilterFactory::RegisterClass(QStringLiteral("和值组合过滤"), Make<TSumCombFilter>);
    TFilterFactory::RegisterClass(QStringLiteral("遗传号码过滤"), Make<TInheritCodeFilter>);
    TFilterFactory::RegisterClass(QStringLiteral("历史排除过滤"), Make<THisItemFilter>);
    TFilterFactory::RegisterClass(QStringLiteral("单值排除过滤"), Make<TOneValDelFilter>);
    TFilterFactory::RegisterClass(QStringLiteral("和值奇偶过滤"), Make<THzJoFilter>);
    TFilterFactory::RegisterClass(QStringLiteral("尾数类型过滤"), Make<TGwTypeFilter>);
    TFilterFactory::RegisterClass(QStringLiteral("间距个数过滤"), Make<TDisCountFilter>);
    TFilterFactory::RegisterClass(QStringLiteral("遗漏尾数过滤"), Make<TMissGWFilter>);
    TFilterFactory::RegisterClass(QStringLiteral("尾数匹配过滤"), Make<TMantissaFilter>);
    TFilterFactory::RegisterClass(QStringLiteral("行列组合过滤"), Make<TRangeFilter>);
    TFilterFactory::RegisterClass(QStringLiteral("江恩螺旋过滤"), Make<TScrewFilter>);
}
