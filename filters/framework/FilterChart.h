#pragma once
// The chart of a filter's condition: the value the condition measures on each drawn issue of a
// range, which the statistics charts draw and the filter assistant turns into a proposed range.
// A filter's descriptor makes it (TFilterDescriptor::Chart); the chart computation walks the draws
// and asks it for each one.

#include "DrawHistory.h"
#include "VqmFunc.h"

#include <QString>
#include <QStringView>

#include <cstddef>
#include <memory>
#include <optional>
#include <span>

// One drawn issue of the walk.
struct TFilterChartDraw
{
    const TDrawHistory &History;      // every drawn issue of the lottery
    std::size_t Index = 0;            // this one: History.Draws()[Index]
    const TLotBaseRule &Rule;         // zone A of the lottery
    std::span<const TMissRow> Misses; // the LotteryStat rows of History.Draws(), when loaded
    const TByteArrayChip &Numbers;    // the draw's numbers of zone A
    const QString &Text;              // and their text
    const QString &Param;             // the texts of the condition
    const QString &Condition;

    const TDrawnIssue &Draw() const { return History.Draws()[Index]; }
    // The misses before the draw: the LotteryStat row of the issue before it, zeros when that
    // issue has no draw or no row (a stored NULL counts 0). Values[n − 1] is number n.
    void MissesBefore(TArrInteger &values) const;
    // The base numbers of the issue before the draw ("" when that issue has no draw or there is
    // none).
    TByteArrayChip BaseNumbersBefore() const;
};

class TFilterChart
{
public:
    virtual ~TFilterChart() = default;
    // Reads the parameter text once per computation; False when it lacks what the chart needs
    // (nothing is drawn then). A number that does not read raises EConvertError.
    virtual bool Read(const QString &param, const TLotBaseRule &rule);
    // The draw's value, and the value of the companion line when the chart has one; none: the
    // draw adds no point.
    virtual std::optional<int> Value(const TFilterChartDraw &draw, std::optional<int> &companion) = 0;
    // Whether the chart reads the LotteryStat rows of the draws (they must be loaded with them).
    virtual bool NeedsMissRows() const { return false; }
    // How the filter assistant reads a condition line for the chart: the whole line is the
    // parameter (its mask stands before the ":"), or the chart is captioned with the filter's name
    // alone.
    virtual bool ReadsWholeLine() const { return false; }
    virtual bool CaptionIsName() const { return false; }

    // The text before the first Sep; empty without one, so that a missing separator reads as a
    // number that is not there.
    static QStringView Before(QStringView text, QChar sep);
};

template <class T>
std::unique_ptr<TFilterChart> MakeChart()
{
    return std::make_unique<T>();
}
