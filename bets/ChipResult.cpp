#include "ChipResult.h"

#include "CPBaseFunc.h"

namespace {

bool IsPositionSeparator(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char(',') || c == QLatin1Char('-') || c == QLatin1Char('_');
}

bool IsPositionChar(QChar c)
{
    return c.isDigit() || c == QLatin1Char('*') || c == QLatin1Char('#');
}

QChar CharAt(QStringView s, qsizetype i)
{
    return i < s.size() ? s[i] : QChar();
}

// Position i of B is hit by A: the same character, or "*" in A.
bool PositionHit(QStringView a, QStringView b, qsizetype i)
{
    return i < a.size() && (a[i] == b[i] || a[i] == QLatin1Char('*'));
}

} // namespace

QString TChipResult::SeparatedToCompact(QStringView text)
{
    QString out;
    QString token;
    const auto endToken = [&] {
        if (token.isEmpty())
            out += QLatin1Char('#');
        else if (token.size() >= 2 && token.size() <= 4)
            out += QLatin1Char('(') + token + QLatin1Char(')');
        else
            out += token;
        token.clear();
    };
    for (QChar c : text) {
        if (IsPositionSeparator(c))
            endToken();
        else
            token += c;
    }
    endToken(); // the text ends like a separator
    return out;
}

QString TChipResult::CompactToComma(QStringView text)
{
    if (text.contains(QLatin1Char(',')))
        return text.toString();
    QString out;
    bool inGroup = false;
    for (QChar c : text) {
        if (c == QLatin1Char('(')) {
            inGroup = true;
        } else if (c == QLatin1Char(')')) {
            inGroup = false;
            out += QLatin1Char(',');
        } else if (IsPositionChar(c)) {
            out += c;
            if (!inGroup)
                out += QLatin1Char(',');
        }
    }
    if (out.size() >= 2 && out.endsWith(QLatin1Char(',')))
        out.chop(1);
    return out;
}

QStringList TChipResult::CompactToPositions(QStringView text)
{
    QStringList positions;
    if (text.contains(QLatin1Char(','))) {
        for (QStringView p : text.split(QLatin1Char(',')))
            positions << p.toString();
        return positions;
    }
    QString group;
    bool inGroup = false;
    for (QChar c : text) {
        if (c == QLatin1Char('(')) {
            inGroup = true;
            group.clear();
        } else if (c == QLatin1Char(')')) {
            inGroup = false;
            positions << group;
        } else if (inGroup) {
            group += c;
        } else {
            positions << QString(c);
        }
    }
    return positions;
}

QString TChipResult::CommaToCompact(QStringView text)
{
    const qsizetype plus = text.indexOf(QLatin1Char('+'));
    const QStringView front = plus < 0 ? text : text.left(plus);
    if (!front.contains(QLatin1Char(',')))
        return text.toString();
    QString out;
    for (QStringView item : front.split(QLatin1Char(','))) {
        item = item.trimmed();
        if (item.isEmpty())
            out += QLatin1Char('#');
        else if (item.size() > 1)
            out += QLatin1Char('(') + item.toString() + QLatin1Char(')');
        else
            out += item;
    }
    if (plus >= 0)
        out += text.mid(plus);
    return out;
}

TStrArrayChip TChipResult::CompactToArray(QStringView text)
{
    TStrArrayChip out;
    for (const QString &p : CompactToPositions(text)) {
        const QString t = p.trimmed();
        out << (t == QLatin1String("#") ? QString() : t);
    }
    return out;
}

int TChipResult::PositionMismatchCount(QStringView a, QStringView b)
{
    const QStringList pa = CompactToPositions(a);
    const QStringList pb = CompactToPositions(b);
    int count = static_cast<int>(pa.size());
    for (qsizetype i = 0; i < pa.size() && i < pb.size(); ++i) {
        const QString &x = pa[i];
        const QString &y = pb[i];
        if (x.isEmpty() || y.isEmpty() || x == QLatin1String("#") || y == QLatin1String("#"))
            continue;
        for (QChar c : y)
            if (x.contains(c)) {
                --count;
                break;
            }
    }
    return count;
}

int TChipResult::MissCount(QStringView a, QStringView b)
{
    int count = 0;
    for (qsizetype i = 0; i < b.size(); ++i) {
        const QChar c = CharAt(a, i);
        if (c != b[i] && c != QLatin1Char('*'))
            ++count;
    }
    return count;
}

int TChipResult::HitCountWild(QStringView a, QStringView b)
{
    int count = 0;
    for (qsizetype i = 0; i < b.size(); ++i)
        count += PositionHit(a, b, i);
    return count;
}

int TChipResult::MaskedHitCount(QStringView a, QStringView b, QStringView mask)
{
    int count = 0;
    for (qsizetype i = 0; i < b.size(); ++i)
        count += PositionHit(a, b, i) && MaskSelects(mask, i);
    return count;
}

bool TChipResult::MatchPattern(QStringView pattern, QStringView bet)
{
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        if (i >= bet.size())
            return false;
        if (!(bet[i] == pattern[i] || pattern[i] == QLatin1Char('*') || bet[i] == QLatin1Char(',')))
            return false;
    }
    return true;
}
