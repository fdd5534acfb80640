#include "FilterRun.h"

#include "BetFile.h"
#include "DllFilter.h"
#include "FileIO.h"
#include "FilterPass.h"
#include "FilterThreads.h"
#include "PluginRegistry.h"
#include "Progress.h"
#include "WorkerThread.h"
#include "unt_IniFile.h"
#include "unt_LotteryVar.h"
#include "unt_ShareVar2.h"

#include <QFileInfo>

#include <atomic>
#include <exception>

namespace {

struct TRowDef
{
    int row;
    int tab;
    const char *caption;
    const char *name;
};

constexpr TRowDef kRows[] = {
    {1, 0, "号码个数", "号码个数过滤"},   {2, 0, "连号过滤", "连续号码过滤"},   {3, 0, "号码和值", "号码和值过滤"},
    {4, 0, "定位过滤", "定位过滤"},       {5, 0, "冷号过滤", "冷号过滤"},       {6, 0, "号码匹配", "号码匹配过滤"},
    {7, 0, "交集滤除", "交集滤除"},       {8, 0, "交集保留", "交集保留"},       {9, 0, "超级媒体", "超级媒体过滤"},
    {10, 1, "开奖过滤", "开奖记录过滤"},  {11, 1, "冷温热号", "冷温热号过滤"},  {12, 1, "遗漏总值", "遗漏总值过滤"},
    {13, 1, "遗传号码", "遗传号码过滤"},  {14, 0, "数字特征", "数字特征过滤"},  {15, 0, "余数过滤", "余数过滤"},
    {16, 0, "号码区间", "号码区间过滤"},  {17, 1, "遗漏区间", "遗漏区间过滤"},  {18, 0, "号码生克", "号码生克过滤"},
    {19, 1, "行列组合", "行列组合过滤"},  {20, 1, "江恩螺旋", "江恩螺旋过滤"},  {21, 0, "号码搭配", "号码搭配过滤"},
    {22, 1, "号码等级", "号码等级和过滤"}, {23, 1, "差值组合", "差值组合过滤"}, {24, 1, "散度偏度", "散度偏度过滤"},
    {25, 1, "历史排除", "历史排除过滤"},  {26, 1, "和值组合", "和值组合过滤"},  {27, 1, "遗漏尾数", "遗漏尾数过滤"},
    {28, 1, "定位余数", "定位余数过滤"},  {29, 1, "间距个数", "间距个数过滤"},  {30, 0, "单值排除", "单值排除过滤"},
    {31, 0, "尾数匹配", "尾数匹配过滤"},  {32, 1, "尾数类型", "尾数类型过滤"},  {33, 1, "和值奇偶", "和值奇偶过滤"},
};

constexpr int kProgressStep = 500;

} // namespace

const std::vector<TAdvancedRow> &AdvancedRows()
{
    static const std::vector<TAdvancedRow> rows = [] {
        std::vector<TAdvancedRow> out;
        for (const TRowDef &r : kRows)
            out.push_back({r.row, r.tab, QString::fromUtf8(r.caption), QString::fromUtf8(r.name)});
        return out;
    }();
    return rows;
}

QList<TPluginRow> ReadPluginRows(const TExtIniFile &ini)
{
    QList<TPluginRow> rows;
    for (const TDllFltInfo &info : ReadPluginRegistrations(ini, PluginFilterSection())) {
        TPluginRow row;
        row.Name = info.Name;
        row.Accepted = TFilterFactoryBase::PluginFilePath(info.FileName, row.Library, &row.Refusal) ==
                       TFilterFactoryBase::TPluginPath::Accepted;
        rows << row;
    }
    return rows;
}

namespace {

bool HoldsPlugin(const TFilterFactoryBase &set)
{
    for (int i = 0; i < set.Count(); ++i)
        if (dynamic_cast<const TDllFilterBase *>(set.Items(i)))
            return true;
    return false;
}

} // namespace

int FindFilterIndex(const TFilterFactoryBase &set, const QString &name)
{
    return set.IndexOfName(name);
}

TFilterRunResult FilterCurrentBets(TFilterFactoryBase &set, const QString &countBefore, IProgress *progress,
                                   QString &message)
{
    message.clear();
    const QString current = WorkFiles[wfCurTZ];
    if (!QFileInfo::exists(current)) {
        message = QStringLiteral("投注结果为空，请先进行投注操作！");
        return TFilterRunResult::NoBets;
    }
    try {
        // A long preparation (a long 交集 list) runs under the report, which the user may cancel.
        if (progress) {
            progress->SetMax(1000);
            progress->SetInfo(QStringLiteral("正在准备过滤条件，请稍等 ..."));
            progress->SetPosition(0);
        }
        const TProgressScope preparing(progress);
        const bool prepared = set.PrepareAll(CurrentFilterContext());
        // A cancel while preparing ends the run, whether the preparation saw it or not.
        if (ProgressScopeCancelled()) {
            message = QStringLiteral("过滤操作被取消！");
            return TFilterRunResult::Cancelled;
        }
        if (!prepared) {
            message = QStringLiteral("过滤条件设置错误，过滤操作被取消！");
            return TFilterRunResult::Refused;
        }
        const QString source = FilterSourceFile(
            current, WorkFiles[wfTempTZ],
            AppIni && AppIni->ReadBool(QStringLiteral("SYSTEM"), QStringLiteral("UncombineBeforeFlt"), false));
        TBetFileReader header;
        if (!header.Open(source)) {
            message = header.LastError();
            return TFilterRunResult::Failed;
        }
        const qint64 records = header.RecordCount();
        header.Close();

        if (progress) {
            progress->SetMax(int(records));
            progress->SetInfo(QStringLiteral("正在进行过滤处理，请稍等 ..."));
            progress->SetPosition(0); // also clears ProgressCancelled
        } else {
            ProgressCancelled = false;
        }
        TFilterPassResult pass;
        bool ok = false;
        if (progress && HoldsPlugin(set) && DrawsShareable(set.PreparedContext())) {
            // A plug-in judges on the calling thread of a pass and may take as long as it likes:
            // the pass runs off the window thread, which keeps the progress window live; a cancel
            // ends the run once the call at hand returns.
            std::atomic<qint64> reached{0};
            const TFilterPassProgress report = [&reached](qint64 done) {
                reached = done;
                return !ProgressCancelled;
            };
            qint64 shown = 0;
            RunBesideEventLoop(
                "filter run", [&] { ok = FilterBetFile(set, source, current, WorkFiles[wfFltTZ], pass, report, kProgressStep); },
                [&] {
                    if (const qint64 at = reached; at > shown) {
                        shown = at;
                        progress->SetPosition(int(at));
                    }
                });
        } else {
            const TFilterPassProgress report = [progress](qint64 done) {
                if (progress)
                    progress->SetPosition(int(done));
                return !ProgressCancelled;
            };
            ok = FilterBetFile(set, source, current, WorkFiles[wfFltTZ], pass, report, kProgressStep);
        }
        if (pass.Cancelled) {
            message = QStringLiteral("过滤操作被取消！");
            return TFilterRunResult::Cancelled;
        }
        if (!ok) {
            message = pass.Error;
            return TFilterRunResult::Failed;
        }
        LastFilterKept = pass.Kept;
        message = FilterSummaryText(countBefore, pass.Kept);
        return TFilterRunResult::Done;
    } catch (const FileIO::EFileError &e) {
        message = e.Message();
    } catch (const std::exception &e) {
        message = QString::fromUtf8(e.what());
    }
    return TFilterRunResult::Failed;
}
