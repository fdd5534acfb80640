/*
 * Splits a bet text into its two zones and joins them again, turns a positional text into comma
 * form, counts the single bets a compound text stands for, and expands it into those single bets.
 * The text expansions (ExpandToSingles, ExpandToStream) run a TCombination over the code's numbers
 * used as labels. ExpandToBetFile instead steps a TSingleSteps over raw bytes and appends each
 * record to a TBetFileWriter.
 */
#include "BetExpand.h"

#include "BetFile.h"
#include "CPBaseFunc.h"
#include "Combination.h"
#include "TextCodec.h"
#include "unt_ShareFunc.h"

#include <QIODevice>

#include <algorithm>
#include <cstring>

bool TBetExpand::SplitZones(QStringView text, QString &front, QString &back, qsizetype backLimit)
{
    front.clear();
    back.clear();
    if (text.trimmed().isEmpty())
        return false;
    // Only the first "+" splits the zones, so "01 02+03+04" gives front "01 02" and back "03+04".
    const qsizetype plus = text.indexOf(QLatin1Char('+'));
    if (plus < 0) {
        front = text.trimmed().toString();
        return true;
    }
    front = text.left(plus).trimmed().toString();
    // The limit is applied before trimming, so leading blanks after "+" count towards BackLimit.
    back = text.mid(plus + 1, backLimit).trimmed().toString();
    return true;
}

QString TBetExpand::JoinZones(QStringView front, QStringView back)
{
    QString text = front.trimmed().toString();
    const QStringView b = back.trimmed();
    if (!b.isEmpty())
        text += QStringLiteral(" + ") + b.toString();
    return text;
}

QString TBetExpand::CompactToComma(QStringView text)
{
    if (text.contains(QLatin1Char(',')))
        return text.toString();
    const auto kept = [](QChar c) { return c.isDigit() || c == QLatin1Char('*') || c == QLatin1Char('#'); };
    QString out;
    bool inGroup = false;
    for (QChar c : text) {
        if (c == QLatin1Char('(')) {
            inGroup = true;
        } else if (c == QLatin1Char(')')) {
            inGroup = false;
            out += QLatin1Char(',');
        } else if (kept(c)) {
            out += c;
            if (!inGroup)
                out += QLatin1Char(',');
        }
    }
    // The size test keeps a lone ",", so "()" gives ",".
    if (out.size() >= 2 && out.endsWith(QLatin1Char(',')))
        out.chop(1);
    return out;
}

int64_t TBetExpand::BetCount(QStringView code, int pick)
{
    QString front;
    QString back;
    SplitZones(code, front, back, kResultBackLimit);
    int64_t count = TShareFunc::CombinationCount(TCPBaseFunc::CodeCountOf(front), pick, 0);
    const int backCount = TCPBaseFunc::CodeCountOf(back);
    // A back count of 0 or 1 leaves the count alone. For example, 7 front numbers with pick 5 give
    // C(7,5) = 21, and 3 back numbers make that 63.
    if (backCount > 1)
        count *= backCount;
    return count;
}

QStringList TBetExpand::CodeNumbers(const QString &code)
{
    QStringList numbers;
    const int count = TCPBaseFunc::CodeCountOf(code);
    for (int i = 1; i <= count; ++i)
        numbers << TCPBaseFunc::CodeAt(code, i);
    return numbers;
}

QString TBetExpand::LabelText(const QStringList &items)
{
    QString text;
    for (const QString &item : items)
        text += QStringLiteral("\r\n") + item;
    return text;
}

int TBetExpand::ExpandToSingles(const QStringList &lines, QStringList &out, int pick)
{
    int added = 0;
    for (const QString &line : lines) {
        const int count = TCPBaseFunc::CodeCountOf(line);
        if (count == 0)
            continue;
        // A line with exactly Pick numbers is copied unchanged instead of being rebuilt through
        // the combination, so its own spacing is kept.
        if (count == pick) {
            out << line;
            ++added;
            continue;
        }
        TCombination combination(count, pick, 0);
        combination.SetLabels(LabelText(CodeNumbers(line)));
        combination.Generate(TCombination::AllSubsets);
        added += static_cast<int>(combination.WriteToList(out));
    }
    return added;
}

int TBetExpand::ExpandToStream(const QString &code, QIODevice &stream, int pick)
{
    const int count = TCPBaseFunc::CodeCountOf(code);
    if (count == 0)
        return 0;
    if (count == pick) {
        const QByteArray bytes = TextCodec::EncodeGbk(code);
        // A short write counts as a failure: the result is −1, not a partial count.
        return stream.write(bytes) == bytes.size() ? 1 : -1;
    }
    TCombination combination(count, pick, 0);
    combination.SetLabels(LabelText(CodeNumbers(code)));
    combination.Generate(TCombination::AllSubsets);
    return static_cast<int>(combination.WriteToStream(stream));
}

int64_t TBetExpand::ExpandToBetFile(const char *front, int frontCount, int pick, const char *back, int backCount,
                                    int backPick, TBetFileWriter &writer)
{
    // A record is Pick two-byte moves (and BackPick more) and one copy of the whole.
    return WithRecordCopy(writer.RecordLength(), [&](const auto &copy) {
        return ForEachSingle(front, frontCount, pick, back, backCount, backPick, writer.RecordLength(),
                             [&](const char *record) {
                                 // The callback always answers true, so ForEachSingle visits and
                                 // writes every single bet.
                                 writer.AppendRecord(copy, record);
                                 return true;
                             });
    });
}

bool TSingleSteps::Start(const char *front, int frontCount, int pick, const char *back, int backCount, int backPick,
                         int length)
{
    // Every check comes before any member is set, so a refused Start leaves the steps untouched.
    // For pick 5 and backPick 2, SingleLength is 14 + 3 + 5 = 22 bytes.
    if (pick <= 0 || pick > frontCount || frontCount > kMaxNumbers || TBetExpand::SingleLength(pick, backPick) > length)
        return false;
    if (backPick > 0 && (backPick > backCount || backCount > kMaxNumbers))
        return false;
    m_front = front;
    m_back = back;
    m_frontCount = frontCount;
    m_pick = pick;
    m_backCount = backCount;
    // A negative BackPick is clamped to 0, so Next treats the bet as having one zone.
    m_backPick = std::max(backPick, 0);
    // The record starts as all blanks, because Put copies only two bytes out of every three. The
    // blanks between numbers and after the text come from this fill.
    m_record.assign(size_t(length), ' ');
    First(m_frontItems.data(), pick);
    Put(m_frontItems.data(), front, 0, 0, pick);
    if (m_backPick > 0) {
        // The numbers of a single bet and the separator of its zones take the record's first bytes.
        m_backAt = 3 * pick + 2;
        m_record[size_t(m_backAt - 2)] = '+';
        First(m_backItems.data(), m_backPick);
        Put(m_backItems.data(), back, m_backAt, 0, m_backPick);
    }
    return true;
}
