// The print window on the printing stores the build ships: its opening (made, bets handed over,
// shown), and a 1-ticket job from the print button to the first byte the thermal printer receives,
// for a 竞彩 ticket (the largest layout) and a 七乐彩 ticket.
#include "AppGlobals.h"
#include "EntryDevices.h"
#include "LotBillPrinterForm.h"
#include "PrinterUtils.h"
#include "TestSupport.h"
#include "unt_ShareFunc.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

// The thermal printer: keeps the time of the first write it is given.
class TStampedPort : public IUsbPrinterPort
{
public:
    int OpenUsb() override { return 7; }
    // On the job's thread.
    void WriteUsb(int, const char *, int count, int &written) override
    {
        // Only the first non-empty write is stamped; zero stands for "nothing written yet", which
        // is what Clear() restores.
        if (count > 0 && m_first.load() == 0)
            m_first = Clock::now().time_since_epoch().count();
        // Reports every byte as taken, so the job never sees a short write.
        written = count;
    }
    void CloseUsb(int) override {}

    void Clear() { m_first = 0; }
    bool Written() const { return m_first.load() != 0; }
    // Rebuilds a steady_clock time point from the stored tick count; it is only meaningful once
    // Written() is true.
    Clock::time_point First() const { return Clock::time_point(Clock::duration(m_first.load())); }

private:
    // Held as an atomic because WriteUsb stores it on the job's thread while the benchmark thread
    // reads it.
    std::atomic<Clock::rep> m_first{0};
};

// A port the window can own and destroy while every call still reaches the bench's longer-lived
// TStampedPort.
struct TForwardStamped : IUsbPrinterPort {
    explicit TForwardStamped(TStampedPort &port) : Port(port) {}
    int OpenUsb() override { return Port.OpenUsb(); }
    void WriteUsb(int h, const char *b, int n, int &w) override { Port.WriteUsb(h, b, n, w); }
    void CloseUsb(int h) override { Port.CloseUsb(h); }
    TStampedPort &Port;
};

// Folders of their own with the shipped configuration store, one USB thermal printer attached.
class TPrintWindowBench
{
public:
    TPrintWindowBench()
    {
        // Copies the shipped printing store into this bench's own program folder as qzprt.cfg.v1;
        // if the copy fails, m_ok stays false and both benchmarks skip with an error before timing
        // anything.
        m_ok = QFile::copy(QStringLiteral(VQM_PRINTING_STORE), m_folders.ProgramFile(QStringLiteral("qzprt.cfg.v1")));
        // Every print window made while this object lives sees exactly one USB printer, the known
        // one, so the job has a printer to send to.
        TfrmLotBillPrinter::SetDeviceSourceFactory(
            [] { return std::make_unique<TFixedDevices>(QList<TUsbPrinterDevice>{KnownPrinter()}); });
    }
    ~TPrintWindowBench()
    {
        // Clears the device factory set in the constructor so it does not outlive the bench.
        TfrmLotBillPrinter::SetDeviceSourceFactory({});
        FreeQzUtils();
    }
    bool Ok() const { return m_ok; }

    std::unique_ptr<TfrmLotBillPrinter> Open(const char *code, const char *bets)
    {
        auto window = std::make_unique<TfrmLotBillPrinter>();
        window->SetLotteryCode(QString::fromLatin1(code));
        window->SetBetText(QString::fromUtf8(bets));
        window->show();
        // Each port the window's printer watcher makes forwards to Port, so the first write is
        // stamped on this one object whichever port the job opens.
        window->PrinterWatcher().PortFactory = [this](const QString &) {
            return std::make_unique<TForwardStamped>(Port);
        };
        return window;
    }
    QString Messages() const { return m_boxes.Texts(); }

    TStampedPort Port;

private:
    ScopedTestFolders m_folders;
    ScopedMessageBoxes m_boxes;
    bool m_ok = false;
};

// Waits, taking the window's events, until Done holds; false after 30 s.
template <class F>
bool WaitFor(F &&done)
{
    QElapsedTimer waited;
    waited.start();
    while (!done()) {
        if (waited.elapsed() > 30000)
            return false;
        // Runs the window's pending events for at most 5 ms per pass, so state such as PrintBusy
        // can change while waiting; the 30 s limit is checked between passes.
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

struct TJobCase {
    const char *Code;
    const char *Bets;
};
const TJobCase kJingcai{"jczq", "SPF|261216001=3/1,261216002=0|2*1|1"};
const TJobCase kQlc{"vqm", "01 02 03 04 05 06 07"};

void OpenWindow(benchmark::State &state, const TJobCase &job)
{
    TPrintWindowBench bench;
    if (!bench.Ok()) {
        state.SkipWithError("the built store cannot be copied");
        return;
    }
    for (auto _ : state) {
        const auto start = Clock::now();
        auto window = bench.Open(job.Code, job.Bets);
        // The manual time covers only making the window, handing it the bets and showing it; the
        // bet check and the destruction fall outside.
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        // The single bet text must yield exactly one bet, counted across the single and multiple
        // lists.
        if (window->Singles.size() + window->Multiples.size() != 1)
            state.SkipWithError("the bet was not read");
        window.reset();
    }
}

void PrintToFirstByte(benchmark::State &state, const TJobCase &job)
{
    TPrintWindowBench bench;
    if (!bench.Ok()) {
        state.SkipWithError("the built store cannot be copied");
        return;
    }
    // One window is opened before the loop and reused by every run.
    auto window = bench.Open(job.Code, job.Bets);
    auto *print = window->findChild<QPushButton *>(QStringLiteral("btnPrint"));
    for (auto _ : state) {
        // Each run prints the ticket anew, without the question a printed ticket brings.
        window->SingleMarks.Clear();
        window->MultipleMarks.Clear();
        // Clears the stamp so Written() reflects only this run's job.
        bench.Port.Clear();
        const auto start = Clock::now();
        print->click();
        // Waits until a byte arrives or the job ends; the second Written() check catches a job
        // that ended without writing, and any message box texts are put in the error.
        if (!WaitFor([&] { return bench.Port.Written() || !window->PrintBusy; }) || !bench.Port.Written()) {
            const std::string why = "no byte reached the printer: " + bench.Messages().toStdString();
            state.SkipWithError(why.c_str());
            break;
        }
        // Time from the click to the first write the printer receives, not to the end of the job.
        state.SetIterationTime(std::chrono::duration<double>(bench.Port.First() - start).count());
        // Lets the job finish before the next run clicks print again.
        if (!WaitFor([&] { return !window->PrintBusy; })) {
            state.SkipWithError("the job did not end");
            break;
        }
    }
}

void BM_PrintWindow_Open_Jingcai(benchmark::State &state) { OpenWindow(state, kJingcai); }
void BM_PrintWindow_Open_Qlc(benchmark::State &state) { OpenWindow(state, kQlc); }
void BM_PrintWindow_FirstByte_Jingcai(benchmark::State &state) { PrintToFirstByte(state, kJingcai); }
void BM_PrintWindow_FirstByte_Qlc(benchmark::State &state) { PrintToFirstByte(state, kQlc); }

} // namespace

BENCHMARK(BM_PrintWindow_Open_Jingcai)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrintWindow_Open_Qlc)->UseManualTime()->Unit(benchmark::kMillisecond);
// A fixed ten iterations, as each one is a whole print job.
BENCHMARK(BM_PrintWindow_FirstByte_Jingcai)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_PrintWindow_FirstByte_Qlc)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
