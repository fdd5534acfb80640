/*
 * Turns bet texts into views and defines the shared behaviour of filters. That covers the default
 * scoring, debugging and tolerance rules of TFilter, a by-name registry of editors, and
 * TSupFilter, which splits its Condition into lines and compiles them in Prepare. CalcBet and
 * Debug then evaluate only the compiled lines. ParseCondition strips an optional leading "E"
 * tolerance line and, for filters that read it, an "s" range line before the rest is compiled.
 */
#include "Filter.h"

#include "StrConv.h"
#include "TextCodec.h"
#include "VqmResult.h"

#include <QHash>

#include <climits>

TBetText::TBetText(const QString &text)
    : m_text(text.trimmed().toLatin1())
{
    // The view points into m_text, so it stays valid only while this object lives; m_valid records
    // whether decoding succeeded.
    m_valid = TFastBet::Decode(m_text.constData(), int(m_text.size()), m_bet);
    m_view.bet = m_bet.Span();
    m_view.text = m_text.constData();
    m_view.textLength = int(m_text.size());
}

TBetText::TBetText(const TByteArrayChip &numbers)
    : TBetText(TVqmResult::BytesToCodes(numbers))
{
}

// --- TFilter ---

TFilter::TFilter() = default;
TFilter::~TFilter() = default;

int TFilter::Calc(const QString &bet)
{
    // The temporary TBetText lives until the end of this statement, so the view stays valid for
    // the whole of CalcBet.
    return CalcBet(TBetText(bet).View());
}

bool TFilter::Edit()
{
    // False when no editor is registered under the filter's Name.
    const TFilterEditor editor = FilterEditorFor(Name);
    return editor && editor(*this);
}

int TFilter::CalcAtIssue(const QString &bet, const QString &issue)
{
    BindIssue(issue);
    return Calc(bet);
}

void TFilter::BindIssue(const QString &)
{
}

QString TBatFltSet::ZoneA(const QString &sample)
{
    const qsizetype plus = sample.indexOf(QLatin1Char('+'));
    // The text before the first "+", trimmed: "01 02 + 03" gives "01 02"; without "+" the whole
    // sample is used.
    return (plus < 0 ? sample : sample.left(plus)).trimmed();
}

int TFilter::FitToSample(QStringList &, const TBatFltSet &)
{
    return 0;
}

void TFilter::CalcPair(const QString &bet, int &own, int &)
{
    // The base supplies only its own count; Extra is left as the caller set it.
    own = Calc(bet);
}

int TFilter::Test(const QString &bet)
{
    const int s = Calc(bet);
    return Normalise ? CheckRange(s) : s;
}

bool TFilter::PrepareFresh(const TFilterContext &context)
{
    // Clears the own tolerance first, so a tolerance line from an earlier condition does not
    // outlive it when the new one has none.
    OwnTolOn = false;
    OwnMin = 0;
    OwnMax = 0;
    return Prepare(context);
}

void TFilter::DebugBet(const QString &bet, bool showAll, TDebugResult &r)
{
    r.Rows.clear();
    r.Own = 0;
    r.Extra = 0;
    r.Note.clear();
    r.ToleranceText.clear();
    Debug(bet, showAll, r);
    // The verdict is what the filter adds to its set's verdict, whoever describes the filter: a
    // report must never keep a bet the run removes.
    r.Killed = Test(bet);
    if (!r.ToleranceText.isEmpty())
        return; // the filter described itself
    r.Name = Name;
    // With OwnTolOn, 1 and 3, and ExtraTolOn off, this gives "本容:1-3<br>超容(无)"; the extra range
    // shows only when both tolerances are on.
    r.ToleranceText = (OwnTolOn ? QStringLiteral("本容:%1-%2").arg(OwnMin).arg(OwnMax) : QStringLiteral("本容(无)")) +
                      QStringLiteral("<br>") +
                      (OwnTolOn && ExtraTolOn ? QStringLiteral("超容:%1-%2").arg(ExtraMin).arg(ExtraMax)
                                              : QStringLiteral("超容(无)"));
}

namespace {

// Minimum from character 3 up to the "-" at P (0-based), maximum from at most 9 characters after it.
bool ReadRange(const QString &line, qsizetype p, int &min, int &max)
{
    // For "E:1-3", P is 3, the minimum is read from "1" and the maximum from "3"; a "-" before
    // index 2 fails.
    const std::optional<int> lo = p >= 2 ? TryStrToInt(QStringView(line).mid(2, p - 2)) : std::nullopt;
    if (!lo)
        return false;
    min = *lo;
    const std::optional<int> hi = TryStrToInt(QStringView(line).mid(p + 1, 9));
    if (!hi)
        return false;
    max = *hi;
    return true;
}

} // namespace

bool TFilter::ParseOwnTolerance(const QString &line)
{
    const qsizetype p = line.indexOf(QLatin1Char('-'));
    if (p < 0)
        return false;
    // OwnTolOn is set from the first letter before the range is read, so an "E" line with an
    // unreadable range leaves it on. A line without "-" leaves it unchanged.
    OwnTolOn = !line.isEmpty() && (line[0] == QLatin1Char('E') || line[0] == QLatin1Char('e'));
    if (!OwnTolOn)
        return false;
    return ReadRange(line, p, OwnMin, OwnMax);
}

bool TFilter::ParseLetterRange(const QString &line, QChar letter, bool &matched, int &min, int &max)
{
    const qsizetype p = line.indexOf(QLatin1Char('-'));
    if (p < 0)
        return false;
    matched = !line.isEmpty() && line[0].toLower() == letter.toLower();
    if (!matched)
        return false;
    return ReadRange(line, p, min, max);
}

int TFilter::BatchFit(QStringList &lines, const TBatFltSet &sample, const TFilterContext &context)
{
    // An empty sample never reaches FitToSample.
    if (sample.Samples.isEmpty())
        return 0;
    const TFilterContext *outer = m_fitContext;
    // The outer fit context is saved and restored on both exits, so nested fits and exceptions
    // leave the earlier context in place.
    m_fitContext = &context;
    try {
        const int rewritten = FitToSample(lines, sample);
        m_fitContext = outer;
        return rewritten;
    } catch (...) {
        m_fitContext = outer;
        throw;
    }
}

int TFilter::ScoreAtIssue(const QString &bet, const QString &issue)
{
    // Opens both tolerances up to INT_MAX while keeping the existing minimums.
    OwnTolOn = true;
    OwnMax = INT_MAX;
    ExtraTolOn = true;
    ExtraMax = INT_MAX;
    return CalcAtIssue(bet, issue);
}

int TFilter::TestWithTolerance(const QString &bet)
{
    int own = 0;
    int extra = 0;
    CalcPair(bet, own, extra);
    // With OwnMin 1 and OwnMax 3: own 2 becomes 0, and own 0 becomes 1. Own 5 stays 5 and, with
    // Normalise, the sum is capped at 1.
    if (OwnTolOn) {
        if (own >= OwnMin && own <= OwnMax)
            own = 0;
        else if (own == 0)
            own = 1; // too few violations
    }
    if (!ExtraTolOn) {
        extra = 0;
    } else if (extra >= ExtraMin && extra <= ExtraMax) {
        extra = 0;
    } else if (extra == 0) {
        extra = 1;
    }
    const int sum = own + extra;
    return (sum > 1 && Normalise) ? 1 : sum;
}

// --- editors ---

namespace {

QHash<QString, TFilterEditor> &Editors()
{
    static QHash<QString, TFilterEditor> editors;
    return editors;
}

} // namespace

void RegisterFilterEditor(const QString &name, TFilterEditor editor)
{
    // A second registration under the same name replaces the first.
    Editors().insert(name, editor);
}

TFilterEditor FilterEditorFor(const QString &name)
{
    return Editors().value(name, nullptr);
}

// --- TSupFilter ---

TSupFilter::TSupFilter() = default;

int TSupFilter::CalcBet(const TBetView &bet)
{
    return ScoreLines(bet, [this](const TCondLine &line, const TBetView &b) { return LineValue(line, b); });
}

void TSupFilter::Debug(const QString &bet, bool showAll, TDebugResult &r)
{
    const TBetText text(bet);
    if (m_twoRange)
        BeginBet(text.View());
    for (const TCondLine &line : m_compiled) {
        const int value = LineValue(line, text.View());
        const bool violated = line.Violated(value);
        const bool beyond = m_twoRange && violated && line.BeyondTolerance(value);
        if (violated)
            ++r.Own;
        if (beyond)
            ++r.Extra;
        // Rows show all lines when ShowAll is set. Otherwise they show only the beyond-tolerance
        // lines in two-range mode and the violated ones in any other mode. The hit is 2 for
        // beyond, 1 for violated and 0 otherwise.
        if (showAll || (m_twoRange ? beyond : violated))
            r.Rows.push_back({LineText(line), ValueText(line, value), beyond ? 2 : violated ? 1 : 0});
    }
}

bool TSupFilter::Prepare(const TFilterContext &context)
{
    m_context = context;
    // Set even when parsing fails.
    m_prepared = true;
    if (!ParseCondition())
        return false;
    for (qsizetype i = 0; i < Lines.size(); ++i) {
        TCondLine line;
        line.line = int(i);
        // Polarity comes from a leading "D"; CompileLine receives the text from character 3 on.
        line.deleteLine = Lines[i].startsWith(QLatin1Char('D'));
        if (!CompileLine(Lines[i].mid(2), line, context)) {
            m_compiled.clear();
            // The first line that does not compile drops every compiled line. Its index counts
            // only the lines left after the tolerance and range lines were removed.
            m_unreadLine = int(i);
            return false;
        }
        m_compiled.push_back(line);
    }
    return true;
}

bool TSupFilter::PrepareQuietly(const TFilterContext &context)
{
    const bool fitting = m_fitting;
    // The earlier value is restored afterwards, so nested quiet preparations keep the outer state.
    m_fitting = true;
    const bool prepared = PrepareFresh(context);
    m_fitting = fitting;
    return prepared;
}

QStringList ConditionLines(const QString &text)
{
    return TextCodec::SplitLines(text);
}

bool TSupFilter::ParseCondition()
{
    m_compiled.clear();
    Lines.clear();
    m_unreadLine = -1;
    // A range line from an earlier condition must not outlive it.
    SRangeOn = false;
    SMin = 0;
    SMax = 0;
    if (Condition.trimmed().isEmpty())
        return false;
    // A condition containing ";" is taken as line-encoded and decoded first.
    Lines = ConditionLines(Condition.contains(QLatin1Char(';')) ? DecodeLines(Condition) : Condition);
    if (Lines.isEmpty())
        return false;
    if (ParseOwnTolerance(Lines.first())) {
        Lines.removeFirst();
        if (Lines.isEmpty())
            return m_toleranceAlone;
    }
    if (m_readsSRange && ParseLetterRange(Lines.first(), QLatin1Char('s'), SRangeOn, SMin, SMax)) {
        Lines.removeFirst();
        // An "s" range line with nothing after it fails the condition.
        return !Lines.isEmpty();
    }
    return true;
}

namespace {

// Every End becomes NewEnd, and a Next right after it becomes NewNext.
QString ReplaceLineEnds(const QString &text, QChar end, QChar newEnd, QChar next, QChar newNext)
{
    // EncodeLines turns "a\r\nb" into "a;" + char 7 + "b", and a lone "\r" into ";". DecodeLines
    // reverses this, so any ";" in the text decodes to "\r".
    QString out = text;
    for (qsizetype i = 0; i < out.size(); ++i) {
        if (out[i] != end)
            continue;
        out[i] = newEnd;
        if (i + 1 < out.size() && out[i + 1] == next)
            out[++i] = newNext;
    }
    return out;
}

} // namespace

QString TSupFilter::EncodeLines(const QString &text)
{
    return ReplaceLineEnds(text, QLatin1Char('\r'), QLatin1Char(';'), QLatin1Char('\n'), QChar(7));
}

QString TSupFilter::DecodeLines(const QString &text)
{
    return ReplaceLineEnds(text, QLatin1Char(';'), QLatin1Char('\r'), QChar(7), QLatin1Char('\n'));
}
