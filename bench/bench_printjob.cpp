// Ticket jobs with no pauses and the reports taken on the job's own thread: a bet job over 100,000
// single bets, five to a ticket, on a print type that draws nothing (the cost of the job's
// bookkeeping), and the laying out of a 1,000-ticket job on a real ticket layout before anything is
// sent.
#include "PrintJobs.h"
#include "UsbPrinterPort.h"
#include "qzPrinters.h"
#include "unt_LTPrint.h"

#include <QHash>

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

class TNullSurface : public TBlankSurface
{
public:
    int TextWidth(const QString &text) override { return int(text.size()) * 10; }
    int PageWidth() override { return 640; }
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
    void Error(const QString &) override { ++Errors; }
    TJobAnswer Ask(const QString &, bool) override { return TJobAnswer::Yes; }
    void Finished(const TJobOutcome &outcome) override { Outcome = outcome; }
    size_t Marked = 0;
    int Errors = 0;
    TJobOutcome Outcome;
};

// A 七乐彩 ticket of five bets whose number boxes end at 29, each box at a place of its own.
class TQlcLayout : public IBillLayout
{
public:
    TQlcLayout()
    {
        for (int p = 1; p <= 5; ++p)
            for (int n = 1; n <= 29; ++n)
                m_values.insert(QStringLiteral("xChip%1/N%2").arg(p).arg(n),
                                QStringLiteral("%1,%2").arg(2 + 2.5 * n).arg(10 + 12 * p));
    }
    QString ReadString(const QString &section, const QString &ident, const QString &defaultValue) const override
    {
        return m_values.value(section + QLatin1Char('/') + ident, defaultValue);
    }

private:
    QHash<QString, QString> m_values;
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

// 1,000 tickets of five 七乐彩 bets for the thermal printer, the very last bet one its ticket cannot
// carry: the job lays every ticket out, finds that bet and sends nothing. The cost of laying a job
// out before sending it.
void BM_Print_LayOutTicketJob(benchmark::State &state)
{
    constexpr int Tickets = 1000;
    constexpr int PerTicket = 5;
    const TQlcLayout layout;
    QStringList bets;
    for (int i = 0; i < Tickets * PerTicket; ++i) {
        QStringList numbers;
        for (int k = 0; k < 7; ++k)
            numbers << QStringLiteral("%1").arg(1 + (i + 4 * k) % 29, 2, 10, QLatin1Char('0'));
        bets << numbers.join(QLatin1Char(' '));
    }
    bets.last() = QStringLiteral("01 02 03 04 05 06 30");
    for (auto _ : state) {
        TMemoryUsbPort port;
        TSink sink;
        TqzPrtListThread job(sink);
        job.BetPauseMs = 0;
        job.FirstBet = 1;
        job.LastBet = int(bets.size());
        job.Total = int(bets.size());
        job.BetsPerTicket = PerTicket;
        job.PauseEvery = 0;
        job.CreateLayout = [&] {
            auto type = std::make_unique<TLTPrint>();
            type->BindLayout(&layout, TPrintBillInfo());
            type->SetSingleBets(bets);
            type->ThermalBackEnd = [&port](bool is80mm) { return std::make_unique<TXPrinterUsb>(is80mm, port); };
            type->OpenPrinter(QString(), QString(), true, true);
            return type;
        };
        job.Execute();
        if (sink.Errors != 1 || sink.Outcome.PagesSent != 0 || !port.Bytes.isEmpty())
            state.SkipWithError("the job did not stop at its last bet with nothing sent");
    }
    state.counters["tickets/s"] = benchmark::Counter(double(state.iterations()) * Tickets, benchmark::Counter::kIsRate);
}

} // namespace

BENCHMARK(BM_Print_TicketJob)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Print_LayOutTicketJob)->Unit(benchmark::kMillisecond);
