#include "FootballBetFormats.h"

#include "BetFileBytes.h"
#include "LottoBetFormats.h"

#include <vector>

// Every reader examines every line up to its end marker, the last line of the file included: an
// export that ends with a bet line keeps that bet.

namespace FootballBetFormats {

namespace {

using BetBytes::After;
using BetBytes::Contains;
using BetBytes::Gbk;
using BetBytes::Remove;
using BetBytes::Split;
using BetBytes::Trim;

// A bet with an option group is compound.
void Store(TBetLists &lists, QByteArray bet)
{
    if (bet.isEmpty())
        return;
    (Contains(bet, '(') ? lists.Multiples : lists.Singles).push_back(std::move(bet));
}

// The forms that always write all fourteen matches: fourteen characters are a single bet, more
// hold option groups, fewer are no bet.
void StoreFullBet(TBetLists &lists, QByteArray bet)
{
    if (bet.size() == 14)
        lists.Singles.push_back(std::move(bet));
    else if (bet.size() > 14)
        lists.Multiples.push_back(std::move(bet));
}

bool StartsBet(char c)
{
    return c == '#' || c == '(' || (c >= '0' && c <= '9');
}

// The items concatenated, an item of several options put in brackets; empty items vanish.
QByteArray GroupItems(const QList<QByteArrayView> &items)
{
    QByteArray bet;
    for (QByteArrayView item : items) {
        item = Trim(item);
        if (item.size() > 1)
            bet += '(' + item.toByteArray() + ')';
        else
            bet += item;
    }
    return bet;
}

// After "0001单", pieces four blanks apart, each the text after its full-width colon.
void ReadBaiboPieces(TBetFile &file, TBetLists &lists, qsizetype longerThan)
{
    static const QByteArray start = Gbk("0001单");
    static const QByteArray colon = Gbk("：");
    LottoBetFormats::EachPieceAfterStart(file, start, colon, "    ", [&](QByteArrayView piece) {
        if (QByteArray bet = Remove(piece, ' '); bet.size() > longerThan)
            Store(lists, std::move(bet));
    });
}

// From the line that holds "单:" on, the runs of result characters (Results) of each line, those
// longer than TokenLongerThan a bet.
void ReadResultTokens(TBetFile &file, TBetLists &lists, QByteArrayView results, bool tabsForGaps,
                      qsizetype lineLongerThan, qsizetype tokenLongerThan)
{
    static const QByteArray start = Gbk("单:");
    QByteArrayView line;
    if (!file.SkipTo(start, line))
        return;
    do {
        QByteArray text = Trim(line).toByteArray();
        // Four blanks part two bets, before the blanks go.
        if (tabsForGaps)
            text = Trim(text.replace("    ", "\t")).toByteArray();
        text = Remove(Remove(text, '-'), ' ') + '\n';
        if (text.size() <= lineLongerThan)
            continue;
        QByteArray token;
        for (qsizetype i = 0; i < text.size();) {
            const qsizetype n = BetBytes::CharLength(text, i);
            if (n == 1 && results.contains(text[i])) {
                token += text[i];
            } else {
                if (token.size() > tokenLongerThan)
                    Store(lists, token);
                token.clear();
            }
            i += n;
        }
    } while (file.NextLine(line));
}

// Result blocks below lines of fourteen dashes: a line of filter results ("n: bet" pieces), or
// a block of one line a match in which each bracket column is one bet.
struct TBlockForm {
    QByteArrayView PieceGap;    // the blanks between two filter results
    bool TrimPieces;            // a filter result is trimmed before its ":" is sought
    qsizetype BetLongerThan;    // a filter result is a bet when longer
    int BlockLines;             // the lines of a bracket block, one a match
    QByteArrayView Results;     // the result characters of a bracket
    qsizetype ColumnLongerThan; // a column is a bet when longer
};

void ReadResultBlocks(TBetFile &file, TBetLists &lists, const TBlockForm &form)
{
    QByteArrayView line;
    if (!file.NextLine(line)) // the title line
        return;
    while (file.SkipTo("--------------", line)) {
        if (!file.NextTrimmed(line))
            return;
        if (Contains(line, ':')) {
            for (QByteArrayView piece : Split(line, form.PieceGap)) {
                const QByteArrayView bet = Trim(After(form.TrimPieces ? Trim(piece) : piece, ":"));
                if (bet.size() > form.BetLongerThan)
                    Store(lists, bet.toByteArray());
            }
        } else if (Contains(line, '[')) {
            // Built in one pass over the block's lines: piece k of a line adds a match to column k.
            std::vector<QByteArray> columns;
            for (int row = 1;; ++row) {
                if (const qsizetype open = BetBytes::Find(line, '['); open >= 0) {
                    const QList<QByteArrayView> pieces = Split(line.sliced(open), "]");
                    if (columns.size() < static_cast<size_t>(pieces.size()))
                        columns.resize(static_cast<size_t>(pieces.size()));
                    for (qsizetype k = 0; k < pieces.size(); ++k) {
                        QByteArray options;
                        const QByteArrayView piece = pieces[k];
                        for (qsizetype i = 0; i < piece.size(); i += BetBytes::CharLength(piece, i))
                            if (BetBytes::CharLength(piece, i) == 1 && form.Results.contains(piece[i]))
                                options += piece[i];
                        columns[static_cast<size_t>(k)] += options.size() > 1 ? '(' + options + ')' : options;
                    }
                }
                if (row == form.BlockLines || !file.NextTrimmed(line))
                    break;
            }
            for (QByteArray &bet : columns)
                if (bet.size() > form.ColumnLongerThan)
                    Store(lists, std::move(bet));
        }
    }
}

} // namespace

void ReadLanyue(TBetFile &file, int singleLength, TBetLists &lists)
{
    static const QByteArray start = Gbk("[投注处理结果]");
    if (!LottoBetFormats::NamesKnownProgram(file)) {
        file.Rewind();
        ReadSimple(file, singleLength, lists);
        return;
    }
    QByteArrayView line;
    if (!file.SkipTo(start, line))
        return;
    while (file.NextTrimmed(line)) {
        if (Contains(line, '<'))
            return;
        if (!Contains(line, ": "))
            continue;
        for (QByteArrayView piece : Split(Trim(After(line, ":")), "  ")) {
            QByteArray bet = Remove(Trim(piece), '-');
            if (bet.isEmpty())
                continue;
            if (!StartsBet(bet[0])) // the rest of the line is a note
                break;
            Store(lists, std::move(bet));
        }
    }
}

void ReadSimple(TBetFile &file, int /*singleLength*/, TBetLists &lists)
{
    QByteArrayView line;
    while (file.NextTrimmed(line)) {
        if (line.isEmpty())
            continue;
        if (!StartsBet(line[0]))
            return;
        Store(lists, line.toByteArray());
    }
}

void ReadBaibo(TBetFile &file, int /*singleLength*/, TBetLists &lists)
{
    ReadBaiboPieces(file, lists, 11);
}

void ReadHuohong(TBetFile &file, int /*singleLength*/, TBetLists &lists)
{
    LottoBetFormats::EachPieceAfterStart(file, "-------", ":", "  ", [&](QByteArrayView piece) {
        if (QByteArray bet = Remove(Remove(piece, ' '), ','); bet.size() > 13)
            Store(lists, std::move(bet));
    });
}

void ReadWanwan(TBetFile &file, int /*singleLength*/, TBetLists &lists)
{
    LottoBetFormats::EachEntryUpToSummary(file, [&](QByteArrayView line) {
        // "X" marks a match not played.
        Store(lists, BetBytes::Replace(Remove(Trim(After(line, ":", 100)), ','), 'X', "#"));
    });
}

void ReadBettingMaster(TBetFile &file, int /*singleLength*/, TBetLists &lists)
{
    QByteArrayView line;
    while (file.NextTrimmed(line)) {
        if (line.size() <= 13 || !QByteArrayView("*013").contains(line[0]))
            continue;
        StoreFullBet(lists, TBetReaders::GroupOptions(BetBytes::Replace(line, '*', "#")));
    }
}

void ReadExpertTokens(TBetFile &file, int /*singleLength*/, TBetLists &lists)
{
    ReadResultTokens(file, lists, "()013", true, 13, 12);
}

void ReadYuxue(TBetFile &file, int /*singleLength*/, TBetLists &lists)
{
    static const QByteArray start = Gbk("雨雪");
    QByteArrayView line;
    if (!file.SkipTo(start, line))
        return;
    while (file.NextTrimmed(line)) {
        if (line.size() != 14)
            continue;
        // One digit stands for a match's options: 4 = 10, 6 = 30, 7 = 31, 8 = 310.
        QByteArray bet;
        for (qsizetype i = 0; i < line.size();) {
            const qsizetype n = BetBytes::CharLength(line, i);
            const char c = n == 1 ? line[i] : '\0';
            bet += c == '4' ? QByteArrayView("(10)")
                 : c == '6' ? QByteArrayView("(30)")
                 : c == '7' ? QByteArrayView("(31)")
                 : c == '8' ? QByteArrayView("(310)")
                            : line.sliced(i, n);
            i += n;
        }
        StoreFullBet(lists, std::move(bet));
    }
}

void ReadShrinkMaster(TBetFile &file, int /*singleLength*/, TBetLists &lists)
{
    ReadResultBlocks(file, lists, {"     ", true, 13, 14, "013", 13});
}

void ReadFilterMaster(TBetFile &file, int /*singleLength*/, TBetLists &lists)
{
    QByteArrayView line;
    while (file.NextLine(line))
        if (QByteArray bet = Remove(Trim(line), ' '); !bet.isEmpty())
            lists.Singles.push_back(std::move(bet));
}

void ReadThrifty(TBetFile &file, int /*singleLength*/, TBetLists &lists)
{
    static const QByteArray name = Gbk("精打细算");
    QByteArrayView line;
    do
        if (!file.NextTrimmed(line))
            return;
    while (line.isEmpty());
    if (!Contains(line, name)) {
        // A file without the program's name holds its singles on this one line.
        for (qsizetype at = 0; at + 14 <= line.size(); at += 14)
            lists.Singles.push_back(line.sliced(at, 14).toByteArray());
        return;
    }
    if (!file.SkipTo("-------", line))
        return;
    while (file.NextTrimmed(line)) {
        // Every run of more than thirteen results is a single bet.
        qsizetype run = 0;
        for (qsizetype i = 0; i <= line.size();) {
            const qsizetype n = i < line.size() ? BetBytes::CharLength(line, i) : 1;
            if (i < line.size() && n == 1 && QByteArrayView("310").contains(line[i])) {
                ++run;
            } else {
                if (run > 13)
                    lists.Singles.push_back(line.sliced(i - run, run).toByteArray());
                run = 0;
            }
            i += n;
        }
    }
}

void Read668(TBetFile &file, int singleLength, TBetLists &lists)
{
    static const QByteArray name = Gbk("小复式");
    static const QByteArray total = Gbk("合计");
    QByteArrayView line;
    if (!file.NextLine(line) || !Contains(line, name)) {
        file.Rewind();
        TBetReaders::ReadStandardFootball(file, singleLength, lists);
        return;
    }
    if (!file.SkipTo("1     ", line))
        return;
    do {
        line = Trim(line);
        if (Contains(line, total))
            return;
        if (line.size() <= 10)
            continue;
        // Columns 11 to 62 hold the matches' options apart by "/".
        StoreFullBet(lists, GroupItems(Split(Trim(BetBytes::Mid(line, 10, 52)), "/")));
    } while (file.NextLine(line));
}

void ReadClever(TBetFile &file, int /*singleLength*/, TBetLists &lists)
{
    static const QByteArray marker = Gbk("注：");
    static const QByteArray colon = Gbk("：");
    QByteArrayView line;
    if (!file.NextLine(line)) // the title line
        return;
    while (file.NextTrimmed(line)) {
        const qsizetype at = BetBytes::Find(line, marker);
        if (at < 1)
            continue;
        const QByteArrayView text = BetBytes::Before(BetBytes::Left(line.sliced(at + marker.size()), 1000), colon);
        StoreFullBet(lists, GroupItems(Split(BetBytes::Replace(text, '-', ","), ",")));
    }
}

void ReadGoalsLanyue(TBetFile &file, int singleLength, TBetLists &lists)
{
    if (!LottoBetFormats::NamesKnownProgram(file)) {
        file.Rewind();
        TBetReaders::ReadStandardGoals(file, singleLength, lists);
        return;
    }
    LottoBetFormats::EachNumberedEntry(file, [&](QByteArrayView bet) {
        if (bet.size() > 7)
            Store(lists, Remove(bet, '-'));
    });
}

void ReadGoalsWanwan(TBetFile &file, int /*singleLength*/, TBetLists &lists)
{
    LottoBetFormats::EachEntryUpToSummary(file, [&](QByteArrayView line) {
        if (QByteArray bet = Remove(Trim(After(line, ":", 100)), ','); bet.size() > 7)
            Store(lists, std::move(bet));
    });
}

void ReadGoalsBaibo(TBetFile &file, int /*singleLength*/, TBetLists &lists)
{
    ReadBaiboPieces(file, lists, 7);
}

void ReadGoalsShrinkMaster(TBetFile &file, int /*singleLength*/, TBetLists &lists)
{
    // A goals position holds 0 to 3 goals: "2" is a result here too.
    ReadResultBlocks(file, lists, {"      ", false, 7, 12, "0123", 11});
}

void ReadGoalsTokens(TBetFile &file, int /*singleLength*/, TBetLists &lists)
{
    ReadResultTokens(file, lists, "()0123", false, 7, 7);
}

void ReadHappyGoals(TBetFile &file, int /*singleLength*/, TBetLists &lists)
{
    QByteArrayView line;
    if (!file.NextTrimmed(line))
        return;
    // A file whose first line is no bet has a heading that ends at a line of dashes.
    const bool headed = line.isEmpty() || line[0] < '0' || line[0] > '3';
    file.Rewind();
    if (headed && !file.SkipTo("---------", line))
        return;
    while (file.NextTrimmed(line)) {
        const QByteArrayView text = Contains(line, ':') ? Trim(After(line, ":")) : line;
        if (text.isEmpty())
            continue;
        for (QByteArrayView piece : Split(text, "  "))
            if (QByteArray bet = Remove(Trim(piece), '-'); bet.size() > 7)
                Store(lists, std::move(bet));
    }
}

} // namespace FootballBetFormats
