/*
 * Scores bets by the sum of their numbers' grades. Prepare runs the base line reading, whose
 * CompileLine parses only the first condition line into the sum range and a per-number grade
 * table. Prepare then keeps just that one compiled line, so ScoreLines judges the sum once per
 * bet. LineValue adds up table entries for each bet, and the chart computes the same sum for past
 * draws from a parameter's grades.
 */
#include "Filter_CodeGrade.h"

#include "CondParse.h"
#include "VqmFunc.h"

TCodeGradeFilter::TCodeGradeFilter()
{
    Name = Descriptor().Name;
}

bool TCodeGradeFilter::Prepare(const TFilterContext &context)
{
    Grades.clear();
    m_grade.fill(0);
    // A failed read or no compiled line leaves both the grade items and the compiled lines empty,
    // so the filter has nothing to judge.
    if (!TSupFilter::Prepare(context) || m_compiled.empty()) {
        Grades.clear();
        m_compiled.clear();
        return false;
    }
    // Later lines also compile to entries, because CompileLine returns true for them without
    // reading anything; only the first entry is kept.
    m_compiled.resize(1);
    return true;
}

bool TCodeGradeFilter::CompileLine(const QString &, TCondLine &line, const TFilterContext &)
{
    if (line.line > 0)
        return true; // the condition is its first line
    // The line has no "D"/"K" prefix; it keeps the bets whose sum lies in the range.
    const QString &text = Lines.at(line.line);
    // bar < 1 rejects both a missing "|" (index −1) and an empty range in front of it (index 0).
    const qsizetype bar = text.indexOf(QLatin1Char('|'));
    if (bar < 1)
        return false;
    if (!CondParse::ReadMinMax(QStringView(text).left(bar), MinSum, MaxSum))
        return false;
    if (!CondParse::Converts([&] { Grades = TVqmFunc::ParseCodeGrades(text.mid(bar + 1)); }) || Grades.empty())
        return false;
    // Items are walked last to first, so the earliest item naming a number writes last and wins.
    // With "0=01 02,1=02", number 2 is first set to grade 1 and then to 0, ending at 0. A number
    // that no item names keeps the 0 from Prepare.
    for (int n = 63; n >= 0; --n)
        for (auto e = Grades.rbegin(); e != Grades.rend(); ++e)
            if ((e->Numbers >> n) & 1u)
                m_grade[size_t(n)] = e->Grade; // the item written first is the last to set it
    // Whatever the text, the line is a keep line whose range is [MinSum, MaxSum].
    line.deleteLine = false;
    line.lo = MinSum;
    line.hi = MaxSum;
    return true;
}

int TCodeGradeFilter::CalcBet(const TBetView &bet)
{
    return ScoreLines(bet, [this](const TCondLine &line, const TBetView &b) { return TCodeGradeFilter::LineValue(line, b); });
}

int TCodeGradeFilter::LineValue(const TCondLine &, const TBetView &bet)
{
    // Numbers 64 and above have no table entry and add nothing. For example, grades 01→0, 02→0 and
    // 03→1 give bet 01 02 03 the sum 1.
    int sum = 0;
    for (int i = 0; i < bet.bet.len; ++i)
        if (bet.bet.a[i] < 64)
            sum += m_grade[bet.bet.a[i]];
    return sum;
}

// ---- Chart --------------------------------------------------------------------------------------

namespace {

// The chart: the grade sum of the draw under the parameter's grades.
class TCodeGradeChart : public TFilterChart
{
public:
    bool Read(const QString &param, const TLotBaseRule &) override
    {
        // Read reports success for every parameter text; Value then sums the draw's numbers under
        // whatever items were parsed.
        m_grades = TVqmFunc::ParseCodeGrades(param);
        return true;
    }
    std::optional<int> Value(const TFilterChartDraw &draw, std::optional<int> &) override
    {
        return TVqmFunc::GradeSum(draw.Numbers, m_grades);
    }
    bool CaptionIsName() const override { return true; }

private:
    TArrCodeGrade m_grades;
};

} // namespace

// ---- Registration -------------------------------------------------------------------------------

const TFilterDescriptor &TCodeGradeFilter::Descriptor()
{
    // Built on the first call; the registration and every caller share this one instance.
    static const TFilterDescriptor d{.Name = QStringLiteral("号码等级和过滤"),
                                    .Order = 23,
                                    .Panel = {22, 1, QStringLiteral("号码等级")},
                                    .Create = MakeFilter<TCodeGradeFilter>,
                                    .ChartId = 573,
                                    .Chart = MakeChart<TCodeGradeChart>};
    return d;
}

namespace {

// Registered during static initialisation, with the function passed rather than the descriptor.
const TFilterRegistration kCodeGradeFilterRegistration(TCodeGradeFilter::Descriptor);

} // namespace
