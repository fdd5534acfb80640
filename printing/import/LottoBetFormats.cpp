#include "LottoBetFormats.h"

#include "BetFileBytes.h"

#include <algorithm>

// Every reader examines every line up to its end marker, the last line of the file included: an
// export that ends with a bet line (with or without a final line break) keeps that bet.

namespace LottoBetFormats {

namespace {

using BetBytes::After;
using BetBytes::Contains;
using BetBytes::Gbk;
using BetBytes::Split;
using BetBytes::Trim;

void Keep(TBetLists &lists, QByteArrayView bet)
{
    if (!bet.isEmpty())
        lists.Singles.emplace_back(bet.toByteArray());
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Tokens of Text apart by Sep, empty ones left out, a one-digit number given its leading "0",
// joined by single blanks.
QByteArray PaddedTokens(QByteArrayView text, QByteArrayView sep)
{
    QByteArray bet;
    for (QByteArrayView token : Split(text, sep)) {
        token = Trim(token);
        if (token.isEmpty())
            continue;
        if (!bet.isEmpty())
            bet += ' ';
        if (token.size() == 1)
            bet += '0';
        bet += token;
    }
    return bet;
}

// Numbers right-aligned in three-character fields lose their leading "0" to a blank: it comes
// back at 0-based positions 0, 3, 6, ... below End (-1: the whole text).
void ZeroFieldBlanks(QByteArray &bet, qsizetype step, qsizetype end = -1)
{
    const qsizetype last = end < 0 ? bet.size() : std::min(end, bet.size());
    for (qsizetype i = 0; i < last; i += step)
        if (bet[i] == ' ')
            bet[i] = '0';
}

// Every line from Line on, trimmed.
template <typename Take>
void EachTrimmedFrom(TBetFile &file, QByteArrayView line, Take take)
{
    do
        take(Trim(line));
    while (file.NextLine(line));
}

} // namespace

bool NamesKnownProgram(TBetFile &file)
{
    static const QByteArray winner = Gbk("大赢家");
    static const QByteArray lanyue = Gbk("澜岳");
    QByteArrayView first;
    return file.NextLine(first) && (Contains(first, winner) || Contains(first, lanyue));
}

std::vector<QByteArrayView> NumberedEntries(QByteArrayView line)
{
    std::vector<QByteArrayView> bets;
    QByteArrayView rest = line;
    while (Contains(rest, ':')) {
        const QByteArrayView text = Trim(After(rest, ":", 400));
        // An entry ends at a double blank, unless that falls within its first four characters.
        const qsizetype gap = BetBytes::Find(text, "  ");
        const QByteArrayView bet = gap >= 4 ? text.first(gap) : BetBytes::Left(text, 100);
        rest = text.sliced(bet.size());
        if (const QByteArrayView trimmed = Trim(bet); !trimmed.isEmpty())
            bets.push_back(trimmed);
    }
    return bets;
}

void EachNumberedEntry(TBetFile &file, const std::function<void(QByteArrayView)> &take, bool dropDashes)
{
    QByteArrayView line;
    if (!file.SkipTo(" 1:", line))
        return;
    do {
        const QByteArray undashed = dropDashes ? BetBytes::Remove(line, '-') : QByteArray();
        for (QByteArrayView bet : NumberedEntries(dropDashes ? QByteArrayView(undashed) : line))
            take(bet);
    } while (file.NextLine(line));
}

void EachPieceAfterStart(TBetFile &file, QByteArrayView start, QByteArrayView sep, QByteArrayView gap,
                         const std::function<void(QByteArrayView)> &take)
{
    QByteArrayView line;
    if (!file.SkipTo(start, line))
        return;
    while (file.NextTrimmed(line)) {
        if (!Contains(line, sep))
            continue;
        for (QByteArrayView piece : Split(line, gap))
            if (Contains(piece, sep))
                take(Trim(After(piece, sep)));
    }
}

void EachEntryUpToSummary(TBetFile &file, const std::function<void(QByteArrayView)> &take)
{
    static const QByteArray total = Gbk("一共");
    QByteArrayView line;
    if (!file.SkipTo("1:", line))
        return;
    do {
        line = Trim(line);
        if (Contains(line, total))
            return;
        if (Contains(line, ": "))
            take(line);
    } while (file.NextLine(line));
}

namespace {

void ReadEntries(TBetFile &file, int singleLength, TBetLists &lists, bool dropDashes)
{
    if (!NamesKnownProgram(file)) {
        file.Rewind();
        ReadPlainLines(file, singleLength, lists);
        return;
    }
    EachNumberedEntry(file, [&](QByteArrayView bet) { Keep(lists, bet); }, dropDashes);
}

} // namespace

void ReadNumberedEntries(TBetFile &file, int singleLength, TBetLists &lists)
{
    ReadEntries(file, singleLength, lists, false);
}

void ReadSevenStarEntries(TBetFile &file, int singleLength, TBetLists &lists)
{
    ReadEntries(file, singleLength, lists, true);
}

void Read3dExport(TBetFile &file, int singleLength, TBetLists &lists)
{
    static const QByteArray list = Gbk("投注清单");
    if (!NamesKnownProgram(file)) {
        file.Rewind();
        ReadPlainLines(file, singleLength, lists);
        return;
    }
    QByteArrayView line;
    if (!file.SkipTo(list, line))
        return;
    while (file.NextLine(line)) {
        if (Contains(line, "<END>"))
            return;
        if (!Contains(line, "    "))
            continue;
        for (QByteArrayView piece : Split(Trim(line), "    "))
            if (piece = Trim(piece); piece.size() == 3)
                Keep(lists, piece);
    }
}

void ReadPlainLines(TBetFile &file, int /*singleLength*/, TBetLists &lists)
{
    QByteArrayView line;
    while (file.NextTrimmed(line)) {
        const QByteArray bet = BetBytes::SingleBlanks(line);
        // These programs close their list with a four-character line.
        if (bet.size() == 4)
            return;
        if (bet.size() >= 2)
            Keep(lists, bet);
    }
}

void ReadBocaishen(TBetFile &file, int /*singleLength*/, TBetLists &lists)
{
    static const QByteArray start = Gbk("01单");
    EachPieceAfterStart(file, start, ": ", "   ", [&](QByteArrayView bet) {
        if (bet.size() > 5)
            Keep(lists, bet);
    });
}

void ReadHuohong(TBetFile &file, int /*singleLength*/, TBetLists &lists)
{
    static const QByteArray start = Gbk("0001单");
    EachPieceAfterStart(file, start, ": ", "  ", [&](QByteArrayView bet) {
        if (bet.size() > 7)
            Keep(lists, bet);
    });
}

void ReadBeijingManual(TBetFile &file, int /*singleLength*/, TBetLists &lists)
{
    QByteArrayView line;
    while (file.NextTrimmed(line))
        if (Contains(line, ": "))
            Keep(lists, PaddedTokens(Trim(After(line, ":", 100)), " "));
}

void ReadPyramid(TBetFile &file, int /*singleLength*/, TBetLists &lists)
{
    QByteArrayView line;
    while (file.NextTrimmed(line)) {
        if (!Contains(line, ") "))
            continue;
        for (QByteArrayView piece : Split(line, "  ")) {
            piece = Trim(piece);
            if (!Contains(piece, ") "))
                continue;
            if (const QByteArrayView bet = Trim(After(piece, ") ")); bet.size() > 1)
                Keep(lists, bet);
        }
    }
}

void ReadYuxue(TBetFile &file, int /*singleLength*/, TBetLists &lists)
{
    QByteArrayView line;
    if (!file.NextLine(line)) // the program's title line
        return;
    while (file.NextTrimmed(line))
        if (Contains(line, ":  "))
            Keep(lists, BetBytes::SingleBlanks(Trim(After(line, ":", 100))));
}

void ReadWheelSpecial(TBetFile &file, int /*singleLength*/, TBetLists &lists)
{
    QByteArrayView line;
    if (!file.NextLine(line)) // the program's title line
        return;
    while (file.NextTrimmed(line))
        if (Contains(line, "> "))
            Keep(lists, Trim(After(line, ">", 100)));
}

void ReadYibo(TBetFile &file, int /*singleLength*/, TBetLists &lists)
{
    QByteArrayView line;
    while (file.NextTrimmed(line))
        if (Contains(line, " - "))
            Keep(lists, PaddedTokens(Trim(After(line, " - ", 100)), ","));
}

void ReadCastNet(TBetFile &file, int /*singleLength*/, TBetLists &lists)
{
    QByteArrayView line;
    do
        if (!file.NextTrimmed(line))
            return;
    while (!line.startsWith("1  "));
    EachTrimmedFrom(file, line, [&](QByteArrayView trimmed) {
        if (Contains(trimmed, ' '))
            Keep(lists, Trim(After(trimmed, " ", 400)));
    });
}

void ReadWelfareStar(TBetFile &file, int /*singleLength*/, TBetLists &lists)
{
    QByteArrayView line;
    if (!file.SkipTo("1\t", line))
        return;
    EachTrimmedFrom(file, line, [&](QByteArrayView trimmed) {
        if (Contains(trimmed, '\t'))
            Keep(lists, After(trimmed, "\t", 100));
    });
}

void ReadSsqWanwan(TBetFile &file, int /*singleLength*/, TBetLists &lists)
{
    EachEntryUpToSummary(file, [&](QByteArrayView line) {
        // Six numbers in columns 5 to 22 and the blue one in 27 and 28, written as seven numbers.
        const QByteArrayView text = Trim(After(line, ":", 100));
        QByteArray bet = BetBytes::Mid(text, 4, 18).toByteArray() + BetBytes::Mid(text, 26, 2).toByteArray();
        ZeroFieldBlanks(bet, 3, 19);
        Keep(lists, bet);
    });
}

void ReadLottoWanwan(TBetFile &file, int /*singleLength*/, TBetLists &lists)
{
    EachEntryUpToSummary(file, [&](QByteArrayView line) {
        QByteArray bet = After(line, ": ", 100).toByteArray();
        ZeroFieldBlanks(bet, 3, 19);
        Keep(lists, Trim(bet));
    });
}

void ReadSevenStarWanwan(TBetFile &file, int /*singleLength*/, TBetLists &lists)
{
    // Seven digits are one bet; more are a compound, sent straight to the compound bets.
    EachEntryUpToSummary(file, [&](QByteArrayView line) {
        QByteArray bet = BetBytes::Remove(Trim(After(line, ":", 100)), ' ');
        if (bet.size() == 7)
            lists.Singles.push_back(std::move(bet));
        else if (bet.size() > 7)
            lists.Multiples.push_back(std::move(bet));
    });
}

namespace {

// Below each line of fourteen dashes, one line of bets three blanks apart, each after its ":".
template <typename Shape>
void ReadBlocks(TBetFile &file, TBetLists &lists, Shape shape)
{
    QByteArrayView line;
    while (file.SkipTo("--------------", line)) {
        if (!file.NextTrimmed(line))
            return;
        for (QByteArrayView piece : Split(line, "   "))
            Keep(lists, shape(Trim(After(Trim(piece), ":"))));
    }
}

} // namespace

void ReadSsqMaster(TBetFile &file, int /*singleLength*/, TBetLists &lists)
{
    ReadBlocks(file, lists, [](QByteArrayView bet) { return BetBytes::Replace(bet, '+', " + "); });
}

void Read3dMaster(TBetFile &file, int /*singleLength*/, TBetLists &lists)
{
    ReadBlocks(file, lists, [](QByteArrayView bet) { return BetBytes::Remove(bet, ' '); });
}

void ReadSuperRed(TBetFile &file, int /*singleLength*/, TBetLists &lists)
{
    QByteArrayView line;
    if (!file.NextLine(line)) // the column headings
        return;
    while (file.NextTrimmed(line)) {
        if (line.size() != 33)
            continue;
        // An entry number in the first eleven columns, then six numbers in fields of four.
        QByteArray bet = line.sliced(11).toByteArray();
        ZeroFieldBlanks(bet, 4, 21);
        Keep(lists, BetBytes::SingleBlanks(bet));
    }
}

void ReadWheelStar(TBetFile &file, int /*singleLength*/, TBetLists &lists)
{
    QByteArrayView line;
    while (file.NextLine(line)) {
        if (line.size() < 2)
            continue;
        if (Contains(line, '#')) // the statistics below the bets
            return;
        QByteArray bet = line.toByteArray();
        ZeroFieldBlanks(bet, 3);
        Keep(lists, bet);
    }
}

void ReadShrinkKing(TBetFile &file, int /*singleLength*/, TBetLists &lists)
{
    QByteArrayView line;
    while (file.NextLine(line)) {
        qsizetype plus = BetBytes::Find(line, '+');
        if (plus < 11)
            continue;
        QByteArray bet = line.toByteArray();
        // The back number is right-aligned after "+" too.
        if (plus + 2 < bet.size() && bet[plus + 2] == ' ')
            bet[plus + 2] = '0';
        bet.remove(plus - 1, 1);
        bet = BetBytes::SingleBlanks(bet);
        plus = BetBytes::Find(bet, '+');
        ZeroFieldBlanks(bet, 3, plus);
        Keep(lists, bet);
    }
}

void ReadTianji(TBetFile &file, int /*singleLength*/, TBetLists &lists)
{
    static const QByteArray issue = Gbk("期");
    static const QByteArray candidates = Gbk("候选球");
    QByteArrayView line;
    if (!file.SkipTo(issue, line))
        return;
    while (file.NextTrimmed(line)) {
        if (Contains(line, candidates))
            return;
        if (line.size() < 9)
            continue;
        for (QByteArrayView piece : Split(line, "      "))
            Keep(lists, Trim(BetBytes::SingleBlanks(piece)));
    }
}

void ReadSunshine(TBetFile &file, int /*singleLength*/, TBetLists &lists)
{
    QByteArrayView line;
    if (!file.SkipTo("001:", line))
        return;
    EachTrimmedFrom(file, line, [&](QByteArrayView trimmed) {
        // Entries "NNN: numbers" follow one another; ":" closes an entry number, ";" a bet.
        QByteArray bet;
        QByteArray number;
        for (qsizetype i = 0; i < trimmed.size(); i += BetBytes::CharLength(trimmed, i)) {
            const char c = trimmed[i];
            if (IsDigit(c)) {
                number += c;
            } else if (c == ' ') {
                bet += number + ' ';
                number.clear();
            } else if (c == ':') {
                if (bet.size() > 6)
                    Keep(lists, Trim(bet));
                bet.clear();
                number.clear();
            } else if (c == ';') {
                bet += number + ' ';
                number.clear();
                Keep(lists, Trim(bet));
                bet.clear();
            }
        }
        if (bet.size() > 6)
            Keep(lists, Trim(bet + number));
    });
}

void ReadCaishendao(TBetFile &file, int /*singleLength*/, TBetLists &lists)
{
    // Every bet on the first line, one after the other, in fields of one width.
    QByteArrayView line;
    if (!file.NextTrimmed(line) || line.isEmpty())
        return;
    qsizetype width = 0;
    if (Contains(line, '+')) {
        width = 21;
    } else {
        // A bet's numbers rise; the first that is greater than its successor closes the first bet.
        // The text past the end, or anything but a number, counts as smallest.
        const auto number = [&](qsizetype k) {
            if (3 * k >= line.size())
                return -1;
            bool ok = false;
            const int value = BetBytes::Mid(line, 3 * k, 2).toByteArray().toInt(&ok);
            return ok ? value : -1;
        };
        for (qsizetype k = 0; k < 60 && width == 0; ++k)
            if (number(k) > number(k + 1))
                width = 3 * (k + 1);
    }
    if (width == 0)
        return;
    const qsizetype pieces = (line.size() + 1) / width;
    for (qsizetype i = 0; i < pieces; ++i)
        Keep(lists, Trim(BetBytes::Mid(line, i * width, width)));
}

void ReadCaizun(TBetFile &file, int /*singleLength*/, TBetLists &lists)
{
    static const QByteArray rule(15, '_');
    QByteArrayView line;
    if (!file.SkipTo(rule, line))
        return;
    while (file.NextTrimmed(line)) {
        if (Contains(line, rule))
            return;
        Keep(lists, TBetReaders::PadNumberTokens(line));
    }
}

void ReadSiwen(TBetFile &file, int /*singleLength*/, TBetLists &lists)
{
    QByteArrayView line;
    while (file.NextTrimmed(line)) {
        if (line.size() < 3)
            continue;
        for (QByteArrayView token : Split(line, " "))
            if (token = Trim(token); token.size() > 1)
                Keep(lists, token);
    }
}

namespace {

// Every item of the file, the text between line breaks, ";" and ",", trimmed.
template <typename Take>
void EachSeparatedItem(TBetFile &file, Take take)
{
    QByteArrayView line;
    while (file.NextLine(line))
        for (QByteArrayView part : Split(line, ";"))
            for (QByteArrayView item : Split(part, ","))
                take(Trim(item));
}

} // namespace

void ReadSeparatedLotto(TBetFile &file, int /*singleLength*/, TBetLists &lists)
{
    EachSeparatedItem(file, [&](QByteArrayView item) {
        if (item.size() >= 5 && IsDigit(item[0]) && IsDigit(item[1]) && item[2] == ' ')
            Keep(lists, item);
    });
}

void Read3dSingleKing(TBetFile &file, int /*singleLength*/, TBetLists &lists)
{
    EachSeparatedItem(file, [&](QByteArrayView item) {
        const QByteArray bet = BetBytes::Remove(item, ' ');
        if (bet.size() >= 3 && IsDigit(bet[0]) && IsDigit(bet[1]))
            Keep(lists, bet);
    });
}

} // namespace LottoBetFormats
