#pragma once
// The count filters: lines "D|mask:metric:min-max" that measure one feature of the bet's numbers at
// the masked positions (mask character k "Y" for the k-th smallest number). A "D" line rejects
// bets whose value lies in the range, any other line those whose value lies outside it. Five
// classes, one per kind, differ only in the metrics they offer and how a line's value is found:
//   0 号码个数过滤  counts of number kinds            (masked metric)
//   1 号码和值过滤  sums                              (masked metric)
//   2 连续号码过滤  runs                              (masked metric)
//   3 遗漏总值过滤  号码遗漏总值                      (omission counts before the issue judged)
//   4 散度偏度过滤  号码散度, 号码偏度                (dispersion; distance to the draw before)

#include "FilterCatalog.h"
#include "MaskedLineFilter.h"
#include "VqmFunc.h"

#include <QStringList>

#include <memory>
#include <vector>

// One condition line as the filter read it.
struct TFZFltSet
{
    bool IsDelete = false; // the line starts with "D"
    int MetricId = -1;
    QString Mask;
    int Min = 0;
    int Max = 0;
};

class TCodeCountFilter : public TMaskedLineFilter<TFZFltSet>
{
public:
    // Its name, test order, panel row, creator and chart.
    static const TFilterDescriptor &Descriptor();
    TCodeCountFilter();

    int Kind = 0;

    // The display name of a kind (0..4), "" for any other.
    static QString KindName(int kind);
    // The metric names a kind offers, in list order.
    static const QStringList &KindMetrics(int kind);
    // A new filter of a kind; nullptr for any other.
    static std::unique_ptr<TCodeCountFilter> CreateOfKind(int kind);
    // The value a line generated from a past draw states, so that the line describes the draw: the
    // metric over the draw's numbers at the masked positions, 号码遗漏总值 against the omission
    // counts before the draw and 号码偏度 against the draw before it. The draw is looked up among
    // Draws by its result (the newest one); a text that is no drawn result is judged as of
    // AsOfIssue. 0 for a name that is not a metric or a text that is no bet.
    static int DrawValue(const QString &metric, const QString &draw, const QString &mask, const TDrawHistory *draws,
                         const QString &asOfIssue, int bigCodeMin);

    // Lines read, then AfterPrepare. A metric name that is not in the metric table or has no value
    // in the filter's kind, or a range that does not read, makes it False.
    bool Prepare(const TFilterContext &context) override;
    // Every condition line's range after its second ":" from the sample (range mode).
    int FitToSample(QStringList &lines, const TBatFltSet &sample) override;
    // Scores with its own LineValue built into the scoring loop (ScoreLines).
    int CalcBet(const TBetView &bet) override;

protected:
    // Runs at the end of a successful Prepare; binds the history the kind reads to the prepared issue.
    virtual void AfterPrepare() {}
    // Whether the kind gives metric Id a value.
    virtual bool HasValue(int id) const;
    bool CompileLine(const QString &body, TCondLine &line, const TFilterContext &context) override;
    int LineValue(const TCondLine &line, const TBetView &bet) override;

};

class TCodeSumFilter : public TCodeCountFilter
{
public:
    // Its name, test order, panel row, creator and chart.
    static const TFilterDescriptor &Descriptor();
    TCodeSumFilter();
};

class TSeqCodeCountFilter : public TCodeCountFilter
{
public:
    // Its name, test order, panel row, creator and chart.
    static const TFilterDescriptor &Descriptor();
    TSeqCodeCountFilter();
};

// Every line is judged (no early stop): the score is the number of violated lines.
class TCodeMissFilter : public TCodeCountFilter
{
public:
    // Its name, test order, panel row, creator and chart.
    static const TFilterDescriptor &Descriptor();
    TCodeMissFilter();

    // The omission count of number n in entry n − 1, as it stood before the issue judged.
    TMissArray MissRow{};

    // MissRow := the counts before Issue's draw.
    void BindIssue(const QString &issue) override;
    // Scores with its own LineValue built into the scoring loop (ScoreLines).
    int CalcBet(const TBetView &bet) override;

protected:
    void AfterPrepare() override;
    bool HasValue(int id) const override;
    int LineValue(const TCondLine &line, const TBetView &bet) final;
};

class TDisperseFilter : public TCodeCountFilter
{
public:
    // Its name, test order, panel row, creator and chart.
    static const TFilterDescriptor &Descriptor();
    TDisperseFilter();

    // The numbers of the draw before the issue judged (read only for a 号码偏度 line).
    TByteArrayChip PrevDraw;

    // PrevDraw := the draw of the issue before Issue, when a line measures against it.
    void BindIssue(const QString &issue) override;
    // Scores with its own LineValue built into the scoring loop (ScoreLines).
    int CalcBet(const TBetView &bet) override;

protected:
    // Binds the prepared issue and warns when its previous draw is missing (not during a fit).
    void AfterPrepare() override;
    bool HasValue(int id) const override;
    int LineValue(const TCondLine &line, const TBetView &bet) final;

private:
    // Binds; False when a 号码偏度 line has no draw to measure against. Previous: that issue.
    bool BindPrevDraw(const QString &issue, QString &previous);
    bool m_readsPrevDraw = false;
};
