#pragma once
// The filter base: every filter holds a display name and a condition text, turns the text into
// working data once (Prepare, against the lottery, issue and draws of a TFilterContext) and then
// scores bets one by one. A score is the number of violated
// condition lines; 999999 rejects outright. Two tolerances give the score its meaning: the
// filter's own range (本容, the "E|min-max" line of its condition) and the total tolerance of its
// filter set.
//
// Filter runs score decoded bets (TBetView: numbers, their 64-bit set and the record bytes), so no
// text is parsed per bet. The text forms of the operations decode the text and call the same code.

#include "FastBet.h"
#include "FilterContext.h"
#include "LotteryRecords.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

enum class TFitAnchor;

// Reject outright; no tolerance turns it into a pass.
constexpr int kScoreReject = 999999;
// Second-level count exceeded (two-range filters); normalises to 1 like any other count.
constexpr int kScoreSecondLevel = 999998;

// One bet under test: its numbers in position order with their set, and the bet text as it
// stands in its record (ASCII), for the filters that read characters.
struct TBetView
{
    TBetSpan bet;
    const char *text = nullptr;
    int textLength = 0;

    // The length of the bet text without the blanks that pad its record.
    int TrimmedLength() const
    {
        int length = textLength;
        while (length > 0 && static_cast<unsigned char>(text[length - 1]) <= ' ')
            --length;
        return length;
    }
};

// A bet text decoded once into a view that lives as long as this object.
class TBetText
{
public:
    explicit TBetText(const QString &text);
    explicit TBetText(const TByteArrayChip &numbers);
    const TBetView &View() const { return m_view; }
    bool IsValid() const { return m_valid; }

private:
    QByteArray m_text;
    TFastBet m_bet;
    TBetView m_view;
    bool m_valid = false;
};

// One explained condition line. Hit: 0 satisfied, 1 violated, 2 second-level range violated.
struct TOneDebugResult
{
    QString Line;
    QString Value;
    int Hit = 0;
};

// One filter's explanation of one bet, as the validation reports show it.
struct TDebugResult
{
    QString Name;
    std::vector<TOneDebugResult> Rows;
    QString Note;          // free text (CR LF separated) of filters that give no rows
    int Own = 0;           // violated lines, all lines counted
    int Extra = 0;         // second-level violations
    int Killed = 0;        // what the filter adds to its set's verdict (TFilter::Test): 0 keeps
    QString ToleranceText; // small HTML fragment
};

// The sample of the batch-filter assistant.
struct TBatFltSet
{
    QStringList Samples;     // one bet text per sample
    TArrBinChipF Bets;       // one (empty) entry per sample: its length is the sample count
    bool DeleteSup = false;  // drop outliers (stored and handed over; no fit reads it yet)
    double OverlayRate = 0;  // share of the sample a range must cover (0.95 for 95 %)
    QString IssueFrom;
    QString IssueTo;
    // The issue of each sample taken from the draw history, aligned with Samples; imported and
    // typed bets have none and are judged as of the issue the filter was prepared for.
    QStringList Issues;

    // The issue sample I was drawn in, or "" when it has none.
    QString IssueOf(qsizetype i) const { return Issues.value(i); }
    // The part of a sample line a fit reads: its zone A, the text before " + ". Decode it with
    // TBetText and leave the sample out of the fit when it is not valid.
    static QString ZoneA(const QString &sample);
};

class TFilter
{
public:
    TFilter();
    virtual ~TFilter();
    TFilter(const TFilter &) = delete;
    TFilter &operator=(const TFilter &) = delete;

    QString Name = QStringLiteral("过滤");
    QString Condition;
    bool InTotalTolerance = false;
    bool OwnTolOn = false;
    int OwnMin = 0;
    int OwnMax = 0;
    bool ExtraTolOn = false;
    int ExtraMin = 0;
    int ExtraMax = 0;
    bool Normalise = true;

    // --- the virtual operations ---
    // Raw score of a bet text; the default decodes the text and scores its view.
    virtual int Calc(const QString &bet);
    // Raw score of a decoded bet: what a filter run calls once per bet.
    virtual int CalcBet(const TBetView &bet) = 0;
    // Appends one row per condition line (every line with ShowAll, else the violated ones) and
    // counts every violated line in R.Own; never stops early.
    virtual void Debug(const QString &bet, bool showAll, TDebugResult &r) = 0;
    // Shows the filter's condition window on Condition; True and a new Condition when confirmed.
    // The window is the one registered under the filter's name; without one nothing opens (False).
    virtual bool Edit();
    virtual bool IsValid() { return true; }
    // Parses Condition into working data for the context's lottery and issue, reading its draws
    // as needed; False when it is malformed.
    virtual bool Prepare(const TFilterContext &context) = 0;
    // Scores as of a past issue: BindIssue, then Calc.
    virtual int CalcAtIssue(const QString &bet, const QString &issue);
    // Rewrites the value part of the window's lines from the sample; the number rewritten.
    virtual int FitToSample(QStringList &lines, const TBatFltSet &sample);
    virtual void CalcPair(const QString &bet, int &own, int &extra);

    // Makes the prepared filter judge as of Issue, reading only the draws strictly before it (a
    // filter that reads no history does nothing). The binding lasts until the next BindIssue or
    // Prepare; validation, batch validation, range fitting and the tolerance assistant bind.
    virtual void BindIssue(const QString &issue);

    // --- fixed rules ---
    // The score the filter set sums: Calc, normalised by CheckRange when Normalise is set.
    int Test(const QString &bet);
    int TestBet(const TBetView &bet)
    {
        const int s = CalcBet(bet);
        return Normalise ? CheckRange(s) : s;
    }
    int CheckRange(int score) const
    {
        if (score == kScoreReject)
            return score;
        if (OwnTolOn)
            return (score < OwnMin || score > OwnMax) ? 1 : 0;
        return score >= 1 ? 1 : 0;
    }
    // Own tolerance off (0-0), then Prepare: the own tolerance always comes from the condition.
    bool PrepareFresh(const TFilterContext &context);
    // PrepareFresh without the warnings a filter shows about its draws: for the copy of a filter
    // that was prepared, and has warned, already (the worker copies of a threaded run).
    virtual bool PrepareQuietly(const TFilterContext &context) { return PrepareFresh(context); }
    // The filter's explanation of a bet; Killed is Test(bet), the score its set's verdict sums.
    void DebugBet(const QString &bet, bool showAll, TDebugResult &r);
    bool ShowEditor() { return Edit(); }
    bool ParseOwnTolerance(const QString &line);
    static bool ParseLetterRange(const QString &line, QChar letter, bool &matched, int &min, int &max);
    // FitToSample on a sample; a filter not prepared yet is prepared against Context for it.
    int BatchFit(QStringList &lines, const TBatFltSet &sample, const TFilterContext &context);
    // The full number of violated lines as of an issue (the tolerance maxima opened).
    int ScoreAtIssue(const QString &bet, const QString &issue);
    // The score under both tolerances, for the total-tolerance history.
    int TestWithTolerance(const QString &bet);

protected:
    // The context BatchFit was given, while it runs.
    const TFilterContext *m_fitContext = nullptr;
};

// Editors of filters by display name: the windows register themselves, so filters (logic) can
// open them without depending on any window.
using TFilterEditor = std::function<bool(TFilter &filter)>;
void RegisterFilterEditor(const QString &name, TFilterEditor editor);
TFilterEditor FilterEditorFor(const QString &name);

// One compiled condition line of a condition-list filter. Prepare turns each text line into one
// of these; scoring reads only this record and the bet.
struct TCondLine
{
    int line = 0;          // index into TSupFilter::Lines
    bool deleteLine = true; // "D": a bet that matches violates; otherwise a bet that does not match
    int kind = 0;          // the filter's own value kind
    int arg = 0;           // metric id, divisor, draws back ...
    TPosMask mask = kAllPositions;
    uint64_t numbers = 0;  // numbers the value is measured against (a group, an earlier draw)
    int lo = 0;            // a match is lo <= value <= hi ...
    int hi = 0;
    uint64_t set = 0;      // ... or, with useSet, value in the set (values above 63 never are)
    bool useSet = false;

    // Two-range filters: the wider range a violated line is judged against once more, with the
    // same polarity; a line that breaks it too counts against the second-level range.
    int tolLo = 0;
    int tolHi = 0;
    // The filter's own place for what lines share within one bet (such as the numbers the line's
    // mask selects); 0: none.
    int room = 0;

    bool Matches(int value) const
    {
        if (useSet)
            return value >= 0 && value < 64 && ((set >> value) & 1u);
        return value >= lo && value <= hi;
    }
    bool Violated(int value) const { return Matches(value) == deleteLine; }
    bool BeyondTolerance(int value) const { return (value >= tolLo && value <= tolHi) == deleteLine; }
};

// Base of every condition-list filter: optional "E|min-max" and "S|min-max" lines, then condition
// lines "D|..." or "K|...". The engine here frames the condition, reads each line's prefix (a line
// that starts with "D" rejects the bets it matches, any other keeps only those) and hands the body,
// the line without its first two characters, to the descendant's CompileLine; the descendant gives
// the value of a bet under one compiled line, and the counting loop is this class's.
class TSupFilter : public TFilter
{
public:
    TSupFilter();

    QStringList Lines;
    bool SRangeOn = false;
    int SMin = 0;
    int SMax = 0;

    int CalcBet(const TBetView &bet) override;
    void Debug(const QString &bet, bool showAll, TDebugResult &r) override;
    // ParseCondition, then every line compiled; False at the first line that does not compile.
    bool Prepare(const TFilterContext &context) override;
    bool PrepareQuietly(const TFilterContext &context) override;

    // Condition into Lines and the two range lines; Prepare calls it first. False without a
    // condition line.
    bool ParseCondition();
    bool LimitReached(int count) const { return count > OwnMax || (!OwnTolOn && count > 0); }

    // The one-line form of plans and INI files: CR → ";", the LF after it → byte 7.
    static QString EncodeLines(const QString &text);
    static QString DecodeLines(const QString &text);

    // What the last Prepare was given.
    const TFilterContext &PreparedContext() const { return m_context; }
    // The line of Lines the last Prepare could not read (its body malformed); -1 when none was.
    int UnreadLine() const { return m_unreadLine; }

protected:
    // The fit most condition-list filters offer: prepares on Lines (the window's lines; tolerance
    // lines may lead) against the context of the last Prepare, the one BatchFit was given when
    // there was none, then fits every condition line by its LineValue, bound to each sample's
    // issue (to the prepared issue for a sample without one) and bound back afterwards. 0 when it
    // does not prepare. (With the fitting routine, SampleFit.cpp.)
    int FitCompiledLines(QStringList &lines, const TBatFltSet &sample, TFitAnchor anchor, int mode);
    // Fills the filter's part of Line (line and deleteLine are set) from a line's body; False
    // when the body is malformed.
    virtual bool CompileLine(const QString &body, TCondLine &line, const TFilterContext &context) = 0;
    // The value of the bet under one compiled line.
    virtual int LineValue(const TCondLine &line, const TBetView &bet) { return 0; }
    // The value as the explanation shows it.
    virtual QString ValueText(const TCondLine &line, int value) { return QString::number(value); }
    // The line as the explanation shows it: the condition line as stored.
    virtual QString LineText(const TCondLine &line) { return Lines.value(line.line); }
    // Filters that judge every line (no early stop) clear this.
    bool m_stopAtLimit = true;
    // Filters whose condition may be the own-tolerance line alone set this (every bet scores 0).
    bool m_toleranceAlone = false;
    // Filters that know no "S" line clear this: such a line is read as a condition line.
    bool m_readsSRange = true;
    // Two-range filters set this. Every line is judged; a violated line beyond its wider range is
    // a second-level violation: without an S line the first one scores kScoreSecondLevel at once,
    // with one a count above SMax does, and after the last line so does a count below SMin.
    // Otherwise the score is the number of violated lines. Debug marks such lines with hit 2 and
    // counts them in Extra; without ShowAll it lists only them.
    bool m_twoRange = false;
    // Two-range filters: called once per bet before its lines are valued (scoring and Debug).
    virtual void BeginBet(const TBetView &) {}
    // The score of a bet (what CalcBet returns) with each line's value from Value(line, bet).
    // CalcBet passes the virtual LineValue. A filter whose lines are many and cheap passes its own
    // LineValue from its own CalcBet, called by name so that the compiler builds it into the loop
    // (no call per line), and declares that LineValue final, so that no descendant can value lines
    // another way unseen by this loop.
    template <class TValue>
    int ScoreLines(const TBetView &bet, TValue value);
    std::vector<TCondLine> m_compiled;
    TFilterContext m_context;
    bool m_prepared = false; // Prepare has been called at least once
    bool m_fitting = false;  // Prepare runs for a fit or a copy: a filter keeps its warnings to itself
    int m_unreadLine = -1;
};

template <class TValue>
int TSupFilter::ScoreLines(const TBetView &bet, TValue value)
{
    if (m_twoRange) {
        BeginBet(bet);
        int score = 0;
        int outside = 0;
        for (const TCondLine &line : m_compiled) {
            const int v = value(line, bet);
            if (!line.Violated(v))
                continue;
            ++score;
            if (line.BeyondTolerance(v) && (++outside, !SRangeOn || outside > SMax))
                return kScoreSecondLevel;
        }
        if (SRangeOn && outside < SMin)
            return kScoreSecondLevel;
        return score;
    }
    int count = 0;
    if (!m_stopAtLimit) {
        for (const TCondLine &line : m_compiled)
            count += line.Violated(value(line, bet)) ? 1 : 0;
        return count;
    }
    for (const TCondLine &line : m_compiled) {
        if (line.Violated(value(line, bet))) {
            ++count;
            if (LimitReached(count))
                break;
        }
    }
    return count;
}

// Splits a condition text into lines at CR LF, CR or LF (a trailing line break adds no line).
QStringList ConditionLines(const QString &text);
