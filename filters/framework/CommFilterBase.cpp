/*
 * Turns the common filter's Condition text into one TCommItem per line and scores bets against
 * those items. Prepare and ParseItems fill Lines and Items and bump the read counter that
 * descendants compare against. CalcBet and CalcPair then read Items through the descendant's
 * IndicatorValue, so the items must be parsed before any bet is judged. ConditionReads checks the
 * same text more strictly and leaves Items alone.
 */
#include "CommFilterBase.h"

#include "FilterCatalog.h"
#include "StrConv.h"

const QString &CommFilterName()
{
    // The name is returned by reference, so a function-local static supplies an empty name that
    // outlives the call.
    static const QString none;
    const TFilterDescriptor *d = FilterCatalog::Common();
    return d ? d->Name : none;
}

TCommFilterBase::TCommFilterBase()
{
    InTotalTolerance = true;
    Name = CommFilterName();
}

bool TCommFilterBase::Prepare(const TFilterContext &)
{
    return ParseItems();
}

bool TCommFilterBase::ParseItems()
{
    Normalise = false;
    QString text = Condition;
    text.replace(QLatin1Char(';'), QStringLiteral("\r\n"));
    Lines = ConditionLines(text);
    // Every line gets an item, even one that does not parse, so item i always matches line i; a
    // line without a range keeps 0-0.
    Items.assign(size_t(Lines.size()), TCommItem{});
    ++m_itemsRead;
    const QStringList tolerant = TolerantNames.split(QLatin1Char('|'));
    for (qsizetype i = 0; i < Lines.size(); ++i) {
        const QString &line = Lines[i];
        TCommItem &item = Items[size_t(i)];
        const qsizetype colon = line.indexOf(QLatin1Char(':'));
        const QString name = colon < 0 ? line : line.left(colon);
        item.ItemIndex = IndicatorIndex(name);
        item.ItemTolerant = !name.isEmpty() && tolerant.contains(name);
        // A malformed range keeps what was read before the fault.
        const qsizetype dash = line.indexOf(QLatin1Char('-'));
        // Example: in "和值:10-20" the colon is at 2 and the dash at 5, giving min "10" and max
        // "20". A missing dash (-1) or a dash inside the name also skips the line.
        if (colon < 0 || dash < colon)
            continue;
        const std::optional<int> min = TryStrToInt(QStringView(line).mid(colon + 1, dash - colon - 1));
        if (!min)
            continue;
        item.ItemMin = *min;
        // The max text is cut to ten characters; an unreadable max leaves ItemMax at 0 while
        // ItemMin is already set.
        if (const std::optional<int> max = TryStrToInt(QStringView(line).mid(dash + 1, 10)))
            item.ItemMax = *max;
    }
    return true;
}

bool TCommFilterBase::ConditionReads()
{
    QString text = Condition;
    text.replace(QLatin1Char(';'), QStringLiteral("\r\n"));
    for (const QString &line : ConditionLines(text)) {
        const qsizetype colon = line.indexOf(QLatin1Char(':'));
        // Unlike ParseItems, the dash is searched only after the colon, so a name holding "-"
        // still reads here.
        const qsizetype dash = line.indexOf(QLatin1Char('-'), colon + 1);
        if (colon < 0 || dash < 0 || IndicatorIndex(line.left(colon)) < 0)
            return false;
        const QStringView view(line);
        if (!TryStrToInt(view.mid(colon + 1, dash - colon - 1)) || !TryStrToInt(view.mid(dash + 1)))
            return false;
    }
    return true;
}

int TCommFilterBase::CalcBet(const TBetView &bet)
{
    int count = 0;
    for (size_t i = 0; i < Items.size(); ++i) {
        const TCommItem &item = Items[i];
        // The first failing item that is not tolerant returns the reject score at once, dropping
        // any tolerant misses counted before it.
        if (!item.OutOfRange(IndicatorValue(int(i), bet)))
            continue;
        if (!item.ItemTolerant)
            return kScoreReject;
        ++count;
    }
    return count;
}

void TCommFilterBase::CalcPair(const QString &bet, int &own, int &)
{
    const TBetText text(bet);
    own = 0;
    // Counts strict and tolerant misses alike; extra is never written.
    for (size_t i = 0; i < Items.size(); ++i)
        own += Items[i].OutOfRange(IndicatorValue(int(i), text.View())) ? 1 : 0;
}
