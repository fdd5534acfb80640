#pragma once
// "分组分布过滤": a bet compared with a list of media recommendations (compound bets of tipsters).
// For every recommendation the bet's numbers it holds are counted; a line chooses hit counts and
// bounds the share of recommendations hit that many times, in percent: "nnYYnnnn:5.0~20.0|0.0~30.0"
// (mask over hit counts 0, 1, …, primary range, secondary range). A share outside the primary range
// violates the line; outside the secondary range too it counts against the second-level range (the
// condition's S line). The condition's first line is the recommendation list, every CR written as
// "|" and every LF as "#".

#include "Filter.h"
#include "FilterCatalog.h"
#include "SetsByNumber.h"

#include <QStringList>

#include <array>
#include <vector>

// One prepared line; shares in percent × 10000.
struct TMZFBSet
{
    std::vector<bool> Flags; // hit counts chosen, 0 .. numbers per bet
    int64_t PrimaryMin = 0;
    int64_t PrimaryMax = 0;
    int64_t SecondaryMin = 0;
    int64_t SecondaryMax = 0;
};
using TArrMZFB = std::vector<TMZFBSet>;

class THitFBFilter : public TSupFilter
{
public:
    // Its name, test order, panel row, creator and chart.
    static const TFilterDescriptor &Descriptor();
    THitFBFilter();

    static QString FilterName() { return Descriptor().Name; }

    QStringList Media; // the recommendations, one bet text each
    TArrMZFB Sets;

    // The recommendation list in the one-line form of the condition's first line, and back.
    static QString EncodeMedia(const QStringList &media);
    static QStringList DecodeMedia(const QString &line);

    // The tolerance and second-level lines, the recommendation list, then one record per line.
    // False for a condition without a recommendation or without a line after the list, a
    // recommendation that is no bet text and a line whose parts do not read.
    bool Prepare(const TFilterContext &context) override;
    // Scores with its own LineValue built into the scoring loop (ScoreLines).
    int CalcBet(const TBetView &bet) override;

protected:
    bool CompileLine(const QString &, TCondLine &, const TFilterContext &) override { return false; }
    // Counts, once per bet, the recommendations by how many of the bet's numbers they hold (the
    // counts some line chooses).
    void BeginBet(const TBetView &bet) override;
    // The share of recommendations whose hit count the line chose.
    int LineValue(const TCondLine &line, const TBetView &bet) final;
    // The share in percent.
    QString ValueText(const TCondLine &line, int value) override;

private:
    std::vector<uint64_t> m_media;   // each recommendation's numbers
    TSetsByNumber m_byNumber;        // the same by number
    uint64_t m_countsRead = 0;       // the hit counts some line chooses
    std::vector<int> m_shareOf;      // share of A recommendations out of all, A = 0 .. count
    std::array<int, 65> m_hits{};    // recommendations by hit count, for the bet being judged
    int m_betLength = 0;
};
