#include "Filter_Xsxk.h"

#include "VqmResult.h"

#include <optional>

namespace {

// The B numbers are read from at most this many characters after the relation.
constexpr int kCodesBChars = 100;

} // namespace

TXsxkFilter::TXsxkFilter()
{
    Name = Descriptor().Name;
}

bool TXsxkFilter::Prepare(const TFilterContext &context)
{
    XsxkFltSets.clear();
    if (TSupFilter::Prepare(context))
        return true;
    XsxkFltSets.clear();
    return false;
}

bool TXsxkFilter::CompileLine(const QString &body, TCondLine &line, const TFilterContext &)
{
    if (body.size() < 3)
        return false;
    int relation = 0;
    if (body[2] == u'生')
        relation = 1;
    else if (body[2] == u'克')
        relation = 2;
    else
        return false;
    const QString codeA = body.left(2);
    const QString codesB = body.mid(3, kCodesBChars);
    // A key that is no two-digit number is never held, so every bet fits the line.
    const std::optional<int> a = codeA[0].isDigit() && codeA[1].isDigit() ? std::optional<int>(codeA.toInt()) : std::nullopt;
    line.arg = a && *a < 64 ? *a : -1;
    line.kind = relation;
    line.numbers = TVqmResult::CodesToSet64(codesB);
    SetFitRange(line);
    XsxkFltSets.push_back({line.deleteLine, relation, codeA, codesB});
    return true;
}

int TXsxkFilter::RelationValue(const TBetSpan &bet, int codeA, uint64_t codesB)
{
    if (codeA < 0 || !((bet.bits >> codeA) & 1u))
        return 0;
    return (bet.bits & codesB) != 0 ? 2 : 1;
}

int TXsxkFilter::CalcBet(const TBetView &bet)
{
    return ScoreLines(bet, [this](const TCondLine &line, const TBetView &b) { return TXsxkFilter::LineValue(line, b); });
}

int TXsxkFilter::LineValue(const TCondLine &line, const TBetView &bet)
{
    const int relation = RelationValue(bet.bet, line.arg, line.numbers);
    // 生 fails only for A without B, 克 only for A with B.
    return relation != (line.kind == 1 ? 1 : 2) ? 1 : 0;
}

// ---- Registration -------------------------------------------------------------------------------

const TFilterDescriptor &TXsxkFilter::Descriptor()
{
    static const TFilterDescriptor d{.Name = QStringLiteral("号码生克过滤"),
                                    .Order = 19,
                                    .Panel = {18, 0, QStringLiteral("号码生克")},
                                    .Create = MakeFilter<TXsxkFilter>};
    return d;
}

namespace {

const TFilterRegistration kXsxkFilterRegistration(TXsxkFilter::Descriptor);

} // namespace
