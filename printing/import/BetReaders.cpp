/*
 * Reads bet lines from a TBetFile into a TBetLists, where each reader's loop takes trimmed lines
 * in order and sends each bet's bytes to Singles or Multiples, or adds a note and stops. The final
 * passes then re-sort what a reader left in Singles by length against the single-bet length. The
 * only state the readers and passes share is the TBetLists they are given and the file's read
 * position. GroupOptions and PadNumberTokens rewrite a bet text into the bracketed or padded form.
 */
#include "BetReaders.h"

#include "BetFileBytes.h"
#include "MatchBetFiles.h"
#include "TextCodec.h"
#include "unt_Share_LotteryPrint.h"
#include "unt_VqmShare.h"

#include <algorithm>
#include <iterator>

namespace {

// The length of a bet text after its tag (everything up to the first "]").
qsizetype LengthAfterTag(QByteArrayView bet)
{
    // Subtracting the position of "]" leaves the bet's length after its tag, which both final
    // passes compare with the single-bet length.
    return bet.size() - BetBytes::Pos(']', bet);
}

bool HasPlayPrefix(QByteArrayView bet)
{
    const qsizetype bar = BetBytes::Pos('|', bet);
    // Mirrors the play-prefix test in ReadStandardLotto, so that DigitsFinalPass keeps prefixed
    // bets single whatever their length.
    return bar == 2 || bar == 3;
}

} // namespace

void TBetReaders::ReadStandardLotto(TBetFile &file, int /*singleLength*/, TBetLists &lists)
{
    QByteArrayView line;
    while (file.NextTrimmed(line)) {
        if (line.isEmpty())
            continue;
        // A bracket anywhere in the line makes the bet compound, and the comma count is then not
        // needed.
        bool multiple = BetBytes::Contains(line, '(');
        if (!multiple) {
            const qsizetype bar = BetBytes::Pos('|', line);
            if (bar == 2 || bar == 3) {
                // A play prefix: a position holding several digits makes the bet compound.
                const qsizetype commas = CountChar(',', line);
                // With one digit to a position, n positions and n-1 commas span 2*commas+1
                // characters after the bar: "1,2,3" spans 5, while "12,3,4" spans 6 and goes to
                // Multiples.
                multiple = commas > 0 && 2 * commas + 1 < line.size() - bar;
            }
        }
        (multiple ? lists.Multiples : lists.Singles).push_back(TBetFile::Keep(line));
    }
}

void TBetReaders::ReadStandardFootball(TBetFile &file, int singleLength, TBetLists &lists)
{
    QByteArrayView line;
    while (file.NextTrimmed(line)) {
        QByteArray tag;
        QByteArrayView rest = line;
        // The tag, with its "]", is kept apart and put back in front of the bet in either list.
        const qsizetype close = BetBytes::Find(line, ']');
        if (close >= 0) {
            tag = line.first(close + 1).toByteArray();
            rest = BetBytes::Trim(line.sliced(close + 1));
        }
        QByteArray bet = rest.toByteArray();
        bet.replace('*', '#');
        // Items apart: each match one item, an item of several results is one match's options.
        const QList<QByteArray> items = [&] {
            QByteArray cut = bet;
            cut.replace('-', ' ').replace(',', ' ');
            return cut.split(' ');
        }();
        // Only text cut into more than two pieces is rebuilt: "3,10,1" becomes "3(10)1", and an
        // empty piece from two separators in a row adds nothing.
        if (items.size() > 2) {
            QByteArray rebuilt;
            for (const QByteArray &raw : items) {
                const QByteArrayView item = BetBytes::Trim(raw);
                if (item.size() > 1)
                    rebuilt += '(' + item.toByteArray() + ')';
                else
                    rebuilt += item;
            }
            bet = rebuilt;
        }
        if (bet.isEmpty())
            continue;
        const char first = bet.at(0);
        // Anything but a bet (a header, a summary) ends the file's bets.
        if (first != '#' && first != '(' && !(first >= '0' && first <= '9'))
            return;
        // "#" is not counted, so with 14 matches "31031031031031" is a single, while a bet with a
        // "#" goes on to the compound count.
        if (CountChar('3', bet) + CountChar('1', bet) + CountChar('0', bet) == singleLength) {
            lists.Singles.emplace_back(tag + bet);
            continue;
        }
        const QString comma = TCPShareFunc::CodeTextToCommaList(BetBytes::ToText(bet));
        qsizetype matches = 0;
        for (QStringView item : QStringView(comma).split(u','))
            if (item != u"#" && item != u"*")
                ++matches;
        // A bet whose match count differs from singleLength is dropped without a note.
        if (matches == singleLength)
            lists.Multiples.emplace_back(tag + TextCodec::EncodeGbk(comma));
    }
}

void TBetReaders::ReadStandardGoals(TBetFile &file, int /*singleLength*/, TBetLists &lists)
{
    QByteArrayView line;
    while (file.NextTrimmed(line)) {
        if (line.isEmpty())
            continue;
        if (line.size() < 8) {
            // Eight matches' goals to a bet: anything shorter ends the bets, and the user is told
            // where and how much of the file was left.
            const qsizetype at = file.LineNumber();
            const QString shortLine = BetBytes::ToText(line);
            qsizetype left = 0;
            // The rest of the file is consumed just to count its non-empty lines for the note.
            while (file.NextTrimmed(line))
                left += line.isEmpty() ? 0 : 1;
            QString note = MatchBetFiles::SkippedLineNote(at, shortLine) + QStringLiteral("（不足8位，读入到此为止");
            if (left > 0)
                note += QStringLiteral("，其后%1行没有读入").arg(left);
            lists.Notes << note + QStringLiteral("）");
            return;
        }
        const bool multiple = BetBytes::Contains(line, '(') || BetBytes::Contains(line, '-');
        (multiple ? lists.Multiples : lists.Singles).emplace_back(line.toByteArray());
    }
}

void TBetReaders::ReadFastDraw(TBetFile &file, int /*singleLength*/, TBetLists &lists)
{
    QByteArrayView line;
    QString front;
    QString back;
    while (file.NextTrimmed(line)) {
        if (line.isEmpty())
            continue;
        TVqmShare::SplitRedBlue(BetBytes::ToText(line), front, back);
        // At most eight numbers in front make a single bet.
        (front.count(u' ') < 8 ? lists.Singles : lists.Multiples).emplace_back(line.toByteArray());
    }
}

void TBetReaders::LottoFinalPass(TBetLists &lists, int singleLength)
{
    // Singles longer than one bet are compound: they go ahead of the reader's Multiples in their
    // own order, moved as one block.
    auto &singles = lists.Singles;
    const auto longer = [singleLength](const QByteArray &bet) { return LengthAfterTag(bet) > singleLength; };
    // stable_partition keeps the order within both groups: Singles [a(7), b(9), c(7)] with
    // singleLength 7 leaves [a, c] and moves b.
    const auto firstMoved = std::stable_partition(singles.begin(), singles.end(), [&](const QByteArray &bet) {
        return !longer(bet);
    });
    // The moved block goes before the Multiples the reader already found.
    lists.Multiples.insert(lists.Multiples.begin(), std::make_move_iterator(firstMoved),
                           std::make_move_iterator(singles.end()));
    // The moved-from tail is erased, so each bet ends up in one list only.
    singles.erase(firstMoved, singles.end());
}

void TBetReaders::DigitsFinalPass(TBetLists &lists, int singleLength)
{
    std::vector<QByteArray> copied;
    // The swap empties Singles, so it can be refilled while the old contents are walked.
    copied.swap(lists.Singles);
    for (QByteArray &bet : copied) {
        // Blanks are removed before measuring, so "1 2 3" measures 3; long bets are appended after
        // the reader's Multiples.
        bet.replace(" ", "");
        if (LengthAfterTag(bet) > singleLength && !HasPlayPrefix(bet))
            lists.Multiples.push_back(std::move(bet));
        else
            lists.Singles.push_back(std::move(bet));
    }
}

qsizetype TBetReaders::CountChar(char ch, QByteArrayView text)
{
    return BetBytes::Count(ch, text);
}

QByteArray TBetReaders::GroupOptions(QByteArrayView text)
{
    QByteArray out;
    qsizetype start = 0;
    // The added comma closes the last piece, which would otherwise never be written.
    const QByteArray withEnd = text.toByteArray() + ',';
    // Stepping by whole characters keeps the second byte of a GBK character from being taken for a
    // separator.
    for (qsizetype i = 0; i < withEnd.size(); i += BetBytes::CharLength(withEnd, i)) {
        const char c = withEnd.at(i);
        if (c != ' ' && c != ',' && c != '-' && c != '_')
            continue;
        const QByteArrayView piece = QByteArrayView(withEnd).sliced(start, i - start);
        // Sizes are counted in bytes, so a piece of four or more stays unbracketed.
        if (piece.isEmpty())
            out += '#';
        else if (piece.size() == 2 || piece.size() == 3)
            out += '(' + piece.toByteArray() + ')';
        else
            out += piece;
        start = i + 1;
    }
    return out;
}

QByteArray TBetReaders::PadNumberTokens(QByteArrayView text)
{
    QByteArray out;
    QByteArray pending;
    const auto close = [&] {
        if (pending.isEmpty())
            return;
        // Only one-character numbers are padded; a number of three or more characters is kept as
        // it is.
        if (pending.size() == 1)
            out += '0';
        out += pending;
        out += ' ';
        pending.clear();
    };
    // The blank appended at the end closes the last number.
    for (const char c : text.toByteArray() + ' ') {
        if (c == ' ') {
            close();
        } else if (c == '+') {
            // A number written right before "+" still belongs to the front zone.
            close();
            // "5+3" gives "05 + 03".
            out += "+ ";
        } else {
            pending += c;
        }
    }
    // Trimming drops the blank that the last close left behind.
    return BetBytes::Trim(out).toByteArray();
}
