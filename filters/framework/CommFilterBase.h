#pragma once
// The common filter's base: up to sixteen numeric indicators of a bet, each with a range and its
// own tolerance switch. Condition: "name:min-max;" per item; tolerant items: "name|" per item.
// A failing tolerant item adds 1 to the score, a failing item that is not tolerant rejects the bet
// (999999). The score is not normalised: the filter set adds it to the total tolerance as it is.

#include "Filter.h"

#include <vector>

// The display name of the common filter, as its descriptor in the filter catalogue gives it (the
// filter set and the reports single it out); empty when no common filter is linked.
const QString &CommFilterName();

struct TCommItem
{
    int ItemIndex = 0; // the indicator's id
    int ItemMin = 0;
    int ItemMax = 0;
    bool ItemTolerant = false;

    bool OutOfRange(int value) const { return value < ItemMin || value > ItemMax; }
};

class TCommFilterBase : public TFilter
{
public:
    TCommFilterBase();

    QStringList Lines;
    std::vector<TCommItem> Items;
    QString TolerantNames;

    int CalcBet(const TBetView &bet) override;
    void Debug(const QString &, bool, TDebugResult &) override {}
    bool Edit() override { return true; } // the frame on the main window is the editor
    bool Prepare(const TFilterContext &context) override;
    // Condition and TolerantNames into Items (what Prepare does; the items need no context).
    bool ParseItems();
    // Whether every line of Condition is an indicator this filter knows with a range of two
    // integers ("奇号个数:2-5"); ParseItems would skip any other line without a word.
    bool ConditionReads();
    // Own: every item out of its range, tolerant or not (never 999999).
    void CalcPair(const QString &bet, int &own, int &extra) override;

    // The value of item number Item (an index into Items) for the bet.
    virtual int IndicatorValue(int item, const TBetView &bet) = 0;
    // The indicator id of a name.
    virtual int IndicatorIndex(const QString &name) = 0;

protected:
    // Counts the times Items were read, so that what a descendant prepares from them can tell it
    // is out of date.
    int ItemsRead() const { return m_itemsRead; }

private:
    int m_itemsRead = 0;
};
