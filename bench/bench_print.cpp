// A 100 mm thermal ticket page on 80 mm paper turned into its ESC/POS raster bytes.
#include "UsbPrinterPort.h"
#include "qzPrinters.h"

#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

void BM_Print_RasterPage(benchmark::State &state)
{
    TMemoryUsbPort port;
    TXPrinterUsb printer(true, port);
    printer.SetPageLength(100);
    printer.BeginDoc();
    // Marks over the page, so that the packer meets black and white dots alike.
    printer.Canvas->setBrush(Qt::black);
    for (int row = 0; row < 10; ++row)
        for (int col = 0; col < 7; ++col)
            printer.RectangleMM(4 + col * 10, 4 + row * 9, 6, 4);
    for (auto _ : state) {
        printer.PageToRaster();
        benchmark::DoNotOptimize(printer.Output().size());
    }
    state.counters["pages/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

} // namespace

BENCHMARK(BM_Print_RasterPage)->Unit(benchmark::kMillisecond);
