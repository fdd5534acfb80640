// A condition-list window taking a large condition: 100 000 lines set as the window's condition and
// the list refreshed and drawn, as after loading a plan whose filter holds an imported line list.
#include "frmStdFzFltBase.h"
#include "AppGlobals.h"
#include "Session.h"

#include <QApplication>
#include <QListView>

#include <benchmark/benchmark.h>

namespace {

constexpr int kLines = 100000;

void BM_SupFltList_Load100k(benchmark::State &state)
{
    AppSession().Lottery.CodeCountA = 7;
    AppSession().Lottery.CodeCountB = 0;
    QString text;
    for (int i = 0; i < kLines; ++i)
        text += QStringLiteral("D|%1:%2-%3\r\n")
                    .arg(QString::number(i % 127 + 1, 2).rightJustified(7, QLatin1Char('0')).replace(u'0', u'n').replace(u'1', u'Y'))
                    .arg(i % 3)
                    .arg(i % 3 + 4);
    TfrmStdFzFltBase form;
    form.show();
    QApplication::processEvents();
    for (auto _ : state) {
        form.SetWholeCondition(text);
        form.RefreshList(kLines - 1); // selects and scrolls to the last line
        QApplication::processEvents(); // the list lays out and paints
        if (form.Lines.size() != kLines || form.lstFilter->model()->rowCount() != kLines) {
            state.SkipWithError("the lines were not all listed");
            break;
        }
    }
    form.close();
    ResetAppSession();
    state.counters["lines/s"] = benchmark::Counter(double(kLines) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SupFltList_Load100k)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
