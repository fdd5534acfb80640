#include "BenchStatHistory.h"

#include "BenchDraws.h"
#include "RealHistory.h"
#include "StatPage.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <memory>

namespace {

std::unique_ptr<SyntheticHistory> g_history;
bool g_real = false;

} // namespace

SyntheticHistory *StatHistoryFor(bool real)
{
    if (g_history && g_real == real)
        return g_history.get();
    // Gone with the application, before the program folder's own statics are.
    static const bool cleanup = [] {
        qAddPostRoutine([] { g_history.reset(); });
        return true;
    }();
    Q_UNUSED(cleanup);
    g_history.reset();
    g_real = real;
    if (real) {
        std::vector<TDrawRecord> draws;
        for (const THistoryDraw &d : ReadRealHistory()) {
            TDrawRecord r;
            r.Issue = d.issue;
            r.ResultA1 = d.base;
            r.ResultA2 = d.special;
            draws.push_back(r);
        }
        if (draws.empty())
            return nullptr;
        g_history = std::make_unique<SyntheticHistory>(draws);
    } else {
        g_history = std::make_unique<SyntheticHistory>();
    }
    // The page template of the program folder, as the build copies it there.
    QDir().mkpath(g_history->ProgramDir() + QStringLiteral("/Soft"));
    QFile::copy(QStringLiteral(VQM_SOFT_TEMPLATES "/StatMod.htm"), StatTemplateFile());
    g_history->Db().RebuildMissStat(1, false);
    return g_history.get();
}
