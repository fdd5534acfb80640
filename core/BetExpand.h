#pragma once
// A bet text as the single bets it stands for: its two zones, how many single bets a compound text
// stands for and its expansion into those single bets. The numbers per bet (the pick count of
// zone A) are the caller's, so nothing here reads the program-wide lottery.

#include "Combination.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstdint>
#include <cstring>
#include <string>

class QIODevice;
class TBetFileWriter;

class TBetExpand
{
public:
    TBetExpand() = delete;

    // False for a blank text. Front: the trimmed text before the first "+"; Back: the trimmed
    // text of at most BackLimit characters after it (empty without "+"). The one split of the two
    // zones; the result toolkit takes at most kResultBackLimit characters of the back zone.
    static constexpr qsizetype kResultBackLimit = 100;
    static bool SplitZones(QStringView text, QString &front, QString &back, qsizetype backLimit);
    // The trimmed front, then " + " and the trimmed back when there is a back.
    static QString JoinZones(QStringView front, QStringView back);
    // The comma form of a positional text: a text that holds "," already is returned as it is.
    // Otherwise digits, "#" and "*" are kept, each followed by "," outside parentheses; "(..)"
    // keeps its characters together and ends with ","; anything else is dropped; the trailing ","
    // goes. 1(23)#5 gives 1,23,#,5.
    static QString CompactToComma(QStringView text);
    // C(front numbers, Pick), times the back numbers when there are more than one (the zones split
    // as the result toolkit splits them).
    static int64_t BetCount(QStringView code, int pick);

    // Every line of Pick numbers as it is, longer lines expanded into their single bets; returns
    // the lines added to Out.
    static int ExpandToSingles(const QStringList &lines, QStringList &out, int pick);
    // The code's single bets written one after another without terminator; returns how many, −1
    // when the device fails.
    static int ExpandToStream(const QString &code, QIODevice &stream, int pick);

    // The length of a single bet's text: Pick two-digit numbers one blank apart, and " + " and
    // BackPick more when BackPick is above 0.
    static constexpr int SingleLength(int pick, int backPick)
    {
        return 3 * pick - 1 + (backPick > 0 ? 3 + 3 * backPick - 1 : 0);
    }
    // The single bets of a bet whose numbers stand as a bet text holds them (two characters each,
    // three bytes apart): every Pick of the FrontCount numbers at Front, in the order
    // ExpandToSingles lists them, each with every BackPick of the BackCount at Back in turn when
    // the bet has a second zone (BackPick above 0). Each goes to Writer as one record of its
    // length: the numbers one blank apart, " + " between the zones, blanks after. Returns how
    // many were written.
    static int64_t ExpandToBetFile(const char *front, int frontCount, int pick, const char *back, int backCount,
                                   int backPick, TBetFileWriter &writer);
    // The same single bets, each laid out in a record of Length bytes as ExpandToBetFile writes it
    // and handed to Each(record), which answers False to stop: the one expansion of a compound
    // bet. Returns how many were handed over; none when a single bet does not fit in Length.
    template <class Each>
    static int64_t ForEachSingle(const char *front, int frontCount, int pick, const char *back, int backCount,
                                 int backPick, int length, const Each &each);

    // The numbers of a code text, one two-character item each.
    static QStringList CodeNumbers(const QString &code);
    // Labels of a combination: line i holds item i, line 0 is empty.
    static QString LabelText(const QStringList &items);
};

template <class Each>
int64_t TBetExpand::ForEachSingle(const char *front, int frontCount, int pick, const char *back, int backCount,
                                  int backPick, int length, const Each &each)
{
    if (pick <= 0 || SingleLength(pick, backPick) > length)
        return 0;
    std::string record(size_t(length), ' ');
    char *out = record.data();
    TCombination fronts(frontCount, pick, 0);
    fronts.Generate(TCombination::AllSubsets);
    const auto putFront = [&](const uint8_t *items, int k) {
        for (int i = 0; i < k; ++i)
            std::memcpy(out + 3 * i, front + 3 * (items[i] - 1), 2);
    };
    if (backPick <= 0)
        return fronts.ForEach([&putFront, each, out](const uint8_t *items, int k) {
            putFront(items, k);
            return each(static_cast<const char *>(out));
        });
    // The numbers of a single bet and the separator of its zones take the record's first bytes.
    const int backAt = 3 * pick + 2;
    out[backAt - 2] = '+';
    TCombination backs(backCount, backPick, 0);
    backs.Generate(TCombination::AllSubsets);
    int64_t visited = 0;
    fronts.ForEach([&](const uint8_t *items, int k) {
        putFront(items, k);
        bool go = true;
        visited += backs.ForEach([&](const uint8_t *backItems, int backK) {
            for (int i = 0; i < backK; ++i)
                std::memcpy(out + backAt + 3 * i, back + 3 * (backItems[i] - 1), 2);
            return go = each(static_cast<const char *>(out));
        });
        return go;
    });
    return visited;
}
