#include "HisCondGen.h"

#include "Combination.h"
#include "CondLineText.h"
#include "Filter.h"

#include <QSet>

namespace HisCondGen {

QString FixedMask(const QList<bool> &checked)
{
    return CondLineText::MaskText(checked);
}

QStringList RunMasks(int positions, int count)
{
    QStringList masks;
    if (count < 1 || count > positions)
        return masks;
    for (int s = 0; s + count <= positions; ++s) {
        QString mask(positions, QLatin1Char('n'));
        for (int p = s; p < s + count; ++p)
            mask[p] = QLatin1Char('Y');
        masks << mask;
    }
    return masks;
}

QStringList SubsetMasks(int positions, int count)
{
    QStringList masks;
    if (count < 1 || count > positions)
        return masks;
    TCombination combination(positions, count, 0);
    combination.Generate(TCombination::AllSubsets);
    combination.ForEach([&](const auto &items, int k) {
        QString mask(positions, QLatin1Char('n'));
        for (int i = 0; i < k; ++i)
            mask[int(items[i]) - 1] = QLatin1Char('Y');
        masks << mask;
        return true;
    });
    return masks;
}

QString MaskedLine(const QString &prefix, const QString &draw, const QString &mask, TDigitMode digits)
{
    if (draw.isEmpty())
        return QString();
    QStringList numbers = draw.split(QLatin1Char(' '));
    for (int i = 0; i < numbers.size(); ++i) {
        QString &n = numbers[i];
        if (i >= mask.size() || mask[i] != QLatin1Char('Y'))
            n = QStringLiteral("**");
        else if (digits == TDigitMode::Units && !n.isEmpty())
            n[0] = QLatin1Char('*');
        else if (digits == TDigitMode::Tens && n.size() > 1)
            n[1] = QLatin1Char('*');
    }
    return prefix + numbers.join(QLatin1Char(' '));
}

QString RemoveDuplicates(const QStringList &lines)
{
    QString text;
    QSet<QString> seen;
    for (const QString &line : lines) {
        if (seen.contains(line.toLower()))
            continue;
        seen.insert(line.toLower());
        text += line + QStringLiteral("\r\n");
    }
    return text;
}

QStringList SingleBets(const QStringList &lines, int codeCount)
{
    QStringList bets;
    const int length = codeCount * 3 - 1;
    for (const QString &raw : lines) {
        const QString line = raw.trimmed();
        if (line.size() != length)
            continue;
        const TBetText bet(line);
        if (bet.IsValid() && bet.View().bet.len == codeCount)
            bets << line;
    }
    return bets;
}

} // namespace HisCondGen
