/*
 * Implements the five count filters that share TCodeCountFilter. The base reads each line
 * "mask:metric:min-max" into a compiled line carrying the metric id and the mask, and every kind
 * scores with ScoreLines over its own LineValue. Kinds 0–2 compute a masked metric. The omission
 * kind loads a row of omission counts, and the dispersion kind loads the previous issue's draw;
 * each does this in AfterPrepare once the lines are compiled, and again through BindIssue.
 * DrawValue is a static helper that measures a past draw the same way, so that lines describing it
 * can be built.
 */
#include "Filter_CommFz.h"

#include "CondParse.h"
#include "SampleFit.h"
#include "StrConv.h"
#include "VqmResult.h"
#include "unt_ShareFunc.h"

namespace {

// Metric-table ids of the three metrics that the code handles apart from the plain masked ones.
constexpr int kMissTotal = 501;  // 号码遗漏总值
constexpr int kDispersion = 71;  // 号码散度
constexpr int kSkewness = 601;   // 号码偏度

// Turns UTF-16 literals into a list, keeping their order.
QStringList Names(std::initializer_list<const char16_t *> names)
{
    QStringList out;
    for (const char16_t *n : names)
        out << QString::fromUtf16(n);
    return out;
}

} // namespace

// ---- TCodeCountFilter ---------------------------------------------------------------------------

TCodeCountFilter::TCodeCountFilter()
{
    // The derived constructors overwrite Name and Kind after this one runs.
    Name = KindName(0);
}

QString TCodeCountFilter::KindName(int kind)
{
    switch (kind) {
    case 0: return TCodeCountFilter::Descriptor().Name;
    case 1: return TCodeSumFilter::Descriptor().Name;
    case 2: return TSeqCodeCountFilter::Descriptor().Name;
    case 3: return TCodeMissFilter::Descriptor().Name;
    case 4: return TDisperseFilter::Descriptor().Name;
    default: return QString();
    }
}

const QStringList &TCodeCountFilter::KindMetrics(int kind)
{
    // Built once; a kind outside 0–4 gets the shared empty list.
    static const QStringList lists[] = {
        Names({u"奇号个数", u"偶号个数", u"质号个数", u"大号个数", u"小号个数", u"大奇号个数", u"小奇号个数",
               u"大偶号个数", u"小偶号个数", u"尾数0路个数", u"尾数1路个数", u"尾数2路个数"}),
        Names({u"号码和值", u"尾数和值", u"和值尾数", u"奇号和值", u"偶号和值", u"质号和值", u"小号和值", u"大号和值",
               u"尾号位积和", u"邻号间距和", u"大尾和值", u"质尾和值"}),
        Names({u"连号个数", u"最大升序连号", u"最大奇号连续", u"最大偶号连续", u"最大质号连续"}),
        Names({u"号码遗漏总值"}),
        Names({u"号码散度", u"号码偏度"}),
    };
    static const QStringList none;
    return kind >= 0 && kind < 5 ? lists[kind] : none;
}

std::unique_ptr<TCodeCountFilter> TCodeCountFilter::CreateOfKind(int kind)
{
    switch (kind) {
    case 0: return std::make_unique<TCodeCountFilter>();
    case 1: return std::make_unique<TCodeSumFilter>();
    case 2: return std::make_unique<TSeqCodeCountFilter>();
    case 3: return std::make_unique<TCodeMissFilter>();
    case 4: return std::make_unique<TDisperseFilter>();
    default: return nullptr;
    }
}

int TCodeCountFilter::DrawValue(const QString &metric, const QString &draw, const QString &mask,
                                const TDrawHistory *draws, const QString &asOfIssue, int bigCodeMin)
{
    const TBetText bet(draw);
    const int id = TVqmFunc::MetricIdByName(metric);
    // A draw text that is not a valid bet, or a metric name that is unknown, gives 0.
    if (!bet.IsValid() || id < 0)
        return 0;
    const TPosMask positions = ParsePosMask(mask);
    // Every metric except 号码遗漏总值 and 号码偏度 needs no history, so it is measured directly with the
    // kinds of bigCodeMin.
    if (id != kMissTotal && id != kSkewness)
        return TVqmFunc::MetricValueMasked(id, bet.View().bet, positions, TVqmFunc::KindMasksFor(bigCodeMin));
    QString issue = asOfIssue;
    if (draws) {
        const QString result = draw.trimmed();
        const std::vector<TDrawnIssue> &all = draws->Draws();
        // The search runs newest first, from the end of Draws, so when several draws share a
        // result the latest issue is used. With no match, or with no Draws, the issue stays
        // asOfIssue.
        for (auto d = all.rbegin(); d != all.rend(); ++d)
            if (d->ResultA1 == result) {
                issue = d->Issue;
                break;
            }
    }
    if (id == kMissTotal) {
        TMissArray row{};
        // Without a history the row stays all zeros, and the total is 0.
        if (draws)
            draws->MissesAt(issue, row);
        return TVqmFunc::MissTotal(row, bet.View().bet, positions);
    }
    TByteArrayChip previous;
    if (draws) {
        // If there is no previous issue, or its result does not convert, Previous stays empty and
        // the skewness is measured against an empty draw.
        const QString prevIssue = draws->PrevIssue(issue);
        const QString text = prevIssue.isEmpty() ? QString() : draws->ResultBefore(prevIssue, 0);
        if (!CondParse::Converts([&] { previous = TVqmResult::CodesToBytes(text.trimmed()); }))
            previous.clear();
    }
    return TVqmFunc::SkewnessMasked(bet.View().bet, TVqmFunc::MaskedSet(previous, positions), positions);
}

bool TCodeCountFilter::Prepare(const TFilterContext &context)
{
    if (!TMaskedLineFilter::Prepare(context))
        return false;
    // Runs only after a successful read, so AfterPrepare sees the compiled lines.
    AfterPrepare();
    return true;
}

// Kinds 0, 1 and 2 do not override this test, so each of them accepts every plain metric, not only
// the ones KindMetrics lists for that kind.
bool TCodeCountFilter::HasValue(int id) const
{
    // Kinds 0-2 measure the metrics with a masked value; the omission total and the skewness need
    // history and belong to kinds 3 and 4.
    return TVqmFunc::PlainMetricIds().contains(id);
}

bool TCodeCountFilter::CompileLine(const QString &body, TCondLine &line, const TFilterContext &)
{
    QStringView mask;
    QStringView rest;
    QStringView name;
    QStringView range;
    // The first ":" ends the mask and the second ends the metric name. In "YYN:号码和值:60-90" the
    // mask is "YYN" and the range is "60-90".
    if (!CondParse::SplitAt(body, QLatin1Char(':'), mask, rest) || !CondParse::SplitAt(rest, QLatin1Char(':'), name, range))
        return false;
    const int id = TVqmFunc::MetricIdByName(name.toString());
    if (id < 0 || !HasValue(id))
        return false;
    int min = 0;
    int max = 0;
    if (!CondParse::ReadMinMax(range, min, max))
        return false;
    line.kind = Kind;
    line.arg = id;
    line.mask = ParsePosMask(mask);
    // The room is worked out once here from the mask and handed to every LineValue call for this
    // line.
    line.room = m_masked.Room(line.mask);
    line.lo = min;
    line.hi = max;
    // Sets keeps what was read, in line order, beside the compiled line.
    Sets.push_back({line.deleteLine, id, mask.toString(), min, max});
    return true;
}

int TCodeCountFilter::CalcBet(const TBetView &bet)
{
    return ScoreLines(bet, [this](const TCondLine &line, const TBetView &b) { return TCodeCountFilter::LineValue(line, b); });
}

int TCodeCountFilter::LineValue(const TCondLine &line, const TBetView &bet)
{
    // line.arg holds the metric id that CompileLine stored.
    return m_masked.Value(line.arg, bet.bet, line.mask, line.room, m_kinds);
}

int TCodeCountFilter::FitToSample(QStringList &lines, const TBatFltSet &sample)
{
    // The range is anchored at the second ":", after the metric name, so the mask and the name
    // stay as written.
    return FitCompiledLines(lines, sample, TFitAnchor::SecondColon, 0);
}

TCodeSumFilter::TCodeSumFilter()
{
    Name = KindName(1);
    Kind = 1;
}

TSeqCodeCountFilter::TSeqCodeCountFilter()
{
    Name = KindName(2);
    Kind = 2;
}

// ---- TCodeMissFilter ----------------------------------------------------------------------------

TCodeMissFilter::TCodeMissFilter()
{
    Name = KindName(3);
    Kind = 3;
    m_stopAtLimit = false;
}

bool TCodeMissFilter::HasValue(int id) const
{
    return id == kMissTotal;
}

void TCodeMissFilter::AfterPrepare()
{
    BindIssue(m_context.Issue);
}

void TCodeMissFilter::BindIssue(const QString &issue)
{
    // Zeroed first, so without a history every omission count is 0.
    MissRow.fill(0);
    if (m_context.Draws)
        m_context.Draws->MissesAt(issue, MissRow);
}

int TCodeMissFilter::CalcBet(const TBetView &bet)
{
    return ScoreLines(bet, [this](const TCondLine &line, const TBetView &b) { return TCodeMissFilter::LineValue(line, b); });
}

int TCodeMissFilter::LineValue(const TCondLine &line, const TBetView &bet)
{
    // The row bound for the issue, together with this line's mask, gives the line's total.
    return TVqmFunc::MissTotal(MissRow, bet.bet, line.mask);
}

// ---- TDisperseFilter ----------------------------------------------------------------------------

TDisperseFilter::TDisperseFilter()
{
    Name = KindName(4);
    Kind = 4;
}

bool TDisperseFilter::HasValue(int id) const
{
    return id == kDispersion || id == kSkewness;
}

void TDisperseFilter::AfterPrepare()
{
    // This must be decided before BindPrevDraw runs, because BindPrevDraw skips the lookup and
    // reports success when no line measures 号码偏度.
    m_readsPrevDraw = false;
    for (const TCondLine &line : m_compiled)
        m_readsPrevDraw = m_readsPrevDraw || line.arg == kSkewness;
    QString previous;
    // The warning names the previous issue, which is empty when none was found. No warning is
    // shown while fitting.
    if (!BindPrevDraw(m_context.Issue, previous) && !m_fitting)
        TShareFunc::ShowWarning(QStringLiteral("注意：第 ") + previous +
                                QStringLiteral(" 期开奖记录不完整，可能导致过滤出错！"));
}

void TDisperseFilter::BindIssue(const QString &issue)
{
    QString previous;
    // The result is ignored here; a missing draw only raises a warning in AfterPrepare.
    BindPrevDraw(issue, previous);
}

bool TDisperseFilter::BindPrevDraw(const QString &issue, QString &previous)
{
    PrevDraw.clear();
    previous.clear();
    // Without a 号码偏度 line, PrevDraw stays empty and still counts as bound.
    if (!m_readsPrevDraw)
        return true;
    QString result;
    if (m_context.Draws) {
        previous = m_context.Draws->PrevIssue(issue);
        if (!previous.isEmpty())
            result = m_context.Draws->ResultBefore(previous, 0);
    }
    // A result that does not read counts as missing.
    if (!CondParse::Converts([&] { PrevDraw = TVqmResult::CodesToBytes(result.trimmed()); }))
        PrevDraw.clear();
    // Each 号码偏度 line keeps the draw's numbers at its own mask, so LineValue does not recompute
    // them for every bet. These sets hold until the next bind.
    for (TCondLine &line : m_compiled)
        if (line.arg == kSkewness)
            line.numbers = TVqmFunc::MaskedSet(PrevDraw, line.mask);
    return !PrevDraw.empty();
}

int TDisperseFilter::CalcBet(const TBetView &bet)
{
    return ScoreLines(bet, [this](const TCondLine &line, const TBetView &b) { return TDisperseFilter::LineValue(line, b); });
}

int TDisperseFilter::LineValue(const TCondLine &line, const TBetView &bet)
{
    // Uses the set from the last bind. Any other line is 号码散度, the only other metric this kind
    // accepts.
    if (line.arg == kSkewness)
        return TVqmFunc::SkewnessMasked(bet.bet, line.numbers, line.mask);
    return TVqmFunc::MetricValueMasked(kDispersion, bet.bet, line.mask, m_kinds);
}

// ---- Registration -------------------------------------------------------------------------------

const TFilterDescriptor &TCodeCountFilter::Descriptor()
{
    static const TFilterDescriptor d{.Name = QStringLiteral("号码个数过滤"),
                                    .Order = 2,
                                    .Panel = {1, 0, QStringLiteral("号码个数")},
                                    .Create = MakeFilter<TCodeCountFilter>};
    return d;
}

const TFilterDescriptor &TCodeSumFilter::Descriptor()
{
    static const TFilterDescriptor d{.Name = QStringLiteral("号码和值过滤"),
                                    .Order = 3,
                                    .Panel = {3, 0, QStringLiteral("号码和值")},
                                    .Create = MakeFilter<TCodeSumFilter>};
    return d;
}

const TFilterDescriptor &TSeqCodeCountFilter::Descriptor()
{
    static const TFilterDescriptor d{.Name = QStringLiteral("连续号码过滤"),
                                    .Order = 4,
                                    .Panel = {2, 0, QStringLiteral("连号过滤")},
                                    .Create = MakeFilter<TSeqCodeCountFilter>};
    return d;
}

const TFilterDescriptor &TCodeMissFilter::Descriptor()
{
    static const TFilterDescriptor d{.Name = QStringLiteral("遗漏总值过滤"),
                                    .Order = 8,
                                    .Panel = {12, 1, QStringLiteral("遗漏总值")},
                                    .Create = MakeFilter<TCodeMissFilter>};
    return d;
}

const TFilterDescriptor &TDisperseFilter::Descriptor()
{
    static const TFilterDescriptor d{.Name = QStringLiteral("散度偏度过滤"),
                                    .Order = 24,
                                    .Panel = {24, 1, QStringLiteral("散度偏度")},
                                    .Create = MakeFilter<TDisperseFilter>};
    return d;
}

namespace {

// Each kind registers its own descriptor during static initialisation; KindName and CreateOfKind
// refer to the same five classes.
const TFilterRegistration kCodeCountFilterRegistration(TCodeCountFilter::Descriptor);
const TFilterRegistration kCodeSumFilterRegistration(TCodeSumFilter::Descriptor);
const TFilterRegistration kSeqCodeCountFilterRegistration(TSeqCodeCountFilter::Descriptor);
const TFilterRegistration kCodeMissFilterRegistration(TCodeMissFilter::Descriptor);
const TFilterRegistration kDisperseFilterRegistration(TDisperseFilter::Descriptor);

} // namespace
