#include "FilterRun.h"

#include "BetFile.h"
#include "DllFilter.h"
#include "FileIO.h"
#include "FilterCatalog.h"
#include "FilterContext.h"
#include "FilterPass.h"
#include "FilterThreads.h"
#include "PluginRegistry.h"
#include "Progress.h"
#include "Session.h"
#include "WorkerThread.h"
#include "dmLottery.h"
#include "unt_IniFile.h"

#include <algorithm>
#include <atomic>
#include <exception>

namespace {

constexpr int kProgressStep = 500;

} // namespace

const std::vector<TAdvancedRow> &AdvancedRows()
{
    static const std::vector<TAdvancedRow> rows = [] {
        std::vector<TAdvancedRow> out;
        for (const TFilterDescriptor *d : FilterCatalog::All())
            if (d->Panel.Row > 0)
                out.push_back({d->Panel.Row, d->Panel.Tab, d->Panel.Caption, d->Name});
        std::sort(out.begin(), out.end(), [](const TAdvancedRow &a, const TAdvancedRow &b) { return a.Row < b.Row; });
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

TFilterRunResult FilterCurrentBets(TFilterFactoryBase &set, const TFilterContext &context, TSession &session,
                                   TExtIniFile &programIni, const QString &countBefore, IProgress *progress,
                                   QString &message)
{
    message.clear();
    const QString current = session.WorkFiles[wfCurTZ];
    if (BetFileHoldsNoBets(current, TBetRecordLengths::Of(session.Lottery))) {
        message = QStringLiteral("投注结果为空，请先进行投注操作！");
        return TFilterRunResult::NoBets;
    }
    try {
        // A long preparation (a long 交集 list) runs under the report, which the user may cancel.
        if (progress) {
            progress->SetInfo(QStringLiteral("正在准备过滤条件，请稍等 ..."));
            progress->SetPosition(0);
        }
        bool prepared = false;
        if (!PrepareUnderProgress(progress, [&] { prepared = set.PrepareAll(context); })) {
            message = QStringLiteral("过滤操作被取消！");
            return TFilterRunResult::Cancelled;
        }
        if (!prepared) {
            message = QStringLiteral("过滤条件设置错误，过滤操作被取消！");
            return TFilterRunResult::Refused;
        }
        const QString source = FilterSourceFile(
            current, session.WorkFiles[wfTempTZ],
            programIni.ReadBool(QStringLiteral("SYSTEM"), QStringLiteral("UncombineBeforeFlt"), false),
            session.Lottery);
        TBetFileReader header;
        if (!header.Open(source, TBetRecordLengths::Of(session.Lottery))) {
            message = header.LastError();
            return TFilterRunResult::Failed;
        }
        const qint64 records = header.RecordCount();
        header.Close();

        if (progress) {
            progress->SetMax(int(records));
            progress->SetInfo(QStringLiteral("正在进行过滤处理，请稍等 ..."));
            progress->SetPosition(0); // also clears the cancel
        }
        TFilterPassResult pass;
        bool ok = false;
        if (progress && HoldsPlugin(set) && DrawsShareable(set.PreparedContext())) {
            // A plug-in judges on the calling thread of a pass and may take as long as it likes:
            // the pass runs off the window thread, which keeps the progress window live; a cancel
            // ends the run once the call at hand returns.
            std::atomic<qint64> reached{0};
            const TFilterPassProgress report = [&reached, &cancel = progress->CancelFlag()](qint64 done) {
                reached = done;
                return !cancel;
            };
            qint64 shown = 0;
            RunBesideEventLoop(
                "filter run", [&] { ok = FilterBetFile(set, source, current, session.WorkFiles[wfFltTZ], pass, report, kProgressStep); },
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
                return !progress || !progress->Cancelled();
            };
            ok = FilterBetFile(set, source, current, session.WorkFiles[wfFltTZ], pass, report, kProgressStep);
        }
        if (pass.Cancelled) {
            message = QStringLiteral("过滤操作被取消！");
            return TFilterRunResult::Cancelled;
        }
        if (!ok) {
            message = pass.Error;
            return TFilterRunResult::Failed;
        }
        session.LastFilterKept = pass.KeptBets;
        message = FilterSummaryText(countBefore, pass.KeptBets);
        return TFilterRunResult::Done;
    } catch (const FileIO::EFileError &e) {
        message = e.Message();
    } catch (const std::exception &e) {
        message = QString::fromUtf8(e.what());
    }
    return TFilterRunResult::Failed;
}
