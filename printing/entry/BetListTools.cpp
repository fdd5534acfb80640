/*
 * Two edits that the print window applies to a list of text bets. ReplaceSpecialCodes rewrites the
 * back zone of chosen rows with given codes. CombineBankerLines expands each banker-plus-drag line
 * into six-pick combinations and appends them to the list. Both rely on the shared red/blue
 * splitting, code-counting and combination helpers.
 */
#include "BetListTools.h"

#include "BetExpand.h"
#include "CPBaseFunc.h"
#include "Combination.h"
#include "unt_VqmShare.h"

bool ReplaceSpecialCodes(QStringList &bets, const QList<int> &rows, const QStringList &codes, bool cyclic)
{
    if (cyclic && codes.isEmpty())
        return false;
    const QString all = codes.join(u' ');
    for (qsizetype k = 0; k < rows.size(); ++k) {
        const int row = rows.at(k);
        // Out-of-range rows and bets that cannot be split are skipped, and the result stays true.
        if (row < 0 || row >= bets.size())
            continue;
        QString front, back;
        if (!TVqmShare::SplitRedBlue(bets.at(row), front, back))
            continue;
        // In cyclic mode the position k in Rows, not the bet's index, picks the code; three codes
        // and rows {4,7,9,2} get codes 0,1,2,0.
        bets[row] = TVqmShare::JoinRedBlue(front, cyclic ? codes.at(k % codes.size()) : all);
    }
    return true;
}

bool CombineBankerLines(const QString &bankerText, const QStringList &dragLines, QStringList &bets)
{
    const QString bankers = bankerText.trimmed();
    const int bankerCount = TCPBaseFunc::CodeCountOf(bankers);
    if (bankerCount >= kCombinePick)
        return false;
    const QStringList bankerNumbers = TBetExpand::CodeNumbers(bankers);
    for (const QString &line : dragLines) {
        const QStringList drags = TBetExpand::CodeNumbers(line.trimmed());
        TCombination combination(bankerCount + static_cast<int>(drags.size()), kCombinePick, bankerCount);
        combination.SetLabels(TBetExpand::LabelText(bankerNumbers + drags));
        // A line whose numbers do not contain the bankers is skipped without stopping the others.
        if (!combination.SetBankers(bankers))
            continue;
        combination.Generate(TCombination::BankerRange);
        combination.WriteToList(bets);
    }
    return true;
}
