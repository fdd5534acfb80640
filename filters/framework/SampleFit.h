#pragma once
// Range fitting to a sample of past draws, the one routine of every filter that offers it: each
// line's value is counted for every sample bet, and the narrowest range that holds the sample's
// share (TCPBaseFunc::CoreRange) replaces the line's text after its anchor. Values have no upper
// bound (sums and omission totals pass a few hundred, a lone position's dispersion gives 1000);
// negative values are left out.

#include "Filter.h"

#include <QStringList>

#include <functional>
#include <optional>

// Where a line's value part begins: after its first ":", its second ":" or its first "=".
enum class TFitAnchor { FirstColon, SecondColon, Equals };

struct TSampleFit
{
    TFitAnchor Anchor = TFitAnchor::FirstColon;
    // CoreRange's mode: 0 "lo-hi", 1 the values as a comma list.
    int Mode = 0;
    // Called before a sample's lines are measured with the issue the sample was drawn in, "" for a
    // sample without one; filters that read history bind to it (or to their own issue). Optional.
    std::function<void(const QString &issue)> Bind;
    // The value of line Line (0 for the first fitted line) for a bet; nothing leaves the bet out of
    // that line's count.
    std::function<std::optional<int>(int line, const TBetView &bet)> Value;
};

// Fits Count lines of Lines from index First on. Sample bets are their zone A; a sample line that
// is no bet is left out, and so is every entry beyond the sample's bet array. A line without a
// range (no value counted) or without its anchor stays as it is. Returns the lines rewritten.
int FitLinesToSample(QStringList &lines, qsizetype first, qsizetype count, const TBatFltSet &sample,
                     const TSampleFit &fit);
