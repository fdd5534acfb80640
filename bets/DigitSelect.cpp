#include "DigitSelect.h"

#include "LotFunc.h"

#include <QRandomGenerator>

namespace {

struct TPreset
{
    const char16_t *name;
    const char16_t *digits;
};

// Random and invert compute their digits; the others are fixed.
constexpr TPreset kPresets[] = {
    {u"选号", u""},     {u"全选", u"0123456789"}, {u"全清", u""},    {u"奇数", u"13579"},  {u"偶数", u"02468"},
    {u"大数", u"56789"}, {u"小数", u"01234"},      {u"质数", u"12357"}, {u"合数", u"04689"},  {u"0路", u"0369"},
    {u"1路", u"147"},    {u"2路", u"258"},         {u"大号", u"789"},   {u"中号", u"3456"},   {u"小号", u"012"},
    {u"机选", u""},     {u"反选", u""},
};
constexpr int kPresetCount = int(std::size(kPresets));

bool IsDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

} // namespace

const QStringList &TDigitSelect::PresetNames()
{
    static const QStringList names = [] {
        QStringList list;
        for (const TPreset &preset : kPresets)
            list << QString::fromUtf16(preset.name);
        return list;
    }();
    return names;
}

TDigitFlags TDigitSelect::DigitsIn(QStringView text)
{
    TDigitFlags flags{};
    for (QChar c : text)
        if (IsDigit(c))
            flags[c.unicode() - u'0'] = true;
    return flags;
}

QString TDigitSelect::PresetDigits(int index, QStringView current, QRandomGenerator &random)
{
    if (index < 0 || index >= kPresetCount)
        return QString();
    if (index == kPresetRandom) {
        QString drawn;
        for (int count = random.bounded(1, 11); count > 0; --count)
            drawn += QChar(u'0' + random.bounded(10));
        return TLotFunc::UniqueSortedChars(drawn);
    }
    if (index == kPresetInvert) {
        const TDigitFlags chosen = DigitsIn(current);
        QString digits;
        for (int d = 0; d < 10; ++d)
            if (!chosen[d])
                digits += QChar(u'0' + d);
        return digits;
    }
    return QString::fromUtf16(kPresets[index].digits);
}

QString TDigitSelect::AddDigit(QStringView text, QChar digit, bool sort)
{
    QString out = text.toString();
    if (!out.contains(digit))
        out += digit;
    out.remove(u' ');
    return sort ? TLotFunc::UniqueSortedChars(out) : out;
}

QString TDigitSelect::RemoveDigit(QStringView text, QChar digit)
{
    QString out = text.toString();
    if (const qsizetype at = out.indexOf(digit); at >= 0)
        out.remove(at, 1);
    return TLotFunc::UniqueSortedChars(out);
}

bool TDigitSelect::AcceptKey(QStringView text, QChar key)
{
    if (key == u'\b')
        return true;
    return IsDigit(key) && !text.contains(key);
}

QString TDigitSelect::PositionMask(const std::vector<bool> &checked)
{
    QString mask;
    for (bool on : checked)
        mask += on ? u'Y' : u'n';
    return mask;
}

QString TDigitSelect::CheckedText(const QStringList &items, const std::vector<bool> &checked)
{
    QStringList texts;
    for (qsizetype i = 0; i < items.size() && i < qsizetype(checked.size()); ++i)
        if (checked[size_t(i)])
            texts << items[i];
    return texts.join(u',');
}

std::vector<bool> TDigitSelect::CheckedByText(QStringView text, int count)
{
    std::vector<bool> checked(size_t(qMax(count, 0)));
    for (int i = 0; i < count; ++i)
        checked[size_t(i)] = text.contains(QString::number(i));
    return checked;
}

std::vector<bool> TDigitSelect::CheckedBetween(int count, quint8 from, quint8 to)
{
    std::vector<bool> checked(size_t(qMax(count, 0)));
    for (int i = 0; i < count; ++i)
        checked[size_t(i)] = i >= from && i <= to;
    return checked;
}

QString TDigitSelect::JoinPattern(const QStringList &digits)
{
    QStringList pieces;
    for (const QString &d : digits) {
        const QString trimmed = d.trimmed();
        pieces << (trimmed.isEmpty() ? QStringLiteral("#") : trimmed);
    }
    return pieces.join(u',');
}

void TDigitSelect::ApplyPattern(QStringView text, QStringList &digits)
{
    if (text.contains(u',')) {
        const QList<QStringView> pieces = text.split(u',');
        for (qsizetype k = 0; k < pieces.size() && k < digits.size(); ++k)
            digits[k] = pieces[k].contains(u'#') ? QString() : pieces[k].trimmed().toString();
        return;
    }
    for (qsizetype k = 0; k < text.size() && k < digits.size(); ++k)
        digits[k] = text[k] == u'#' ? QString() : QString(text[k]);
}
