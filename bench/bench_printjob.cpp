// A bet job over 100,000 single bets, five to a ticket, on a print type that draws nothing, with no
// pauses and the reports taken on the job's own thread: the cost of the job's bookkeeping.
#include "PrintJobs.h"

#include <benchmark/benchmark.h>

namespace {

class TEmptyLayout : public IBillLayout
{
public:
    QString ReadString(const QString &, const QString &, const QString &defaultValue) const override
    {
        return defaultValue;
    }
};

class TNullSurface : public IMarkSurface
{
public:
    void MoveTo(double, double) override {}
    void LineTo(double, double) override {}
    void Rectangle(double, double, double, double) override {}
    void Ellipse(double, double, double, double) override {}
    void BrushBlack() override {}
    void BrushClear() override {}
    void CenteredText(const QString &, int, double, double, double) override {}
    void BoldText(const QString &, int, double, double) override {}
    void VerticalText(const QString &, int, double, double) override {}
    int TextWidth(const QString &text) override { return int(text.size()) * 10; }
    int PageWidth() override { return 640; }
    void SetPageLength(int) override {}
    int TextHeight(const QString &) override { return 24; }
    double DotsToMM(int dots) override { return dots / 8.0; }
};

class TNothingDrawn : public TPrintType
{
public:
    TNothingDrawn()
    {
        BindLayout(&m_layout, TPrintBillInfo());
        BindSurface(&m_surface, false);
    }
    bool PrintSingle(int, int) override { return true; }
    bool PrintMultiple(int, int) override { return true; }

private:
    TEmptyLayout m_layout;
    TNullSurface m_surface;
};

class TSink : public IPrintJobPort
{
public:
    void Progress(const TJobProgress &report) override { Marked += report.PrintedBets.size(); }
    void Error(const QString &) override {}
    TJobAnswer Ask(const QString &, bool) override { return TJobAnswer::Yes; }
    void Finished(const TJobOutcome &) override {}
    size_t Marked = 0;
};

void BM_Print_TicketJob(benchmark::State &state)
{
    constexpr int Bets = 100000;
    for (auto _ : state) {
        TSink sink;
        TqzPrtListThread job(sink);
        job.BetPauseMs = 0;
        job.FirstBet = 1;
        job.LastBet = Bets;
        job.Total = Bets;
        job.BetsPerTicket = 5;
        job.PauseEvery = 0;
        job.CreateLayout = [] { return std::make_unique<TNothingDrawn>(); };
        job.Execute();
        if (sink.Marked != Bets)
            state.SkipWithError("not every bet was marked");
    }
    state.counters["bets/s"] = benchmark::Counter(double(state.iterations()) * Bets, benchmark::Counter::kIsRate);
}

} // namespace

BENCHMARK(BM_Print_TicketJob)->Unit(benchmark::kMillisecond);
